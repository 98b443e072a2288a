#pragma once
// Varies the object's mover speed over time: the speed it started with times a keyframed factor
// of the seconds since this component started.
#include "engine/content/fields.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace Korvex {

class Mover;

class MoverSpeedControl : public Engine::Component {
 public:
  /// Seconds since start -> speed factor.
  Engine::AnimationCurve Curve;

  static void DeclareFields(Engine::Fields<MoverSpeedControl>& f) {
    ENGINE_FIELD(f, MoverSpeedControl::Curve);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Mover> _mover;
  double _awakeTime = 0;
  float _speed = 0;
};

}  // namespace Korvex
