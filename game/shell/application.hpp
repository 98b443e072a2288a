#pragma once
// Asking the application to end (the main menu's quit) or to play a replay in place (the
// challenge screen's Watch), and what the device offers. Front ends end their frame loop when
// either is set; the requests live in the world, so a new session starts without them.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/world.hpp"

namespace Korvex::Application {

struct QuitRequest {
  bool requested = false;
  bool possible = true;  // false in a browser page, which cannot close itself
};

inline void Quit() {
  if (Engine::World::HasCurrent()) Engine::World::Current().Local<QuitRequest>().requested = true;
}

inline bool QuitRequested(Engine::World& world) { return world.Local<QuitRequest>().requested; }

/// Set by a front end that cannot end (a browser page): the menus offer no quit.
inline void QuitImpossible(Engine::World& world) { world.Local<QuitRequest>().possible = false; }
inline bool QuitPossible(Engine::World& world) { return world.Local<QuitRequest>().possible; }

/// Set by a front end on a touch phone (a page whose only pointer is a finger): the menus leave
/// out the settings that mean nothing there (key bindings, vertical sync, sharp pixels).
struct TouchPhone {
  bool on = false;
};
inline void MarkTouchPhone(Engine::World& world) { world.Local<TouchPhone>().on = true; }
inline bool OnTouchPhone(Engine::World& world) { return world.Local<TouchPhone>().on; }

// ---- watching a challenge score's replay ----------------------------------------------------

/// A replay to play back in place of the session; the front end comes back to the challenge
/// screen of `seed` afterwards.
struct WatchRequest {
  std::string replay;  ///< a checked file inside the replays folder; "" when none was asked for
  uint64_t seed = 0;
};

/// The front end plays replays in place: without it the challenge screen offers no Watch.
struct WatchSupport {
  bool supported = false;
};

/// Where a session that follows a watched replay starts: that seed's challenge screen, with
/// the reason the replay could not be played, if it could not.
struct ChallengeReturn {
  std::optional<uint64_t> seed;
  std::string problem;
};

inline void Watch(std::string replay, uint64_t seed) {
  if (Engine::World::HasCurrent())
    Engine::World::Current().Local<WatchRequest>() = {std::move(replay), seed};
}

inline const WatchRequest& WatchRequested(Engine::World& world) {
  return world.Local<WatchRequest>();
}

inline bool CanWatch() {
  return Engine::World::HasCurrent() && Engine::World::Current().Local<WatchSupport>().supported;
}

}  // namespace Korvex::Application
