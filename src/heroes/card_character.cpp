/*
 * Turns a hero's JSON asset into a template: FromJson starts from a default-built CardCharacter,
 * whose constructor has already put a basic attack in Skill1, fills the fields key by key and
 * replaces a skill only when its key is present.
 */
#include "heroes/card_character.h"

#include "base/asset_json.h"

CardCharacter::CardCharacter()
    : Skill1("Basic Attack", "Damage: 100 % of attack", 100, 0, 0, CharacterStat::Attack, BuffName::NotBuff, 0) {}

std::shared_ptr<CardCharacter> CardCharacter::FromJson(const nlohmann::json& data, const std::string& name) {
  using namespace asset_json;
  // Data that is not a JSON object gives null rather than a template full of defaults, so the
  // caller has to test the result.
  if (!data.is_object()) return nullptr;
  auto hero = std::make_shared<CardCharacter>();
  // The name comes from the argument, not from the data. Owned heroes copy it into cardName, and
  // item restrictions are matched against it.
  hero->name = name;
  hero->id = Int(data, "id", 0);
  hero->artwork = Sprite(data, "artwork");
  hero->charPrefab = String(data, "charPrefab", "");
  hero->rarity = Int(data, "rarity", 0);
  hero->startingStars = Int(data, "startingStars", 0);
  hero->attackStarting = Int(data, "attackStarting", 0);
  hero->healthStarting = Int(data, "healthStarting", 0);
  hero->scalingAttack3starlvl100 = Int(data, "scalingAttack3starlvl100", 0);
  hero->scalingAttack4starlvl100 = Int(data, "scalingAttack4starlvl100", 0);
  hero->scalingAttack5starlvl100 = Int(data, "scalingAttack5starlvl100", 0);
  hero->scalingHealth3starlvl100 = Int(data, "scalingHealth3starlvl100", 0);
  hero->scalingHealth4starlvl100 = Int(data, "scalingHealth4starlvl100", 0);
  hero->scalingHealth5starlvl100 = Int(data, "scalingHealth5starlvl100", 0);
  hero->element = Enum(data, "element", ElementType::Fire);
  hero->characterClass = Enum(data, "characterClass", CharacterClass::None);
  // An absent key skips the assignment, which leaves the constructor's basic attack in Skill1 and
  // default-built skills in the other two.
  if (const auto* s = Field(data, "Skill1")) hero->Skill1 = Skill::FromJson(*s);
  if (const auto* s = Field(data, "Skill2")) hero->Skill2 = Skill::FromJson(*s);
  if (const auto* s = Field(data, "Skill3")) hero->Skill3 = Skill::FromJson(*s);
  return hero;
}
