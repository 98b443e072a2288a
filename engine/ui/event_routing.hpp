#pragma once
// The UI's step of the frame (frame_order.hpp, 4b): after the Start step and before any Update,
// every enabled event system routes this frame's pointers and keys to the widgets. Components
// that read widgets in their Update (the input manager reading the on-screen joystick and fire
// button) then see what the widgets heard in the same frame, as they see the keys.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/system.hpp"

namespace Engine {

class EventSystem;

class EventRouting final : public System {
 public:
  /// The world's routing step, added (with the event systems already enabled) when missing.
  static EventRouting& Install(World& world);

  void BeforeUpdate(World& world) override;

  /// Event systems take part while enabled (their OnEnable and OnDisable call these).
  void Add(EventSystem& eventSystem);
  void Remove(EventSystem& eventSystem);

 private:
  std::vector<Ref<EventSystem>> _members;
};

}  // namespace Engine
