#pragma once
// A push button: clicked by a pointer released over it (after going down on it), or by Enter,
// Space or pad A while selected. A disabled button (not interactable) never clicks.
#include "engine/core/delegate.hpp"
#include "engine/ui/selectable.hpp"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on every click; screens subscribe their handlers (Callback::Bind).
  Delegate<> onClick;

  /// Clicks the button as a player would: nothing when it is not interactable or not shown.
  void Press();

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override { Press(); }

  static void DeclareFields(Fields<Button>& f);
};

}  // namespace Engine
