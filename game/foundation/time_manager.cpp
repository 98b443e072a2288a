/*
 * Stops and resumes the current world's clock through its time scale, with the resume value held
 * per world.
 */
#include "game/foundation/time_manager.hpp"

#include "engine/scene/world.hpp"

namespace Korvex {
namespace {
struct Scales {
  float defaultScale = 1.0f;
};
}  // namespace

float TimeManager::DefaultTimeScale() {
  return Engine::World::Current().Local<Scales>().defaultScale;
}
// A running clock keeps its scale until the next UnPause.
void TimeManager::DefaultTimeScale(float v) {
  Engine::World::Current().Local<Scales>().defaultScale = v;
}

void TimeManager::Pause() { Engine::World::Current().time().timeScale = 0; }
void TimeManager::UnPause() { Engine::World::Current().time().timeScale = DefaultTimeScale(); }

}  // namespace Korvex
