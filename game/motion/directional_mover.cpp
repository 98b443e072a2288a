/*
 * Settles the heading once in Start, so later changes to MoverDirection or direction have no
 * effect and ChangeDirection must come afterwards.
 */
#include "game/motion/directional_mover.hpp"

namespace Korvex {

void DirectionalMover::DeclareFields(Engine::Fields<DirectionalMover>& f) {
  ENGINE_FIELD(f, DirectionalMover::Speed);
  ENGINE_FIELD(f, DirectionalMover::MoverDirection);
  ENGINE_FIELD(f, DirectionalMover::direction);
  ENGINE_FIELD(f, DirectionalMover::DrawPath);
}

void DirectionalMover::Start() { _heading = FixedHeading(MoverDirection, direction); }

}  // namespace Korvex
