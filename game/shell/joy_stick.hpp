#pragma once
// The on-screen joystick: a knob dragged inside a round background.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class JoyStick : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
 public:
  /// How far the knob may travel, as a fraction of the background's radius.
  float StickLimit = 1.0f;
  Engine::Ref<Engine::RectTransform> Background;
  /// The knob, a child of the background.
  Engine::Ref<Engine::RectTransform> Stick;

  /// Current output: each component in [-1, 1], length at most 1.
  Engine::Vector2 Direction() const { return _inputVector; }

  void OnPointerDown(const Engine::PointerEventData& e) override { Follow(e.position); }
  void OnDrag(const Engine::PointerEventData& e) override { Follow(e.position); }
  void OnPointerUp(const Engine::PointerEventData& e) override;

  static void DeclareFields(Engine::Fields<JoyStick>& f);

 protected:
  void Start() override;

 private:
  void Measure();
  void Follow(Engine::Vector2 pointer);
  Engine::Vector2 _inputVector;
  Engine::Vector2 _backgroundPosition;
  float _backgroundRadius = 0;
};

}  // namespace Korvex
