#pragma once
// On a level's interface: applies the player's accessibility options (game/shell/accessibility
// .hpp) to the level when it is created: larger HUD text, the joystick and the fire button
// swapped for left hands (before the joystick measures where it is), the follow-touch offset,
// and the game speed of assist mode, shown by its notice (so every score seen is marked as
// assisted). Leaving the level puts the normal speed back.
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class LevelAccessibility : public Engine::Component {
 public:
  /// Shown only in assist mode, with the speed; optional.
  Engine::Ref<Engine::Text> AssistNotice;

  static void DeclareFields(Engine::Fields<LevelAccessibility>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _slowed = false;
};

}  // namespace Korvex
