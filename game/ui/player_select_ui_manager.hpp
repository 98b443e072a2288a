#pragma once
// The ship selection scene's manager: one ship at a time from the designer's list, with its model,
// description and rating rows; next and previous (buttons or the arrow keys) go round the list,
// accept keeps the choice through the game manager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/ui/ui.hpp"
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
      ENGINE_FIELD(f, PlayerProperty::PropertyName);
      ENGINE_FIELD(f, PlayerProperty::Rate).Min(0);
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
      ENGINE_FIELD(f, PlayerInfo::VerticalPlayerShip);
      ENGINE_FIELD(f, PlayerInfo::HorizontalPlayerShip);
      ENGINE_FIELD(f, PlayerInfo::BIO);
      ENGINE_FIELD(f, PlayerInfo::PropertyList);
    }
  };

  /// One rating row on screen.
  struct ShipPropertyUIReferences {
    /// Matched, exactly, against a ship's property names.
    std::string PropertyName;
    /// The marks, left to right.
    std::vector<Engine::Ref<Engine::RectTransform>> RatingMark;
    /// At most this many marks are lit: the last one always stays off.
    int MaxRate() const { return int(RatingMark.size()) - 1; }

    static void DeclareFields(Engine::Fields<ShipPropertyUIReferences>& f) {
      ENGINE_FIELD(f, ShipPropertyUIReferences::PropertyName);
      ENGINE_FIELD(f, ShipPropertyUIReferences::RatingMark);
    }
  };

  std::vector<ShipPropertyUIReferences> Ratings;
  Engine::Ref<Engine::Text> PlayerBio;
  Engine::Ref<Engine::Button> AcceptButton;
  Engine::Ref<Engine::Button> BackButton;
  Engine::Ref<Engine::Button> NextPlayerButton;
  Engine::Ref<Engine::Button> PreviousPlayerButton;
  /// Display object whose i-th child shows ship i.
  Engine::Ref<Engine::GameObject> VisualPlayer;
  /// The ships, in display order.
  std::vector<PlayerInfo> Player;

  int AvatarIndex() const { return _avatarIndex; }
  /// Shows ship `index` when it differs from the shown one.
  void AvatarIndex(int index);

  void Accept();
  void Back();
  /// Next and previous ship, going round at either end.
  void NextAvatar();
  void PreviousAvatar();

  static void DeclareFields(Engine::Fields<PlayerSelectUIManager>& f);

  /// Class-wide: it outlives scenes, so subscribers remove themselves when they are destroyed.
  static inline const WorldEvent<struct PlayerSelectUIEventTag> OnUIEvent;
  /// Raises OnUIEvent; the record is built only when someone listens.
  static void RiseOnUIEvent(PlayerSelectUIEvents uIEvent) {
    if (OnUIEvent.Empty()) return;
    PlayerSelectEventArg args(uIEvent);
    OnUIEvent(&args);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void RefreshScreen();
  /// _avatarIndex inside the list (0 for an empty one).
  size_t ShownIndex() const;

  int _avatarIndex = 0;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::PlayerSelectUIEvents> {
  static constexpr EnumValue values[] = {{"OnSwitchPlayer", 0}, {"Accept", 1}, {"Back", 2}};
};
