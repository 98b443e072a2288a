#pragma once
// One enemy template entering one by one at evenly stepped points along one side of the field.
#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "game/level/wave.hpp"

namespace Korvex {

class OrganizedWave : public Wave {
 public:
  Engine::TemplateRef enemy;
  int Number = 0;
  /// Fraction along the side of the first enemy; the left and right sides count from the top.
  float StartPosition = 0;
  /// Fraction between consecutive enemies; the position stops at either end of the side.
  float SpaceBetween = 0;
  RectSides SpawnSide = RectSides::Top;
  float TimeBetween = 0;
  /// World units outside the field's edge where enemies enter.
  float Offset = 2;

  int EnemyNumber() const override { return Number; }
  void EnemyNumber(int number) override { Number = number; }

  static void DeclareFields(Engine::Fields<OrganizedWave>& f) {
    ENGINE_FIELD(f, OrganizedWave::enemy);
    ENGINE_FIELD(f, OrganizedWave::Number).Max(MaxEnemyNumber);
    ENGINE_FIELD(f, OrganizedWave::StartPosition);
    ENGINE_FIELD(f, OrganizedWave::SpaceBetween);
    ENGINE_FIELD(f, OrganizedWave::SpawnSide);
    ENGINE_FIELD(f, OrganizedWave::TimeBetween).Min(0);
    ENGINE_FIELD(f, OrganizedWave::Offset);
  }

 protected:
  void Start() override;
  Engine::Routine WaveCreation() override;
};

}  // namespace Korvex
