#pragma once
// A hidden SDL window for drawing without a screen: tests and benchmarks take pictures and time
// drawing through it (SDL's dummy video driver gives it a software framebuffer).
//
//   HiddenWindow window(1000, 1280);                 // SDL video started if needed
//   auto video = std::make_unique<SdlVideoBackend>(window.get());
//   ... world.SetVideoBackend(std::move(video)); world.Step(1 / 60.f);
//   static_cast<SdlVideoBackend&>(world.video()).SaveScreenshot("shot.png");
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine {

class HiddenWindow {
 public:
  /// A `width` x `height` window; ok() is false (with a log line) when SDL has no video.
  HiddenWindow(int width, int height);
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  bool ok() const { return _window != nullptr; }
  SDL_Window* get() const { return _window; }
  /// Changes the window's size (backends then need OnResize).
  void Resize(int width, int height);
  /// The video driver SDL runs ("dummy", "x11", ...).
  static std::string VideoDriver();

 private:
  SDL_Window* _window = nullptr;
  bool _initialised = false;
};

/// An image read from a PNG file: RGBA bytes, rows top to bottom.
struct ImageFile {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  /// Bytes r, g, b, a of pixel (x, y), y from the top.
  void At(int x, int y, uint8_t rgba[4]) const;
  /// Reads `path`; false (and an empty image) when it cannot.
  static bool Read(const std::string& path, ImageFile& out);
};

}  // namespace Engine
