#pragma once
// The ship selection scene's manager: the ships the player can choose from, in display order.
// The screen itself (ratings, description, buttons, arrow keys) comes with the window; the list
// is already what the game and the headless front end pick ships from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

/// What the ship selection announces on PlayerSelectUIManager::OnUIEvent.
enum class PlayerSelectUIEvents : int32_t { OnSwitchPlayer = 0, Accept = 1, Back = 2 };

struct PlayerSelectEventArg : ZarnEventArgs {
  explicit PlayerSelectEventArg(PlayerSelectUIEvents uIEvent) : UIEvent(uIEvent) {}
  PlayerSelectUIEvents UIEvent;
};

class PlayerSelectUIManager : public Singleton<PlayerSelectUIManager> {
 public:
  struct PlayerProperty {
    std::string PropertyName;
    /// Marks to light.
    int Rate = 0;

    static void DeclareFields(Engine::Fields<PlayerProperty>& f) {
      f.Add("PropertyName", &PlayerProperty::PropertyName);
      f.Add("Rate", &PlayerProperty::Rate).Min(0);
    }
  };

  /// One ship.
  struct PlayerInfo {
    /// Flown in vertical levels.
    Engine::TemplateRef VerticalPlayerShip;
    /// Flown in horizontal levels.
    Engine::TemplateRef HorizontalPlayerShip;
    std::string BIO = "Type player ship BIO in here";
    std::vector<PlayerProperty> PropertyList;

    static void DeclareFields(Engine::Fields<PlayerInfo>& f) {
      f.Add("VerticalPlayerShip", &PlayerInfo::VerticalPlayerShip);
      f.Add("HorizontalPlayerShip", &PlayerInfo::HorizontalPlayerShip);
      f.Add("BIO", &PlayerInfo::BIO);
      f.Add("PropertyList", &PlayerInfo::PropertyList);
    }
  };

  /// Display object whose i-th child shows ship i.
  Engine::Ref<Engine::GameObject> VisualPlayer;
  /// The ships, in display order.
  std::vector<PlayerInfo> Player;

  static void DeclareFields(Engine::Fields<PlayerSelectUIManager>& f) {
    f.Add("VisualPlayer", &PlayerSelectUIManager::VisualPlayer);
    f.Add("Player", &PlayerSelectUIManager::Player);
  }

  /// Class-wide: it outlives scenes, so subscribers remove themselves when they are destroyed.
  static inline ZarnDelegate OnUIEvent;
  /// Raises OnUIEvent; the record is built only when someone listens.
  static void RiseOnUIEvent(PlayerSelectUIEvents uIEvent) {
    if (OnUIEvent.Empty()) return;
    PlayerSelectEventArg args(uIEvent);
    OnUIEvent(&args);
  }
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::PlayerSelectUIEvents> {
  static constexpr EnumValue values[] = {{"OnSwitchPlayer", 0}, {"Accept", 1}, {"Back", 2}};
};
