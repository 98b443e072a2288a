#pragma once
// Enemies picked at random from a list, entering one by one at random points along one side of
// the game field.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "game/level/wave.hpp"

namespace Korvex {

class RandomWave : public Wave {
 public:
  /// Candidates; each spawn picks one uniformly.
  std::vector<Engine::TemplateRef> enemy;
  int Number = 0;
  RectSides SpawnSide = RectSides::Top;
  /// Seconds between spawns when RandomTime is off.
  float TimeBetween = 0;
  /// Draw each wait from [MinTime, MaxTime].
  bool RandomTime = false;
  float MinTime = 0;
  float MaxTime = 0;
  /// Turn each enemy to a random angle about the depth axis.
  bool RandomRotation = false;
  /// World units outside the field's edge where enemies enter.
  float Offset = 2;

  int EnemyNumber() const override { return Number; }
  void EnemyNumber(int number) override { Number = number; }

  static void DeclareFields(Engine::Fields<RandomWave>& f) {
    ENGINE_FIELD(f, RandomWave::enemy);
    ENGINE_FIELD(f, RandomWave::Number).Max(MaxEnemyNumber);
    ENGINE_FIELD(f, RandomWave::SpawnSide);
    ENGINE_FIELD(f, RandomWave::TimeBetween).Min(0);
    ENGINE_FIELD(f, RandomWave::RandomTime);
    ENGINE_FIELD(f, RandomWave::MinTime).Min(0);
    ENGINE_FIELD(f, RandomWave::MaxTime).Min(0);
    ENGINE_FIELD(f, RandomWave::RandomRotation);
    ENGINE_FIELD(f, RandomWave::Offset);
  }

 protected:
  Engine::Routine WaveCreation() override;
};

}  // namespace Korvex
