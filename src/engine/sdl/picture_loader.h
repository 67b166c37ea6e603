#pragma once
// A picture file decoded for the window and for the colour sampler alike: checked first
// (engine/picture_header.h), then decoded from the checked bytes by the decoder of the kind the check found, and
// by that one alone. A decoder that picks by content could find another kind inside the file (an SVG in a JPEG's
// comment) and draw that at whatever size it claims.
#include <string>

struct SDL_Surface;

namespace engine::sdl {

// The picture as a surface the caller frees, or null for a file the check refuses or that does not decode as its
// own kind; either is logged once per file, whichever loader asks.
SDL_Surface* LoadPicture(const std::string& file);

}  // namespace engine::sdl
