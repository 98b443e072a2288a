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
    f.Add("enemy", &OrganizedWave::enemy);
    f.Add("Number", &OrganizedWave::Number).Max(MaxEnemyNumber);
    f.Add("StartPosition", &OrganizedWave::StartPosition);
    f.Add("SpaceBetween", &OrganizedWave::SpaceBetween);
    f.Add("SpawnSide", &OrganizedWave::SpawnSide);
    f.Add("TimeBetween", &OrganizedWave::TimeBetween).Min(0);
    f.Add("Offset", &OrganizedWave::Offset);
  }

 protected:
  void Start() override;
  Engine::Routine WaveCreation() override;
};

}  // namespace Korvex
