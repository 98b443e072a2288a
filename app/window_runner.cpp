#include "app/window_runner.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/run.hpp"
#include "app/window_turns.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/storage.hpp"
#include "engine/platform/window_settings.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/designer/content_reloader.hpp"
#include "game/designer/designer_tools.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/save_load_manager.hpp"
#include "game/ui/phone_controls_fade.hpp"

namespace Korvex::App {
namespace {

// Screenshots come out the same on every machine: the game's own size unless --windowed says.
constexpr int kShotWidth = 720, kShotHeight = 1280;
// A changed window shape is written once it has stayed for this long (a drag sends many sizes).
constexpr double kSettingsDelay = 0.5;

// Beside the game's settings, in a file of its own (the settings file keeps its format).
std::string WindowSettingsPath() {
  std::string folder = SaveLoadManager::SaveFolderPath();
  return folder.empty() ? "" : Engine::JoinPath(folder, "Window Settings.json");
}

Engine::WindowOptions ChooseWindow(const Options& o, const Engine::WindowSettings& remembered) {
  Engine::WindowOptions w;
  if (!o.screenshot.empty()) {
    w.width = o.windowWidth > 0 ? o.windowWidth : kShotWidth;
    w.height = o.windowWidth > 0 ? o.windowHeight : kShotHeight;
    w.hidden = true;
    return w;
  }
  w.width = remembered.Width;
  w.height = remembered.Height;
  w.fullScreen = remembered.FullScreen;
  if (o.windowWidth > 0) {
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.fullScreen = false;
  }
  if (o.fullScreen) w.fullScreen = true;
  return w;
}

// What the display screen asked for since the last frame (the video backend follows the
// scaling by itself). Full screen also follows the window's own keys (F11, Alt+Enter): then
// the option takes the window's state.
void ApplyDisplay(Engine::GameWindow& window, Engine::SdlVideoBackend& screen,
                  Engine::DisplayOptions& applied) {
  Engine::DisplayOptions& wanted = Engine::Display::Current();
  if (wanted.FullScreen != applied.FullScreen) window.SetFullScreen(wanted.FullScreen);
  wanted.FullScreen = applied.FullScreen = window.FullScreen();
  if (wanted.VSync != applied.VSync) {
    screen.SetVSync(wanted.VSync);
    applied.VSync = wanted.VSync;  // asked once; a renderer that cannot switch logged it
  }
}

// One session in the window, step by step: the run set up, the window opened on the player's
// settings, the world given its screen, sound and devices, the run begun, then one display frame
// after another until the session ends, then its end. Everything here needs SDL's video running.
class WindowPlay {
 public:
  WindowPlay(const Options& o, const PlayTurn& turn, PlayEnd& end)
      : _o(o), _turn(turn), _end(end), _shot(!o.screenshot.empty()) {}

  int Play(std::ostream& out, std::ostream& err) {
    if (!OpenRun(err) || !OpenWindow(err) || !OpenScreen(err)) return 2;
    SetUpWorld();
    if (!_run->Begin(err)) return DropScreen(2);
    FollowDesigner();
    _last = _changedAt = Clock::now();
    while (PlayFrame()) RememberWindow();
    return End(out, err);
  }

 private:
  using Clock = std::chrono::steady_clock;

  // The devices are read even under a replay: closing the window still ends it.
  bool OpenRun(std::ostream& err) {
    RunFrontEnd frontEnd;
    // A picture is the game's alone: no adverts unless --ads asks.
    frontEnd.ads = _shot ? "off" : "ok";
    frontEnd.keepRuns = !_shot;
    frontEnd.devices = [this] {
      auto backend = std::make_unique<Engine::SdlInputBackend>();
      _devices = backend.get();
      return backend;
    };
    _run = Run::Open(_o, std::move(frontEnd), err);
    return _run != nullptr;
  }

  // The window of the player's remembered shape and options (a picture's own size instead).
  bool OpenWindow(std::ostream& err) {
    _settingsPath = _shot ? "" : _turn.watching ? _turn.settingsPath : WindowSettingsPath();
    _end.settingsPath = _settingsPath;
    if (!_settingsPath.empty())
      _saved = Engine::WindowSettings::Read(_settingsPath).value_or(Engine::WindowSettings{});
    const Engine::WindowOptions chosen = ChooseWindow(_o, _saved);
    // The display screen changes these; each frame applies them and they are remembered.
    Engine::Display::Current() = _saved.Options();
    Engine::Display::Current().FullScreen = chosen.fullScreen;
    _window = std::make_unique<Engine::GameWindow>(chosen);
    if (_window->ok()) return true;
    err << "korvex: the window could not be opened (see the messages above)\n";
    return false;
  }

  // Screenshots are taken as fast as the frames come; play waits for the display.
  bool OpenScreen(std::ostream& err) {
    auto video = std::make_unique<Engine::SdlVideoBackend>(
        _window->get(),
        Engine::SdlVideoBackend::Options{.driver = "", .vsync = !_shot && _saved.VSync});
    _screen = video.get();
    if (!_screen->ok()) {
      err << "korvex: nothing can draw into the window (see the messages above)\n";
      return false;
    }
    _run->world().SetVideoBackend(std::move(video));
    _written = _saved;
    _applied = Engine::Display::Current();
    _applied.VSync = _screen->vsync();
    return true;
  }

  // The window outlives the session's video backend.
  int DropScreen(int code) {
    _run->world().SetVideoBackend(std::make_unique<Engine::NullVideoBackend>());
    return code;
  }

  void SetUpWorld() {
    Engine::World& world = _run->world();
    // A picture stays silent.
    if (!_shot) world.SetAudioBackend(Engine::CreateSdlAudioBackend());
    // Pads rumble for the player's own play, not for a picture or a replay watched.
    if (!_shot && !_run->replaying()) world.SetHapticsBackend(Engine::CreateSdlHapticsBackend());
    // A replay cannot be watched from within a replay or a picture.
    world.Local<Application::WatchSupport>().supported = !_run->replaying() && !_shot;
    world.Local<Application::ChallengeReturn>() = {_turn.challengeSeed, _turn.problem};
    // A desktop window: the on-screen controls wait for a touch. Pictures show them as a phone
    // would.
    if (!_shot) PhoneControlsFade::StartHidden(world);
  }

  void FollowDesigner() {
    _reloader = std::make_unique<ContentReloader>(_run->session(), _o.watch);
    _tools = DesignerTools::Of(_run->world());
    if (_tools) _tools->ShowOverlay(_o.overlay);
  }

  // One display frame: the window's events, then the logic steps due and one draw. False when
  // the session ends (the game closed, the watching left, the frames played, the replay done,
  // a replay asked for).
  bool PlayFrame() {
    GameSession& session = _run->session();
    Engine::World& world = _run->world();
    const long frames = _run->frames();
    if (frames >= 0 && session.Frames() >= frames) return false;
    _window->PumpEvents(_devices);
    // The main menu's quit (accepted in its confirmation) ends the game like closing the window.
    _end.closed = _window->QuitRequested() || (_devices && !_devices->Running()) ||
                  Application::QuitRequested(world);
    if (_end.closed) return false;
    if (_turn.watching && _devices && _cancel.Pressed(*_devices)) return false;
    if (!_shot) ApplyDisplay(*_window, *_screen, _applied);
    _window->FollowScreen();
    if (_window->TakeResized()) _screen->OnResize();
    if (_devices)
      _devices->SetOutput(_screen->Target(), _screen->drawableWidth(), _screen->drawableHeight());

    _now = Clock::now();
    const double real = std::chrono::duration<double>(_now - _last).count();
    if (_window->TakeFunctionKey(3) && _tools) _tools->ToggleOverlay();
    bool reloaded = _window->TakeFunctionKey(5) && _reloader->Reload();
    if (!_shot) reloaded = _reloader->Poll(real) || reloaded;
    if (reloaded) _run->ContentChanged();
    // A picture is frame N of the fixed 1/60 s frames, whatever the machine's speed; the ones
    // before it are played but not drawn (drawing in software is most of a frame's cost).
    if (_shot && session.Frames() + 1 < frames)
      session.StepUnseen();
    else
      session.Frame(_shot ? GameSession::kStep : real);
    _last = _now;
    _run->watch().Observe();
    if (_run->ReplayStops() || _run->ReplayFinished()) return false;
    if (const auto& asked = Application::WatchRequested(world); !asked.replay.empty()) {
      _end.watch = asked.replay;
      _end.seed = asked.seed;
      return false;
    }
    return true;
  }

  // The window's shape with the options as they are now.
  Engine::WindowSettings Shown() const {
    Engine::WindowSettings s = _window->Settings();
    Engine::DisplayOptions o = Engine::Display::Current();
    o.FullScreen = s.FullScreen;
    s.SetOptions(o);
    return s;
  }

  // A changed shape is written once it has stayed a while (a drag sends many sizes).
  void RememberWindow() {
    if (_settingsPath.empty()) return;
    const Engine::WindowSettings shown = Shown();
    if (shown == _written) {
      _changedAt = _now;
    } else if (std::chrono::duration<double>(_now - _changedAt).count() >= kSettingsDelay) {
      shown.Write(_settingsPath);
      _written = shown;
    }
  }

  int End(std::ostream& out, std::ostream& err) {
    int shotCode = 0;
    if (_shot) {
      if (_screen->SaveScreenshot(_o.screenshot)) {
        out << "screenshot " << _o.screenshot << ": frame " << _run->session().Frames() << ", "
            << _screen->drawableWidth() << "x" << _screen->drawableHeight() << "\n";
      } else {
        err << "korvex: the screenshot " << _o.screenshot << " could not be written\n";
        shotCode = 1;
      }
    }
    if (!_settingsPath.empty() && !(Shown() == _written)) Shown().Write(_settingsPath);
    // A run of a set number of frames (a picture, a scripted check) ends as a headless one
    // does; one that goes on to a replay has not ended.
    const int code = _run->End(out, err, out, _run->frames() >= 0 && _end.watch.empty());
    return DropScreen(code ? code : shotCode);
  }

  const Options& _o;
  const PlayTurn& _turn;
  PlayEnd& _end;
  const bool _shot;
  std::unique_ptr<Engine::GameWindow> _window;  // outlives the run's world
  std::unique_ptr<Run> _run;
  Engine::SdlInputBackend* _devices = nullptr;
  Engine::SdlVideoBackend* _screen = nullptr;
  std::string _settingsPath;
  Engine::WindowSettings _saved, _written;  // read at the start; what the file holds
  Engine::DisplayOptions _applied;
  std::unique_ptr<ContentReloader> _reloader;
  DesignerTools* _tools = nullptr;
  WatchCancel _cancel;
  Clock::time_point _now = Clock::now(), _last = _now, _changedAt = _now;
};

int Play(const Options& o, const PlayTurn& turn, std::ostream& out, std::ostream& err,
         PlayEnd& end) {
  return WindowPlay(o, turn, end).Play(out, err);
}

}  // namespace

int RunWindow(const Options& o, std::ostream& out, std::ostream& err) {
  std::string why;
  // With no display named, SDL would try every system and print their complaints; pictures are
  // drawn on the dummy driver (offscreen's GL surface keeps the window's first size, so a level
  // that turns the window was drawn into part of the picture), a game needs a screen.
  const bool named =
      std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!named && o.screenshot.empty()) {
    err << "korvex: no display to open the game's window on; use --headless to play without one\n";
    return 2;
  }
  if (!named) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!Engine::GameWindow::StartVideo(!o.screenshot.empty(), why)) {
    err << "korvex: no display to open the game's window on (" << why
        << "); use --headless to play without one\n";
    return 2;
  }
  PlayTurn turn;
  Options options = o;
  int code = 0;
  for (;;) {
    PlayEnd end;
    code = Play(options, turn, out, err, end);
    if (end.watch.empty()) break;
    err << "korvex: watching the replay " << end.watch << "\n";
    // What refuses the replay is shown on the challenge screen as well as written here.
    std::ostringstream written;
    PlayEnd watched;
    const int played = Play(WatchOptions(o, end.watch), WatchTurn(end), out, written, watched);
    err << written.str();
    if (watched.closed) break;
    // Each session opens a window of its own: the game's session cannot outlive its window.
    options = ReturnOptions(o);
    turn = ReturnTurn(end, played == 2 ? LastProblem(written.str()) : "");
    err << "korvex: back on the challenge screen of seed " << end.seed << "\n";
  }
  Engine::GameWindow::StopVideo();
  return code;
}

}  // namespace Korvex::App
