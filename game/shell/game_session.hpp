#pragma once
// One run of the game: the content, the world with the game's systems and its build list, and
// the scene or level being played. Every front end (the window, the headless runner, the
// benchmark, the tests) plays through one; nothing else sets a world up.
//
// The session owns its run's state: the content library, the world (and through it the screen,
// the accessibility settings, the single instances and pools), the display options, the data
// folder and the storage hook. Whenever it is used it makes them the current ones, so two sessions
// may live side by side without sharing any of it, and nothing needs putting back when one ends.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fixed_step.hpp"
#include "engine/core/frame_stats.hpp"
#include "engine/library/library.hpp"
#include "engine/platform/display.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/player_object.hpp"

namespace Korvex {

struct SessionOptions {
  /// Seeds every chance roll.
  uint64_t seed = 1;
  /// The content folder. A folder that does not exist serves in-memory files only
  /// (ContentLibrary::AddFile), as tests do.
  std::filesystem::path contentDir;
  /// Where the saves go; "" for the per-user data folder.
  std::string dataDir;
};

/// A reason a start failed, in the order found.
struct SessionProblem {
  std::string text;
  /// A content problem ("file: /json/pointer: message"); else the session's own sentence.
  bool content = false;
};

/// The first ship of the ship selection scene `scene`'s list, read from the scene's checked
/// data; none when that scene lists no ship or cannot be read.
std::optional<PlayerObject> FirstListedShip(Engine::ContentLibrary& content,
                                            const std::string& scene);

class GameSession {
 public:
  /// Length of one logic step in seconds; every front end plays whole steps.
  static constexpr float kStep = 1.0f / 60.0f;

  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// The session's world (made current, with the rest of the session, by this call).
  Engine::World& world() {
    Use();
    return *_world;
  }
  Engine::ContentLibrary& content() {
    Use();
    return _content;
  }

  /// Ends the run and begins a fresh one on the same content and build list: a new world (same
  /// seed, no single instances), the default screen. References into the old world die.
  void Restart();

  /// Reads content/build.json into the world's build list. False with its problems.
  bool LoadBuildList(std::vector<SessionProblem>& problems);
  /// Uses `scenes` as the build list (tests with in-memory scenes).
  void SetBuildList(std::vector<std::string> scenes);

  /// Plays one scene, by content path ("scenes/levels/spine") or file (*.json), loaded now.
  /// False when it cannot be used (its problems are in the log); the old scene then stays.
  bool StartScene(const std::string& pathOrFile, std::vector<SessionProblem>& problems);
  /// The main menu: build index 0, loaded now. It brings the game manager and the saves.
  bool StartMainMenu(std::vector<SessionProblem>& problems);
  /// Level `level` (1 is the first) through the game's scene flow: the main menu, a ship,
  /// then the level loaded by the game manager as if picked from the level list; the frame in
  /// which it loads is played. `ship` is "" (the saved ship, else the first of the ship
  /// selection list), a template path for both views, or "VERTICAL,HORIZONTAL".
  bool StartLevel(int level, const std::string& ship, std::vector<SessionProblem>& problems);

  /// Reads the content again from disk (a designer edited it) and, when every content file
  /// checks out, plays the running scene again from its start with the new content; the game
  /// manager and what it keeps (the ship, the saves) stay. With problems nothing changes and
  /// they are returned: the running scene goes on.
  bool ReloadContent(std::vector<SessionProblem>& problems);

  /// One logic step of kStep seconds (input, physics, updates, routines, loads: frame_order.hpp),
  /// then the draw. The headless runner and the tests play frame after frame of this.
  void Step();
  /// One logic step like Step's without the draw: frames nobody sees (those before a picture).
  void StepUnseen() {
    Use();
    _world->StepLogic(kStep);
    if (_afterStep) _afterStep();
  }
  /// One display frame of the window: the whole logic steps due after `realSeconds` more of
  /// real time (at most 0.25 s counts: a stall drops time), then one draw. The steps are the
  /// same as Step's, so the game does not depend on the display rate. Returns the steps played.
  int Frame(double realSeconds);

  /// Called after each change to the saved files while this session is in use (the browser
  /// build copies them to the page's lasting storage then); {} for none.
  void SetStorageChanged(std::function<void()> hook) {
    _storageChanged = std::move(hook);
    Use();
  }

  /// Called after every logic step, inside Step and Frame alike (replays record and check the
  /// state of each frame).
  void SetAfterStep(std::function<void()> hook) { _afterStep = std::move(hook); }

  /// Records the time of every frame's logic, draw and present from now on (--stats).
  void RecordStats(bool on) { _recordStats = on; }
  const Engine::FrameStats& Stats() const { return _stats; }

  /// Steps played so far.
  long Frames() const { return _world->time().frameCount; }
  /// Game time in seconds.
  double Time() const { return _world->time().time; }
  /// What was started: the scene's or the level's content path.
  const std::string& SceneName() const { return _sceneName; }
  /// The level number given to StartLevel; -1 otherwise.
  int Level() const { return _level; }

 private:
  /// Makes this session's content, world, display options and data folder the current ones.
  void Use();
  bool ChooseShip(const std::string& ship, std::vector<SessionProblem>& problems);
  void PlayFrame(int steps, double realSeconds);

  Engine::ContentLibrary _content;
  std::unique_ptr<Engine::World> _world;
  uint64_t _seed;
  std::string _sceneName;
  int _level = -1;
  std::string _dataDir;
  Engine::DisplayOptions _display;
  std::function<void()> _storageChanged;
  Engine::FixedStep _stepper{kStep};
  bool _recordStats = false;
  std::function<void()> _afterStep;
  Engine::FrameStats _stats;
  std::optional<std::chrono::steady_clock::time_point> _lastFrameStart;  // for whole frames
};

}  // namespace Korvex
