#pragma once
// Keeps a HUD from hiding the ship: each piece of the canvas this sits on (each child of its
// object: the lives, a bar, the score, the pause button...) fades while the ship's drawn bounds,
// grown by ShipMargin, overlap what the piece draws, and eases back once the ship has left it by
// LeaveMargin more (so a ship hovering at a piece's edge does not keep it flickering). The fade
// goes through a CanvasGroup on the piece: the widgets keep their own colours and still take
// presses. With flashes reduced or off the fade runs at CalmFadeSpeed instead. A piece that
// covers the whole canvas (a flash) is an overlay, never faded.
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class HUDFade : public Engine::Component {
 public:
  /// Opacity of a piece the ship is under, 0 to 1.
  float FadedAlpha = 0.25f;
  /// How fast a piece's opacity changes, per second; CalmFadeSpeed with flashes reduced or off.
  float FadeSpeed = 4.0f;
  float CalmFadeSpeed = 1.5f;
  /// Canvas units around the ship's drawn bounds that count as under a piece, and how much
  /// further the ship must go before the piece comes back.
  float ShipMargin = 16.0f;
  float LeaveMargin = 24.0f;

  /// The ship's drawn bounds in screen pixels; none while no ship flies.
  static bool ShipScreenBounds(Engine::Rect& out);
  /// What a piece draws, in screen pixels: the union of its shown graphics; none when it
  /// draws nothing.
  static bool PieceScreenBounds(Engine::GameObject& piece, Engine::Rect& out);

  static void DeclareFields(Engine::Fields<HUDFade>& f);

 protected:
  void Update() override;
};

}  // namespace Korvex
