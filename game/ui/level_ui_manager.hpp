#pragma once
// The level scene's interface manager. This holds the phone controls that the input manager
// reads and switches; the HUD and the pause and end screens build on it.
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"

namespace Korvex {

class LevelUIManager : public Singleton<LevelUIManager> {
 public:
  Engine::Ref<Engine::Canvas> PhoneControlsCanvas;
  Engine::Ref<JoyStick> PhoneJoyStick;
  Engine::Ref<HoldButton> PhoneFireButton;

  /// Shows the phone-controls canvas when `activePhoneCanvas`, and the fire button only when
  /// both flags are true.
  void SetActivePhoneControls(bool activePhoneCanvas, bool activeFireButton);
  void HidePhoneControls();
  void ShowPhoneControls();
  JoyStick* GetJoyStick() const { return PhoneJoyStick.Get(); }
  HoldButton* GetFireButton() const { return PhoneFireButton.Get(); }

  static void DeclareFields(Engine::Fields<LevelUIManager>& f);

 private:
  bool _phoneControlsNeeded = false;
};

}  // namespace Korvex
