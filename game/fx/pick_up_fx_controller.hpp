#pragma once
// Shows what the ship picked up: each entry acts on its scene object (usually copies an effect
// onto the ship) when the ship takes a pickup of the entry's kind.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/player_interfaces.hpp"
#include "game/fx/object_settings.hpp"

namespace Korvex {

class PickUpFXController : public Engine::Component {
 public:
  struct PickUpFX {
    PickUpType Event = PickUpType::Heal;
    ObjectSettings Settings;

    /// Subscribes StartAction to `agent`'s pickup event for as long as `owner` lives; false when
    /// the agent takes no pickups.
    bool SubscribeFX(Agent& agent, const Engine::Object& owner);
    /// Runs the settings' handler for a pickup of this entry's kind only.
    void StartAction(ZarnEventArgs* args);

    static void DeclareFields(Engine::Fields<PickUpFX>& f) {
      ENGINE_FIELD(f, PickUpFX::Event);
      ENGINE_FIELD(f, PickUpFX::Settings);
    }
  };

  /// Required: the ship whose pickups are shown.
  Engine::Ref<Agent> agent;
  std::vector<PickUpFX> FX;

  static void DeclareFields(Engine::Fields<PickUpFXController>& f);

 protected:
  void Awake() override;
};

}  // namespace Korvex
