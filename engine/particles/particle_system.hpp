#pragma once
// World-space particle emitter with 2D collision: the game's bullets.
//
// Particles live in flat arrays inside the component (no scene object, no allocation per
// particle once the arrays hold `main.maxParticles`). They appear only through Emit; there is
// no automatic emission. Each physics step (after the Box2D step, see frame_order.hpp) every
// live particle ages, moves, spins and records its trail, and, with the collision module on,
// is swept along its motion against the colliders of `collision.collidesWith`, so a fast
// particle does not pass through a thin collider. Hits are reported in DeliverCallbacks: each
// hit object once per step, to every component of this system's object, through
// Component::OnParticleCollision with the step's last hit on that object (the newest bullet's);
// GetCollisionEvents lists all of them.
//
// Conventions: positions in world units; the system's facing is its local +Y (transform.up);
// particle rotation is in degrees, clockwise on screen; start rotation and spin settings are
// in radians, as noted per field.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class Collider2D;
class ParticleWorld;
template <class C>
class Fields;

/// One particle's hit on a collider.
struct ParticleHit {
  /// World-space point on the collider's surface where the particle met it (z: the system's).
  Vector3 point;
  /// Unit surface normal there, pointing out of the collider.
  Vector3 normal;
  /// The particle's velocity when it hit, units per second.
  Vector3 velocity;
  Collider2D* collider = nullptr;
};

/// A start value drawn uniformly from [min, max] and scaled by its module's multiplier. The
/// range defaults to 1, so the multiplier alone is the value.
struct ParticleRange {
  float min = 1, max = 1;
};

enum class ParticleShapeType {
  /// Single-sided edge along local X, 2 x radius long; particles leave along local +Y.
  Edge = 0,
  /// Anywhere in a circle of `radius`; particles leave away from the centre.
  Circle = 1,
  /// From the centre, spread up to `angle` degrees either side of local +Y.
  Cone = 2,
};

enum class ParticleSpace { Local = 0, World = 1 };

/// How a world seeds the emitters that have no seed of their own (world-local).
struct EmitterSeeding {
  /// Each from the world's generator. Off: every one from seed 1, as the game did before their
  /// seeds followed the run's (replays recorded then play back so).
  bool fromWorld = true;
};

class ParticleSystem : public Component {
 public:
  /// Per-particle overrides of the start settings; unset fields keep the system's own.
  struct EmitParams {
    std::optional<Vector3> position;  ///< world space
    std::optional<Vector3> velocity;  ///< world space, units per second
    std::optional<float> startSize;
    std::optional<float> startLifetime;  ///< seconds
    std::optional<float> rotation;       ///< degrees, clockwise
    std::optional<Color> startColor;
    void Reset() { *this = EmitParams(); }
  };

  struct MainModule {
    ParticleRange startSize;
    float startSizeMultiplier = 1;
    /// Units per second along the shape's direction.
    ParticleRange startSpeed;
    float startSpeedMultiplier = 5;
    /// Seconds.
    ParticleRange startLifetime;
    float startLifetimeMultiplier = 5;
    ParticleRange startRotation;
    /// Radians, clockwise.
    float startRotationMultiplier = 0;
    Color startColor;
    /// Live particles at most; Emit beyond it does nothing. The arrays grow to it at the first
    /// Emit, so content may ask for at most kMaxParticlesLimit.
    int maxParticles = 1000;
    static constexpr int kMaxParticlesLimit = 20000;
  };

  struct ShapeModule {
    /// Off: particles start at the system's position and leave along its facing.
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    /// World units (scaled by nothing).
    float radius = 1;
    /// Cone half-angle, degrees.
    float angle = 25;
  };

  /// Velocity added on top of the start velocity, from curves over the normalised age (0..1).
  struct VelocityOverLifetimeModule {
    bool enabled = false;
    AnimationCurve x, y;
    float xMultiplier = 1, yMultiplier = 1;
    /// Local: x and y along the system's right and up at the moment each particle was emitted.
    ParticleSpace space = ParticleSpace::Local;
  };

  /// Spin: angular speed zMultiplier, scaled by where the particle's speed falls in `range`.
  struct RotationBySpeedModule {
    bool enabled = false;
    /// 2D: only z is used; kept so templates can state it.
    bool separateAxes = false;
    /// Radians per second.
    float zMultiplier = 0.785398f;
    /// Speeds (units per second) mapped to 0..1 of zMultiplier.
    Vector2 range{0, 1};
  };

  /// Trails: every particle keeps its last kTrailPoints positions, sampled often enough to
  /// span `lifetime`; renderers read them through GetTrail.
  struct TrailModule {
    bool enabled = false;
    /// Seconds a trail point lasts.
    float lifetime = 1;
    /// Width over the trail's length, 0 at the particle to 1 at its end.
    AnimationCurve widthOverTrail;
    float widthOverTrailMultiplier = 1;
  };

  /// 2D collision against the world's colliders (solid ones; triggers are ignored).
  struct CollisionModule {
    bool enabled = false;
    LayerMask collidesWith = LayerMask::All();
    /// Collision radius = 0.5 x particle size x radiusScale (0: a point).
    float radiusScale = 1;
    /// A particle that hits something dies; otherwise it flies on through it.
    bool killOnHit = true;
    /// Report hits to this object's components.
    bool sendCollisionMessages = false;
    /// Off: only static and kinematic colliders are hit.
    bool enableDynamicColliders = true;
  };

  static constexpr int kTrailPoints = 8;
  /// Velocity-over-lifetime curves are sampled this often over a lifetime (and re-sampled
  /// when their keys change), then read with linear interpolation.
  static constexpr int kCurveSamples = 64;

  MainModule main;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;
  RotationBySpeedModule rotationBySpeed;
  TrailModule trails;
  CollisionModule collision;
  /// Seed of the system's own generator (start ranges and shapes); the game's chance rolls
  /// are not touched. Given: the same pattern whatever the run's seed (a designer's fixed
  /// pattern). Not given: a seed from the world's generator (Random::StreamSeed) at the first
  /// emission, so each run's seed plays its own patterns.
  std::optional<uint32_t> randomSeed;

  ParticleSystem();
  ~ParticleSystem() override;

  /// Emits `count` particles with the system's own start settings and shape.
  void Emit(int count);
  /// Emits `count` particles with the given overrides.
  void Emit(const EmitParams& params, int count);

  /// Stop: Emit does nothing until Play; live particles fly on (or go, with `clear`).
  void Play();
  void Stop(bool clear = false);
  bool isPlaying() const { return _playing; }
  /// Removes every live particle.
  void Clear();
  int particleCount() const { return _count; }

  /// This step's hits on `other`, oldest bullet first, into `out` (cleared first); returns the
  /// count. The report's hit is the last of them (the newest bullet's).
  /// Valid from the delivery of the step's hits until the next step.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleHit>& out) const;

  /// Read access for renderers; arrays hold particleCount() entries, in no particular order.
  const float* positionsX() const { return _x.data(); }
  const float* positionsY() const { return _y.data(); }
  /// Start velocity (the velocity-over-lifetime part is not included).
  const float* velocitiesX() const { return _vx.data(); }
  const float* velocitiesY() const { return _vy.data(); }
  const float* sizes() const { return _size.data(); }
  /// Degrees, clockwise.
  const float* rotations() const { return _rotation.data(); }
  /// False while every particle ever emitted stood unturned and nothing spins them: renderers
  /// may then draw them all unrotated.
  bool turnsParticles() const { return _turned || rotationBySpeed.enabled; }
  /// Seconds lived and seconds to live in all.
  const float* ages() const { return _age.data(); }
  const float* lifetimes() const { return _lifetime.data(); }
  const Color* colors() const { return _color.data(); }
  /// World depth of every particle (the system's z at the last step).
  float depth() const { return _z; }
  /// Trail of particle `index`, newest point first, only points younger than the trail
  /// lifetime; returns how many were written (at most `max`).
  int GetTrail(int index, Vector2* out, int max) const;

  /// Content keys: the module names above ("main", "shape", ...) with their fields, and
  /// "randomSeed".
  static void DeclareFields(Fields<ParticleSystem>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;
  struct HitEvent {
    const GameObject* object;
    uint32_t serial;  // emission order of the bullet
    ParticleHit hit;
  };

  void Reserve(int capacity);
  void EmitOne(const EmitParams* params, Vector2 origin, float cosA, float sinA);
  float Sample(ParticleRange range, float multiplier);
  struct BakedCurve;
  static void Bake(const AnimationCurve& curve, float multiplier, BakedCurve& out);
  void KillAt(int index);
  void Simulate(struct PhysicsWorldImpl* physics, float dt);

  std::vector<float> _x, _y, _vx, _vy, _basisX, _basisY, _age, _invLifetime, _lifetime, _size,
      _rotation;
  std::vector<uint32_t> _serial;
  std::vector<int> _dead, _deadHit;  // this step's deaths by age and by hits (scratch)
  std::vector<struct ParticleCandidate> _candidates;
  std::vector<Color> _color;
  std::vector<float> _trailX, _trailY;  // kTrailPoints rows of _capacity
  double _trailTime[kTrailPoints] = {};
  int _trailHead = -1;
  double _nextTrailSample = 0;
  double _now = 0;  // seconds simulated

  std::vector<HitEvent> _events;
  std::vector<const GameObject*> _hitObjects;
  struct BakedCurve {
    std::vector<float> samples;  // over the normalised age 0..1, multiplier applied
    std::vector<Keyframe> keys;  // what they were baked from
    float multiplier = 0;
    bool valid = false;
  };
  BakedCurve _curveX, _curveY;

  Quaternion _facingOf;  // rotation the cached facing was worked out from
  float _facingCos = 1, _facingSin = 0;
  bool _facingValid = false;

  Random _random;
  std::optional<uint32_t> _seededWith;
  bool _seeded = false;
  bool _turned = false;  // some particle was emitted with a rotation
  uint32_t _nextSerial = 0;
  int _count = 0;
  int _capacity = 0;
  float _z = 0;
  bool _playing = true;
};

}  // namespace Engine
