#include "game/level/organized_wave.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace Korvex {

void OrganizedWave::Start() {
  if (!enemy) {
    // A wave that never ended would hold the level open for good: end it at once instead.
    Engine::Log::Info("the organized wave has no enemy template");
    WaveCreationStart(nullptr);
    EndWave();
    return;
  }
  Wave::Start();
}

Engine::Routine OrganizedWave::WaveCreation() {
  float p = StartPosition;
  const int number = EnemyNumber();
  for (int i = 0; i < number; ++i) {
    if (Engine::GameObject* spawned = SpawnEnemy(enemy))
      if (auto at = SidePoint(SpawnSide, p, Offset, true)) Place(*spawned, *at);
    p = std::clamp(p + SpaceBetween, 0.0f, 1.0f);
    if (i == number - 1) break;
    co_await Engine::WaitSeconds{TimeBetween};
  }
  EndWave();
}

}  // namespace Korvex
