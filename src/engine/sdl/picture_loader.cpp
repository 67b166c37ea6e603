/*
 * Decodes a picture from bytes in memory: ReadPictureToDecode supplies them with their kind, and
 * the kind picks the SDL_image loader, so the file is not read again after its check.
 */
#include "engine/sdl/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/picture_header.h"

namespace engine::sdl {

SDL_Surface* LoadPicture(const std::string& file) {
  const std::optional<PictureToDecode> picture = ReadPictureToDecode(file);
  if (!picture) return nullptr;
  SDL_ClearError();  // a failed load that sets no message of its own must not show an older one
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* in = SDL_RWFromConstMem(picture->bytes.data(), static_cast<int>(picture->bytes.size()))) {
    switch (picture->kind) {
      case PictureKind::Png: surface = IMG_LoadPNG_RW(in); break;
      case PictureKind::Gif: surface = IMG_LoadGIF_RW(in); break;
      case PictureKind::Jpeg: surface = IMG_LoadJPG_RW(in); break;
      case PictureKind::Bmp: surface = IMG_LoadBMP_RW(in); break;
    }
    // These loaders leave the stream open, and it only borrows picture->bytes, so it is closed
    // while they still live.
    SDL_RWclose(in);
  }
  // Also reached when no stream could be made, as for zero bytes.
  if (!surface) {
    const char* why = SDL_GetError();
    LogMissingPicture(file, std::string("the picture could not be decoded as a ") + PictureKindName(picture->kind) +
                                (why && *why ? std::string(": ") + why : std::string()));
  }
  return surface;
}

}  // namespace engine::sdl
