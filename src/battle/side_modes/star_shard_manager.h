#pragma once
// The star shard farm ("StarShardsFarmScene"): a tile for every hero of the game, pressable for the heroes the
// player owns, with today's clears and the count of fully starred stages; a hero's press fills the stage panel
// with its three stages, each opened by a star on the one before. A stage click sets the carrier's element
// first, since the stage's enemies are built from it, then chooses the stage and opens the shared details.
// Instance is the menu of the scene now loaded (null once that scene is gone).
#include <memory>
#include <string>
#include <vector>

#include "base/combat_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class StarShardCharacterScript : public engine::Component {
 public:
  std::string characterName;
  ElementType characterElement = ElementType::None;
  std::shared_ptr<const engine::Sprite> charSprite;
  engine::Ref<engine::Text> text, dailyClearsText;
  engine::Ref<engine::Image> characterImage, backgroundImage;
  std::vector<engine::Ref<engine::GameObject>> starsList;  // three
  int stars = 0;
  engine::Ref<engine::Button> thisButton;

  void Start() override;
  void SetInteractable();
  void SetStars();
  void ButtonClicked();
};

class StarShardStageScript : public engine::Component {
 public:
  std::string characterName;
  int stageLevel = 1;  // 1 to 3
  ElementType characterElement = ElementType::None;
  engine::Ref<engine::Text> text;
  std::vector<engine::Ref<engine::GameObject>> starsList;  // three
  int stars = 0;
  engine::Ref<engine::Button> thisButton;
  engine::Event<std::string, int, ElementType> starShardStageClicked;

  void Start() override;
  void SetInteractable();
  void SetStars();
  void ButtonClicked();
};

class StarShardManager : public engine::Component {
 public:
  static engine::Ref<StarShardManager> Instance;

  engine::Ref<engine::GameObject> mainPanelContentGO, rightPanelGO, rightPanelContentGO, stageDetailsGO;
  engine::Prefab starShardPrefab;       // carries a StarShardCharacterScript
  engine::Prefab starShardStagePrefab;  // carries a StarShardStageScript
  engine::Ref<engine::Text> starShardEntriesText;
  // The frames of legendary (rarity 5) and epic (rarity 4) heroes; other tiles keep the template's.
  engine::Color yellowBackground, purpleBackground;

  void Start() override;
  void OnDestroy() override;
  void GenerateCharacterButtons();
  void GenerateCharactersInList(const std::vector<std::string>& heroes);
  void CharacterStageClicked(const std::string& hero, ElementType element);
  void GenerateStages(const std::string& hero, ElementType element);
  void StarShardStageClicked(const std::string& hero, int stage, ElementType element);
  void HideAllPopups();
  void BackButtonClicked();
};
