#include "game/ui/ui_components.hpp"

#include "engine/library/registry.hpp"
#include "game/ui/accessibility_settings_ui.hpp"
#include "game/ui/bar_control.hpp"
#include "game/ui/boss_ui.hpp"
#include "game/ui/challenge_menu.hpp"
#include "game/ui/control_binding_row.hpp"
#include "game/ui/controls_settings_ui.hpp"
#include "game/ui/display_settings_ui.hpp"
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

void RegisterUIComponents(Engine::ComponentRegistry& registry) {
  registry.Register<AccessibilitySettingsUI>("AccessibilitySettingsUI");
  registry.Register<BarControl>("BarControl");
  registry.Register<BossUI>("BossUI");
  registry.Register<ControlBindingRow>("ControlBindingRow");
  registry.Register<ControlsSettingsUI>("ControlsSettingsUI");
  registry.Register<DisplaySettingsUI>("DisplaySettingsUI");
  registry.Register<ChallengeMenu>("ChallengeMenu");
  registry.Register<ImpactFeedback>("ImpactFeedback");
  registry.Register<LandscapeLayout>("LandscapeLayout");
  registry.Register<LevelUIManager>("LevelUIManager");
  registry.Register<LevelAccessibility>("LevelAccessibility");
  registry.Register<LevelSelectButton>("LevelSelectButton");
  registry.Register<MainMenuUIManager>("MainMenuUIManager");
  registry.Register<OnboardingHint>("OnboardingHint");
  registry.Register<PhoneControlsFade>("PhoneControlsFade");
  registry.Register<PlayerSelectUIManager>("PlayerSelectUIManager");
}

}  // namespace Korvex
