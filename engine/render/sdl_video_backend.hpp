#pragma once
// The video backend on SDL_Renderer: presents a draw list into a window at its drawable size,
// the game image letterboxed (black bars, never stretched; at whole multiples of its size while
// Display::Current().WholeMultiples is on), and takes screenshots.
//
//   SdlVideoBackend video(window);      // accelerated renderer, else software (one log line)
//   world.SetVideoBackend(...);         // or call Present(list) yourself once per frame
//   video.OnResize();                   // after SDL_WINDOWEVENT_SIZE_CHANGED / full screen
//   video.SaveScreenshot("shot.png");   // the last presented frame, as a PNG
//
// Works on SDL's dummy video driver (software renderer into the window's surface).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/backends.hpp"
#include "engine/render/letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class SdlVideoBackend final : public IVideoBackend {
 public:
  struct Options {
    /// SDL render driver name ("opengl", "software"); empty: the best accelerated one.
    std::string driver;
    bool vsync = true;
  };
  /// Makes a renderer for `window` (which must outlive this backend).
  explicit SdlVideoBackend(SDL_Window* window);
  SdlVideoBackend(SDL_Window* window, const Options& options);
  ~SdlVideoBackend() override;
  SdlVideoBackend(const SdlVideoBackend&) = delete;
  SdlVideoBackend& operator=(const SdlVideoBackend&) = delete;

  /// False when no renderer could be made (then Present does nothing).
  bool ok() const { return _renderer != nullptr; }
  /// The renderer's driver name ("opengl", "software", ...).
  const std::string& rendererName() const { return _name; }
  /// True for SDL's software renderer (round particles then come as rectangle copies).
  bool software() const { return _software; }
  SDL_Renderer* renderer() const { return _renderer; }

  DrawTarget Target() const override;
  /// Draws the list's batches inside the letterbox and shows the frame.
  void Present(const DrawList& list) override;
  /// Draws the last presented list again (it must still be unchanged), reads the pixels back and
  /// writes them as a PNG. False, with a log line, when it cannot.
  bool SaveScreenshot(const std::string& path);
  /// Reads the drawable size again (call after the window changed size or full screen).
  void OnResize();
  /// Waits for the display's refresh before showing a frame, or not. False when the renderer
  /// cannot switch (the old setting stays).
  bool SetVSync(bool on);
  bool vsync() const { return _vsync; }
  /// Where the game image sits in the drawable area (for mapping touches).
  const Letterbox& letterbox() const { return _box; }
  int drawableWidth() const { return _drawableW; }
  int drawableHeight() const { return _drawableH; }

  /// Draws the batches from `first` on without clearing or presenting (benchmarks time this).
  void Submit(const DrawList& list, size_t first = 0);

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool nearest = false;  // sampled nearest, else linear
  };
  SDL_Texture* TextureFor(const DrawList& list, TextureId id);
  /// Sets how `texture` (uploaded for `id`) is sampled by the draws that follow.
  void Sample(TextureId id, SDL_Texture* texture, bool nearest);
  void Render(const DrawList& list);

  [[maybe_unused]] SDL_Window* _window;  // kept for the window it presents to
  SDL_Renderer* _renderer = nullptr;
  std::string _name;
  bool _software = false;
  bool _vsync = false;
  bool _wholeMultiples = false;
  int _drawableW = 0, _drawableH = 0;
  int _gameW = 0, _gameH = 0;
  Letterbox _box;
  std::vector<Uploaded> _textures;  // by TextureId - 1
  const DrawList* _last = nullptr;
};

}  // namespace Engine
