#pragma once
// One owner of an object's orientation. Every frame the manager puts the object back to the
// rotation it had when it started and applies up to three angles, one per axis, each supplied by
// a registered rotator: Z turns the ship in the play plane (facing its heading), X and Y tilt it
// out of the plane (banking). Rotations made by anything else are undone the next frame.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/foundation/directions.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class Tracker;

enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };

/// Supplies one axis angle of a rotation manager.
class IRotate {
 public:
  virtual ~IRotate() = default;
  /// Gets the axis's current angle in degrees, returns the new one. Called once per frame.
  virtual float EditRotation(float angle) = 0;
};

class RotationManager : public Engine::Component {
 public:
  float RotationOnX() const { return _rotationOnX; }
  float RotationOnY() const { return _rotationOnY; }
  float RotationOnZ() const { return _rotationOnZ; }

  /// The angle the object's sprite faces, degrees: a rotator's absolute heading h turns the object
  /// by h - FacingAngle. Starts at 0.
  float FacingAngle() const { return _facingAngle; }
  void FacingAngle(float angle) { _facingAngle = angle; }
  /// FacingAngle from a direction; None is ignored.
  void FacingDirection(FourDirection direction);
  /// The player's side faces up in a vertical level, right in a horizontal one.
  void SetFaceAngleToPlayer();
  /// Enemies face down in a vertical level, left in a horizontal one.
  void SetFaceAngleToEnemy();
  /// The facing by the tracker's Target: RandomEnemy (player missiles) faces as the player,
  /// Player and InputPosition as an enemy; InputAgent as the player when its agent is the ship
  /// itself, as an enemy otherwise.
  void SetFaceAngleToTarget(const Tracker& tracker);

  /// Registers `rotator` for `axis`, replacing any earlier one; for Z, RotationOnZ becomes
  /// FacingAngle so that the object starts unturned. A rotator that is an engine object (a
  /// component) counts as gone once it is destroyed; a plain one lives as long as `owner`, or
  /// as long as the caller keeps it when no owner is given.
  void Subscribe(IRotate* rotator, RotationAxis axis, const Engine::Object* owner = nullptr);

  /// The manager of `object`, added when it has none.
  static RotationManager& Of(Engine::GameObject& object);

 protected:
  /// Takes the start rotation and the level's view (fixed for the level).
  void Start() override;
  void Update() override;

 private:
  struct Slot {
    IRotate* rotator = nullptr;
    std::shared_ptr<Engine::LifeToken> life;
    IRotate* Get() const { return rotator && (!life || life->alive) ? rotator : nullptr; }
  };
  void Step(const Slot& slot, float& angle, Engine::Vector3 axis, float turnOffset);

  float _rotationOnX = 0;
  float _rotationOnY = 0;
  float _rotationOnZ = 0;
  float _facingAngle = 0;
  Engine::Quaternion _startRotation;
  std::optional<LevelViewType> _view;
  Slot _rotatorOnX, _rotatorOnY, _rotatorOnZ;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::RotationAxis> {
  static constexpr EnumValue values[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};
};
