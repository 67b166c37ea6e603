#pragma once
// The magic mine menu ("MagicMineScene"): five mine buttons opened by the device clock's UTC weekday, the entries
// text, and a stage panel of four tiles for the mine pressed. A tile opens once the stage before it has a star;
// its click chooses the stage into the carrier and opens the shared stage details.
#include <array>
#include <string>
#include <vector>

#include "battle/side_modes/side_mode_rules.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class MagicMineSelectScript : public engine::Component {
 public:
  std::string mineElement;  // the mine key
  int stageLevel = 1;       // 1 to 4
  engine::Ref<engine::Text> text;
  std::vector<engine::Ref<engine::GameObject>> starsList;  // three
  int stars = 0;
  engine::Ref<engine::Button> thisButton;
  engine::Event<std::string, int> mineStageClicked;

  void Start() override;
  void SetInteractable();
  void SetStars();
  void ButtonClicked();
};

class MagicMineManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rightPanelGO, rightPanelContentGO, stageDetailsGO;
  engine::Prefab magicMinePrefab;  // carries a MagicMineSelectScript
  // In the order of side_modes::kMines: fire, earth, water, dark, light.
  std::array<engine::Ref<engine::Button>, side_modes::kMines.size()> mineButtons;
  std::array<engine::Ref<engine::GameObject>, side_modes::kMines.size()> mineDims;
  engine::Ref<engine::Text> magicMineEntriesText;

  void Start() override;
  void FireMineClicked();
  void EarthMineClicked();
  void WaterMineClicked();
  void DarkMineClicked();
  void LightMineClicked();
  void GenerateStages(const std::string& mine);
  void MineStageClicked(const std::string& mine, int stage);
  void HideMineSelectPopup();
  void BackButtonClicked();

 private:
  void OpenMine(const std::string& mine);
};
