/*
 * Runs an entry's object action when the agent takes a matching pickup. Awake subscribes each
 * entry to the same PickUp event, and StartAction does the filtering: a Heal pickup reaches every
 * entry, but only Heal entries act.
 */
#include "game/fx/pick_up_fx_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace Korvex {

bool PickUpFXController::PickUpFX::SubscribeFX(Agent& target, const Engine::Object& owner) {
  auto handler = ZarnCallback::From(owner, [fx = this](ZarnEventArgs* a) { fx->StartAction(a); });
  return target.Subscribe(std::move(handler), AllAgentEvents::PickUp);
}

void PickUpFXController::PickUpFX::StartAction(ZarnEventArgs* args) {
  // Null or other arguments fail the cast and are ignored.
  auto* pick = dynamic_cast<PickArgs*>(args);
  if (pick && pick->PickUpType == Event) Settings.Start(args);
}

void PickUpFXController::DeclareFields(Engine::Fields<PickUpFXController>& f) {
  ENGINE_FIELD(f, PickUpFXController::agent);
  ENGINE_FIELD(f, PickUpFXController::FX);
}

void PickUpFXController::Awake() {
  Agent* target = agent.Get();
  if (!target) {
    // Required, and not looked for: say so rather than show nothing.
    Engine::Log::Info("you don't have agent");
    return;
  }
  for (PickUpFX& entry : FX) {
    // The controller is the agent, not this component, so copies appear at the ship.
    entry.Settings.Initialize(target);
    if (!entry.SubscribeFX(*target, *this)) Engine::Log::Info("Subscribe failed");
  }
}

}  // namespace Korvex
