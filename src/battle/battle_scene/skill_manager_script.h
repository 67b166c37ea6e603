#pragma once
// The battle scene's catalogue of skill effects and the rule that picks one, and the component that plays an
// effect whenever its object is shown and removes (or hides) it once the effect has finished.
#include <map>
#include <string>

#include "base/combat_types.h"
#include "battle/skill.h"
#include "engine/animator.h"
#include "engine/object.h"

class SkillManagerScript : public engine::Component {
 public:
  static engine::Ref<SkillManagerScript> Instance;

  // The 53 templates by name: element + Archer/Mage/Melee + slot for the five elements, "Heal", "Shield",
  // "Poison", "AttackUpBuff", "DefaultSkill1Prefab" to "DefaultSkill3Prefab" and "BulletPrefab". A name the
  // scene leaves unset gives no effect.
  std::map<std::string, engine::Prefab> effects;

  void Awake() override;

  engine::Prefab FindBuffAnimation(const Skill& skill) const;
  engine::Prefab FindDamageAnimation(ElementType type, CharacterClass characterClass, const std::string& skill,
                                     const std::string& characterName) const;
  // Every template name, in the catalogue's order.
  static std::vector<std::string> EffectNames();

 private:
  engine::Prefab Named(const std::string& name) const;
};

class ParticleSystemAutoPlay : public engine::Component {
 public:
  engine::Ref<engine::ParticleEffect> ps;
  bool OnlyDeactivate = false;  // hide at the end instead of destroying

  void Start() override;
  void OnEnable() override;
  void Update(float dt) override;
};

// The picture of an effect template by its name: an arrow for rangers, a slash for melee, a bolt for mages, a
// glow for heals, a shot for the gunners ("BulletPrefab"), a burst for the rest.
std::string EffectSprite(const std::string& name);
// The effect of a template name: its picture tinted in the element's colour (support effects in their own), sized
// by skill slot, carrying a particle stand-in and ParticleSystemAutoPlay.
engine::Prefab MakeSkillEffect(const std::string& name);
