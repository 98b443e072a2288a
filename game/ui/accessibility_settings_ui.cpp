/*
 * Ties the widgets of a settings screen to handlers that change one accessibility setting apiece
 * and store it straight away. The component keeps no copy of the values: a handler goes through
 * Apply, which edits a copy of the shared settings, sets it and saves it, and ShowCurrent reads
 * the shared settings back into the widgets. Start binds the handlers and draws the screen, and
 * enabling the screen draws it again.
 */
#include "game/ui/accessibility_settings_ui.hpp"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/shell/accessibility.hpp"
#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {
namespace {

// The order is the stepping order of NextGameSpeed, which wraps round: 1.0 is followed by 0.75,
// 0.75 by 0.5, and 0.5 by 1.0 again.
constexpr float kSpeeds[] = {1.0f, 0.75f, 0.5f};
constexpr float kOffsetStep = 0.5f;

// An unset button is skipped, so a layout that lacks one of the widgets still gets the others
// bound.
template <auto Method>
void OnClick(Engine::Ref<Engine::Button>& button, AccessibilitySettingsUI* self) {
  if (auto* b = button.Get()) b->onClick += Engine::Callback<>::Bind<Method>(self);
}

template <auto Method>
void OnChange(Engine::Ref<Engine::Toggle>& toggle, AccessibilitySettingsUI* self) {
  if (auto* t = toggle.Get()) t->onValueChanged += Engine::Callback<bool>::Bind<Method>(self);
}

void Label(Engine::Ref<Engine::Button>& button, const std::string& text) {
  if (auto* b = button.Get())
    if (auto* label = b->gameObject().GetComponentInChildren<Engine::Text>(true))
      label->text = text;
}

// A level that is neither Full nor Reduced reads as Off, and NextLevel takes the same fallback on
// to Full, so the two agree on a value outside the list.
const char* LevelName(EffectLevel level) {
  return level == EffectLevel::Full ? "Full" : level == EffectLevel::Reduced ? "Reduced" : "Off";
}

EffectLevel NextLevel(EffectLevel level) {
  return level == EffectLevel::Full      ? EffectLevel::Reduced
         : level == EffectLevel::Reduced ? EffectLevel::Off
                                         : EffectLevel::Full;
}

// Changes the settings, stores them and shows them.
template <class Change>
void Apply(MainUIEvents event, Change change) {
  // Raised before the change is made, so whatever reacts during this call still finds the old
  // settings.
  MainMenuUIManager::RiseOnUIEvent(event);
  AccessibilitySettings s = Accessibility::Current();
  change(s);
  Accessibility::Set(s);
  Accessibility::Save();
}

}  // namespace

void AccessibilitySettingsUI::DeclareFields(Engine::Fields<AccessibilitySettingsUI>& f) {
  ENGINE_FIELD(f, AccessibilitySettingsUI::FlashesButton);
  ENGINE_FIELD(f, AccessibilitySettingsUI::ShakeButton);
  ENGINE_FIELD(f, AccessibilitySettingsUI::VibrationToggle);
  ENGINE_FIELD(f, AccessibilitySettingsUI::BulletOutlineToggle);
  ENGINE_FIELD(f, AccessibilitySettingsUI::LargeHudTextToggle);
  ENGINE_FIELD(f, AccessibilitySettingsUI::LeftHandedToggle);
  ENGINE_FIELD(f, AccessibilitySettingsUI::TouchOffsetButton);
  ENGINE_FIELD(f, AccessibilitySettingsUI::GameSpeedButton);
}

std::string AccessibilitySettingsUI::SpeedLabel(float speed) {
  // Rounded, not cut off, so that a speed stored a little under its step keeps its label: 0.7499
  // gives 74.99, which becomes 75 and reads "75% assist".
  const int percent = int(std::lround(speed * 100));
  return percent >= 100 ? "100%" : std::to_string(percent) + "% assist";
}

void AccessibilitySettingsUI::Start() {
  OnClick<&AccessibilitySettingsUI::NextFlashes>(FlashesButton, this);
  OnClick<&AccessibilitySettingsUI::NextShake>(ShakeButton, this);
  OnClick<&AccessibilitySettingsUI::NextTouchOffset>(TouchOffsetButton, this);
  OnClick<&AccessibilitySettingsUI::NextGameSpeed>(GameSpeedButton, this);
  OnChange<&AccessibilitySettingsUI::VibrationChange>(VibrationToggle, this);
  OnChange<&AccessibilitySettingsUI::BulletOutlineChange>(BulletOutlineToggle, this);
  OnChange<&AccessibilitySettingsUI::LargeHudTextChange>(LargeHudTextToggle, this);
  OnChange<&AccessibilitySettingsUI::LeftHandedChange>(LeftHandedToggle, this);
  ShowCurrent();
}

// Draws afresh on enabling, so settings changed while the screen was hidden do not leave old
// labels behind.
void AccessibilitySettingsUI::OnEnable() { ShowCurrent(); }

void AccessibilitySettingsUI::ShowCurrent() {
  const AccessibilitySettings& s = Accessibility::Current();
  Label(FlashesButton, LevelName(s.Flashes));
  Label(ShakeButton, LevelName(s.ScreenShake));
  char offset[32];
  std::snprintf(offset, sizeof offset, "%.1f", double(s.TouchOffset));
  Label(TouchOffsetButton, offset);
  Label(GameSpeedButton, SpeedLabel(s.GameSpeed));
  // Set without notifying, because a change event would run the handlers bound in Start, raising a
  // UI event and saving again merely for drawing.
  if (auto* t = VibrationToggle.Get()) t->SetIsOnWithoutNotify(s.Vibration);
  if (auto* t = BulletOutlineToggle.Get()) t->SetIsOnWithoutNotify(s.BulletOutline);
  if (auto* t = LargeHudTextToggle.Get()) t->SetIsOnWithoutNotify(s.LargeHudText);
  if (auto* t = LeftHandedToggle.Get()) t->SetIsOnWithoutNotify(s.LeftHanded);
}

void AccessibilitySettingsUI::NextFlashes() {
  Apply(MainUIEvents::ButtonPressed,
        [](AccessibilitySettings& s) { s.Flashes = NextLevel(s.Flashes); });
  ShowCurrent();
}

void AccessibilitySettingsUI::NextShake() {
  Apply(MainUIEvents::ButtonPressed,
        [](AccessibilitySettings& s) { s.ScreenShake = NextLevel(s.ScreenShake); });
  ShowCurrent();
}

void AccessibilitySettingsUI::NextTouchOffset() {
  Apply(MainUIEvents::ButtonPressed, [](AccessibilitySettings& s) {
    const float next = s.TouchOffset + kOffsetStep;
    // The small tolerance lets a sum that rounding has pushed just over the maximum still count as
    // the maximum. With a maximum of 3, 2.5 steps to 3.0, and 3.0 would step to 3.5 and so goes
    // back to 0.
    s.TouchOffset = next > AccessibilitySettings::kMaxTouchOffset + 1e-3f ? 0 : next;
  });
  ShowCurrent();
}

void AccessibilitySettingsUI::NextGameSpeed() {
  Apply(MainUIEvents::ButtonPressed, [](AccessibilitySettings& s) {
    size_t i = 0;
    while (i < std::size(kSpeeds) && std::fabs(kSpeeds[i] - s.GameSpeed) > 1e-3f) ++i;
    s.GameSpeed = kSpeeds[(i + 1) % std::size(kSpeeds)];  // an odd stored speed goes to 100%
  });
  ShowCurrent();
}

// The toggle handlers do not call ShowCurrent: the toggle that sent the event already shows its
// new state, and no label depends on it.
void AccessibilitySettingsUI::VibrationChange(bool on) {
  Apply(MainUIEvents::ToggleChange, [on](AccessibilitySettings& s) { s.Vibration = on; });
}

void AccessibilitySettingsUI::BulletOutlineChange(bool on) {
  Apply(MainUIEvents::ToggleChange, [on](AccessibilitySettings& s) { s.BulletOutline = on; });
}

void AccessibilitySettingsUI::LargeHudTextChange(bool on) {
  Apply(MainUIEvents::ToggleChange, [on](AccessibilitySettings& s) { s.LargeHudText = on; });
}

void AccessibilitySettingsUI::LeftHandedChange(bool on) {
  Apply(MainUIEvents::ToggleChange, [on](AccessibilitySettings& s) { s.LeftHanded = on; });
}

}  // namespace Korvex
