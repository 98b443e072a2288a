#include "game/motion/repeater_mover.hpp"

#include "engine/scene/transform.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void RepeaterMover::DeclareFields(Engine::Fields<RepeaterMover>& f) {
  ENGINE_FIELD(f, RepeaterMover::Speed);
  ENGINE_FIELD(f, RepeaterMover::RepeatDistance);
  ENGINE_FIELD(f, RepeaterMover::MoverDirection);
  ENGINE_FIELD(f, RepeaterMover::UseRotation);
  ENGINE_FIELD(f, RepeaterMover::direction);
}

void RepeaterMover::Start() {
  _heading = FixedHeading(MoverDirection, direction);
  _startPosition = transform().position();
  // +270 turns the local up axis (90 degrees) onto the heading.
  if (UseRotation) transform().eulerAngles({0, 0, Math2D::VectorToDegree(_heading) + 270});
}

void RepeaterMover::LateUpdate() {
  _distance += DeltaDistance();
  if (_distance < RepeatDistance) return;
  transform().position(_startPosition);
  _distance = 0;  // the overshoot is dropped: each cycle restarts exactly at the start
  if (!OnRepeat.Empty()) OnRepeat(nullptr);
}

}  // namespace Korvex
