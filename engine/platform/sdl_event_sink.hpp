#pragma once
// What reads SDL's events beside the window, which pumps the queue (GameWindow::PumpEvents):
// the SDL input backend. The window knows it by this alone, so platform needs no input.

union SDL_Event;

namespace Engine {

class SdlEventSink {
 public:
  /// One event from SDL's queue, in the order SDL gave them.
  virtual void HandleEvent(const SDL_Event& event) = 0;

 protected:
  ~SdlEventSink() = default;
};

}  // namespace Engine
