#pragma once
// World units, the measure that tooltips and battle effects are offset by, against the 1280x720 reference
// canvas: the canvas shows 10 world units from top to bottom (an orthographic view of half-height 5), so one
// world unit is 72 canvas units.
namespace engine {

inline constexpr float kCanvasUnitsPerWorldUnit = 72.0f;

}  // namespace engine
