#pragma once
// The display screen of the main menu's settings: full screen, vertical sync, whole-multiple
// scaling (sharp pixels), the frame-rate counter, and whether losing the window's focus pauses
// a level. Each toggle takes effect at once: the display options go to the window
// (Engine::Display, remembered in "Window Settings.json" by the window), the focus pause to
// the input bindings (stored in "Controls Settings.json").
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class DisplaySettingsUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Toggle> FullScreenToggle;
  Engine::Ref<Engine::Toggle> VSyncToggle;
  Engine::Ref<Engine::Toggle> WholeMultiplesToggle;
  Engine::Ref<Engine::Toggle> FrameRateToggle;
  Engine::Ref<Engine::Toggle> FocusPauseToggle;

  void FullScreenChange(bool on);
  void VSyncChange(bool on);
  void WholeMultiplesChange(bool on);
  void FrameRateChange(bool on);
  void FocusPauseChange(bool on);

  static void DeclareFields(Engine::Fields<DisplaySettingsUI>& f);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// Puts the current options on the toggles without calling back.
  void ShowCurrent();
};

}  // namespace Korvex
