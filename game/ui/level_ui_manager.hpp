#pragma once
// The level scene's interface manager. This holds the phone controls that the input manager
// reads and switches; the HUD and the pause and end screens build on it.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"

namespace Korvex {

/// What the level's interface announces on LevelUIManager::OnUIEvent. Values are stored in content.
enum class LevelUIEvents : int32_t {
  PauseButtonPressed = 0,
  /// Also raised when an end screen starts: both end routines resume play first.
  ResumeButtonPressed = 1,
  MainMenuButtonPressed = 2,
  RetryButtonPressed = 3,
  NextLevelButtonPressed = 4,
  GameOverCanvasAppear = 5,
  LevelCompleteAppear = 6,
};

struct LevelUIEventArg : ZarnEventArgs {
  explicit LevelUIEventArg(LevelUIEvents uIEvent) : UIEvent(uIEvent) {}
  LevelUIEvents UIEvent;
};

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

  /// One list for every level interface: it outlives scenes, so subscribers remove themselves
  /// when they are destroyed.
  static inline ZarnDelegate OnUIEvent;
  /// Raises OnUIEvent; nothing happens without subscribers.
  static void RiseOnUIEvent(LevelUIEventArg args) { OnUIEvent(&args); }

 private:
  bool _phoneControlsNeeded = false;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::LevelUIEvents> {
  static constexpr EnumValue values[] = {
      {"PauseButtonPressed", 0},  {"ResumeButtonPressed", 1},    {"MainMenuButtonPressed", 2},
      {"RetryButtonPressed", 3},  {"NextLevelButtonPressed", 4}, {"GameOverCanvasAppear", 5},
      {"LevelCompleteAppear", 6},
  };
};
