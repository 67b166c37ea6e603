/*
 * Finds the visual effect for a skill and builds what it looks like. A lookup gets an effect name
 * from combat_rules and then searches the effects map for it, so the naming rules stay apart from
 * the templates. MakeSkillEffect turns a name into a prefab whose objects carry
 * ParticleSystemAutoPlay, which plays the effect and then destroys or hides the object. Colour,
 * picture and size are all read from the spelling of the name.
 */
#include "battle/battle_scene/skill_manager_script.h"

#include "battle/combat_rules.h"
#include "engine/style.h"
#include "engine/widgets.h"

engine::Ref<SkillManagerScript> SkillManagerScript::Instance;

void SkillManagerScript::Awake() {
  // The first manager to wake takes the slot; later ones leave it alone as long as it is set.
  if (!Instance) Instance = this;
}

engine::Prefab SkillManagerScript::Named(const std::string& name) const {
  // A name that is not in the map gives an empty prefab, and the lookup adds no entry for it.
  auto it = effects.find(name);
  return it == effects.end() ? engine::Prefab{} : it->second;
}

engine::Prefab SkillManagerScript::FindBuffAnimation(const Skill& skill) const {
  return Named(combat_rules::BuffEffectName(skill));
}

engine::Prefab SkillManagerScript::FindDamageAnimation(ElementType type, CharacterClass characterClass,
                                                       const std::string& skill,
                                                       const std::string& characterName) const {
  return Named(combat_rules::DamageEffectName(type, characterClass, skill, characterName));
}

std::vector<std::string> SkillManagerScript::EffectNames() {
  std::vector<std::string> names;
  // The slot changes fastest, then the kind, then the element: FireArcher1, FireArcher2,
  // FireArcher3, FireMage1 and so on. That makes 5 x 3 x 3 = 45 names before the 8 others.
  for (const char* element : {"Fire", "Earth", "Water", "Light", "Dark"})
    for (const char* kind : {"Archer", "Mage", "Melee"})
      for (int slot = 1; slot <= 3; ++slot) names.push_back(std::string(element) + kind + std::to_string(slot));
  for (const char* other : {"Heal", "Shield", "Poison", "AttackUpBuff", "DefaultSkill1Prefab", "DefaultSkill2Prefab",
                            "DefaultSkill3Prefab", "BulletPrefab"})
    names.emplace_back(other);
  return names;
}

// ---- auto play ----

void ParticleSystemAutoPlay::Start() { ps = gameObject()->GetComponent<engine::ParticleEffect>(); }

void ParticleSystemAutoPlay::OnEnable() {
  // ps is empty until Start has run, so an enable before that plays nothing from here. An object
  // hidden by OnlyDeactivate plays again from here when it is shown.
  if (ps) ps->Play();
}

void ParticleSystemAutoPlay::Update(float /*dt*/) {
  if (!ps || ps->IsAlive()) return;
  if (OnlyDeactivate) gameObject()->SetActive(false);
  else engine::GameObject::Destroy(gameObject());
}

// ---- the effects' looks ----

namespace {

engine::Color EffectColor(const std::string& name) {
  namespace style = engine::style;
  // rfind from position 0 matches only at the start of the name, so "FireMage2" takes the Fire
  // colour.
  for (auto [prefix, element] : {std::pair{"Fire", ElementType::Fire}, {"Water", ElementType::Water},
                                 {"Earth", ElementType::Earth}, {"Light", ElementType::Light},
                                 {"Dark", ElementType::Dark}})
    if (name.rfind(prefix, 0) == 0) return style::ElementColor(static_cast<int>(element));
  if (name == "Heal") return style::kPositive;
  if (name == "Shield") return style::kButtonPrimary;
  if (name == "AttackUpBuff") return style::kWarning;
  if (name == "Poison") return style::kEarth;
  return style::kTextSecondary;
}

}  // namespace

std::string EffectSprite(const std::string& name) {
  if (name == "BulletPrefab") return "effects/Bolt";
  if (name.find("Archer") != std::string::npos) return "effects/Arrow";
  if (name.find("Melee") != std::string::npos) return "effects/Slash";
  if (name.find("Mage") != std::string::npos) return "effects/Spell";
  if (name == "Heal") return "effects/HealGlow";
  if (name == "Shield") return "effects/Shield";
  if (name == "AttackUpBuff") return "effects/AttackUp";
  if (name == "Poison") return "effects/Poison";
  return "effects/Burst";
}

engine::Prefab MakeSkillEffect(const std::string& name) {
  const engine::Color color = EffectColor(name);
  const char last = name.empty() ? '1' : name.back();
  // Only a final '2' or '3' raises the slot; "Heal" counts as slot 1. "WaterMage3" is 32 + 16 x 3
  // = 80 wide, and "WaterMelee3" is 80 x 1.25 = 100.
  const float slot = last == '3' ? 3.0f : last == '2' ? 2.0f : 1.0f;
  const bool slash = name.find("Melee") != std::string::npos;
  const std::string sprite = EffectSprite(name);
  // Captured by value, because the prefab is called after these locals are gone.
  return [=](engine::GameObject* parent) {
    engine::GameObject* fx = engine::GameObject::Create(name, parent);
    const float size = 32 + 16 * slot;
    fx->rect = slash ? engine::Rect{0, 0, size * 1.25f, size * 1.25f} : engine::Rect{0, 0, size, size};
    // The white picture tinted in the element's colour; its dark rim stays dark.
    auto* image = fx->AddComponent<engine::Image>(sprite, color);
    image->preserveAspect = true;
    auto* effect = fx->AddComponent<engine::ParticleEffect>(0.5f);
    effect->playOnAwake = true;
    fx->AddComponent<ParticleSystemAutoPlay>();
    return fx;
  };
}
