/*
 * Draws an agent's health or shield by pulling in the right edge of a UI fill, and redraws it on
 * the agent's damage and pick-up events. Initialize measures the full bar, moves the event
 * handlers to the current Target and draws the starting value. Every drawn position is worked out
 * from that one measurement, so it has to be taken before the first drawing. _subscribed remembers
 * whose events are held, so they can be given up after Target has changed.
 */
#include "game/ui/bar_control.hpp"

#include "game/agents/agent.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void BarControl::DeclareFields(Engine::Fields<BarControl>& f) {
  ENGINE_FIELD(f, BarControl::Target);
  ENGINE_FIELD(f, BarControl::Type);
  ENGINE_FIELD(f, BarControl::Bar);
}

void BarControl::Start() {
  // Called here as well as in Initialize, which returns early without a Target: the full size is
  // then recorded even if the target arrives much later.
  CashBarWidth();
  Initialize();
}

void BarControl::OnDestroy() { Unsubscribe(); }

void BarControl::CashBarWidth() {
  // Read once: later reads would see a bar already shrunk.
  if (_cashed) return;
  Engine::RectTransform* bar = Bar.Get();
  // _cashed stays false here, so a later call can still measure once Bar is set.
  if (!bar) return;
  _barMaxValue = bar->rect().width;
  _startMaxX = bar->offsetMax().x;
  _cashed = true;
}

void BarControl::Initialize() {
  if (!Target.Get()) return;
  // The level UI may hand over the target before this bar's first frame.
  CashBarWidth();
  SubscribeToAgent();
  SetBarToInitialValue();
}

// Takes off the handlers of both bar types whatever Type says now, so a Type changed since
// subscribing leaves none behind.
void BarControl::Unsubscribe() {
  Agent* old = _subscribed.Get();
  if (!old) return;
  old->OnTakeHealthDamage -= Zarn<&BarControl::UpdateBarOnDamage>(this);
  old->OnTakeShieldDamage -= Zarn<&BarControl::UpdateBarOnDamage>(this);
  old->OnTakeHealthDamage -= Zarn<&BarControl::UpdateShieldOnHealthDamage>(this);
  if (auto* player = dynamic_cast<Player*>(old)) {
    player->OnPick -= Zarn<&BarControl::CheckForHealPickUp>(this);
    player->OnPick -= Zarn<&BarControl::CheckForShieldPickUp>(this);
  }
  _subscribed = nullptr;
}

void BarControl::SubscribeToAgent() {
  Agent* target = Target.Get();
  if (!target) return;
  // Initialize can run more than once for the same agent, from Start and from the level UI;
  // without this the handlers would be added twice.
  Unsubscribe();
  auto* player = dynamic_cast<Player*>(target);
  if (Type == BarType::HealthBar) {
    target->OnTakeHealthDamage += Zarn<&BarControl::UpdateBarOnDamage>(this);
    if (player) player->OnPick += Zarn<&BarControl::CheckForHealPickUp>(this);
  } else {
    target->OnTakeShieldDamage += Zarn<&BarControl::UpdateBarOnDamage>(this);
    // A hit larger than the shield breaks it without a shield event; only the health event
    // that follows tells, and the bar must not stay full.
    target->OnTakeHealthDamage += Zarn<&BarControl::UpdateShieldOnHealthDamage>(this);
    if (player) player->OnPick += Zarn<&BarControl::CheckForShieldPickUp>(this);
  }
  _subscribed = target;
}

void BarControl::SetBarToInitialValue() {
  Agent* target = Target.Get();
  if (!target) return;
  if (Type == BarType::HealthBar) {
    if (target->MaxHealth() > 0) Draw(target->CurrentHealth(), target->MaxHealth());
  } else if (target->MaxShield() > 0) {
    Draw(target->CurrentShield(), target->MaxShield());
  }
}

void BarControl::SetRectTransformWidth(Engine::RectTransform& rectangle, float width) {
  Engine::Vector2 corner = rectangle.offsetMax();
  // Measured from the stored full-size offset, not the present one, so repeated draws do not add
  // up.
  rectangle.offsetMax({_startMaxX - width, corner.y});
}

void BarControl::Draw(float current, float maximum) {
  Engine::RectTransform* bar = Bar.Get();
  // Written as a negated comparison so that a maximum that is not a number is turned away along
  // with zero and negative ones.
  if (!bar || !(maximum > 0)) return;
  // Health may go below zero on the killing hit; the fill never grows past its frame either.
  float fraction = current / maximum;
  fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
  // The argument is the missing part of the bar. With a full width of 200 and 30 of 120 left, the
  // fraction is 0.25, the edge moves 150 to the left and 50 stays visible.
  SetRectTransformWidth(*bar, (1 - fraction) * _barMaxValue);
}

// Serves both bar types: the event it was added to decides whether the figures in the arguments
// are health or shield.
void BarControl::UpdateBarOnDamage(ZarnEventArgs* args) {
  auto* damage = dynamic_cast<TakeDamageArgs*>(args);
  if (!damage) return;
  Draw(damage->CurrentBar, damage->MaxBar);
}

void BarControl::UpdateShieldOnHealthDamage(ZarnEventArgs*) {
  if (Agent* target = Target.Get()) Draw(target->CurrentShield(), target->MaxShield());
}

void BarControl::CheckForHealPickUp(ZarnEventArgs* args) {
  auto* pick = dynamic_cast<PickArgs*>(args);
  Agent* target = Target.Get();
  if (!pick || !target) return;
  // Upgrades count too, since the fill depends on the maximum as much as on the current value.
  if (pick->PickUpType != PickUpType::Heal && pick->PickUpType != PickUpType::HealthUpgrade) return;
  Draw(target->CurrentHealth(), target->MaxHealth());
}

void BarControl::CheckForShieldPickUp(ZarnEventArgs* args) {
  auto* pick = dynamic_cast<PickArgs*>(args);
  Agent* target = Target.Get();
  if (!pick || !target) return;
  if (pick->PickUpType != PickUpType::Shield && pick->PickUpType != PickUpType::ShieldUpgrade)
    return;
  Draw(target->CurrentShield(), target->MaxShield());
}

}  // namespace Korvex
