#pragma once
// Makes an agent's events visible through scene objects: each entry enables, disables, copies or
// destroys an object when the agent raises the entry's event (explosions on death, sparks on
// hits, a shield bubble while immune).
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/agent.hpp"
#include "game/fx/object_settings.hpp"

namespace Korvex {

class ObjectsControl : public Engine::Component {
 public:
  struct AgentObjectControlSettings {
    AgentObjectControlSettings() = default;
    explicit AgentObjectControlSettings(ObjectSettings settings) : Settings(std::move(settings)) {}

    AllAgentEvents Event = AllAgentEvents::Destroy;
    ObjectSettings Settings;

    /// Subscribes the settings' handler to `agent`'s Event, for as long as `owner` lives; false
    /// when the agent does not offer that event.
    bool SubscribeFX(Agent& agent, const Engine::Object& owner);

    static void DeclareFields(Engine::Fields<AgentObjectControlSettings>& f) {
      ENGINE_FIELD(f, AgentObjectControlSettings::Event);
      ENGINE_FIELD(f, AgentObjectControlSettings::Settings);
    }
  };

  /// The agent listened to; the one on this object when not set.
  Engine::Ref<Agent> agent;
  std::vector<AgentObjectControlSettings> ObjectControlSettings;

  static void DeclareFields(Engine::Fields<ObjectsControl>& f);

 protected:
  void Awake() override;
};

}  // namespace Korvex
