#pragma once
// Builds the battle scene ("BattleStoryScene", and the same screen as "ArenaBattleScene" and the tutorial's
// battle scenes): party slots on the left and enemy slots on the right in two staggered columns, health bars and
// buff icons on every combatant, the three skill buttons bottom-centre with their cooldown numbers, the
// auto-battle switch, the clock, the auto-repeat counter, the combatants' floating numbers over those controls,
// the dialogue player and the victory and defeat popups. Object paths, for tests and scripts:
#include <string>
#include <string_view>

#include "battle/battle_scene/battle_manager_script.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"

namespace battle_scene {

inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kController = "BattleManager";  // the root carrying BattleManagerScript
inline constexpr const char* kSkill1 = "Canvas/Skills/Skill1Button";
inline constexpr const char* kSkill2 = "Canvas/Skills/Skill2Button";
inline constexpr const char* kSkill3 = "Canvas/Skills/Skill3Button";
inline constexpr const char* kSkill2Cooldown = "Canvas/Skills/Skill2Cooldown";
inline constexpr const char* kSkill3Cooldown = "Canvas/Skills/Skill3Cooldown";
inline constexpr const char* kAutoStart = "Canvas/AutoBattle/Start";
inline constexpr const char* kAutoStop = "Canvas/AutoBattle/Stop";
inline constexpr const char* kClock = "Canvas/Clock";
inline constexpr const char* kSelectAllyText = "Canvas/SelectAllyText";
inline constexpr const char* kAutoRepeat = "Canvas/AutoRepeat";
inline constexpr const char* kAutoRepeatCount = "Canvas/AutoRepeat/Count";
inline constexpr const char* kAutoRepeatCancel = "Canvas/AutoRepeat/Cancel";
inline constexpr const char* kVictoryPopup = "Canvas/VictoryPopup";
inline constexpr const char* kVictoryRewards = "Canvas/VictoryPopup/Panel/Rewards";
// The end popups' buttons stand in a row of this name, centred on the panel.
inline constexpr const char* kEndButtons = "Buttons";
inline constexpr const char* kVictoryPanel = "Canvas/VictoryPopup/Panel";
inline constexpr const char* kVictoryPlayAgain = "Canvas/VictoryPopup/Panel/Buttons/PlayAgain";
inline constexpr const char* kDefeatPopup = "Canvas/DefeatPopup";
inline constexpr const char* kDefeatPanel = "Canvas/DefeatPopup/Panel";
inline constexpr const char* kDefeatContinue = "Canvas/DefeatPopup/Panel/Buttons/Continue";
inline constexpr const char* kDefeatContinueGem = "Canvas/DefeatPopup/Panel/Buttons/Continue/GemIcon";
inline constexpr const char* kDefeatContinueCost = "Canvas/DefeatPopup/Panel/Buttons/Continue/Cost";
inline constexpr const char* kVictoryBack = "Canvas/VictoryPopup/Panel/Buttons/Back";
inline constexpr const char* kVictoryStar0 = "Canvas/VictoryPopup/Panel/Star0";  // Star0..Star2
inline constexpr const char* kDefeatBack = "Canvas/DefeatPopup/Panel/Buttons/Back";
inline constexpr const char* kLeave = "Canvas/Leave";
// The layer of the floating numbers, over the battle's controls and under its popups and dialogue.
inline constexpr const char* kNumbers = "Canvas/Numbers";
inline constexpr const char* kMagicMineBackground = "Canvas/MagicMineBackground";
inline constexpr const char* kDialoguePlayer = "Canvas/DialogueLayer/DialoguePlayer";
inline constexpr int kSlots = 5;

inline constexpr const char* kSkillName = skill_button::kName;  // under a skill button

// "Canvas/Party/Slot<i>/Hero" and "Canvas/Enemies/Slot<i>/Enemy": the combatant in slot i.
std::string HeroPath(int slot);
std::string EnemyPath(int slot);
// Parts of a combatant; the arrow only on heroes.
inline constexpr const char* kFocus = "Focus";
inline constexpr const char* kArrow = "Arrow";
inline constexpr const char* kHealthText = "HealthBar/Text";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kBuffs = "Buffs";
std::string NumberName(int index);  // "Number<i>", the floating numbers
// "Canvas/Numbers/Party/Slot<i>/Number<n>" and "Canvas/Numbers/Enemies/Slot<i>/Number<n>": the floating numbers of
// the combatant in slot i.
std::string HeroNumberPath(int slot, int index);
std::string EnemyNumberPath(int slot, int index);
std::string HeroPart(int slot, std::string_view part);
std::string EnemyPart(int slot, std::string_view part);

// Builds the scene into the world (the carrier and the skill effects included).
void BuildBattleScene();

// The controller of the scene built last, or null.
BattleManagerScript* Controller();

}  // namespace battle_scene
