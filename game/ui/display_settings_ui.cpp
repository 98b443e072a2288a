/*
 * Mirrors five options on toggles and writes each change straight back. Four of them live in the
 * object returned by Display::Current(); FocusLossPauses lives with the input bindings and is the
 * one option this code saves itself. Start hooks the toggles and shows the values, OnEnable shows
 * them again, and Update keeps the full-screen toggle in step. Each change handler raises the
 * menu's ToggleChange event, then writes its option.
 */
#include "game/ui/display_settings_ui.hpp"

#include "engine/platform/display.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/controls_settings_store.hpp"
#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {
namespace {

// The handler is a template argument because Bind takes it at compile time. A toggle that is not
// set is skipped, so a screen may leave some out.
template <auto Method>
void OnChange(Engine::Ref<Engine::Toggle>& toggle, DisplaySettingsUI* self) {
  if (auto* t = toggle.Get()) t->onValueChanged += Engine::Callback<bool>::Bind<Method>(self);
}

// Setting the toggle with notification would run the change handlers: merely showing the screen
// could raise ToggleChange and save the bindings.
void Show(Engine::Ref<Engine::Toggle>& toggle, bool on) {
  if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

}  // namespace

void DisplaySettingsUI::DeclareFields(Engine::Fields<DisplaySettingsUI>& f) {
  ENGINE_FIELD(f, DisplaySettingsUI::FullScreenToggle);
  ENGINE_FIELD(f, DisplaySettingsUI::VSyncToggle);
  ENGINE_FIELD(f, DisplaySettingsUI::WholeMultiplesToggle);
  ENGINE_FIELD(f, DisplaySettingsUI::FrameRateToggle);
  ENGINE_FIELD(f, DisplaySettingsUI::FocusPauseToggle);
}

void DisplaySettingsUI::Start() {
  OnChange<&DisplaySettingsUI::FullScreenChange>(FullScreenToggle, this);
  OnChange<&DisplaySettingsUI::VSyncChange>(VSyncToggle, this);
  OnChange<&DisplaySettingsUI::WholeMultiplesChange>(WholeMultiplesToggle, this);
  OnChange<&DisplaySettingsUI::FrameRateChange>(FrameRateToggle, this);
  OnChange<&DisplaySettingsUI::FocusPauseChange>(FocusPauseToggle, this);
  ShowCurrent();
}

// The options can change while this screen is off, so they are read again each time it comes on.
void DisplaySettingsUI::OnEnable() { ShowCurrent(); }

// F11 and Alt+Enter switch full screen behind the screen's back.
void DisplaySettingsUI::Update() { Show(FullScreenToggle, Engine::Display::Current().FullScreen); }

void DisplaySettingsUI::ShowCurrent() {
  const Engine::DisplayOptions& o = Engine::Display::Current();
  Show(FullScreenToggle, o.FullScreen);
  Show(VSyncToggle, o.VSync);
  Show(WholeMultiplesToggle, o.WholeMultiples);
  Show(FrameRateToggle, o.ShowFrameRate);
  Show(FocusPauseToggle, world().input().Bindings().FocusLossPauses);
}

void DisplaySettingsUI::FullScreenChange(bool on) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange);
  // Current() gives a reference to the live options, so this assignment is the whole change.
  Engine::Display::Current().FullScreen = on;
}

void DisplaySettingsUI::VSyncChange(bool on) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange);
  Engine::Display::Current().VSync = on;
}

void DisplaySettingsUI::WholeMultiplesChange(bool on) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange);
  Engine::Display::Current().WholeMultiples = on;
}

void DisplaySettingsUI::FrameRateChange(bool on) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange);
  Engine::Display::Current().ShowFrameRate = on;
}

// Save takes the complete bindings, keys and buttons included, since this flag is stored with
// them. That is also why ControlsSettingsUI::ResetToDefaults has to carry the flag over.
void DisplaySettingsUI::FocusPauseChange(bool on) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange);
  Engine::InputBindings& b = world().input().Bindings();
  b.FocusLossPauses = on;
  ControlsSettingsStore::Save(b);
}

}  // namespace Korvex
