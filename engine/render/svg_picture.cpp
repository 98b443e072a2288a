/*
 * Loads an SVG at a requested pixel size and saves it as a PNG, stopping at the first failing step
 * with its reason in error.
 */
#include "engine/render/svg_picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

bool RenderSvgToPng(const std::string& svgPath, int size, const std::string& pngPath,
                    std::string& error) {
  if (size < 1 || size > 4096) {
    error = "size " + std::to_string(size) + " is outside 1 to 4096";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (!rw) {
    error = "cannot read " + svgPath + ": " + SDL_GetError();
    return false;
  }
  SDL_Surface* image = IMG_LoadSizedSVG_RW(rw, size, size);
  // The loader leaves rw open, so it is closed before the result is checked, which covers both
  // outcomes.
  SDL_RWclose(rw);
  if (!image) {
    error = "cannot draw " + svgPath + ": " + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(image, pngPath.c_str()) == 0;
  if (!ok) error = "cannot write " + pngPath + ": " + SDL_GetError();
  SDL_FreeSurface(image);
  return ok;
}

}  // namespace Engine
