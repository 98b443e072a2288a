#pragma once
// One enemy template following a smoothed curve through designer-given points. The curve is
// built and sampled once when the wave starts; every enemy gets its own cursor over the shared
// samples, which outlive the wave for as long as an enemy still follows them.
#include <memory>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/math.hpp"
#include "game/foundation/curve2d.hpp"
#include "game/foundation/curve2d_sampler.hpp"
#include "game/level/wave.hpp"

namespace Korvex {

class CurveWave : public Wave {
 public:
  int Number = 0;
  Engine::TemplateRef enemy;
  float TimeBetween = 0;
  // Handed to each enemy's curve mover.
  float Speed = 0;
  bool Loop = false;
  bool FollowPath = false;
  /// Control points of the curve, world units; at least two.
  std::vector<Engine::Vector2> Points;
  /// Tension of the curve (0.5 is Catmull-Rom, 0 eases into every point).
  float Smooth = 0;
  /// Move the first or last point onto the game field's edge, Offset outside it.
  PointSnapOptions FirstPointSnap = PointSnapOptions::None;
  PointSnapOptions LastPointSnap = PointSnapOptions::None;
  float Offset = 0;
  /// Samples taken of the curve; at least two.
  int SampleNumber = 30;

  int EnemyNumber() const override { return Number; }
  void EnemyNumber(int number) override { Number = number; }

  /// The shared samples, built at start.
  const std::shared_ptr<const Curve2DSampler>& Sampler() const { return _sampler; }
  const Curve2D& Curve() const { return _curve; }

  static void DeclareFields(Engine::Fields<CurveWave>& f) {
    ENGINE_FIELD(f, CurveWave::Number).Max(MaxEnemyNumber);
    ENGINE_FIELD(f, CurveWave::enemy);
    ENGINE_FIELD(f, CurveWave::TimeBetween).Min(0);
    ENGINE_FIELD(f, CurveWave::Speed);
    ENGINE_FIELD(f, CurveWave::Loop);
    ENGINE_FIELD(f, CurveWave::FollowPath);
    ENGINE_FIELD(f, CurveWave::Points);
    ENGINE_FIELD(f, CurveWave::Smooth);
    ENGINE_FIELD(f, CurveWave::FirstPointSnap);
    ENGINE_FIELD(f, CurveWave::LastPointSnap);
    ENGINE_FIELD(f, CurveWave::Offset);
    ENGINE_FIELD(f, CurveWave::SampleNumber).Min(2).Max(10000);
  }

 protected:
  /// Snaps the end points, builds the curve and its samples, then starts like every wave.
  void Start() override;
  Engine::Routine WaveCreation() override;

 private:
  Curve2D _curve;
  std::shared_ptr<const Curve2DSampler> _sampler;
};

}  // namespace Korvex
