#include "game/foundation/time_manager.hpp"

#include "engine/scene/world.hpp"

namespace Korvex {

void TimeManager::Pause() { Engine::World::Current().time().timeScale = 0; }
void TimeManager::UnPause() { Engine::World::Current().time().timeScale = _defaultTimeScale; }

}  // namespace Korvex
