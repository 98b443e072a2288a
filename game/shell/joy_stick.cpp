#include "game/shell/joy_stick.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/transform.hpp"

namespace Korvex {

void JoyStick::DeclareFields(Engine::Fields<JoyStick>& f) {
  ENGINE_FIELD(f, JoyStick::StickLimit);
  ENGINE_FIELD(f, JoyStick::Background);
  ENGINE_FIELD(f, JoyStick::Stick);
}

void JoyStick::Start() { Measure(); }

void JoyStick::Measure() {
  if (!Background) return;
  // Screen pixels, like the pointer; no camera is involved.
  Engine::Rect r = Background->ScreenRect();
  _backgroundPosition = r.center();
  _backgroundRadius = r.width / 2;
}

void JoyStick::Follow(Engine::Vector2 pointer) {
  // Measured again at each touch: the layout follows the screen's size and orientation.
  Measure();
  Engine::Vector2 d = pointer - _backgroundPosition;
  Engine::Vector2 output;
  if (_backgroundRadius <= 0 || d.Magnitude() > _backgroundRadius)
    output = d.Normalized();  // a zero-sized background still steers, at full tilt
  else
    output = d / _backgroundRadius;
  // The knob moves in the background's own units, which the canvas scales to pixels.
  if (Stick)
    Stick->anchoredPosition = output * (Background ? Background->width() / 2 : 0) * StickLimit;
  _inputVector = output;
}

void JoyStick::OnPointerUp(const Engine::PointerEventData&) {
  _inputVector = {};
  if (Stick) Stick->anchoredPosition = {};
}

}  // namespace Korvex
