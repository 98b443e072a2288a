#include "app/window_runner.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/level_watch.hpp"
#include "app/run_replays.hpp"
#include "app/run_report.hpp"
#include "app/window_turns.hpp"
#include "engine/ads/local_ads_provider.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/sdl_input_backend.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/storage.hpp"
#include "engine/platform/window_settings.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/designer/content_reloader.hpp"
#include "game/designer/designer_tools.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/save_load_manager.hpp"
#include "game/ui/phone_controls_fade.hpp"

namespace Korvex::App {
namespace {

using Clock = std::chrono::steady_clock;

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
  Engine::DisplayOptions& wanted = Engine::Display::options;
  if (wanted.FullScreen != applied.FullScreen) window.SetFullScreen(wanted.FullScreen);
  wanted.FullScreen = applied.FullScreen = window.FullScreen();
  if (wanted.VSync != applied.VSync) {
    screen.SetVSync(wanted.VSync);
    applied.VSync = wanted.VSync;  // asked once; a renderer that cannot switch logged it
  }
}

// Everything that needs SDL's video running; the window outlives the session's video backend.
// One session: `end` says whether the player closed the game or asked to watch a replay.
int Play(const Options& given, const PlayTurn& turn, std::ostream& out, std::ostream& err,
         PlayEnd& end) {
  Options o = given;
  std::unique_ptr<ReplayRun> replay;
  if (!o.replayFile.empty() && !(replay = ReplayRun::Open(o, err))) return 2;
  std::unique_ptr<Engine::GameWindow> window;
  GameSession session({o.seed, ContentDir(o), o.dataDir});
  Engine::World& world = session.world();
  const bool shot = !o.screenshot.empty();

  // The devices are read even under a replay: closing the window still ends it.
  Engine::SdlInputBackend* devices = nullptr;
  Engine::ScriptedInputBackend* script = nullptr;
  std::unique_ptr<Engine::SdlInputBackend> watchedDevices;
  std::unique_ptr<RunRecording> recording;
  if (replay) {
    watchedDevices = std::make_unique<Engine::SdlInputBackend>();
    devices = watchedDevices.get();
    replay->Install(session);
  } else {
    if (!InstallInputScript(o, world, script, err)) return 2;
    if (!script) {
      auto backend = std::make_unique<Engine::SdlInputBackend>();
      devices = backend.get();
      world.SetInputBackend(std::move(backend));
    }
    // What InstallAds below puts in place.
    const char* ads = shot && !o.adsGiven ? "off" : AdsName(o.ads);
    recording = RunRecording::Start(o, session, ads, !shot, err);
    if (!recording && !o.recordFile.empty()) return 2;
  }
  LevelWatch watch;  // scripted level-check extras work here as headless
  session.SetAfterStep([&] {
    if (script)
      for (auto& extras : script->AppliedExtras()) {
        watch.ApplyScriptExtras(extras);
        if (recording) recording->AddExtras(extras);
      }
    if (replay)
      for (auto* extras : replay->Extras(session)) watch.ApplyScriptExtras(*extras);
    if (recording) recording->AfterStep();
    if (replay) replay->AfterStep(session);
  });
  // Wrapped around the devices: pause and the menus stay the player's.
  if (o.autopilot) PilotInput::Install(world, o.seed).SetMode(PilotInput::Mode::Flying);

  const std::string settingsPath = shot            ? ""
                                   : turn.watching ? turn.settingsPath
                                                   : WindowSettingsPath();
  end.settingsPath = settingsPath;
  Engine::WindowSettings saved;
  if (!settingsPath.empty())
    saved = Engine::WindowSettings::Read(settingsPath).value_or(Engine::WindowSettings{});
  const Engine::WindowOptions chosen = ChooseWindow(o, saved);
  // The display screen changes these; the loop below applies them and remembers them.
  Engine::Display::options = saved.Options();
  Engine::Display::options.FullScreen = chosen.fullScreen;
  window = std::make_unique<Engine::GameWindow>(chosen);
  if (!window->ok()) {
    err << "korvex: the window could not be opened (see the messages above)\n";
    return 2;
  }
  // Screenshots are taken as fast as the frames come; play waits for the display.
  auto video = std::make_unique<Engine::SdlVideoBackend>(
      window->get(), Engine::SdlVideoBackend::Options{.driver = "", .vsync = !shot && saved.VSync});
  Engine::SdlVideoBackend& screen = *video;
  if (!screen.ok()) {
    err << "korvex: nothing can draw into the window (see the messages above)\n";
    return 2;
  }
  world.SetVideoBackend(std::move(video));
  auto dropVideo = [&world] {
    world.SetVideoBackend(std::make_unique<Engine::NullVideoBackend>());
  };

  // Sound and house adverts; a screenshot run stays silent and shows adverts only when --ads
  // asks, so its pictures are the game's alone.
  if (!shot) world.SetAudioBackend(Engine::CreateSdlAudioBackend());
  if (!shot || o.adsGiven) InstallAds(o, world);

  // A replay cannot be watched from within a replay or a picture.
  world.Local<Application::WatchSupport>().supported = !replay && !shot;
  world.Local<Application::ChallengeReturn>() = {turn.challengeSeed, turn.problem};
  // A desktop window: the on-screen controls wait for a touch. Pictures show them as a phone
  // would.
  if (!shot) PhoneControlsFade::StartHidden(world);
  if (!StartRun(o, session, err)) {
    dropVideo();
    return 2;
  }
  session.RecordStats(o.stats);
  ContentReloader reloader(session, o.watch);
  DesignerTools* tools = DesignerTools::Of(world);
  if (tools) tools->ShowOverlay(o.overlay);

  Engine::WindowSettings written = saved;  // what the file holds
  Engine::DisplayOptions applied = Engine::Display::options;
  applied.VSync = screen.vsync();
  // The window's shape with the options as they are now.
  auto current = [&window] {
    Engine::WindowSettings s = window->Settings();
    Engine::DisplayOptions o = Engine::Display::options;
    o.FullScreen = s.FullScreen;
    s.SetOptions(o);
    return s;
  };
  WatchCancel cancel;
  Clock::time_point changedAt = Clock::now();
  Clock::time_point last = Clock::now();
  while (!(o.frames >= 0 && session.Frames() >= o.frames)) {
    window->PumpEvents(devices);
    // The main menu's quit (accepted in its confirmation) ends the game like closing the window.
    end.closed = window->QuitRequested() || (devices && !devices->Running()) ||
                 Application::QuitRequested(world);
    if (end.closed) break;
    if (turn.watching && devices && cancel.Pressed(*devices)) break;
    if (!shot) ApplyDisplay(*window, screen, applied);
    window->FollowScreen();
    if (window->TakeResized()) screen.OnResize();
    if (devices)
      devices->SetOutput(screen.Target(), screen.drawableWidth(), screen.drawableHeight());

    const Clock::time_point now = Clock::now();
    const double real = std::chrono::duration<double>(now - last).count();
    if (window->TakeFunctionKey(3) && tools) tools->ToggleOverlay();
    bool reloaded = window->TakeFunctionKey(5) && reloader.Reload();
    if (!shot) reloaded = reloader.Poll(real) || reloaded;
    if (reloaded && recording) recording->ContentChanged();
    // A picture is frame N of the fixed 1/60 s frames, whatever the machine's speed; the ones
    // before it are played but not drawn (drawing in software is most of a frame's cost).
    if (shot && session.Frames() + 1 < o.frames)
      session.StepUnseen();
    else
      session.Frame(shot ? GameSession::kStep : real);
    last = now;
    watch.Observe();
    if (replay && (replay->Stop() || replay->Finished(session))) break;
    if (const auto& asked = Application::WatchRequested(world); !asked.replay.empty()) {
      end.watch = asked.replay;
      end.seed = asked.seed;
      break;
    }

    if (!settingsPath.empty()) {
      const Engine::WindowSettings shown = current();
      if (!(shown == written)) {
        if (std::chrono::duration<double>(now - changedAt).count() >= kSettingsDelay) {
          shown.Write(settingsPath);
          written = shown;
        }
      } else {
        changedAt = now;
      }
    }
  }

  int code = 0;
  if (recording && !recording->Finish(err)) code = 2;
  if (replay) code = replay->Report(err);
  if (shot) {
    if (screen.SaveScreenshot(o.screenshot)) {
      out << "screenshot " << o.screenshot << ": frame " << session.Frames() << ", "
          << screen.drawableWidth() << "x" << screen.drawableHeight() << "\n";
    } else {
      err << "korvex: the screenshot " << o.screenshot << " could not be written\n";
      code = 1;
    }
  }
  if (!settingsPath.empty() && !(current() == written)) current().Write(settingsPath);
  if (o.stats) PrintStats(session.Stats(), out);
  // A run of a set number of frames (a picture, a scripted check) ends as a headless one does;
  // one that goes on to a replay has not ended.
  if (o.frames >= 0 && end.watch.empty())
    PrintSummary(o, session, watch, out,
                 replay ? std::optional<bool>(replay->Verified()) : std::nullopt);
  dropVideo();
  return code;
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
