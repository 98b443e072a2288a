#pragma once
// Marks one screen of a menu (a main menu page, a settings page, a pause screen). Keys and the
// d-pad move only among the widgets of the screen that holds the selection, and Escape or pad
// B presses the screen's back button while the screen is shown.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;
class Button;

class UIScreen : public Component {
 public:
  /// Pressed by the back keys; none: the keys do nothing on this screen.
  Ref<Button> backButton;

  static void DeclareFields(Fields<UIScreen>& f);
};

}  // namespace Engine
