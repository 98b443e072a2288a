/*
 * Shakes the main camera by moving its draw offset. Kick finds or adds the component on the camera
 * and sets a strength and a decay rate; LateUpdate then lowers the strength in a straight line and
 * writes a new offset each frame until it reaches zero.
 */
#include "game/fx/screen_shake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/accessibility.hpp"

namespace Korvex {

void ScreenShake::DeclareFields(Engine::Fields<ScreenShake>& f) {
  // Kick divides by Duration, so content may not set it to zero.
  ENGINE_FIELD(f, ScreenShake::Duration).Min(0.01f);
}

void ScreenShake::Kick(Engine::World&, float amplitude) {
  const float scaled = amplitude * Accessibility::ShakeScale();
  Engine::Camera* cam = Engine::Camera::main();
  if (!cam || scaled <= 0) return;
  auto* shake = cam->gameObject().GetComponent<ScreenShake>();
  if (!shake) shake = cam->gameObject().AddComponent<ScreenShake>();
  // Compares with what is left, not with the first strength: halfway through a 0.5 kick 0.25
  // remains, so 0.3 takes over and 0.2 is dropped.
  if (scaled <= shake->_amplitude) return;
  shake->_amplitude = scaled;
  shake->_decay = scaled / shake->Duration;
}

void ScreenShake::LateUpdate() {
  auto* cam = gameObject().GetComponent<Engine::Camera>();
  if (!cam) return;
  const float dt = world().time().deltaTime;
  _amplitude = std::max(0.0f, _amplitude - _decay * dt);
  _phase += dt;
  // Two unrelated frequencies: a jitter with no pattern to see and no random roll used (the
  // seeded generator belongs to the game).
  cam->drawOffset = _amplitude > 0 ? Engine::Vector2{_amplitude * std::sin(_phase * 71.0f),
                                                     _amplitude * std::cos(_phase * 53.0f)}
                                   : Engine::Vector2{};
}

// LateUpdate no longer runs once disabled, so the last offset would otherwise stay on the camera.
void ScreenShake::OnDisable() {
  if (auto* cam = gameObject().GetComponent<Engine::Camera>()) cam->drawOffset = {};
}

}  // namespace Korvex
