/*
 * Enters the interface's component classes into the registry that the caller passes in. It is one
 * flat function: control runs straight down the list, with no condition, no result and no state
 * kept between calls. The list is kept by hand, so a class without a line is not registered here.
 */
#include "game/ui/ui_components.hpp"

#include "engine/library/registry.hpp"
#include "game/ui/accessibility_settings_ui.hpp"
#include "game/ui/bar_control.hpp"
#include "game/ui/boss_ui.hpp"
#include "game/ui/challenge_menu.hpp"
#include "game/ui/control_binding_row.hpp"
#include "game/ui/controls_settings_ui.hpp"
#include "game/ui/display_settings_ui.hpp"
#include "game/ui/hud_fade.hpp"
#include "game/ui/impact_feedback.hpp"
#include "game/ui/landscape_layout.hpp"
#include "game/ui/level_accessibility.hpp"
#include "game/ui/level_select_button.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/onboarding_hint.hpp"
#include "game/ui/phone_controls_fade.hpp"
#include "game/ui/player_select_ui_manager.hpp"

namespace Korvex {

// A new interface component needs two edits: its header among the includes, because the macro is
// given the class by name, and a line in this list.
void RegisterUIComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, AccessibilitySettingsUI);
  ENGINE_REGISTER(registry, BarControl);
  ENGINE_REGISTER(registry, BossUI);
  ENGINE_REGISTER(registry, ControlBindingRow);
  ENGINE_REGISTER(registry, ControlsSettingsUI);
  ENGINE_REGISTER(registry, DisplaySettingsUI);
  ENGINE_REGISTER(registry, ChallengeMenu);
  ENGINE_REGISTER(registry, HUDFade);
  ENGINE_REGISTER(registry, ImpactFeedback);
  ENGINE_REGISTER(registry, LandscapeLayout);
  ENGINE_REGISTER(registry, LevelUIManager);
  ENGINE_REGISTER(registry, LevelAccessibility);
  ENGINE_REGISTER(registry, LevelSelectButton);
  ENGINE_REGISTER(registry, MainMenuUIManager);
  ENGINE_REGISTER(registry, OnboardingHint);
  ENGINE_REGISTER(registry, PhoneControlsFade);
  ENGINE_REGISTER(registry, PlayerSelectUIManager);
}

}  // namespace Korvex
