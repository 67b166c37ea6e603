#pragma once
// The two stats popups of the battle screens. The enemy popup shows an enemy's picture, name, full health,
// attack, level, stars, element and passives; a long press on an enemy in battle and a click on an enemy row of the
// stage details open it. The hero popup shows a party hero's battle values, crit values, level, stars, element,
// class and its active buffs; a long press on a hero in battle opens it. Each popup registers the first copy that
// starts in a scene as Instance; the registration lapses with its scene.
#include <memory>
#include <optional>
#include <vector>

#include "base/combat_types.h"
#include "battle/buff_instance.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/widgets.h"

class BuffIconStatsScript;
class CardCharacter;
class EnemyCardInstance;

// What the hero popup shows of a party hero in battle, as the battle screen reads it off its combatant.
struct HeroStatsView {
  std::shared_ptr<const engine::Sprite> artwork;
  ElementType element = ElementType::None;
  const CardCharacter* hero = nullptr;  // the template: name and class
  int maxHealth = 0;
  int attack = 0;
  int critChance = 0;
  int skillCritChance = 0;
  int critDamage = 0;
  int level = 0;
  int stars = 0;
  BuffList activeBuffs;  // shared with the combatant
};

class EnemyStatsPopUpScript : public engine::Component {
 public:
  static engine::Ref<EnemyStatsPopUpScript> Instance;

  engine::Ref<engine::GameObject> EnemyStatsPopupGO;  // the popup (its veil)
  engine::Ref<engine::GameObject> PassiveGO;          // may be absent
  engine::Ref<engine::Image> enemyImage;
  engine::Ref<engine::Image> elementImage;  // may be absent
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> attackText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> passiveDescription;
  std::vector<engine::Ref<engine::GameObject>> starsList;
  std::shared_ptr<const EnemyCardInstance> shownEnemy;

  void Start() override;
  // Fills the popup for the enemy, then flips it: a hidden popup opens, a shown one closes.
  void Show(std::shared_ptr<const EnemyCardInstance> clickedEnemy);
  void Show();
  bool IsActive() const;
  void SetElement();
  void SetPassive();
  void ToggleEnemyStatsPopUp();

  static constexpr const char* kAbsorptionText = "If hit with the same element, damage turns into health.";
  static constexpr const char* kResistanceText = "If not in elemental disadvantage, half of the damage is resisted.";
};

class HeroStatsPopUpScript : public engine::Component {
 public:
  static engine::Ref<HeroStatsPopUpScript> Instance;
  static constexpr int kBuffLines = 10;

  engine::Prefab buffStatPrefab;                     // one buff line, carrying BuffIconStatsScript
  engine::Ref<engine::GameObject> activeBuffsPanel;  // may be absent
  engine::Ref<engine::GameObject> buffLines;         // where the lines go inside the panel (default: the panel)
  engine::Ref<engine::Image> heroImage;
  engine::Ref<engine::Image> elementImage;     // may be absent
  engine::Ref<engine::Image> attackTypeImage;  // may be absent
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> attackText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> critChanceText;
  engine::Ref<engine::Text> skillCritChanceText;
  engine::Ref<engine::Text> critDamageText;
  std::vector<engine::Ref<engine::GameObject>> starsList;
  std::vector<engine::Ref<BuffIconStatsScript>> activeBuffsScript;  // the ten lines, made at start
  std::optional<HeroStatsView> shownHero;

  void Start() override;
  // Fills the popup for the hero, then flips its own object between shown and hidden.
  void Show(HeroStatsView clickedCharacter);
  void Show();
  // A popup is registered and shown.
  static bool IsActive();
  void SetElement();
  void SetAttackType();
  void UpdateBuffs();
  void ToggleEnemyStatsPopUp();
};

namespace stats_popups {

// Paths, with the popups built into the screen's "Canvas".
inline constexpr const char* kEnemyPopup = "Canvas/EnemyStats/EnemyStatsPopUp";  // the veil; "Panel" holds the content
inline constexpr const char* kEnemyName = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Name";
inline constexpr const char* kEnemyHealth = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Health";
inline constexpr const char* kEnemyAttack = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Attack";
inline constexpr const char* kEnemyLevel = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Level";
inline constexpr const char* kEnemyPassive = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Passive";
inline constexpr const char* kEnemyPassiveText = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Passive/Description";
inline constexpr const char* kEnemyStar0 = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Stars/Star0";  // Star0..Star4
inline constexpr const char* kEnemyClose = "Canvas/EnemyStats/EnemyStatsPopUp/Panel/Close";

inline constexpr const char* kHeroPopup = "Canvas/HeroStatsPopUp";  // the veil itself carries the script
inline constexpr const char* kHeroName = "Canvas/HeroStatsPopUp/Panel/Name";
inline constexpr const char* kHeroHealth = "Canvas/HeroStatsPopUp/Panel/Health";
inline constexpr const char* kHeroAttack = "Canvas/HeroStatsPopUp/Panel/Attack";
inline constexpr const char* kHeroLevel = "Canvas/HeroStatsPopUp/Panel/Level";
inline constexpr const char* kHeroCritChance = "Canvas/HeroStatsPopUp/Panel/CritChance";
inline constexpr const char* kHeroSkillCritChance = "Canvas/HeroStatsPopUp/Panel/SkillCritChance";
inline constexpr const char* kHeroCritDamage = "Canvas/HeroStatsPopUp/Panel/CritDamage";
inline constexpr const char* kHeroBuffs = "Canvas/HeroStatsPopUp/Panel/Buffs";
inline constexpr const char* kHeroStar0 = "Canvas/HeroStatsPopUp/Panel/Stars/Star0";  // Star0..Star4
inline constexpr const char* kHeroClose = "Canvas/HeroStatsPopUp/Panel/Close";

// Builds the popups (hidden once they start) under the canvas and returns their scripts.
EnemyStatsPopUpScript* BuildEnemyStatsPopup(engine::GameObject* canvas);
HeroStatsPopUpScript* BuildHeroStatsPopup(engine::GameObject* canvas);

}  // namespace stats_popups
