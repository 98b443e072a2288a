/*
 * Plays the game inside a browser page. RunInPage opens a run, puts a window and an SDL renderer
 * on the canvas, gives the run's world its sound, haptics and storage hooks, then hands the loop
 * to the browser. From then on each browser frame calls Frame, which takes input, follows the
 * canvas size, advances the session by the real time elapsed and lets the level watch look at the
 * result. State reads those same objects and answers the page's scripts with JSON text. Both work
 * on one heap-allocated PageGame, captured by pointer in the callbacks, so it has to outlive
 * RunInPage.
 */
#include "app/page_runner.hpp"

#include <chrono>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/run.hpp"
#include "engine/ads/local_ads_provider.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/platform/browser_page.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"

namespace Korvex::App {
namespace {

using Clock = std::chrono::steady_clock;

// Everything one page's game needs; it lives as long as the page (the browser's loop calls
// Frame long after RunInPage returned).
struct PageGame {
  // Events are pumped first, so a quit or a resize that arrives with them is acted on in this same
  // frame, before the game is stepped and drawn.
  void Frame() {
    window->PumpEvents(devices);
    // The notice is taken even when there are no devices to tell, as under an input script, so it
    // does not linger for a later frame.
    if (Engine::BrowserPage::TakeCoveredNotice() && devices) devices->Covered();
    if (Application::QuitRequested(run->world())) {
      // A page cannot close itself: the game stops and the page says so.
      Engine::BrowserPage::StopMainLoop();
      // Returning here keeps the world from being stepped or drawn once quitting was asked for.
      return;
    }
    // The screen size has to be brought up to date before the orientation is worked out from it.
    // The test is strict, so a square screen counts as portrait, and the page is told only when
    // the answer changes.
    window->FollowScreen();
    const bool landscape = Engine::Screen::Current().width > Engine::Screen::Current().height;
    if (landscape != shownLandscape) {
      shownLandscape = landscape;
      Engine::BrowserPage::ShowOrientation(landscape);
    }
    // The renderer takes in the new size before its target and drawable size are passed on to the
    // devices below; the other way round they would get the old size for one frame.
    if (window->TakeResized()) screen->OnResize();
    if (devices)
      devices->SetOutput(screen->Target(), screen->drawableWidth(), screen->drawableHeight());
    // A steady clock keeps changes of the system time out of the step. The session gets the whole
    // time since the last call in seconds and turns it into fixed logic steps, so `drawn` and the
    // session's own frame count differ whenever the display runs at another rate.
    const Clock::time_point now = Clock::now();
    run->session().Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    ++drawn;
    run->watch().Observe();
  }

  // Where a widget is on the canvas, in canvas pixels from its top-left: its middle and size.
  nlohmann::ordered_json CanvasRect(Engine::Component& widget) const {
    // A widget without a RectTransform gives JSON null, so its key still appears in the state.
    const auto* rect = widget.gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return nullptr;
    return GameRect(rect->ScreenRect());
  }
  // A rectangle of game pixels (origin bottom-left) on the canvas, as CanvasRect gives it.
  nlohmann::ordered_json GameRect(const Engine::Rect& r) const {
    // The fit is worked out anew on each call from the current canvas and game sizes, so the
    // figures stay right after a resize or a turn of the phone.
    const Engine::Letterbox box =
        Engine::Letterbox::Fit(screen->drawableWidth(), screen->drawableHeight(),
                               Engine::Screen::Current().width, Engine::Screen::Current().height);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    nlohmann::ordered_json out;
    out["x"] = box.x + x * box.scale;
    // The y axis is flipped because the game counts up from the bottom and the canvas down from
    // the top. With a game 1920 high, a scale of 0.5 and no bar above, a rectangle at y 100 and
    // 200 high has its middle at 200 and lands at (1920 - 200) * 0.5 = 860.
    out["y"] = box.y + (float(Engine::Screen::Current().height) - y) * box.scale;
    out["w"] = r.width * box.scale;
    out["h"] = r.height * box.scale;
    return out;
  }

  // What the page's scripts (and the browser test) read: the headless summary's figures, the
  // ship, where the controls and widgets are on the canvas, the labels shown, and the progress
  // and settings the game holds.
  std::string State() {
    Engine::World& world = run->world();
    nlohmann::ordered_json s;
    s["scene"] = world.scenes().ActiveScene().name;
    s["build_index"] = world.scenes().ActiveScene().buildIndex;
    s["frames"] = run->session().Frames();
    s["drawn"] = drawn;
    s["score"] = run->watch().Score();
    s["lives"] = run->watch().Lives();
    s["outcome"] = run->watch().Outcome();
    s["canvas"] = {screen->drawableWidth(), screen->drawableHeight()};
    s["landscape"] = shownLandscape;
    s["time_scale"] = world.time().timeScale;
    s["advert"] = world.ads().InterstitialShowing();
    s["banner"] = nullptr;
    // The banner is reported as a strip as wide as the game along its bottom edge; with no height
    // it stays null.
    if (const float banner = world.ads().BannerHeight(); banner > 0)
      s["banner"] = GameRect({0, 0, float(Engine::Screen::Current().width), banner});
    // Only the local provider has a close button whose place is known here. With another provider,
    // or while the button is hidden, the key is left out rather than set to null.
    if (auto* house = dynamic_cast<Engine::LocalAdsProvider*>(&world.ads()))
      if (house->CloseButtonShown())
        s["advert_close"] = GameRect(Engine::LocalAdsProvider::CloseButtonRect());
    s["ship"] = nullptr;
    // The ship's place is in world units, unlike the rectangles, which are in canvas pixels. It
    // stays null outside a level and while no ship flies.
    if (LevelController::IsInitialize())
      if (Player* ship = LevelController::Instance()->PlayerComponent.Get())
        s["ship"] = {ship->transform().position().x, ship->transform().position().y};
    nlohmann::ordered_json widgets = nlohmann::ordered_json::object();
    // Widgets are keyed by object name, so of two usable ones with the same name the later one
    // found replaces the earlier.
    for (Engine::Selectable* w : world.FindObjectsOfType<Engine::Selectable>())
      if (w->gameObject().activeInHierarchy() && w->interactable)
        widgets[w->gameObject().name] = CanvasRect(*w);
    s["widgets"] = widgets;
    s["joystick"] = nullptr;
    s["fire"] = nullptr;
    for (JoyStick* j : world.FindObjectsOfType<JoyStick>())
      if (j->gameObject().activeInHierarchy()) s["joystick"] = CanvasRect(*j);
    // With several active hold buttons the last one found is reported. "fire_held" exists only
    // when there is one, while "fire" is null without it.
    for (HoldButton* h : world.FindObjectsOfType<HoldButton>())
      if (h->gameObject().activeInHierarchy()) {
        s["fire"] = CanvasRect(*h);
        s["fire_held"] = h->Holding();
      }
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (Engine::Text* t : world.FindObjectsOfType<Engine::Text>())
      if (t->gameObject().activeInHierarchy() && !t->text.empty()) texts.push_back(t->text);
    s["texts"] = texts;
    if (GameManager::IsInitialize()) {
      GameManager& game = *GameManager::Instance();
      nlohmann::ordered_json levels = nlohmann::ordered_json::array();
      for (const auto& level : game.SaveData().Levels)
        levels.push_back({int(level.Statue), level.HighScore});
      s["progress"] = {{"ship", game.SaveData().Ship.Vertical}, {"levels", levels}};
      const ZarnGameSettings& set = game.GameSettings();
      s["settings"] = {{"music", set.MusicVolume},
                       {"sfx", set.SFXVolume},
                       {"control", int(set.IMethod)},
                       {"auto_fire", set.AutoFire}};
    }
    return s.dump();
  }

  std::unique_ptr<Engine::GameWindow> window;  // outlives the run's world
  std::unique_ptr<Run> run;
  // These two are borrowed: the world owns the renderer, and the world or the run owns the
  // devices. `devices` stays null when an input script drives the run, which is why Frame tests
  // it; `screen` is set before the first Frame or State and is used untested.
  Engine::SdlVideoBackend* screen = nullptr;
  Engine::SdlInputBackend* devices = nullptr;
  bool shownLandscape = false;
  long drawn = 0;  // display frames
  Clock::time_point last = Clock::now();
};

}  // namespace

// A return of 0 means that the loop was handed over, not that the game has ended. The steps depend
// on each other: video before the run, the window before its renderer, and the backends before
// Begin.
int RunInPage(const Options& o, std::ostream& out, std::ostream& err) {
  std::string why;
  if (!Engine::GameWindow::StartVideo(false, why)) {
    err << "korvex: no canvas to draw on (" << why << ")\n";
    return 2;
  }
  auto* game = new PageGame();  // lives as long as the page
  RunFrontEnd frontEnd;
  frontEnd.ads = "ok";
  // The page mounts its lasting storage there before the game starts.
  frontEnd.dataDir = Engine::BrowserPage::kSavesFolder;
  // Run::Open calls this only when no script drives the run. The raw pointer is noted before
  // ownership leaves with the return value.
  frontEnd.devices = [game] {
    auto backend = std::make_unique<Engine::SdlInputBackend>();
    game->devices = backend.get();
    return backend;
  };
  game->run = Run::Open(o, std::move(frontEnd), err);
  if (!game->run) return 2;
  Engine::World& world = game->run->world();
  Application::QuitImpossible(world);
  if (Engine::BrowserPage::TouchOnly()) Application::MarkTouchPhone(world);

  Engine::WindowOptions shape{.hostSized = true};
  // Without a measured canvas, half the game's size each way is used: 1080 by 1920 would give 540
  // by 960.
  if (!Engine::BrowserPage::CanvasSize(shape.width, shape.height)) {
    shape.width = Engine::Screen::Current().width / 2;
    shape.height = Engine::Screen::Current().height / 2;
  }
  game->window = std::make_unique<Engine::GameWindow>(shape);
  if (!game->window->ok()) {
    err << "korvex: the canvas could not be used (see the messages above)\n";
    return 2;
  }
  auto video = std::make_unique<Engine::SdlVideoBackend>(
      game->window->get(), Engine::SdlVideoBackend::Options{.driver = "", .vsync = true});
  game->screen = video.get();
  if (!video->ok()) {
    err << "korvex: nothing can draw on the canvas (see the messages above)\n";
    return 2;
  }
  world.SetVideoBackend(std::move(video));
  world.SetAudioBackend(Engine::CreateSdlAudioBackend());
  world.SetHapticsBackend(Engine::CreateBrowserHapticsBackend());
  // Every save and settings change is copied to IndexedDB as soon as it is on disk.
  game->run->session().SetStorageChanged(Engine::BrowserPage::PersistFiles);
  // Begin comes after the backends and the storage hook, so sounds and saves made while the first
  // scene starts already reach them. It also takes the level watch's first look, so State has
  // figures before the first frame.
  if (!game->run->Begin(err)) return 2;
  // The first orientation is announced without a comparison, since Frame reports only changes.
  game->shownLandscape = Engine::Screen::Current().width > Engine::Screen::Current().height;
  Engine::BrowserPage::ShowOrientation(game->shownLandscape);
  // State uses the run and the screen without checking them, so it is offered to the page only
  // once both are in place.
  Engine::BrowserPage::SetStateProvider([game] { return game->State(); });
  out << "korvex: playing in the page\n";
  Engine::BrowserPage::RunMainLoop([game] { game->Frame(); });
  return 0;
}

}  // namespace Korvex::App
