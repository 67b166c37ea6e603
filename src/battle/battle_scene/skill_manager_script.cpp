#include "battle/battle_scene/skill_manager_script.h"

#include "battle/combat_rules.h"
#include "engine/style.h"
#include "engine/widgets.h"

engine::Ref<SkillManagerScript> SkillManagerScript::Instance;

void SkillManagerScript::Awake() {
  if (!Instance) Instance = this;
}

engine::Prefab SkillManagerScript::Named(const std::string& name) const {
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
  if (ps) ps->Play();
}

void ParticleSystemAutoPlay::Update(float /*dt*/) {
  if (!ps || ps->IsAlive()) return;
  if (OnlyDeactivate) gameObject()->SetActive(false);
  else engine::GameObject::Destroy(gameObject());
}

// ---- placeholders ----

namespace {

engine::Color EffectColor(const std::string& name) {
  namespace style = engine::style;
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

engine::Prefab MakePlaceholderEffect(const std::string& name) {
  const engine::Color color = EffectColor(name);
  const char last = name.empty() ? '1' : name.back();
  const float slot = last == '3' ? 3.0f : last == '2' ? 2.0f : 1.0f;
  const bool projectile = name.find("Archer") != std::string::npos || name == "BulletPrefab";
  const bool slash = name.find("Melee") != std::string::npos;
  return [=](engine::GameObject* parent) {
    engine::GameObject* fx = engine::GameObject::Create(name, parent);
    const float size = 24 + 12 * slot;
    if (projectile) fx->rect = {0, 0, size, size / 3};
    else if (slash) fx->rect = {0, 0, size * 1.4f, size / 2};
    else fx->rect = {0, 0, size, size};
    auto* image = fx->AddComponent<engine::Image>(color.WithAlpha(0.85f));
    image->cornerRadius = projectile || slash ? 4 : size / 2;
    if (slash) image->rotation = -30;
    auto* effect = fx->AddComponent<engine::ParticleEffect>(0.5f);
    effect->playOnAwake = true;
    fx->AddComponent<ParticleSystemAutoPlay>();
    return fx;
  };
}
