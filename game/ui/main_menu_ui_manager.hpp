#pragma once
// The main menu scene's interface manager. For now it carries the menu's class-wide event, which
// the main menu audio manager turns into click sounds; the screens build on it.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

/// What the main menu announces on MainMenuUIManager::OnUIEvent.
enum class MainUIEvents : int32_t { ButtonPressed = 0, ToggleChange = 1 };

struct MainUIEventArg : ZarnEventArgs {
  explicit MainUIEventArg(MainUIEvents uIEvent) : UIEvent(uIEvent) {}
  MainUIEvents UIEvent;
};

class MainMenuUIManager : public Singleton<MainMenuUIManager> {
 public:
  static void DeclareFields(Engine::Fields<MainMenuUIManager>& f);

  /// Class-wide: it outlives scenes, so subscribers remove themselves when they are destroyed.
  static inline ZarnDelegate OnUIEvent;
  /// Raises OnUIEvent; the record is built only when someone listens.
  static void RiseOnUIEvent(MainUIEvents uIEvent);
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::MainUIEvents> {
  static constexpr EnumValue values[] = {{"ButtonPressed", 0}, {"ToggleChange", 1}};
};
