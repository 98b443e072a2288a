/*
 * Start records how far the object stands from its target, and Update adds that difference to the
 * target's position every frame.
 */
#include "game/level/point_constrain.hpp"

#include "engine/scene/game_object.hpp"

namespace Korvex {

void PointConstrain::Start() {
  // A zero offset is what makes snapping work: Update has no separate case for it.
  _displacementFromTarget = {};
  if (!SnapToTargetPosition && Target)
    _displacementFromTarget = transform().position() - Target->transform().position();
}

void PointConstrain::Update() {
  if (Engine::GameObject* target = Target.Get())
    transform().position(target->transform().position() + _displacementFromTarget);
}

void PointConstrain::DeclareFields(Engine::Fields<PointConstrain>& f) {
  ENGINE_FIELD(f, PointConstrain::Target);
  ENGINE_FIELD(f, PointConstrain::SnapToTargetPosition);
}

}  // namespace Korvex
