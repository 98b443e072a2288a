/*
 * Runs Process on the enabled, started event systems before the updates. They join and leave
 * through Add and Remove as they are enabled and disabled; Install picks up those enabled before
 * the step existed.
 */
#include "engine/ui/event_routing.hpp"

#include <algorithm>
#include <memory>

#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"

namespace Engine {

EventRouting& EventRouting::Install(World& world) {
  if (EventRouting* r = world.GetSystem<EventRouting>()) return *r;
  EventRouting* r = world.AddSystem(std::make_unique<EventRouting>());
  for (EventSystem* es : world.FindObjectsOfType<EventSystem>()) r->Add(*es);
  return *r;
}

void EventRouting::BeforeUpdate(World&) {
  std::erase_if(_members, [](const Ref<EventSystem>& r) { return !r; });
  // A handler may enable or disable an event system: walk a copy.
  const std::vector<Ref<EventSystem>> members = _members;
  // Each member is checked again just before its turn, since a handler run by an earlier one may
  // have disabled it.
  for (const Ref<EventSystem>& r : members)
    if (EventSystem* es = r.Get(); es && es->isActiveAndEnabled() && es->HasStarted())
      es->Process();
}

void EventRouting::Add(EventSystem& eventSystem) {
  if (std::find(_members.begin(), _members.end(), &eventSystem) == _members.end())
    _members.emplace_back(&eventSystem);
}

void EventRouting::Remove(EventSystem& eventSystem) {
  std::erase(_members, Ref<EventSystem>(&eventSystem));
}

}  // namespace Engine
