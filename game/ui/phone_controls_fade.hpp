#pragma once
// Keeps the on-screen joystick and fire button from hiding the game. Each control fades while the
// ship or any bullet is under it. On a desktop they stay out of sight until the player touches
// the screen (a mouse press counts), and go again while keys or a game controller steer; their
// touch areas answer all the while, so a press on a hidden control still works and shows them.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Engine {
class World;
}

namespace Korvex {

class PhoneControlsFade : public Engine::Component {
 public:
  /// Opacity of a control with something under it, and how fast opacity changes (per second).
  float FadedAlpha = 0.3f;
  float FadeSpeed = 5.0f;
  /// Around the ship's centre, in screen pixels, that counts as under a control.
  float ShipReach = 56.0f;

  /// The controls to fade, each with every graphic under it (through a CanvasGroup on it).
  void Track(Engine::RectTransform* control);
  /// What the player last flew with, as far as this world has seen.
  enum class InputKind { Touch, Keys, Pad };
  static InputKind LastInput(Engine::World& world);
  /// A front end with a keyboard and mouse: the controls start out of sight (for this world).
  static void StartHidden(Engine::World& world);
  /// The controls are wanted: the last input was a touch, not keys or a pad.
  bool Wanted() const;
  /// The current opacity of the i-th tracked control (0 to 1).
  float Alpha(size_t i) const { return i < _controls.size() ? _controls[i].alpha : 0; }

  static void DeclareFields(Engine::Fields<PhoneControlsFade>& f);

 protected:
  void Update() override;

 private:
  struct Control {
    Engine::Ref<Engine::RectTransform> rect;
    /// Fades the control with everything under it; their own colours stay.
    Engine::Ref<Engine::CanvasGroup> group;
    float alpha = 1;
  };
  void FollowInput();
  /// For each control: the ship or a bullet is under it.
  std::vector<bool> Covered() const;
  std::vector<Control> _controls;
};

}  // namespace Korvex
