/*
 * Gives drawing code an SDL window created hidden, and reads image files back for inspection.
 * HiddenWindow starts SDL video if nobody has and undoes only its own part on destruction.
 * ImageFile::Read converts a picture to tightly packed RGBA pixels, which At then looks up one by
 * one.
 */
#include "engine/render/hidden_window.hpp"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace Engine {

HiddenWindow::HiddenWindow(int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("no video: ") + SDL_GetError());
      return;
    }
    // Set only when this object started video, so the destructor leaves alone a subsystem that was
    // already running.
    _initialised = true;
  }
  _window = SDL_CreateWindow("Korvex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!_window) Log::Error(std::string("no window: ") + SDL_GetError());
}

HiddenWindow::~HiddenWindow() {
  if (_window) SDL_DestroyWindow(_window);
  if (_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HiddenWindow::Resize(int width, int height) {
  if (_window) SDL_SetWindowSize(_window, width, height);
}

std::string HiddenWindow::VideoDriver() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void ImageFile::At(int x, int y, uint8_t rgba[4]) const {
  // Points outside the image read as four zero bytes.
  std::memset(rgba, 0, 4);
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::memcpy(rgba, &pixels[size_t(y) * size_t(width) + size_t(x)], 4);
}

bool ImageFile::Read(const std::string& path, ImageFile& out) {
  // Emptied first, so a failed read leaves no earlier picture behind.
  out = ImageFile{};
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  // RGBA32 fixes the byte order as r, g, b, a on any machine, which At relies on.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!image) return false;
  out.width = image->w;
  out.height = image->h;
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  SDL_LockSurface(image);
  // Row by row, because the surface's pitch may include padding that `pixels` does not have.
  for (int row = 0; row < out.height; ++row)
    std::memcpy(&out.pixels[size_t(row) * size_t(out.width)],
                static_cast<const uint8_t*>(image->pixels) + row * image->pitch,
                size_t(out.width) * 4);
  SDL_UnlockSurface(image);
  SDL_FreeSurface(image);
  return true;
}

}  // namespace Engine
