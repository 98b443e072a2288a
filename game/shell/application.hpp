#pragma once
// Asking the application to end (the main menu's quit). Front ends end their frame loop when it
// is set; the request lives in the world, so a new session starts without it.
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

}  // namespace Korvex::Application
