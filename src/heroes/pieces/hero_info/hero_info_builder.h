#pragma once
// The hero template info popup, for the summon screen to place on its popups canvas "Popups". The banner
// miniature it answers to is economy/summon/hero_miniature_prefab_script.h.
#include "engine/object.h"
#include "heroes/pieces/hero_info/character_info_popup_script.h"

// The info popup, hidden, its buttons bound.
CharacterInfoPopupScript* BuildCharacterInfoPopup(engine::GameObject* parent);

namespace hero_info_paths {
inline constexpr const char* kPopup = "Popups/HeroInfo";
inline constexpr const char* kName = "Popups/HeroInfo/Panel/Name";
inline constexpr const char* kRarity = "Popups/HeroInfo/Panel/Rarity";
inline constexpr const char* kElement = "Popups/HeroInfo/Panel/Element";
inline constexpr const char* kType = "Popups/HeroInfo/Panel/Type";
inline constexpr const char* kStars = "Popups/HeroInfo/Panel/Stars";  // Star0..Star4
inline constexpr const char* kMaxLevel = "Popups/HeroInfo/Panel/Stats/MaxLevel";
inline constexpr const char* kAttack = "Popups/HeroInfo/Panel/Stats/Attack";
inline constexpr const char* kHealth = "Popups/HeroInfo/Panel/Stats/Health";
inline constexpr const char* kCritChance = "Popups/HeroInfo/Panel/Stats/CritChance";
inline constexpr const char* kSkill1 = "Popups/HeroInfo/Panel/Stats/Skill1";
inline constexpr const char* kSkill2 = "Popups/HeroInfo/Panel/Stats/Skill2";
inline constexpr const char* kSkill3 = "Popups/HeroInfo/Panel/Stats/Skill3";
inline constexpr const char* kAlbum = "Popups/HeroInfo/Panel/Album";
inline constexpr const char* kClose = "Popups/HeroInfo/Panel/Close";
}  // namespace hero_info_paths
