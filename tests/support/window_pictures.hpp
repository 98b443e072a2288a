#pragma once
// A session drawn through SDL's software renderer on the dummy video driver into a hidden
// window; the picture is read back and checked where something is (Where gives a widget's
// window pixels, Count and Share what part of a box has a colour). Fixtures add their input.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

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

class WindowPictures : public ::testing::Test {
 protected:
  // A window of this size and a session on the real content saving under `data`.
  void Open(int windowWidth = 720, int windowHeight = 1280) {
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
  // The session's world draws into the window from now on.
  void AttachVideo() {
    auto backend = std::make_unique<Engine::SdlVideoBackend>(window->get());
    video = backend.get();
    session->world().SetVideoBackend(std::move(backend));
  }
  // One drawn step (fixtures with their own input feed it first).
  virtual void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->Step();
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
  Engine::SdlVideoBackend* video = nullptr;
  Engine::ImageFile image;
};

}  // namespace Testing
