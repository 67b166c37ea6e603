#pragma once
// Where the 1280x720 reference canvas lands in a window of any size: scaled as large as fits with its aspect
// kept, centred, bars on the remaining sides.
#include "engine/object.h"

namespace engine::sdl {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct CanvasView {
  float scale = 1;
  float offsetX = 0, offsetY = 0;  // pixels of the bar on the left and on the top

  static CanvasView Fit(int pixelWidth, int pixelHeight) {
    CanvasView v;
    if (pixelWidth <= 0 || pixelHeight <= 0) return v;
    const float sx = pixelWidth / kCanvasWidth, sy = pixelHeight / kCanvasHeight;
    v.scale = sx < sy ? sx : sy;
    v.offsetX = (pixelWidth - kCanvasWidth * v.scale) / 2;
    v.offsetY = (pixelHeight - kCanvasHeight * v.scale) / 2;
    return v;
  }
  float PixelX(float canvasX) const { return offsetX + canvasX * scale; }
  float PixelY(float canvasY) const { return offsetY + canvasY * scale; }
  Vec2 ToCanvas(float pixelX, float pixelY) const { return {(pixelX - offsetX) / scale, (pixelY - offsetY) / scale}; }
};

}  // namespace engine::sdl
