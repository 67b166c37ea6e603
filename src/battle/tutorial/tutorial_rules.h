#pragma once
// The tutorial's progress on the player state: the level each step writes, the stamina its battles' start takes,
// and its two ends, finish (with the inbox reward) and skip. Every change here is saved at once, so a restart
// resumes at the step that is due.
#include <optional>
#include <string>

#include "base/constants.h"

class PlayerScript;

namespace tutorial {

// The scenes of the chain, by name, as the C strings the paths and scripts are written in.
inline const char* const kLobby0 = Constants::Tutorial0Lobby.c_str();
inline const char* const kFormation = Constants::Tutorial1Formation.c_str();
inline const char* const kLobby2 = Constants::Tutorial2Lobby.c_str();
inline const char* const kSelect = Constants::Tutorial3SelectBattleType.c_str();
inline const char* const kChapter4 = Constants::Tutorial4FirstStoryChapter.c_str();
inline const char* const kBattle5 = Constants::Tutorial5BattleScene.c_str();
inline const char* const kChapter6 = Constants::Tutorial6FirstStoryChapter.c_str();
inline const char* const kBattle7 = Constants::Tutorial7BattleScene.c_str();
inline const char* const kChapter8 = Constants::Tutorial8FirstStoryChapter.c_str();
inline const char* const kBattle9 = Constants::Tutorial9BattleScene.c_str();
inline const char* const kLobby10 = Constants::Tutorial10Lobby.c_str();
inline const char* const kSummon = Constants::Tutorial11Summon.c_str();
inline const char* const kLobby12 = Constants::Tutorial12Lobby.c_str();

inline constexpr int kStartStamina = 6;
inline constexpr int kFinishedLevel = 13;
inline constexpr int kRewardGems = 1500;
inline constexpr const char* kRewardName = "Tutorial Finished";
inline constexpr const char* kRewardDescription = "Here's a reward for finishing the tutorial.";
inline constexpr const char* kRewardExpiry = "January 1, 2099";

// The battle a tutorial chapter scene starts at this level (2, 6, 8), and the story stage it is fought on.
std::optional<std::string> BattleSceneForLevel(int level);
std::optional<int> DueStageForLevel(int level);

// The start button of the tutorial chapter scenes: takes the start's stamina (saved) and names the battle scene.
// Nothing is taken and nothing named at a level without a due battle or with too little stamina.
std::optional<std::string> StartBattle(PlayerScript& player);

// Writes a level reached and saves.
void ReachLevel(PlayerScript& player, int level);

// Ends the tutorial: level 13 and finished, the party emptied (its members' party flags cleared first), saved.
// Finish also puts the gem reward straight into the inbox list; skip gives nothing.
void Finish(PlayerScript& player);
void Skip(PlayerScript& player);

}  // namespace tutorial
