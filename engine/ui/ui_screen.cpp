/*
 * Declares the screen's single field, its back button, for content.
 */
#include "engine/ui/ui_screen.hpp"

#include "engine/content/fields.hpp"
#include "engine/ui/button.hpp"

namespace Engine {

void UIScreen::DeclareFields(Fields<UIScreen>& f) { f.Add("backButton", &UIScreen::backButton); }

}  // namespace Engine
