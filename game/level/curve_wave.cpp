/*
 * Prepares the curve completely in Start and only then hands over to the base class, because
 * WaveCreation relies on the finished samples and end points.
 */
#include "game/level/curve_wave.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/motion/curve_mover.hpp"

namespace Korvex {

void CurveWave::Start() {
  if (Points.size() < 2) {
    // No curve to follow: enemies would stand where they spawned, or vanish at once.
    Engine::Log::Info("the curve wave needs at least two points");
    WaveCreationStart(nullptr);
    EndWave();
    return;
  }
  const Engine::Rect field = GameField();
  // Snapping overwrites Points itself, so WaveCreation later places the enemies at the snapped
  // start of the curve.
  Points.front() = SnapPoint(Points.front(), field, Offset, FirstPointSnap);
  Points.back() = SnapPoint(Points.back(), field, Offset, LastPointSnap);
  _curve = Curve2D(Points);
  _curve.Smooth(Smooth);
  _sampler = std::make_shared<const Curve2DSampler>(_curve, std::max(SampleNumber, 2));
  Wave::Start();
}

Engine::Routine CurveWave::WaveCreation() {
  for (int i = 0; i < Number; ++i) {
    if (Engine::GameObject* spawned = SpawnEnemy(enemy)) {
      Place(*spawned, Points.front());
      CurveMover* mover = spawned->GetComponent<CurveMover>();
      if (!mover) mover = spawned->AddComponent<CurveMover>();
      mover->SamplerManger(Curve2DSamplerManger(_sampler));
      mover->Speed = Speed;
      mover->Loop = Loop;
      mover->FollowPath = FollowPath;
    }
    // No wait after the last enemy: with Number 3 and TimeBetween 2, spawns fall at about 0, 2 and
    // 4 seconds and the wave ends at 4, not 6.
    if (i == Number - 1) break;
    co_await Engine::WaitSeconds{TimeBetween};
  }
  EndWave();
}

}  // namespace Korvex
