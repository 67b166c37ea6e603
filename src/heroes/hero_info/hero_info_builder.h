#pragma once
// The banner miniature's template and the template info popup, for the summon screen to place. The popup goes
// under the screen's "Canvas".
#include "engine/object.h"
#include "heroes/hero_info/character_info_popup_script.h"

// A miniature: 150 x 190, the rarity background, the artwork, the name, element and class icons; a button.
engine::GameObject* MakeHeroMiniature(engine::GameObject* parent);
// The info popup, hidden, its buttons bound.
CharacterInfoPopupScript* BuildCharacterInfoPopup(engine::GameObject* parent);

namespace hero_info_paths {
// Children of a miniature.
inline constexpr const char* kMiniatureName = "Name";
inline constexpr const char* kMiniatureElement = "Element";
inline constexpr const char* kMiniatureType = "Type";

inline constexpr const char* kPopup = "Canvas/HeroInfo";
inline constexpr const char* kName = "Canvas/HeroInfo/Panel/Name";
inline constexpr const char* kRarity = "Canvas/HeroInfo/Panel/Rarity";
inline constexpr const char* kElement = "Canvas/HeroInfo/Panel/Element";
inline constexpr const char* kType = "Canvas/HeroInfo/Panel/Type";
inline constexpr const char* kStars = "Canvas/HeroInfo/Panel/Stars";  // Star0..Star4
inline constexpr const char* kMaxLevel = "Canvas/HeroInfo/Panel/Stats/MaxLevel";
inline constexpr const char* kAttack = "Canvas/HeroInfo/Panel/Stats/Attack";
inline constexpr const char* kHealth = "Canvas/HeroInfo/Panel/Stats/Health";
inline constexpr const char* kCritChance = "Canvas/HeroInfo/Panel/Stats/CritChance";
inline constexpr const char* kSkill1 = "Canvas/HeroInfo/Panel/Stats/Skill1";
inline constexpr const char* kSkill2 = "Canvas/HeroInfo/Panel/Stats/Skill2";
inline constexpr const char* kSkill3 = "Canvas/HeroInfo/Panel/Stats/Skill3";
inline constexpr const char* kAlbum = "Canvas/HeroInfo/Panel/Album";
inline constexpr const char* kClose = "Canvas/HeroInfo/Panel/Close";
}  // namespace hero_info_paths
