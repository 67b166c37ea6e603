#pragma once
// A picture's pixel at a canvas point, as the window draws the picture: the layout check measures a text drawn
// over a picture against it (engine::SetPictureColour); the window puts it in place while it is open. Each file
// is decoded once; a file that cannot be decoded gives nothing.
#include <optional>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {
struct Sprite;
}

namespace engine::sdl {

std::optional<Color> PictureColourAt(const Sprite& picture, bool preserveAspect, const Rect& rect, Vec2 point);

}  // namespace engine::sdl
