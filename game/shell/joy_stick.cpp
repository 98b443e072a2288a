#include "game/shell/joy_stick.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/transform.hpp"

namespace Korvex {

void JoyStick::DeclareFields(Engine::Fields<JoyStick>& f) {
  f.Add("StickLimit", &JoyStick::StickLimit);
  f.Add("Background", &JoyStick::Background);
  f.Add("Stick", &JoyStick::Stick);
}

void JoyStick::Start() {
  if (!Background) return;
  // Widgets live in screen pixels already, so no camera is involved.
  _backgroundPosition = Background->transform().position().XY();
  _backgroundRadius = Background->width() / 2;
}

void JoyStick::Follow(Engine::Vector2 pointer) {
  Engine::Vector2 d = pointer - _backgroundPosition;
  Engine::Vector2 output;
  if (_backgroundRadius <= 0 || d.Magnitude() > _backgroundRadius)
    output = d.Normalized();  // a zero-sized background still steers, at full tilt
  else
    output = d / _backgroundRadius;
  if (Stick) Stick->anchoredPosition(output * _backgroundRadius * StickLimit);
  _inputVector = output;
}

void JoyStick::OnPointerUp(const Engine::PointerEventData&) {
  _inputVector = {};
  if (Stick) Stick->anchoredPosition({});
}

}  // namespace Korvex
