#pragma once
// Builds the magic mine ("MagicMineScene") and the star shard farm ("StarShardsFarmScene"): the mode's menu on
// the left, its stage panel on the right (hidden until a mine or hero is pressed) and the shared stage details
// (stage_select_paths::kDetails and its children). Object paths, for tests and scripts:
#include <string>

#include "base/constants.h"
#include "battle/side_modes/side_mode_rules.h"

namespace side_mode_paths {

inline const char* const kMineScene = Constants::MagicMineScene.c_str();
inline const char* const kFarmScene = Constants::StarShardsFarmScene.c_str();

inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kStagePanel = "Canvas/StagePanel";
inline constexpr const char* kStagePanelClose = "Canvas/StagePanel/Close";
std::string StageTile(int stage);             // "Canvas/StagePanel/Content/Stage<n>"
std::string StageTileCaption(int stage);      // its caption
std::string StageTileStar(int stage, int k);  // its star mark k (0 to 2)

// Magic mine.
inline constexpr const char* kMineEntries = "Canvas/MineEntries";
std::string MineButton(const side_modes::Mine& mine);  // "Canvas/Mines/FireMineButton"
std::string MineDim(const side_modes::Mine& mine);     // the dim over a closed mine's button

// Star shard farm.
inline constexpr const char* kShardEntries = "Canvas/ShardEntries";
inline constexpr const char* kHeroList = "Canvas/Heroes";
inline constexpr const char* kHeroListContent = "Canvas/Heroes/Viewport/Content";
std::string HeroTile(const std::string& hero);            // the hero's tile, named after the hero
std::string HeroTileClears(const std::string& hero);      // "n/2"
std::string HeroTileStar(const std::string& hero, int k);  // star mark k (0 to 2)

}  // namespace side_mode_paths

void BuildMagicMineScene();
void BuildStarShardsFarmScene();
