#pragma once
// Builds the chapter select ("SelectBattleTypeScene", and its tutorial copy "Tutorial3SelectBattleType") and the
// story chapter map ("FirstStoryChapterScene": six chapters of ten nodes "StoryStage" + number, each chapter a
// horizontal scroll view, with the stage details popup) and the battle tower ("BattleTowerScene": floors
// "BattleTowerStage" + number and the monthly reset text). Object paths, for tests and scripts:
#include <functional>
#include <string>
#include <vector>

#include "base/constants.h"

class BattleMenuManagerScript;
namespace engine {
class GameObject;
}

namespace stage_select_paths {

inline const char* const kSelectScene = Constants::SelectBattleTypeScene.c_str();
inline const char* const kTutorialSelectScene = Constants::Tutorial3SelectBattleType.c_str();
inline const char* const kMapScene = Constants::FirstChapterStoryScene.c_str();
inline const char* const kTowerScene = Constants::BattleTowerScene.c_str();

// Chapter select.
std::string ChapterButton(int chapter);  // "Canvas/Chapters/Chapter<k>Button"
inline constexpr const char* kArenaButton = "Canvas/Modes/ArenaButton";
inline constexpr const char* kMagicMineButton = "Canvas/Modes/MagicMineButton";
inline constexpr const char* kStarShardButton = "Canvas/Modes/StarShardButton";
inline constexpr const char* kBattleTowerButton = "Canvas/Modes/BattleTowerButton";
inline constexpr const char* kArenaRequirement = "Canvas/Modes/ArenaRequirement";
inline constexpr const char* kMagicMineRequirement = "Canvas/Modes/MagicMineRequirement";
inline constexpr const char* kStarShardRequirement = "Canvas/Modes/StarShardRequirement";
inline constexpr const char* kBattleTowerRequirement = "Canvas/Modes/BattleTowerRequirement";
inline constexpr const char* kComingSoon = "Canvas/Modes/ComingSoon";
inline constexpr const char* kSupportButton = "Canvas/SupportButton";
inline constexpr const char* kSupportPopup = "Canvas/SupportPopup";
inline constexpr const char* kSupportLink = "Canvas/SupportPopup/Panel/Link";
inline constexpr const char* kSupportClose = "Canvas/SupportPopup/Panel/Close";
inline constexpr const char* kSelectBack = "Canvas/Back";

// Chapter map.
std::string ChapterObject(int chapter);  // "Canvas/Chapter<k>"
std::string ChapterScrollBar(int chapter);  // shown while the chapter's nodes run past the map; its "Thumb"
std::string StoryNode(int stage);        // the node of a stage, on its chapter's scroll view
std::string StoryNodeButton(int stage);  // its clickable look
std::string StoryNodeStar(int stage, int k);  // star k (0 to 2)
std::string GoldStageButton(int stage);
std::string XPStageButton(int stage);
inline constexpr const char* kChapterName = "Canvas/ChapterName";
// Battle tower.
std::string TowerFloorButton(int floor);  // the clickable look of floor n
inline constexpr const char* kTowerFloors = "Canvas/Floors";
inline constexpr const char* kTowerResetText = "Canvas/ResetText";
inline constexpr const char* kMapBack = "Canvas/Back";
inline constexpr const char* kSkipOldStory = "Canvas/SkipOldStory";
inline constexpr const char* kDetails = "Canvas/StageDetails";
inline constexpr const char* kDetailsTitle = "Canvas/StageDetails/Panel/Title";
inline constexpr const char* kDetailsEnemies = "Canvas/StageDetails/Panel/Enemies";
inline constexpr const char* kDetailsRewards = "Canvas/StageDetails/Panel/Rewards";
inline constexpr const char* kDetailsStart = "Canvas/StageDetails/Panel/Start";
inline constexpr const char* kDetailsAutoRepeat = "Canvas/StageDetails/Panel/AutoRepeat";
inline constexpr const char* kDetailsAutoRepeatLock = "Canvas/StageDetails/Panel/AutoRepeat/Lock";
inline constexpr const char* kDetailsClose = "Canvas/StageDetails/Panel/Close";

}  // namespace stage_select_paths

// The stage details popup "StageDetails" under canvas, filled and shown by the scene's stage controller. Its start
// button runs startAction (the plain story start when empty), for the modes with an entry rule of their own.
void BuildStageDetailsPopup(engine::GameObject* canvas, BattleMenuManagerScript* menu,
                            std::function<void(BattleMenuManagerScript&)> startAction = {});

// An enemy row of a stage's details (level, element, name and stars), as the arena's details show them too.
engine::GameObject* MakeStageEnemyRow(engine::GameObject* parent);

void BuildSelectBattleTypeScene();
void BuildTutorialSelectBattleTypeScene();
void BuildStoryChapterScene();
void BuildBattleTowerScene();

class BattleMenuManagerScript;
// A one-view chapter map of the given story stages (nodes "Canvas/Chapter1/Viewport/Content/StoryStage" + n) with
// the stage details, for scenes that guide the player to one battle: no back button, no bottom menu and no auto
// repeat. The details' start button (kDetailsStart) is left for the caller to bind.
BattleMenuManagerScript* BuildGuidedStoryMap(const std::vector<int>& stages);
