#pragma once
// The chapter select ("SelectBattleTypeScene" and its tutorial copy): chapter buttons opened by the stars of
// every tenth story stage, the game-mode buttons with their requirement texts, the support popup and link.
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class SelectStoryChapterManagerScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> ChapterButtons;  // chapters 1 to 6
  engine::Ref<engine::Button> ArenaButton, MagicMineButton, StarShardButton, BattleTowerButton;
  engine::Ref<engine::Text> arenaRequirementTextGO, magicMineRequirementTextGO, starShardRequirementTextGO,
      battleTowerRequirementTextGO;
  engine::Ref<engine::GameObject> comingSoonGO;
  engine::Ref<engine::GameObject> supportUsPopupGO;

  void Start() override;
  void ChapterButtonClicked(int chapter);  // chapters 1 to 5; the sixth has no map yet
  void ArenaButtonClicked();
  void MagicMineButtonClicked();
  void StarShardButtonClicked();
  void BattleTowerButtonClicked();
  void TutorialFirstChapterButtonClicked();
  void BackButtonClicked();
  void SupportUsTogglePopup();
  void SupportUsButtonClicked();
};
