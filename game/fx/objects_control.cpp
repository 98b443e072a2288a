/*
 * Ties scene object actions to an agent's events. Awake finds the agent, makes this component the
 * controller of each entry's settings and subscribes the entry. From then on an event goes from
 * the agent directly to ObjectSettings::Start.
 */
#include "game/fx/objects_control.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace Korvex {

bool ObjectsControl::AgentObjectControlSettings::SubscribeFX(Agent& target,
                                                             const Engine::Object& owner) {
  // Holds a pointer into the entry, so ObjectControlSettings must not be resized after Awake.
  auto handler =
      ZarnCallback::From(owner, [settings = &Settings](ZarnEventArgs* a) { settings->Start(a); });
  return target.Subscribe(std::move(handler), Event);
}

void ObjectsControl::DeclareFields(Engine::Fields<ObjectsControl>& f) {
  ENGINE_FIELD(f, ObjectsControl::agent);
  ENGINE_FIELD(f, ObjectsControl::ObjectControlSettings);
}

void ObjectsControl::Awake() {
  if (!agent) agent = gameObject().GetComponent<Agent>();
  Agent* target = agent.Get();
  if (!target) {
    Engine::Log::Info("you don't have agent");
    return;
  }
  for (AgentObjectControlSettings& entry : ObjectControlSettings) {
    entry.Settings.Initialize(this);
    if (!entry.SubscribeFX(*target, *this)) Engine::Log::Info("Subscribe failed");
  }
}

}  // namespace Korvex
