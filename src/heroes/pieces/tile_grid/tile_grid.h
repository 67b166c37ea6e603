#pragma once
// The grid both item screens lay their 96 x 96 tiles in: a vertical scroll view "Grid" from y down to the bottom
// menu, across the content area, whose content places the tiles row by row.
#include "engine/object.h"

// The scroll content that holds the tiles.
engine::GameObject* MakeTileGrid(engine::GameObject* canvas, float y);
