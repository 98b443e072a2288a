#pragma once
// The lifecycle of components and the fixed order of one frame. The game's rules depend on
// this order; tests/engine/scene/frame_order_test.cpp pins it down.
//
// Lifecycle of a component
//   Awake      once, when its object is first active in the hierarchy after the component was
//              added (for content: after every field and reference of the file is set).
//   OnEnable   each time it becomes enabled while its object is active (right after Awake the
//              first time).
//   Start      once, before its first Update: in the start step of the next frame update
//              (a component enabled during that start step starts in the same step).
//   Update / LateUpdate   every frame while enabled and active, once started.
//   OnDisable  when it or its object stops being active, and before destruction.
//   OnDestroy  once, at the end-of-frame destruction, for components whose Awake ran (a
//              component never active got no Awake and gets no OnDestroy, as every
//              Awake/OnDestroy pair of the game relies on).
// Tearing a scene down (a scene load clearing the old scene, or the world ending) runs every
//              going object's OnDisable, then every OnDestroy, with World::TearingDownScene()
//              true. That is not play: game code raises no event that changes progress then
//              (an enemy pool emptied by an unload completes no level).
// Deactivating an object stops the routines of its components; destroying a component ends them.
// No routine starts on an inactive object (StartRoutine logs and returns 0).
// Re-parenting under an inactive parent, or out from under one, runs the same steps as
// SetActive (Awake/OnEnable or OnDisable).
//
// One frame, World::Step(realDelta)
//   1 Clock     time advances by realDelta x timeScale (deltaTime is 0 while paused).
//   2 Input     backends poll; the scripted or real input state for this frame is set.
//   3 Physics   fixed steps for the accumulated scaled time, each:
//                 transforms to bodies -> Box2D step -> particle collision
//                 -> contact, trigger and particle-hit callbacks (never inside Box2D).
//   4 Start     pending Start calls, in creation order of the components.
//   4b Events   systems' BeforeUpdate: the UI's event systems route this frame's pointers and
//               keys to the widgets (engine/ui/event_routing.hpp), so an Update that reads a
//               widget (the on-screen joystick) sees what it heard in this same frame.
//   5 Update    every component's Update, in creation order.
//   6 Routines  routines whose wait is over resume, in start order.
//   7 LateUpdate every component's LateUpdate, in creation order.
//   8 Destroy   objects and components whose destruction is due are removed
//               (OnDisable, OnDestroy, then references read as none).
//   9 Scene     a requested scene load happens: the old scene's objects go, the new ones come,
//               the load completes and the scene-loaded notification is raised.
//  10 Draw      the video backend draws (nothing in headless runs).
// Steps 1-9 are World::StepLogic. The window plays whole 1/60 s logic steps as display time
// accumulates (engine/core/fixed_step.hpp) and draws once per display frame, after them; the
// headless runner and the tests draw after every step.

namespace Engine {

enum class FramePhase {
  Clock,
  Input,
  Physics,
  Start,
  Update,
  Routines,
  LateUpdate,
  Destroy,
  Scene,
  Draw
};

}  // namespace Engine
