#pragma once
// Builds "HeroAlbumScene": the album hero popup on a canvas of its own above the album and the bottom menu (built
// first, so that it has registered when the album opens), then the album with its four groups of cards and
// completion lines.
#include "heroes/hero_album/hero_album_cards.h"
#include "heroes/hero_album/hero_album_script.h"

HeroAlbumScript* BuildHeroAlbumScene();

namespace hero_album_paths {
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kGroups = "Canvas/Groups";  // the scroll view of the four groups
inline constexpr const char* kDarkLightLine = "Canvas/Groups/Viewport/Content/DarkLight/Completion";
inline constexpr const char* kDarkLightCards = "Canvas/Groups/Viewport/Content/DarkLight/Cards";
inline constexpr const char* kLegendaryLine = "Canvas/Groups/Viewport/Content/Legendary/Completion";
inline constexpr const char* kLegendaryCards = "Canvas/Groups/Viewport/Content/Legendary/Cards";
inline constexpr const char* kEpicLine = "Canvas/Groups/Viewport/Content/Epic/Completion";
inline constexpr const char* kEpicCards = "Canvas/Groups/Viewport/Content/Epic/Cards";
inline constexpr const char* kRareLine = "Canvas/Groups/Viewport/Content/Rare/Completion";
inline constexpr const char* kRareCards = "Canvas/Groups/Viewport/Content/Rare/Cards";
// A card is named after its hero, under its group's cards; its dim mark is "Dim".
inline constexpr const char* kCardDim = "Dim";

inline constexpr const char* kPopup = "AlbumPopup/HeroPopup";
inline constexpr const char* kPopupName = "AlbumPopup/HeroPopup/Panel/Name";
inline constexpr const char* kPopupRows = "AlbumPopup/HeroPopup/Panel/Rows";
inline constexpr const char* kPopupCaption = "AlbumPopup/HeroPopup/Panel/FullyBoosted";
inline constexpr const char* kPopupClose = "AlbumPopup/HeroPopup/Panel/Close";
// Children of a row, in the order the rows are added: the header, one per star count, the boosted header, the
// boosted row.
inline constexpr const char* kRowStars = "Stars";
inline constexpr const char* kRowAttack = "Attack";
inline constexpr const char* kRowHealth = "Health";
inline constexpr const char* kRowGoldStar = "GoldStar";
inline constexpr const char* kRowRainbowStar = "RainbowStar";
}  // namespace hero_album_paths
