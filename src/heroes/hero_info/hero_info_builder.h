#pragma once
// The hero template info popup, for the summon screen to place under its "Canvas". The banner miniature it
// answers to is heroes/hero_miniature_prefab_script.h.
#include "engine/object.h"
#include "heroes/hero_info/character_info_popup_script.h"

// The info popup, hidden, its buttons bound.
CharacterInfoPopupScript* BuildCharacterInfoPopup(engine::GameObject* parent);

namespace hero_info_paths {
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
