#pragma once
// World-wide services (physics, particles, rendering) hooked into the frame.

namespace Engine {

class World;
class GameObject;

class System {
 public:
  virtual ~System() = default;
  /// One physics step of `dt` seconds (scaled time).
  virtual void FixedStep(World&, float /*dt*/) {}
  /// After every system's FixedStep of the same step: deliver buffered callbacks.
  virtual void DeliverCallbacks(World&) {}
  /// Once per frame after the Start step, before any Update: input that components read in
  /// their Update is routed to them here (the UI's event systems).
  virtual void BeforeUpdate(World&) {}
  /// Once per frame after all game logic; renderers draw here.
  virtual void Draw(World&) {}
  /// An object is about to be deleted (its components are still there).
  virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace Engine
