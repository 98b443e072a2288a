#pragma once
// The designer-edited records of a weapon's stages, and the shot events every weapon raises.
#include <cstdint>
#include <string>

#include "engine/content/fields.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

/// One stage of a weapon. Every number starts at 0. Polymorphic so that a weapon handed the
/// base record can find its own kind of stage.
struct WeaponStageData {
  virtual ~WeaponStageData() = default;
  /// Damage of one bullet or missile.
  float Damage = 0;
  /// Shots per second; 0 or less: the weapon never fires on its own.
  float Rate = 0;
  /// Bullet or missile speed, world units per second.
  float Speed = 0;
  /// Bullet size (particle start size) or missile scale.
  float Size = 0;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, WeaponStageData::Damage);
    ENGINE_FIELD(f, WeaponStageData::Rate);
    ENGINE_FIELD(f, WeaponStageData::Speed);
    ENGINE_FIELD(f, WeaponStageData::Size);
  }
};

/// What bullets of both particle weapons share: collider, looks and spin.
struct BulletStageData : WeaponStageData {
  /// Collision radius scale of the bullets.
  float ColliderSize = 0;
  /// Sprite of the bullets; empty keeps the template's.
  Engine::SpritePath BulletMaterial;
  /// Sprite of the trails; empty turns trails off.
  Engine::SpritePath TrailMaterial;
  /// Seconds a trail point lasts.
  float TrailTime = 0.1f;
  /// Trail width at the bullet (it tapers to nothing at its end).
  float TrailWidth = 1;
  /// Spin by speed, degrees; 0 or less turns spin off.
  float BulletRotationSpeed = 0;
  /// Start rotation of the bullet sprite, degrees.
  float BulletRotationOffset = 0;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    WeaponStageData::DeclareFields(f);
    ENGINE_FIELD(f, BulletStageData::ColliderSize);
    ENGINE_FIELD(f, BulletStageData::BulletMaterial);
    ENGINE_FIELD(f, BulletStageData::TrailMaterial);
    ENGINE_FIELD(f, BulletStageData::TrailTime).Min(0);
    ENGINE_FIELD(f, BulletStageData::TrailWidth).Min(0);
    ENGINE_FIELD(f, BulletStageData::BulletRotationSpeed);
    ENGINE_FIELD(f, BulletStageData::BulletRotationOffset);
  }
};

/// One bullet per shot along the emitter's facing, pushed sideways by a curve over its life.
struct PathWeaponStageData : BulletStageData {
  /// Sideways velocity over the bullet's normalised lifetime (0 to 1).
  Engine::AnimationCurve Curve{Engine::Keyframe{0, 0, 0, 0}};
  /// Multiplier of Curve, world units per second.
  float CurveRange = 1;
  /// Seconds.
  float Lifetime = 0;

  static void DeclareFields(Engine::Fields<PathWeaponStageData>& f) {
    BulletStageData::DeclareFields(f);
    ENGINE_FIELD(f, PathWeaponStageData::Curve);
    ENGINE_FIELD(f, PathWeaponStageData::CurveRange);
    ENGINE_FIELD(f, PathWeaponStageData::Lifetime).Min(0);
  }
};

/// A fan or a ring of bullets per shot, spread evenly over an arc around the emitter.
struct RadialWeaponStageData : BulletStageData {
  /// Bullets per shot.
  int32_t BulletNum = 1;
  /// Degrees the bullets spread over; a whole multiple of 360 makes a closed ring.
  float ArcLength = 0;
  /// World units from the emitter at which bullets start.
  float ArcRadius = 1;
  /// Angle of the first bullet, degrees, added to the emitter's rotation.
  float ArcShiftAngle = 90;
  /// World units a bullet travels before it dies.
  float Distance = 10;

  static void DeclareFields(Engine::Fields<RadialWeaponStageData>& f) {
    BulletStageData::DeclareFields(f);
    ENGINE_FIELD(f, RadialWeaponStageData::BulletNum).Max(1000);
    ENGINE_FIELD(f, RadialWeaponStageData::ArcLength);
    ENGINE_FIELD(f, RadialWeaponStageData::ArcRadius);
    ENGINE_FIELD(f, RadialWeaponStageData::ArcShiftAngle);
    ENGINE_FIELD(f, RadialWeaponStageData::Distance).Min(0);
  }
};

/// Raised once per bullet or missile fired.
struct ShotFireArgs : ZarnEventArgs {
  ShotFireArgs(float fireAngle, Engine::Vector3 firePosition)
      : FireAngle(fireAngle), FirePosition(firePosition) {}
  /// Degrees about the view axis.
  float FireAngle;
  Engine::Vector3 FirePosition;
};

/// Raised when a shot hits something.
struct ShotLandArgs : ZarnEventArgs {
  ShotLandArgs(float fireAngle, Engine::Vector3 firePosition, Engine::GameObject* hitObject)
      : LandAngle(fireAngle), LandPosition(firePosition), HitObject(hitObject) {}
  /// Degrees: the surface normal at the hit (bullets) or the missile's heading.
  float LandAngle;
  Engine::Vector3 LandPosition;
  Engine::GameObject* HitObject;
};

}  // namespace Korvex
