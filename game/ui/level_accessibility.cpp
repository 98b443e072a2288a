/*
 * Awake reads the current accessibility settings once and pushes them into the level's HUD, render
 * pass, input manager and clock, skipping whichever of these is absent. The HUD and control
 * changes alter the widgets in place and are not undone here. The game speed reaches beyond this
 * object, so _slowed records that it was changed and OnDestroy resets it.
 */
#include "game/ui/level_accessibility.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_pass.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/time_manager.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/input_manager.hpp"
#include "game/shell/joy_stick.hpp"
#include "game/ui/level_ui_manager.hpp"

namespace Korvex {
namespace {

// The same place seen in a mirror down the screen's middle.
void Mirror(Engine::RectTransform* r) {
  if (!r) return;
  // Both anchors are copied first, since each new value comes from the other's old one. Swapping
  // them keeps min at or below max: 0.1 to 0.3 becomes 0.7 to 0.9.
  const Engine::Vector2 lo = r->anchorMin, hi = r->anchorMax;
  r->anchorMin.x = 1 - hi.x;
  r->anchorMax.x = 1 - lo.x;
  r->pivot.x = 1 - r->pivot.x;
  r->anchoredPosition.x = -r->anchoredPosition.x;
}

// The labels grow in place (the bars and icons keep their size, so nothing moves off screen).
void Enlarge(Engine::RectTransform& hud) {
  std::vector<Engine::Text*> labels;
  hud.gameObject().GetComponentsInChildren<Engine::Text>(labels, true);
  // Scales the size it finds, so a second call on the same HUD would enlarge the labels again.
  for (Engine::Text* t : labels)
    t->fontSize = int(std::lround(float(t->fontSize) * Accessibility::kLargeHudTextScale));
}

template <class C>
Engine::RectTransform* RectOf(C* c) {
  // Null passes through and Mirror accepts it, so an unset control needs no check by the caller.
  return c ? c->gameObject().template GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

void LevelAccessibility::DeclareFields(Engine::Fields<LevelAccessibility>& f) {
  ENGINE_FIELD(f, LevelAccessibility::AssistNotice);
}

void LevelAccessibility::Awake() {
  const AccessibilitySettings& s = Accessibility::Current();
  auto* ui = gameObject().GetComponent<LevelUIManager>();
  if (ui && s.LargeHudText)
    if (Engine::RectTransform* hud = ui->HUDCanvas.Get()) Enlarge(*hud);
  if (ui && s.LeftHanded) {
    Mirror(RectOf(ui->PhoneJoyStick.Get()));
    Mirror(RectOf(ui->PhoneFireButton.Get()));
  }
  if (auto* pass = Engine::RenderPass::Of(world())) pass->particleOutlines = s.BulletOutline;
  if (InputManager::IsInitialize()) InputManager::Instance()->TouchOffset = {0, s.TouchOffset};
  if (Accessibility::Assisted()) {
    _slowed = true;
    TimeManager::DefaultTimeScale(s.GameSpeed);
    world().time().timeScale = s.GameSpeed;
  }
  if (auto* notice = AssistNotice.Get()) {
    notice->gameObject().SetActive(Accessibility::Assisted());
    // Rounded rather than cut, so a product just under 75 still reads 75%.
    notice->text =
        "Assist " + std::to_string(int(std::lround(s.GameSpeed * 100))) + "% speed: no high score";
  }
}

void LevelAccessibility::OnDestroy() {
  if (!_slowed) return;
  // The menus and the next level start at the normal speed.
  TimeManager::DefaultTimeScale(1);
  world().time().timeScale = 1;
}

}  // namespace Korvex
