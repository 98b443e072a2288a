/*
 * Runs the wave as a routine that picks an enemy, places it on the spawn side, waits and repeats,
 * then ends the wave.
 */
#include "game/level/random_wave.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

Engine::Routine RandomWave::WaveCreation() {
  Engine::Random& random = world().random();
  // An empty list skips the spawning but still reaches EndWave, as does a Number of 0.
  if (!enemy.empty()) {
    for (int i = 0; i < Number; ++i) {
      const Engine::TemplateRef& pick = enemy[size_t(random.Range(0, int(enemy.size())))];
      if (Engine::GameObject* spawned = SpawnEnemy(pick)) {
        if (auto at = SidePoint(SpawnSide, random.Value(), Offset, false)) Place(*spawned, *at);
        if (RandomRotation) {
          const bool horizontal = ViewType() == LevelViewType::Horizontal;
          const int angle = horizontal ? random.Range(-90, 90) : random.Range(0, 180);
          Engine::Vector3 euler = spawned->transform().eulerAngles();
          spawned->transform().eulerAngles({euler.x, euler.y, float(angle)});
        }
      }
      // No wait follows the last enemy, so the wave ends right after it.
      if (i == Number - 1) break;
      co_await Engine::WaitSeconds{RandomTime ? random.Range(MinTime, MaxTime) : TimeBetween};
    }
  }
  EndWave();
}

}  // namespace Korvex
