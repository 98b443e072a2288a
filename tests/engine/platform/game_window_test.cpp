// The game window under SDL's dummy video driver: the full-screen keys, resizing, turning with
// the screen's orientation, and the remembered settings file.
#include "engine/platform/game_window.hpp"

#include <fstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/screen.hpp"
#include "engine/platform/window_settings.hpp"
#include "engine/scene/world.hpp"
#include "support/temp_folder.hpp"

namespace {

using Engine::GameWindow;
using Engine::WindowSettings;

// Starts and stops SDL video around each test. The windows are locals of the test bodies, so they
// are destroyed before TearDown shuts the video down.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the hint when video starts, so it has to be set first; the dummy driver needs no
    // display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string why;
    // A fatal failure here makes the test framework skip the test body, so no window is created
    // without video.
    ASSERT_TRUE(GameWindow::StartVideo(true, why)) << why;
  }
  void TearDown() override { GameWindow::StopVideo(); }
  // The screen the window follows is this world's own.
  Engine::World world;
  // Only queues a key press, which SDL copies; the window reacts at its next PumpEvents. The rest
  // of the event stays zero.
  static void Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
};

TEST_F(GameWindowTest, FullScreenKeysToggleAndTheWindowedSizeIsKept) {
  GameWindow window({.width = 450, .height = 800, .hidden = true});
  ASSERT_TRUE(window.ok());
  EXPECT_TRUE(window.TakeResized());  // a new window has a drawable to measure
  // Asking also clears the flag, so one change is reported once.
  EXPECT_FALSE(window.TakeResized());
  struct Step {
    const char* name;
    SDL_Scancode code;
    Uint16 mod;
    // The state after the key, not whether it toggles. The steps share one window and build on
    // each other: on, off, still off because Enter alone does nothing, on again.
    bool fullScreen;
  } steps[] = {
      {"F11", SDL_SCANCODE_F11, KMOD_NONE, true},
      {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, false},
      {"Enter alone", SDL_SCANCODE_RETURN, KMOD_NONE, false},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Key(s.code, s.mod);
    window.PumpEvents(nullptr);
    EXPECT_EQ(window.FullScreen(), s.fullScreen);
    // Checks the window's own answer against SDL. The bit tested is also part of SDL's desktop
    // full-screen flag, so either mode counts.
    EXPECT_EQ(window.FullScreen(), (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0);
  }
  // The last key left the window full screen, yet the remembered size is the windowed one, ready
  // for the way back.
  EXPECT_EQ(window.Settings(), (WindowSettings{450, 800, true}));
  window.SetFullScreen(false);
  window.PumpEvents(nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  EXPECT_EQ(w, 450);
  EXPECT_EQ(h, 800);
}

TEST_F(GameWindowTest, ResizingIsRememberedAndTheWindowTurnsWithTheScreen) {
  GameWindow window({.width = 450, .height = 800, .hidden = true});
  ASSERT_TRUE(window.ok());
  // Uses up the flag a new window starts with, so the next one can only come from the resize.
  window.TakeResized();
  // Resizes through SDL directly, so the window learns of it only from the events pumped next.
  SDL_SetWindowSize(window.get(), 500, 900);
  window.PumpEvents(nullptr);
  EXPECT_TRUE(window.TakeResized());
  EXPECT_EQ(window.Settings(), (WindowSettings{500, 900, false}));

  Engine::Screen::Current().SetOrientation(
      Engine::ScreenOrientation::LandscapeLeft);  // a horizontal level
  // Turning swaps the sides of the current size, not of the one the window was created with: 500 x
  // 900 becomes 900 x 500, and that is remembered as well.
  window.FollowScreen();
  window.PumpEvents(nullptr);
  EXPECT_TRUE(window.TakeResized());
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 500);
  EXPECT_EQ(window.Settings(), (WindowSettings{900, 500, false}));
  window.FollowScreen();  // no turn: nothing changes
  EXPECT_FALSE(window.TakeResized());

  Engine::Screen::Current().SetOrientation(Engine::ScreenOrientation::Portrait);
  window.FollowScreen();
  SDL_GetWindowSize(window.get(), &w, &h);
  // Only the shape is checked here: upright again after the turn back.
  EXPECT_LT(w, h);
}

// A browser page sizes its canvas itself: a turn must not resize the window behind the page's
// back, yet the drawable is measured again so the game image fits the new shape.
TEST_F(GameWindowTest, AHostSizedWindowKeepsItsSizeWhenTheScreenTurns) {
  GameWindow window({.width = 450, .height = 800, .hidden = true, .hostSized = true});
  ASSERT_TRUE(window.ok());
  window.TakeResized();
  Engine::Screen::Current().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
  window.FollowScreen();
  window.PumpEvents(nullptr);
  // Reported although the size stays 450 x 800, because the turn alone calls for a new
  // measurement.
  EXPECT_TRUE(window.TakeResized());
  int w = 0, h = 0;
  SDL_GetWindowSize(window.get(), &w, &h);
  EXPECT_EQ(w, 450);
  EXPECT_EQ(h, 800);
}

TEST(WindowSettingsTest, WrittenSettingsReadBackAndBrokenFilesReadAsUnset) {
  TestSupport::TempFolder dir;
  const std::string path = dir / "Korvax Save/Window Settings.json";
  EXPECT_FALSE(WindowSettings::Read(path));                   // missing
  ASSERT_TRUE((WindowSettings{600, 900, true}).Write(path));  // its folder is made
  EXPECT_EQ(WindowSettings::Read(path), (WindowSettings{600, 900, true}));
  // Every display option survives the file, each away from its default.
  const WindowSettings chosen{600, 900, false, false, Engine::WindowScaling::WholeMultiples, true};
  ASSERT_TRUE(chosen.Write(path));
  EXPECT_EQ(WindowSettings::Read(path), chosen);
  struct Case {
    const char* name;
    const char* text;
    // Empty when the text is no JSON object at all. Otherwise each bad value falls back to its
    // default and the good ones are kept, except that width and height stand or fall together: a
    // width of 20 also discards a valid height of 900, giving 0 x 0, while full screen stays true.
    std::optional<WindowSettings> read;
  } cases[] = {
      {"not JSON", "{\"Width\": ", std::nullopt},
      {"not an object", "[600, 900]", std::nullopt},
      {"a size too small", R"({"Width": 20, "Height": 900, "FullScreen": true})",
       WindowSettings{0, 0, true}},
      {"a size too large", R"({"Width": 600, "Height": 99999999999})", WindowSettings{0, 0, false}},
      {"text for numbers", R"({"Width": "600", "Height": 900, "FullScreen": 1})",
       WindowSettings{0, 0, false}},
      {"written before the display options: they read as their defaults",
       R"({"Width": 600, "Height": 900, "FullScreen": true})", WindowSettings{600, 900, true}},
      {"display options of the wrong type read as their defaults",
       R"({"Width": 600, "Height": 900, "VSync": 0, "Scaling": 1, "ShowFrameRate": "yes"})",
       WindowSettings{600, 900, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream replaces the old contents and closes at the end of this statement, so
    // the text is on file before Read opens it. The folder exists since the first Write.
    std::ofstream(path) << c.text;
    EXPECT_EQ(WindowSettings::Read(path), c.read);
  }
}

}  // namespace
