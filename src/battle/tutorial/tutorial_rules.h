#pragma once
// The tutorial's progress on the player state: the level each step writes, the stamina its battles' start takes,
// and its two ends, finish (with the inbox reward) and skip. Every change here is saved at once, so a restart
// resumes at the step that is due.
#include <optional>
#include <string>

class PlayerScript;

namespace tutorial {

// The scenes of the chain, by name.
inline constexpr const char* kLobby0 = "Tutorial0Lobby";
inline constexpr const char* kFormation = "Tutorial1Formation";
inline constexpr const char* kLobby2 = "Tutorial2Lobby";
inline constexpr const char* kSelect = "Tutorial3SelectBattleType";
inline constexpr const char* kChapter4 = "Tutorial4FirstStoryChapter";
inline constexpr const char* kBattle5 = "Tutorial5BattleScene";
inline constexpr const char* kChapter6 = "Tutorial6FirstStoryChapter";
inline constexpr const char* kBattle7 = "Tutorial7BattleScene";
inline constexpr const char* kChapter8 = "Tutorial8FirstStoryChapter";
inline constexpr const char* kBattle9 = "Tutorial9BattleScene";
inline constexpr const char* kLobby10 = "Tutorial10Lobby";
inline constexpr const char* kSummon = "Tutorial11Summon";
inline constexpr const char* kLobby12 = "Tutorial12Lobby";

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
