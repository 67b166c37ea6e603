#pragma once
// A picture's width and height, read from its file's header before anything decodes it: a file of a few bytes
// can claim a size whose pixels would not fit in memory. Both picture loaders (the window's sprites and the
// colour sampler of the layout check) ask PictureMayBeDecoded first.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The largest side a picture may have (the largest sprite the game ships is 160).
inline constexpr int kMaxPictureSide = 1024;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size a picture's first bytes give: PNG, GIF (the larger of its screen and its first frame), JPEG and BMP.
// Empty for bytes too short to tell, or of another kind.
std::optional<PictureSize> PictureSizeFromHeader(std::string_view bytes);

// Whether the picture file may be decoded: its header is one of the kinds above and neither side passes
// kMaxPictureSide. A refusal is logged once per file, whichever loader asks.
bool PictureMayBeDecoded(const std::string& file);

}  // namespace engine
