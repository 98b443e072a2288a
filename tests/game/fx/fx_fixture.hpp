#pragma once
// An agent whose events the test raises by hand, for the effect components that listen to them.
#include "game/agents/agent.hpp"
#include "game/agents/player_interfaces.hpp"
#include "support/level_fixture.hpp"

namespace Testing {

/// Answers the base agent's events and the pickup event, nothing else.
class HandAgent : public Korvex::Agent {
 public:
  Korvex::ZarnDelegate OnPick;
  bool Subscribe(Korvex::ZarnCallback method, Korvex::AllAgentEvents key) override {
    if (key == Korvex::AllAgentEvents::PickUp) return OnPick += std::move(method), true;
    return Agent::Subscribe(std::move(method), key);
  }
  void Hit() { OnTakeHealthDamage(nullptr); }
  void Pick(Korvex::PickUpType type) {
    Korvex::PickArgs args(type);
    OnPick(&args);
  }
};

}  // namespace Testing
