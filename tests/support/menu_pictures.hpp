#pragma once
// The main menu drawn through SDL's software renderer on the dummy video driver, in a hidden
// window, with SDL's real input backend (keys pushed as SDL events) or the test backend. The
// picture is read back and checked where a widget is (Where gives its window pixels).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/input/sdl_input_backend.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/game_session.hpp"
#include "support/temp_folder.hpp"

namespace Testing {

using Colour = std::function<bool(const uint8_t*)>;
inline const Colour kWhite = [](const uint8_t* p) {
  return p[0] > 215 && p[1] > 215 && p[2] > 215;
};
inline const Colour kBlack = [](const uint8_t* p) { return p[0] < 4 && p[1] < 4 && p[2] < 4; };

struct Box {
  int x, y, w, h;
};

class MenuPictures : public ::testing::Test {
 protected:
  // A window of this size and a session on the real content saving under `data`.
  void Open(int windowWidth = 720, int windowHeight = 1280) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window = std::make_unique<Engine::HiddenWindow>(windowWidth, windowHeight);
    ASSERT_TRUE(window->ok());
    NewSession();
  }
  // A new run on the same saves, as after quitting and starting the game again.
  void NewSession() {
    session.reset();
    session = std::make_unique<Korvex::GameSession>(
        Korvex::SessionOptions{7, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session->LoadBuildList(problems));
  }
  // The session's world draws into the window and hears SDL's events.
  void Attach() {
    auto devices = std::make_unique<Engine::SdlInputBackend>();
    keys = devices.get();
    session->world().SetInputBackend(std::move(devices));
    auto backend = std::make_unique<Engine::SdlVideoBackend>(window->get());
    video = backend.get();
    session->world().SetVideoBackend(std::move(backend));
  }
  void StartMenu() {
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session->StartMainMenu(problems));
    Attach();
    Step(3);
  }
  // One step: SDL's queue into the backend, then the game's frame.
  void Step(int frames = 1) {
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
  // Draws the current frame and reads it back; kept under $KORVEX_KEEP_PICTURES/NAME.png too.
  void Take(const std::string& name) {
    Step();
    ASSERT_TRUE(video->SaveScreenshot(folder / "shot.png"));
    ASSERT_TRUE(Engine::ImageFile::Read(folder / "shot.png", image));
    if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
      std::filesystem::copy_file(folder / "shot.png", std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // A widget's rectangle in window pixels (origin top-left).
  Box Where(const Engine::Component* widget) {
    Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Letterbox& box = video->letterbox();
    return {int(std::lround(box.x + r.x * box.scale)),
            int(std::lround(box.y + box.height - (r.y + r.height) * box.scale)),
            int(std::lround(r.width * box.scale)), int(std::lround(r.height * box.scale))};
  }
  int Count(Box b, const Colour& colour) {
    int n = 0;
    uint8_t p[4];
    for (int y = std::max(0, b.y); y < std::min(image.height, b.y + b.h); ++y)
      for (int x = std::max(0, b.x); x < std::min(image.width, b.x + b.w); ++x) {
        image.At(x, y, p);
        n += colour(p);
      }
    return n;
  }
  double Share(Box b, const Colour& colour) {
    return double(Count(b, colour)) / std::max(1, b.w * b.h);
  }
  void TearDown() override {
    session.reset();
    window.reset();
  }

  TestSupport::TempFolder data, folder;
  std::unique_ptr<Engine::HiddenWindow> window;
  std::unique_ptr<Korvex::GameSession> session;
  Engine::SdlInputBackend* keys = nullptr;
  Engine::SdlVideoBackend* video = nullptr;
  Engine::ImageFile image;
};

}  // namespace Testing
