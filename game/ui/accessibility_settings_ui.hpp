#pragma once
// The accessibility screen of the main menu's settings. Buttons step through their values
// (wrapping round) and show the current one on their label; toggles switch. Every change is
// stored at once (Accessibility::Save) and counts from the next level on.
//   Flashes, screen shake: Full, Reduced, Off.  Follow-touch offset: 0 to 3 units in halves.
//   Game speed: 100%, 75%, 50% (below 100% is assist mode: no high scores).
#include <string>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class AccessibilitySettingsUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> FlashesButton;
  Engine::Ref<Engine::Button> ShakeButton;
  Engine::Ref<Engine::Toggle> VibrationToggle;
  Engine::Ref<Engine::Toggle> BulletOutlineToggle;
  Engine::Ref<Engine::Toggle> LargeHudTextToggle;
  Engine::Ref<Engine::Toggle> LeftHandedToggle;
  Engine::Ref<Engine::Button> TouchOffsetButton;
  Engine::Ref<Engine::Button> GameSpeedButton;

  void NextFlashes();
  void NextShake();
  void NextTouchOffset();
  void NextGameSpeed();
  void VibrationChange(bool on);
  void BulletOutlineChange(bool on);
  void LargeHudTextChange(bool on);
  void LeftHandedChange(bool on);

  /// What a value button shows.
  static std::string SpeedLabel(float speed);

  static void DeclareFields(Engine::Fields<AccessibilitySettingsUI>& f);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowCurrent();
};

}  // namespace Korvex
