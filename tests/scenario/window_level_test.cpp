// A level played in the game's window (SDL's dummy video driver) as the window front end plays
// it, frame by frame: the window changing size, going full screen and back, and losing the
// focus. The level keeps every bit of its state through all of it; the picture keeps the game's
// shape with black bars; losing the focus pauses the level until the player resumes it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/sdl_input_backend.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "support/picture_pixels.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

// What a player would notice was lost.
struct LevelState {
  // Kept as an address for comparing only: a level that was torn down and built again can show up
  // as a different pointer even when score and lives match.
  const void* level = nullptr;
  int score = 0, lives = 0;
  bool operator==(const LevelState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed EXPECT_EQ on two states prints
// the fields instead of raw bytes.
void PrintTo(const LevelState& s, std::ostream* os) {
  *os << "level " << s.level << " score " << s.score << " lives " << s.lives;
}

class WindowLevelTest : public ::testing::Test {
 protected:
  // The order matters: SDL's video starts first, the window opens on it, and the video backend is
  // built on that window. The session starts with neither backend and is handed both before the
  // level loads.
  void SetUp() override {
    session = std::make_unique<GameSession>(SessionOptions{5, KORVEX_CONTENT_DIR, saves.Path()});
    // SDL reads this hint when its video subsystem starts, so it has to be set before StartVideo.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string why;
    ASSERT_TRUE(Engine::GameWindow::StartVideo(true, why)) << why;
    window = std::make_unique<Engine::GameWindow>(
        Engine::WindowOptions{.width = 720, .height = 1280, .hidden = true});
    ASSERT_TRUE(window->ok());
    // The raw pointer is taken before the move, because the world owns the backend afterwards; the
    // input backend below is handled the same way.
    auto backend = std::make_unique<Engine::SdlVideoBackend>(
        window->get(), Engine::SdlVideoBackend::Options{.driver = "", .vsync = false});
    video = backend.get();
    session->world().SetVideoBackend(std::move(backend));
    auto input = std::make_unique<Engine::SdlInputBackend>();
    devices = input.get();
    session->world().SetInputBackend(std::move(input));
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->LoadBuildList(problems));
    ASSERT_TRUE(session->StartLevel(
        1, "templates/test/invulnerable_ship,templates/test/invulnerable_ship_h", problems));
    // The ship appears some time after the level starts. The limit of 600 steps turns a ship that
    // never spawns into a failed assertion rather than an endless loop.
    for (int i = 0; i < 600 && !Ship(); ++i) session->StepUnseen();  // nothing to see yet
    ASSERT_NE(Ship(), nullptr);
    // A score above zero gives the state comparison something to lose: a level that started over
    // at 0 would no longer match.
    LevelController::Instance()->AddScore(700);
    Frame(10);
  }
  // GoogleTest runs this even after a failed assertion in SetUp, so the pointers may still be
  // null. The SDL backend draws on the window, so it is replaced first, then the session and the
  // window go, and SDL's video stops last.
  void TearDown() override {
    if (session) session->world().SetVideoBackend(std::make_unique<Engine::NullVideoBackend>());
    session.reset();
    window.reset();
    Engine::GameWindow::StopVideo();
  }
  // One display frame as the window front end plays it: events, the window's shape, one step.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // A resize travels down these lines in one frame: the events bring it in, the video backend
      // adapts its letterbox, and only then are the input devices told the output area that mouse
      // positions are mapped through.
      window->PumpEvents(devices);
      window->FollowScreen();
      if (window->TakeResized()) video->OnResize();
      devices->SetOutput(video->Target(), video->drawableWidth(), video->drawableHeight());
      session->Frame(GameSession::kStep);
    }
  }
  // Gives null both before a level controller exists and while no ship is alive, so SetUp can poll
  // it from the first step on.
  static Player* Ship() {
    return LevelController::IsInitialize() ? LevelController::Instance()->PlayerComponent.Get()
                                           : nullptr;
  }
  static LevelState State() {
    LevelController* level = LevelController::Instance();
    return {level, level->PlayerScore(), level->GetPlayerLive()};
  }
  void Take() {
    // The picture goes out to a PNG and back, so the pixel checks see what a saved screenshot
    // holds. Each call overwrites the last one.
    ASSERT_TRUE(video->SaveScreenshot(pictures / "shot.png"));
    ASSERT_TRUE(Engine::ImageFile::Read(pictures / "shot.png", image));
  }
  // Pixels of the rectangle (origin top-left) that pass `test`, as a share.
  template <class Test>
  double Share(int x0, int y0, int w, int h, Test test) const {
    int n = 0, all = 0;
    // The rectangle is clipped to the image, so callers may pass one that hangs over an edge, as
    // the right-hand bar check does with a full image width.
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
        uint8_t p[4];
        image.At(x, y, p);
        n += test(p);
        ++all;
      }
    // With no pixels the share is 0, not 1. The bar checks count on it: with box.x at 0 they ask
    // for a width of -1 and expect 0.0.
    return all ? double(n) / all : 0;
  }
  static bool Black(const uint8_t* p) { return p[0] < 4 && p[1] < 4 && p[2] < 4; }
  // The hull's bright cyan, lit or shaded.
  static bool Hull(const uint8_t* p) {
    // Red has to stay low and well under green: (60, 180, 220) passes, while white (255, 255, 255)
    // fails on its red.
    return p[0] < 130 && p[1] > 110 && p[2] > 140 && p[1] > p[0] + 50;
  }
  // The event only joins SDL's queue; it takes effect in the next Frame, when PumpEvents reads it.
  void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(what);
    e.window.windowID = SDL_GetWindowID(window->get());
    SDL_PushEvent(&e);
  }
  // A left click in the middle of a widget, through the window's black bars as a mouse does it.
  void Click(Engine::Component* widget) {
    const Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Letterbox& box = video->letterbox();
    // Game coordinates are scaled and moved past the bars. The rectangle's y runs upwards and the
    // window's downwards, hence the subtraction. With bars of 140, scale 1 and height 1280, a
    // centre at (360, 400) lands on (500, 880).
    int x = int(std::lround(box.x + (r.x + r.width / 2) * box.scale));
    int y = int(std::lround(box.y + box.height - (r.y + r.height / 2) * box.scale));
    // SDL's mouse events are in window points; the drawable may have more pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window->get(), &ww, &wh);
    x = x * ww / std::max(1, video->drawableWidth());
    y = y * wh / std::max(1, video->drawableHeight());
    // Press and release each get a frame of their own, so the widget sees the button go down in
    // one frame and come up in the next.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window->get());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
      Frame();
    }
  }

  TestSupport::TempFolder saves, pictures;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Engine::GameWindow> window;
  // Borrowed from the world, as is the input backend below; this one dangles once TearDown puts
  // the null backend in its place.
  Engine::SdlVideoBackend* video = nullptr;
  Engine::SdlInputBackend* devices = nullptr;
  Engine::ImageFile image;
};

// A plain function pointer, so the changes must be lambdas without captures. They get both handles
// because sizes are set through SDL and full screen through GameWindow.
struct WindowChange {
  const char* name;
  void (*apply)(SDL_Window*, Engine::GameWindow&);
};

TEST_F(WindowLevelTest, ResizingAndFullScreenKeepTheLevelAndTheGamesShape) {
  const WindowChange changes[] = {
      {"a wider window",
       [](SDL_Window* w, Engine::GameWindow&) { SDL_SetWindowSize(w, 1000, 1280); }},
      {"a window wider than tall",
       [](SDL_Window* w, Engine::GameWindow&) { SDL_SetWindowSize(w, 1280, 800); }},
      {"a taller window",
       [](SDL_Window* w, Engine::GameWindow&) { SDL_SetWindowSize(w, 600, 1400); }},
      {"full screen", [](SDL_Window*, Engine::GameWindow& g) { g.SetFullScreen(true); }},
      {"windowed again", [](SDL_Window*, Engine::GameWindow& g) { g.SetFullScreen(false); }},
  };
  const LevelState before = State();
  // The changes build on one another within a single level, so each starts from the shape the
  // previous one left, and `before` is compared after every step.
  for (const WindowChange& c : changes) {
    SCOPED_TRACE(c.name);
    const long frames = session->Frames();
    const double time = session->Time();
    c.apply(window->get(), *window);
    Frame(3);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(session->Frames(), frames + 3) << "every frame played one step";
    EXPECT_NEAR(session->Time(), time + 3 * double(GameSession::kStep), 1e-6);
    EXPECT_EQ(Engine::Screen::Current().width, 720) << "the game keeps its own size";
    EXPECT_EQ(Engine::Screen::Current().height, 1280);

    Take();
    ASSERT_EQ(image.width, video->drawableWidth());
    ASSERT_EQ(image.height, video->drawableHeight());
    const Engine::Letterbox& box = video->letterbox();
    // The box is in whole pixels, so its ratio can only come near 0.5625. In a 1280x800 window the
    // scale is 0.625 and the box 450x800, with bars of 415.
    EXPECT_NEAR(double(box.width) / box.height, 720.0 / 1280.0, 0.01) << "never stretched";
    EXPECT_TRUE(box.x == 0 || box.y == 0) << "as large as fits";
    // The bars beside or above the image are black; the ship is where it flies.
    EXPECT_EQ(Share(0, 0, box.x - 1, image.height, Black), box.x > 1 ? 1.0 : 0.0);
    // One pixel next to the image is left out on each side to allow for rounding. With a box 720
    // wide at 140 in a picture 1000 wide, this checks columns 861 to 999.
    EXPECT_EQ(Share(box.x + box.width + 1, 0, image.width, image.height, Black),
              box.x > 1 ? 1.0 : 0.0);
    EXPECT_EQ(Share(0, 0, image.width, box.y - 1, Black), box.y > 1 ? 1.0 : 0.0);
    const Testing::Pixel at = Testing::PixelOf(*video, Ship()->transform().position());
    // The search square shrinks with the picture: at scale 0.625, r is 18, so the square is 36x36
    // and 2% of it is about 26 hull pixels.
    const int r = int(30 * box.scale);
    EXPECT_GT(Share(at.x - r, at.y - r, 2 * r, 2 * r, Hull), 0.02)
        << "the ship's hull at " << at.x << ", " << at.y;
  }
}

TEST_F(WindowLevelTest, LosingTheFocusPausesTheLevelUntilResumedAndLosesNothing) {
  LevelUIManager* ui = LevelUIManager::Instance();
  const LevelState before = State();
  const Engine::Vector3 shipAt = Ship()->transform().position();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  ASSERT_TRUE(ui->PauseGameCanvas->gameObject().activeInHierarchy()) << "the level paused";
  // Read after the frame that handled the focus loss, so whatever time that frame added is already
  // counted.
  const double pausedAt = session->Time();
  Frame(60);
  EXPECT_EQ(session->Time(), pausedAt) << "no game time passes while paused";
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Ship()->transform().position(), shipAt);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame(5);
  EXPECT_TRUE(ui->PauseGameCanvas->gameObject().activeInHierarchy())
      << "coming back shows the pause screen until the player resumes";
  // Click plays two frames itself, so the release has been handled by the time the canvas is
  // checked.
  Click(ui->ResumeButton.Get());
  EXPECT_FALSE(ui->PauseGameCanvas->gameObject().activeInHierarchy());
  Frame(5);
  EXPECT_GT(session->Time(), pausedAt) << "play goes on";
  EXPECT_EQ(State(), before);
  EXPECT_NE(Ship(), nullptr);
}

}  // namespace
}  // namespace Korvex
