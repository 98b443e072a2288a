#pragma once
// The ship selection scene's manager: the ships the player can choose from, in display order.
// The screen itself (ratings, description, buttons, arrow keys) comes with the window; the list
// is already what the game and the headless front end pick ships from.
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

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
};

}  // namespace Korvex
