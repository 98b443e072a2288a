/*
 * Declares the back button reference as the screen's one content field.
 */
#include "engine/ui/ui_screen.hpp"

#include "engine/content/fields.hpp"
#include "engine/ui/button.hpp"

namespace Engine {

void UIScreen::DeclareFields(Fields<UIScreen>& f) { ENGINE_FIELD(f, UIScreen::backButton); }

}  // namespace Engine
