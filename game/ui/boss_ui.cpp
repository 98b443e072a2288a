/*
 * Shows a warning banner and a health bar when a boss enters, and hides the bar a while after that
 * boss's agent begins to be destroyed. The static entry event leads to ShowBoss, which lets go of
 * the previous boss, gives the bar its new target and starts the banner routine; the agent's
 * destroy event starts the hiding routine. The stored routine handles let a new boss stop what an
 * earlier one left running.
 */
#include "game/ui/boss_ui.hpp"

#include "engine/scene/game_object.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/boss.hpp"
#include "game/shell/accessibility.hpp"

namespace Korvex {
namespace {

void Show(Engine::Component* part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

bool Shown(const Engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }

}  // namespace

void BossUI::DeclareFields(Engine::Fields<BossUI>& f) {
  ENGINE_FIELD(f, BossUI::BossBar);
  ENGINE_FIELD(f, BossUI::BossName);
  ENGINE_FIELD(f, BossUI::Warning);
  ENGINE_FIELD(f, BossUI::WarningStay).Min(0);
  ENGINE_FIELD(f, BossUI::WarningBlink).Min(0);
  ENGINE_FIELD(f, BossUI::BarHideDelay).Min(0);
}

void BossUI::Awake() {
  Singleton<BossUI>::Awake();
  // A duplicate must not subscribe, or one boss entry would be handled twice.
  if (IsDuplicate()) return;
  Boss::OnBossEnter += Zarn<&BossUI::OnBossEnter>(this);
}

void BossUI::OnDestroy() {
  // The entry event is static: it outlives this scene.
  Boss::OnBossEnter -= Zarn<&BossUI::OnBossEnter>(this);
  Unsubscribe();
}

bool BossUI::BarShown() const { return Shown(BossBar.Get()); }
bool BossUI::WarningShown() const { return Shown(Warning.Get()); }

void BossUI::OnBossEnter(ZarnEventArgs* args) {
  if (auto* entered = dynamic_cast<BossArgs*>(args)) ShowBoss(entered->boss);
}

void BossUI::ShowBoss(Boss& boss) {
  Unsubscribe();
  // A hide still waiting from the previous boss would otherwise switch off the new boss's bar.
  if (_hideBar) StopRoutine(_hideBar);
  _hideBar = 0;
  if (Engine::Text* name = BossName.Get()) name->text = boss.BossName;
  if (BarControl* bar = BossBar.Get()) {
    Show(bar, true);
    // Set before Initialize, which reads Target and also moves the bar's handlers off the previous
    // agent.
    bar->Target = boss.agent;
    bar->Initialize();
  }
  if (Agent* owner = boss.agent.Get()) {
    owner->OnDestroyStart += Zarn<&BossUI::OnBossDestroyStart>(this);
    _boss = owner;
  }
  // Restarted, so a second boss entering during the banner gets the full stay.
  if (_warning) StopRoutine(_warning);
  _warning = StartRoutine(WarningRoutine());
}

void BossUI::Unsubscribe() {
  if (Agent* owner = _boss.Get()) owner->OnDestroyStart -= Zarn<&BossUI::OnBossDestroyStart>(this);
  _boss = nullptr;
}

void BossUI::OnBossDestroyStart(ZarnEventArgs*) {
  Unsubscribe();
  _hideBar = StartRoutine(HideBarRoutine());
}

Engine::Routine BossUI::HideBarRoutine() {
  co_await Engine::WaitSeconds{BarHideDelay};
  Show(BossBar.Get(), false);
  _hideBar = 0;
}

Engine::Routine BossUI::WarningRoutine() {
  Engine::Text* banner = Warning.Get();
  if (!banner) co_return;
  // Read once: a banner stopped while dark must not make dark its lit colour.
  if (!_litKnown) _lit = banner->color;
  _litKnown = true;
  const Engine::Color lit = _lit;
  banner->color = lit;
  Show(banner, true);
  // A blinking banner is a flash: reduced or no flashes keep it lit.
  const bool blink = WarningBlink > 0 && Accessibility::FlashScale() >= 1;
  float left = WarningStay;
  // With a stay of 3 and a blink of 0.4 the loop waits seven times, leaving 0.2 for the last wait,
  // so the total is still 3 seconds.
  while (blink && left > WarningBlink) {
    co_await Engine::WaitSeconds{WarningBlink};
    left -= WarningBlink;
    // Fetched again after the wait, as the banner may have gone in the meantime.
    if (Engine::Text* text = Warning.Get()) text->color.a = text->color.a > 0 ? 0 : lit.a;
  }
  co_await Engine::WaitSeconds{left};
  if (Engine::Text* text = Warning.Get()) {
    // An odd number of blinks ends dark, so the lit colour is put back before hiding.
    text->color = lit;
    Show(text, false);
  }
  _warning = 0;
}

}  // namespace Korvex
