#pragma once
// The stage select screen of a map scene: the stage details popup with its enemy and reward rows and its start
// and auto-repeat buttons, the visible chapter and its title, and the stage nodes that open the details.
// Instance is the controller of the scene now loaded (null once that scene is gone).
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class EnemyCardInstance;

class StageDetailsPopupScript : public engine::Component {
 public:
  engine::Ref<engine::Text> stageNameText;
  engine::Ref<engine::GameObject> autoRepeatLock;
  engine::Ref<engine::Button> autoRepeatButton;
  engine::Ref<engine::Image> autoRepeatButtonImage;

  void RefreshUI();
  // Unlocked: no lock mark, pressable, the green button picture. Locked: the lock mark, not pressable, the grey
  // picture.
  void SetAutoRepeatButtonToActive();
  void SetAutoRepeatButtonToInactive();
  void HideStageDetailsPopupScript();

 private:
  void ShowAutoRepeatPicture(const std::string& colour);
};

// An enemy row: level, stars and element of the stage's first enemy of that name.
class StageEnemyInfoScript : public engine::Component {
 public:
  std::shared_ptr<EnemyCardInstance> enemy;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> level;
  engine::Ref<engine::Image> elementImage;
  std::vector<engine::Ref<engine::GameObject>> starsList;

  void Start() override;
};

// Refills a details popup's enemy and reward panels from the carrier's selection; with mergeEnemiesByName one row
// stands for every enemy of a name (the first one's level and stars).
void FillStageDetailsRows(engine::GameObject* enemiesPanel, const engine::Prefab& enemyRow,
                          engine::GameObject* rewardsPanel, const engine::Prefab& rewardRow, bool mergeEnemiesByName);

class BattleMenuManagerScript : public engine::Component {
 public:
  static engine::Ref<BattleMenuManagerScript> Instance;

  engine::Ref<engine::GameObject> focusObject;
  engine::Ref<engine::GameObject> stageDetailsObject;
  engine::Ref<StageDetailsPopupScript> stageDetailsPopupScript;
  engine::Ref<engine::GameObject> EnemiesListPanel;
  engine::Prefab EnemyStageInfoPrefab;
  engine::Ref<engine::GameObject> RewardsListPanel;
  engine::Prefab RewardItemPrefab;
  std::vector<engine::Ref<engine::GameObject>> ChapterObjects;  // chapters 1 to 6 (index 0 is chapter 1)
  engine::Ref<engine::GameObject> BattleTowerStagesObject;
  engine::Ref<engine::Text> ChapterNameText;
  std::vector<engine::Ref<engine::GameObject>> battleStageList;  // nodes by stage number
  engine::Ref<engine::Toggle> skipOldStoryToggle;
  bool scrollToTowerFloor = false;  // the tower's scene scrolls to the current floor at start

  void Start() override;
  void OnDestroy() override;

  void UpdateAndShowStageDetails(const std::string& name);
  void ShowStageDetails(const std::string& name);
  void HideStageDetails();
  void SetFocusGOAnchors();
  void SetChapterObjectsVisible();
  void SetChapterNameText();
  // Brings the carrier's story stage to the map's left edge (only for the second half of a chapter).
  void ScrollToLastStageCleared();
  void ScrollToLastBattleTowerStageCleared();
  void StartBattleClicked(bool nullOutRepeat = true);
  void StartMagicMineBattleClicked();
  void RechargeMagicMineEntryWithTicket();
  void StartStarShardBattleClicked();
  void AutoRepeatOpenClicked();
  void AutoRepeatConfirmClicked();
  void BackButtonClicked();
  void SkipOldStoryToggleChanged();
};

// A click on the map's background closes the stage details.
class BackgroundStoryScript : public engine::Component {
 public:
  void Clicked();
};

// The older chapter picker: a click on an object named "Chapter 1" to "Chapter 4" opens that chapter's scene.
class StoryManager : public engine::Component {
 public:
  static std::string SceneForClick(const std::string& clickedName);  // empty: nothing happens
  void Clicked(const std::string& clickedName);
};

// The tower's reset countdown.
class BattleTowerManager : public engine::Component {
 public:
  engine::Ref<engine::Text> resetText;
  void Start() override;
};

// A story node ("StoryStage" + number) or tower floor ("BattleTowerStage" + number): its number, stars and look,
// and the click that chooses its stage.
class StageInfoScript : public engine::Component {
 public:
  int stageNumber = 0;
  engine::Ref<engine::Text> numberText;
  std::vector<engine::Ref<engine::GameObject>> stars;  // three
  engine::Ref<engine::Image> look;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> goldStageGO, xpStageGO;  // present on the nodes with side stages

  void Start() override;
  void StageClicked();
  void GoldStageClicked();
  void XPStageClicked();

 private:
  void Choose(const std::string& stageType, engine::GameObject* visual);
  bool towerFloor_ = false;
};
