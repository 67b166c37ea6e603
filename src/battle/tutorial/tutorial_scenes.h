#pragma once
// Builds the tutorial's scenes: the lobbies "Tutorial0Lobby", "Tutorial2Lobby", "Tutorial10Lobby" and
// "Tutorial12Lobby" (the lobby's panels with a guide popup, its hand and the one menu button that leads on), the
// chapter select and the chapter scenes with the nodes 997 to 999, the three battle scenes with their guide, and the
// summon of "Tutorial11Summon". The shared screens are reused without the buttons that would leave the chain.
// Object paths, for tests and scripts:
#include <string>

#include "base/constants.h"

namespace tutorial_paths {

// Lobbies.
inline constexpr const char* kPartyButton = "Canvas/TutorialMenu/Button_Party";
inline constexpr const char* kBattleButton = "Canvas/TutorialMenu/Button_SelectBattleType";
inline constexpr const char* kSummonButton = "Canvas/TutorialMenu/Button_Summon";
inline constexpr const char* kLobbyHand = "Canvas/TutorialHand";
inline constexpr const char* kGuidePopup = "Canvas/GuidePopup";
inline constexpr const char* kGuidePanel = "Canvas/GuidePopup/Panel";
inline constexpr const char* kGuideTitle = "Canvas/GuidePopup/Panel/Title";
inline constexpr const char* kGuidePicture = "Canvas/GuidePopup/Panel/Picture";
inline constexpr const char* kGuidePage = "Canvas/GuidePopup/Panel/Page";
inline constexpr const char* kGuideNext = "Canvas/GuidePopup/Panel/Next";
inline constexpr const char* kGuidePrevious = "Canvas/GuidePopup/Panel/Previous";
inline constexpr const char* kGuideClose = "Canvas/GuidePopup/Panel/Close";
inline constexpr const char* kGuideSkip = "Canvas/GuidePopup/Panel/Skip";
inline constexpr const char* kStartPopup = "Canvas/StartPopup";
inline constexpr const char* kStartProceed = "Canvas/StartPopup/Panel/Close";
// Guided party.
inline constexpr const char* kFormationParty = "Canvas/Party";  // filled slots "HeroCard<n>", empty "Empty"
inline constexpr const char* kReady = "Canvas/Ready";
inline constexpr const char* kReadyHand = "Canvas/Ready/TutorialHand";
inline constexpr const char* kHeroPopup = "Canvas/HeroPopup";
inline constexpr const char* kHeroGrid = "Canvas/HeroPopup/Panel/Grid/Viewport/Content";  // "HeroCard<n>"
inline constexpr const char* kHeroConfirm = "Canvas/HeroPopup/Panel/Confirm";
inline constexpr const char* kHeroConfirmHand = "Canvas/HeroPopup/Panel/Confirm/TutorialHand";
inline constexpr const char* kHeroCancel = "Canvas/HeroPopup/Panel/Cancel";
inline constexpr const char* kHeroSortLevel = "Canvas/HeroPopup/Panel/Level";
// Chapter select.
inline constexpr const char* kChapterHand = "Canvas/Chapters/Chapter1Button/TutorialHand";
// Chapter scenes: the node of a tutorial stage and its hand.
std::string Node(int stage);      // "Canvas/Chapter1/Viewport/Content/StoryStage<n>/Look"
std::string NodeHand(int stage);  // "Canvas/Chapter1/Viewport/Content/StoryStage<n>/TutorialHand"
// Battles.
inline constexpr const char* kSkill1Hand = "Canvas/Skills/Skill1Button/TutorialHand";
inline constexpr const char* kSkill2Hand = "Canvas/Skills/Skill2Button/TutorialHand";
inline constexpr const char* kAllyHand = "Canvas/Party/AllyHand";
inline constexpr const char* kEnemyHand = "Canvas/Enemies/EnemyHand";
inline constexpr const char* kOverlay = "Canvas/ContinueOverlay";
inline constexpr const char* kOverlayPanel = "Canvas/ContinueOverlay/Panel";
inline constexpr const char* kOverlayBody = "Canvas/ContinueOverlay/Panel/Body";
inline constexpr const char* kOverlayContinue = "Canvas/ContinueOverlay/Panel/Continue";
// First summon.
inline constexpr const char* kHome = "Canvas/Home";
inline constexpr const char* kHomeHand = "Canvas/Home/TutorialHand";
inline constexpr const char* kSummonHand = "Canvas/SummonOne/TutorialHand";

}  // namespace tutorial_paths

namespace tutorial_scenes {

// Every tutorial scene built here, by name.
inline const char* const kScenes[] = {
    Constants::Tutorial0Lobby.c_str(),          Constants::Tutorial1Formation.c_str(),
    Constants::Tutorial2Lobby.c_str(),          Constants::Tutorial3SelectBattleType.c_str(),
    Constants::Tutorial4FirstStoryChapter.c_str(), Constants::Tutorial5BattleScene.c_str(),
    Constants::Tutorial6FirstStoryChapter.c_str(), Constants::Tutorial7BattleScene.c_str(),
    Constants::Tutorial8FirstStoryChapter.c_str(), Constants::Tutorial9BattleScene.c_str(),
    Constants::Tutorial10Lobby.c_str(),         Constants::Tutorial11Summon.c_str(),
    Constants::Tutorial12Lobby.c_str()};

// Builds the named tutorial scene into the world (nothing for another name).
void Build(const std::string& scene);

}  // namespace tutorial_scenes
