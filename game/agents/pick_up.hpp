#pragma once
// Base of every pickup. Its mover carries it from the dropping enemy to its resting point and on
// to the ship; when the mover reports that the ship reached it, the pickup applies its effect
// once to the level's current ship, announces it on the ship and goes away.
#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/pick_up_drop.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/motion/pick_up_mover.hpp"

namespace Korvex {

class Player;
class LevelController;

class PickUp : public Engine::Component, public IPickUpDrop {
 public:
  /// The mover on the same object; taken at creation when not set.
  Engine::Ref<PickUpMover> mover;
  /// True once the effect ran; it never runs twice.
  bool takeEffect = false;

  /// The level's current ship; none between ships and outside levels.
  Player* target() const;
  /// The resting point goes to the mover.
  void SetSpawnPosition(Engine::Vector3 restPosition) override;
  /// What the pickup does to the ship; the base only logs.
  virtual void PickUpEffect();

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, PickUp::mover);
  }

 protected:
  /// Takes the mover and listens for the ship reaching the pickup.
  void Awake() override;
  /// The effect (once), then the pickup's object goes.
  void OnReachTarget(ZarnEventArgs* args);
  /// The level controller of the scene, or none.
  static LevelController* Level();

 private:
  void TakeMover();
  bool _listening = false;
};

}  // namespace Korvex
