/*
 * Fixes the heading once at start, so later edits to MoverDirection or direction change nothing;
 * ChangeDirection replaces the heading afterwards.
 */
#include "game/motion/directional_mover.hpp"

namespace Korvex {

void DirectionalMover::DeclareFields(Engine::Fields<DirectionalMover>& f) {
  f.Add("Speed", &DirectionalMover::Speed);
  f.Add("MoverDirection", &DirectionalMover::MoverDirection);
  f.Add("direction", &DirectionalMover::direction);
  f.Add("DrawPath", &DirectionalMover::DrawPath);
}

void DirectionalMover::Start() { _heading = FixedHeading(MoverDirection, direction); }

}  // namespace Korvex
