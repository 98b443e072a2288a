/*
 * Feeds the player's input to the base mover as its direction, then limits where the ship ends up.
 * The base moves the object or its body during the frame, and LateUpdate corrects the position
 * afterwards.
 */
#include "game/motion/player_mover.hpp"

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/shell/input_manager.hpp"

namespace Korvex {
namespace {
// Lower bound first, like the usual clamp: an inverted range pins to its minimum.
float ClampLowFirst(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
}  // namespace

void PlayerMover::DeclareFields(Engine::Fields<PlayerMover>& f) {
  ENGINE_FIELD(f, PlayerMover::Speed);
  ENGINE_FIELD(f, PlayerMover::Boundary);
  ENGINE_FIELD(f, PlayerMover::DrawBoundary);
}

// Without a body the reference stays empty and the base moves the object itself.
void PlayerMover::Start() { rigidbody = gameObject().GetComponent<Engine::Rigidbody2D>(); }

Engine::Vector2 PlayerMover::UpdateDirection() {
  return InputManager::Instance()->GetInput(PlayerID::Player1).Direction;
}

void PlayerMover::LateUpdate() {
  Engine::Vector3 p = transform().position();
  // A Boundary of zero width holds x at one value.
  p.x = ClampLowFirst(p.x, Boundary.xMin(), Boundary.xMax());
  p.y = ClampLowFirst(p.y, Boundary.yMin(), Boundary.yMax());
  transform().position(p);
}

}  // namespace Korvex
