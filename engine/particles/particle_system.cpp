/*
 * Emits, stores and removes particles kept in parallel arrays, where the live ones fill slots 0 to
 * _count - 1. Emit sizes the arrays through Reserve, seeds the generator when needed and refreshes
 * the cached facing before EmitOne appends each particle. KillAt fills a hole with the last live
 * particle, so an index does not outlast a kill; _serial is what keeps emission order. Trail
 * samples lie in rows of _capacity floats, so code that touches them depends on the current
 * capacity as the stride.
 */
#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/particles/particle_sweep.hpp"
#include "engine/particles/particle_world.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {
constexpr float kTwoPi = 6.28318530718f;

bool SameKeys(const std::vector<Keyframe>& a, const std::vector<Keyframe>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].time != b[i].time || a[i].value != b[i].value || a[i].inTangent != b[i].inTangent ||
        a[i].outTangent != b[i].outTangent)
      return false;
  return true;
}
}  // namespace

// Curves are edited as plain fields; re-sample only when the keys or the multiplier changed.
void ParticleSystem::Bake(const AnimationCurve& curve, float multiplier, BakedCurve& out) {
  // The stored copy of the keys is what makes plain field edits noticeable: without it a changed
  // key would leave stale samples in use.
  if (out.valid && out.multiplier == multiplier && SameKeys(out.keys, curve.Keys())) return;
  out.samples.resize(kCurveSamples);
  // Divides by one less than the sample count so that both ends are hit: with 64 samples, k = 0
  // reads age 0 and k = 63 reads 63 / 63 = 1.
  for (int k = 0; k < kCurveSamples; ++k)
    out.samples[size_t(k)] = curve.Evaluate(float(k) / float(kCurveSamples - 1)) * multiplier;
  out.keys = curve.Keys();
  out.multiplier = multiplier;
  out.valid = true;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnEnable() { ParticleWorld::Install(world()).Register(*this); }

void ParticleSystem::OnDisable() {
  // Looks the system up instead of installing it, so disabling a component never creates one.
  if (auto* pw = world().GetSystem<ParticleWorld>()) pw->Unregister(*this);
  Clear();
  // These hold raw object pointers. Emptying them also ends a delivery loop in ParticleWorld that
  // is walking this system when a handler disables it.
  _events.clear();
  _hitObjects.clear();
}

void ParticleSystem::Play() { _playing = true; }

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) Clear();
}

// The slots keep their old values and the arrays their size; EmitOne overwrites each field when a
// slot is used again.
void ParticleSystem::Clear() { _count = 0; }

void ParticleSystem::Reserve(int capacity) {
  const bool wantTrails = trails.enabled;
  // Trails may be switched on after the other arrays have reached full size, so their storage is
  // checked separately: a capacity of 1000 needs 8 x 1000 floats per axis.
  const bool trailsShort = wantTrails && _trailX.size() < size_t(kTrailPoints) * size_t(capacity);
  if (capacity <= _capacity && !trailsShort) return;
  const int old = _capacity;
  // Capacity never shrinks. When only the trails are short, this keeps the larger existing size.
  capacity = std::max(capacity, _capacity);
  for (auto* v : {&_x, &_y, &_vx, &_vy, &_basisX, &_basisY, &_age, &_invLifetime, &_lifetime,
                  &_size, &_rotation})
    v->resize(size_t(capacity));
  _color.resize(size_t(capacity));
  _serial.resize(size_t(capacity));
  _dead.reserve(size_t(capacity));
  _deadHit.reserve(size_t(capacity));
  _candidates.resize(size_t(capacity));
  // Room for a busy step's hits up front (an eighth of the particles hitting in one step), so
  // steady fire does not grow the list.
  _events.reserve(std::min(size_t(capacity), std::max<size_t>(256, size_t(capacity) / 8)));
  _hitObjects.reserve(32);
  // Rows that already exist are rebuilt even while trails are off, because EmitOne and KillAt
  // index them by _capacity whenever they are not empty.
  if (wantTrails || !_trailX.empty()) {
    // Rows of `capacity`: a step's trail samples are written one row, in particle order.
    std::vector<float> tx(size_t(kTrailPoints) * size_t(capacity)),
        ty(size_t(kTrailPoints) * size_t(capacity));
    if (!_trailX.empty() && old > 0)
      for (int r = 0; r < kTrailPoints; ++r)
        for (int i = 0; i < _count; ++i) {
          // The stride changes, so samples have to move one by one: going from 1000 to 2000, row 2
          // of particle 3 moves from 2003 to 4003.
          tx[size_t(r * capacity + i)] = _trailX[size_t(r * old + i)];
          ty[size_t(r * capacity + i)] = _trailY[size_t(r * old + i)];
        }
    _trailX.swap(tx);
    _trailY.swap(ty);
  }
  _capacity = capacity;
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
  if (!_playing || count <= 0) return;
  const int limit = std::max(main.maxParticles, 0);
  if (limit == 0) return;
  Reserve(limit);
  // An unset seed equals the initially empty _seededWith, so _seeded is needed to force the first
  // seeding. Later calls reseed only when randomSeed changes, which restarts the pattern.
  if (_seededWith != randomSeed || !_seeded) {
    World& w = world();
    _random.Seed(randomSeed                            ? *randomSeed
                 : w.Local<EmitterSeeding>().fromWorld ? w.random().StreamSeed()
                                                       : 1);
    _seededWith = randomSeed;
    _seeded = true;
  }
  const Transform& t = transform();
  const Vector3 p = t.position();
  _z = p.z;
  // Weapons emit one bullet per call: work the facing out again only when it turned.
  const Quaternion q = t.rotation();
  if (!_facingValid || std::memcmp(&q, &_facingOf, sizeof q) != 0) {  // bitwise: -0 is not 0
    const float a = q.EulerAngles().z * kDeg2Rad;
    _facingCos = std::cos(a);
    _facingSin = std::sin(a);
    _facingOf = q;
    _facingValid = true;
  }
  const float c = _facingCos, s = _facingSin;
  // Arrays may be larger than a lowered maxParticles, hence the smaller of both bounds. A particle
  // that EmitOne turns down still uses up one of `count`.
  for (int n = 0; n < count && _count < std::min(limit, _capacity); ++n)
    EmitOne(&params, p.XY(), c, s);
}

// Accepts the ends in either order. Equal ends draw nothing from the generator, so a fixed setting
// does not advance the random sequence.
float ParticleSystem::Sample(ParticleRange r, float multiplier) {
  const float v =
      r.min == r.max ? r.min : _random.Range(std::min(r.min, r.max), std::max(r.min, r.max));
  return v * multiplier;
}

void ParticleSystem::EmitOne(const EmitParams* params, Vector2 origin, float c, float s) {
  // With the system turned 90 degrees, c = 0 and s = 1, so right is (0, 1) and up is (-1, 0).
  const Vector2 right{c, s}, up{-s, c};
  Vector2 pos = origin, dir = up;
  if (shape.enabled) {
    const float r = std::max(shape.radius, 0.0f);
    switch (shape.shapeType) {
      case ParticleShapeType::Edge:
        if (r > 0) pos += right * _random.Range(-r, r);
        break;
      case ParticleShapeType::Circle: {
        const float th = _random.Range(0.0f, kTwoPi);
        const Vector2 d = right * std::cos(th) + up * std::sin(th);
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius, and that inner circle holds a quarter of the area. Without it they would crowd
        // the centre.
        pos += d * (r * std::sqrt(_random.Value()));
        dir = d;
        break;
      }
      case ParticleShapeType::Cone: {
        // The start point also slides along local X by up to the radius; with radius 0 all
        // particles leave from the origin.
        if (r > 0) pos += right * _random.Range(-r, r);
        const float half = std::fabs(shape.angle) * kDeg2Rad;
        if (half > 0) {
          const float off = _random.Range(-half, half);
          // Turns up by `off`, positive towards local -X: unrotated, 25 degrees gives about
          // (-0.42, 0.91).
          dir = up * std::cos(off) - right * std::sin(off);
        }
        break;
      }
    }
  }
  const float speed = Sample(main.startSpeed, main.startSpeedMultiplier);
  Vector2 vel = dir * speed;
  float size = Sample(main.startSize, main.startSizeMultiplier);
  float lifetime = Sample(main.startLifetime, main.startLifetimeMultiplier);
  float rotation = Sample(main.startRotation, main.startRotationMultiplier) * kRad2Deg;
  Color color = main.startColor;
  // Overrides replace values that were already drawn, so supplying one does not shift the random
  // numbers of later particles. Rotation arrives in degrees here, while the drawn one was
  // converted from radians above.
  if (params) {
    if (params->position) pos = params->position->XY();
    if (params->velocity) vel = params->velocity->XY();
    if (params->startSize) size = *params->startSize;
    if (params->startLifetime) lifetime = *params->startLifetime;
    if (params->rotation) rotation = *params->rotation;
    if (params->startColor) color = *params->startColor;
  }
  // Written as a negated test so that NaN is turned away too, before a slot or serial is taken.
  if (!(lifetime > 0)) return;  // a particle without a lifetime never lives
  const int i = _count++;
  _x[size_t(i)] = pos.x;
  _y[size_t(i)] = pos.y;
  _vx[size_t(i)] = vel.x;
  _vy[size_t(i)] = vel.y;
  _basisX[size_t(i)] = c;
  _basisY[size_t(i)] = s;
  _age[size_t(i)] = 0;
  _lifetime[size_t(i)] = lifetime;
  _invLifetime[size_t(i)] = std::isinf(lifetime) ? 0.0f : 1.0f / lifetime;
  _size[size_t(i)] = size;
  _rotation[size_t(i)] = rotation;
  _turned = _turned || rotation != 0;
  _color[size_t(i)] = color;
  _serial[size_t(i)] = _nextSerial++;
  // Trail rows start at the emit point, so older samples read as the bullet's origin.
  if (!_trailX.empty())
    for (int r = 0; r < kTrailPoints; ++r) {
      const size_t at = size_t(r) * size_t(_capacity) + size_t(i);
      _trailX[at] = pos.x;
      _trailY[at] = pos.y;
    }
}

// Constant-time removal that does not keep order. Slot i then holds a different particle, so a
// caller walking the arrays has to look at i again. `i` must be below _count.
void ParticleSystem::KillAt(int i) {
  const int last = --_count;
  if (i == last) return;
  const size_t a = size_t(i), b = size_t(last);
  _x[a] = _x[b];
  _y[a] = _y[b];
  _vx[a] = _vx[b];
  _vy[a] = _vy[b];
  _basisX[a] = _basisX[b];
  _basisY[a] = _basisY[b];
  _age[a] = _age[b];
  _invLifetime[a] = _invLifetime[b];
  _lifetime[a] = _lifetime[b];
  _size[a] = _size[b];
  _rotation[a] = _rotation[b];
  _color[a] = _color[b];
  _serial[a] = _serial[b];
  if (!_trailX.empty())
    for (int r = 0; r < kTrailPoints; ++r) {
      const size_t row = size_t(r) * size_t(_capacity);
      _trailX[row + a] = _trailX[row + b];
      _trailY[row + a] = _trailY[row + b];
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleHit>& out) const {
  out.clear();
  // Matches by address alone and keeps the order of _events.
  for (const HitEvent& e : _events)
    if (e.object == &other) out.push_back(e.hit);
  return int(out.size());
}

int ParticleSystem::GetTrail(int index, Vector2* out, int max) const {
  if (!trails.enabled || index < 0 || index >= _count || _trailHead < 0 || _trailX.empty())
    return 0;
  // The small slack keeps a sample that is exactly `lifetime` old from being lost to rounding.
  const double oldest = _now - double(trails.lifetime) - 1e-9;
  int n = 0;
  for (int k = 0; k < kTrailPoints && n < max; ++k) {
    // Walks the ring backwards from the newest row: with the head at 2 it reads rows 2, 1, 0, 7, 6
    // and so on. Adding kTrailPoints keeps the remainder from going negative.
    const int r = (_trailHead - k + kTrailPoints) % kTrailPoints;
    // Each row has one time shared by all particles, and times fall along this walk, so the first
    // row that is too old ends the trail.
    if (_trailTime[r] < oldest) break;
    const size_t at = size_t(r) * size_t(_capacity) + size_t(index);
    out[n++] = {_trailX[at], _trailY[at]};
  }
  return n;
}

}  // namespace Engine
