#pragma once
// The main menu drawn through SDL's software renderer on the dummy video driver, in a hidden
// window, with SDL's real input backend (keys pushed as SDL events) or the test backend. The
// picture is read back and checked where a widget is (Where gives its window pixels).

#include <SDL.h>

#include "engine/input/sdl_input_backend.hpp"
#include "support/window_pictures.hpp"

namespace Testing {

class MenuPictures : public WindowPictures {
 protected:
  // The session's world draws into the window and hears SDL's events.
  void Attach() {
    auto devices = std::make_unique<Engine::SdlInputBackend>();
    keys = devices.get();
    session->world().SetInputBackend(std::move(devices));
    AttachVideo();
  }
  void StartMenu() {
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session->StartMainMenu(problems));
    Attach();
    Step(3);
  }
  // One step: SDL's queue into the backend, then the game's frame.
  void Step(int frames = 1) override {
    for (int i = 0; i < frames; ++i) {
      SDL_Event e;
      SDL_PumpEvents();
      while (SDL_PollEvent(&e)) keys->HandleEvent(e);
      session->Step();
    }
  }
  static void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // A key pressed and let go within one step.
  void Tap(SDL_Scancode code) {
    PushKey(code, true);
    PushKey(code, false);
    Step();
  }

  Engine::SdlInputBackend* keys = nullptr;
};

}  // namespace Testing
