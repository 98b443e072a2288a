// One physics step of a particle system: the hot path of the game. One pass over the flat
// arrays ages, moves, spins and samples the trail of every particle and notes, without
// branching, the few whose motion passes a non-empty cell of the collision grid; only those
// are then swept against the shapes. Reading every array once per step matters more than
// anything else once the particles no longer fit in the cache.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/particles/particle_sweep.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/game_object.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {
namespace {

// Branch-free min and max: the compiler turns std::min/std::max on floats into jumps here,
// which mispredict on particle data.
#if defined(__SSE2__)
inline float Min(float a, float b) { return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(a), _mm_set_ss(b))); }
inline float Max(float a, float b) { return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(a), _mm_set_ss(b))); }
/// Truncation towards zero; a value outside the int range reads as INT_MIN.
inline int Trunc(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
#else
inline float Min(float a, float b) { return std::min(a, b); }
inline float Max(float a, float b) { return std::max(a, b); }
inline int Trunc(float v) { return v > -2.1e9f && v < 2.1e9f ? int(v) : INT32_MIN; }
#endif

// Square root good to a few parts in a million, in plain arithmetic (std::sqrt keeps errno
// and costs a branch per call). x >= 0.
inline float FastSqrt(float x) {
  float y = std::bit_cast<float>(0x5f375a86u - (std::bit_cast<uint32_t>(x) >> 1));
  y = y * (1.5f - 0.5f * x * y * y);
  y = y * (1.5f - 0.5f * x * y * y);
  return x * y;
}

struct StepArgs {
  int n;
  float dt;
  float* x;
  float* y;
  const float* vx;
  const float* vy;
  const float* bx;
  const float* by;
  float* age;
  const float* inv;
  float* rot;
  const float* size;
  const float* curveX;
  const float* curveY;
  bool spin;
  float spinStep, speedLo, invSpan, invDt;
  float* trailX;  // the row to sample into, or nullptr
  float* trailY;
  const ShapeGrid* grid;  // nullptr: no collision
  float radiusScale;
  int* aged;
  ParticleCandidate* cand;
};

struct StepCounts {
  int aged = 0, candidates = 0;
};

template <bool Vol, bool Local, bool HasY>
StepCounts StepAll(const StepArgs& args) {
  // Everything in locals: stores into the arrays could otherwise alias the argument block
  // and force reloads every iteration.
  constexpr float kLast = float(ParticleSystem::kCurveSamples - 1);
  const int n = args.n;
  const float dt = args.dt;
  float* __restrict x = args.x;
  float* __restrict y = args.y;
  const float* __restrict vx = args.vx;
  const float* __restrict vy = args.vy;
  const float* __restrict basisX = args.bx;
  const float* __restrict basisY = args.by;
  float* __restrict age = args.age;
  const float* __restrict inv = args.inv;
  float* __restrict rot = args.rot;
  const float* __restrict size = args.size;
  const float* __restrict curveX = args.curveX;
  const float* __restrict curveY = args.curveY;
  const bool spin = args.spin;
  const float spinStep = args.spinStep, speedLo = args.speedLo, invSpan = args.invSpan;
  float* __restrict trailX = args.trailX;
  float* __restrict trailY = args.trailY;
  const ShapeGrid* g = args.grid;
  const float radiusScale = args.radiusScale;
  int* __restrict aged = args.aged;
  ParticleCandidate* __restrict cand = args.cand;
  const uint8_t* __restrict near = g ? g->near.data() : nullptr;
  const float ox = g ? g->originX : 0, oy = g ? g->originY : 0, ic = g ? g->invCell : 0;
  const float cellSize = g ? g->cell : 0;
  const int stride = g ? g->nx + 2 : 0, rows = g ? g->ny + 2 : 0;
  const float fnx = g ? float(g->nx) : 0, fny = g ? float(g->ny) : 0;
  int na = 0, nc = 0;
  for (int i = 0; i < n; ++i) {
    const float ag = age[i] + dt;
    age[i] = ag;
    const float t = ag * inv[i];
    const bool old = t >= 1.0f;
    aged[na] = i;
    na += old;

    float ux = vx[i], uy = vy[i];
    if constexpr (Vol) {
      // t passes 1 only for particles that die this step: any sample will do for them.
      const float f = t * kLast;
      const int k = std::clamp(Trunc(f), 0, ParticleSystem::kCurveSamples - 2);
      const float fr = f - float(k);
      const float cx = curveX[k] + (curveX[k + 1] - curveX[k]) * fr;
      const float cy = HasY ? curveY[k] + (curveY[k + 1] - curveY[k]) * fr : 0.0f;
      if constexpr (Local) {
        const float bx = basisX[i], by = basisY[i];
        ux += bx * cx - by * cy;
        uy += by * cx + bx * cy;
      } else {
        ux += cx;
        uy += cy;
      }
    }
    const float dx = ux * dt, dy = uy * dt;
    if (spin) {
      const float s = FastSqrt(ux * ux + uy * uy);
      rot[i] += spinStep * Min(Max((s - speedLo) * invSpan, 0.0f), 1.0f);
    }
    const float x0 = x[i], y0 = y[i], x1 = x0 + dx, y1 = y0 + dy;
    x[i] = x1;
    y[i] = y1;
    if (trailX) {
      trailX[i] = x1;
      trailY[i] = y1;
    }
    if (g) {
      // The swept box reaches at most one cell from its centre's cell unless it is larger
      // than a cell: then it goes to the sweep anyway.
      const float r = size[i] * radiusScale;
      const float hx = 0.5f * std::fabs(dx) + r, hy = 0.5f * std::fabs(dy) + r;
      const float mx = (x0 + 0.5f * dx - ox) * ic, my = (y0 + 0.5f * dy - oy) * ic;
      const bool onGrid = (mx >= -1.0f) & (mx < fnx + 1.0f) & (my >= -1.0f) & (my < fny + 1.0f);
      // Off the grid the index is clamped to the border and onGrid masks the answer; a box
      // bigger than a cell goes to the sweep wherever it is.
      const int cx = std::clamp(Trunc(mx + 1.0f), 0, stride - 1);
      const int cy = std::clamp(Trunc(my + 1.0f), 0, rows - 1);
      const bool big = (hx > cellSize) | (hy > cellSize);
      const bool busy = near[cy * stride + cx] != 0;
      cand[nc] = {i, x0, y0, dx, dy, r};
      nc += ((onGrid & busy) | big) & !old;
    }
  }
  return {na, nc};
}

using StepFn = StepCounts (*)(const StepArgs&);
template <int... I>
constexpr auto StepTable(std::integer_sequence<int, I...>) {
  return std::array<StepFn, sizeof...(I)>{StepAll<bool(I & 4), bool(I & 2), bool(I & 1)>...};
}
constexpr auto kSteps = StepTable(std::make_integer_sequence<int, 8>{});
}  // namespace

void ParticleSystem::Simulate(PhysicsWorldImpl* physics, float dt) {
  _now += double(dt);
  _events.clear();
  _hitObjects.clear();
  if (_count == 0) return;
  _z = transform().position().z;
  const int n = _count;

  const bool vol = velocityOverLifetime.enabled;
  if (vol) {
    Bake(velocityOverLifetime.x, velocityOverLifetime.xMultiplier, _curveX);
    Bake(velocityOverLifetime.y, velocityOverLifetime.yMultiplier, _curveY);
  }
  const bool local = velocityOverLifetime.space == ParticleSpace::Local;
  // A curve that reads 0 everywhere (the usual y) costs nothing.
  const bool hasY = vol && std::any_of(_curveY.samples.begin(), _curveY.samples.end(),
                                       [](float v) { return v != 0; });

  float* trailX = nullptr;
  float* trailY = nullptr;
  if (trails.enabled) {
    Reserve(_capacity);  // trail rows appear when trails are switched on
    if (_now + 1e-9 >= _nextTrailSample) {
      _trailHead = (_trailHead + 1) % kTrailPoints;
      _trailTime[_trailHead] = _now;
      _nextTrailSample = _now + double(std::max(trails.lifetime, 0.0f)) / (kTrailPoints - 1);
      const size_t row = size_t(_trailHead) * size_t(_capacity);
      trailX = _trailX.data() + row;
      trailY = _trailY.data() + row;
    }
  }

  const ShapeGrid* grid = nullptr;
  if (collision.enabled && physics) {
    grid = &physics->GridFor(collision.collidesWith.value, collision.enableDynamicColliders);
    if (grid->empty()) grid = nullptr;
  }

  const float span = rotationBySpeed.range.y - rotationBySpeed.range.x;
  _dead.resize(size_t(n));
  StepArgs a{n,
             dt,
             _x.data(),
             _y.data(),
             _vx.data(),
             _vy.data(),
             _basisX.data(),
             _basisY.data(),
             _age.data(),
             _invLifetime.data(),
             _rotation.data(),
             _size.data(),
             _curveX.samples.data(),
             _curveY.samples.data(),
             rotationBySpeed.enabled,
             rotationBySpeed.zMultiplier * kRad2Deg * dt,
             rotationBySpeed.range.x,
             std::fabs(span) > 1e-6f ? 1.0f / span : 1e6f,
             dt > 0 ? 1.0f / dt : 0.0f,
             trailX,
             trailY,
             grid,
             0.5f * std::max(collision.radiusScale, 0.0f),
             _dead.data(),
             _candidates.data()};
  const StepCounts counts = kSteps[size_t((vol ? 4 : 0) + (local ? 2 : 0) + (hasY ? 1 : 0))](a);
  _dead.resize(size_t(counts.aged));

  // The near misses, swept against the shapes of their cells.
  _deadHit.clear();
  if (grid) {
    // At most one hit object per shape: room for all of them up front.
    if (collision.sendCollisionMessages) _hitObjects.reserve(grid->matching.size());
    const ShapeSnapshot* shapes = physics->shapes.data();
    const bool report = collision.sendCollisionMessages;
    const bool kill = collision.killOnHit;
    for (int k = 0; k < counts.candidates; ++k) {
      const ParticleCandidate& c = _candidates[size_t(k)];
      SweepHit hit;
      if (!SweepGrid(*grid, shapes, c.x0, c.y0, c.dx, c.dy, c.radius, hit)) continue;
      if (report) {
        const ShapeSnapshot& s = shapes[hit.shape];
        HitEvent e;
        e.object = s.object;
        e.serial = _serial[size_t(c.index)];
        e.hit.point = Vector3{hit.px, hit.py, _z};
        e.hit.normal = Vector3{hit.nx, hit.ny, 0};
        e.hit.velocity = Vector3{c.dx * a.invDt, c.dy * a.invDt, 0};
        e.hit.collider = s.collider;
        _events.push_back(e);
        if (std::find(_hitObjects.begin(), _hitObjects.end(), s.object) == _hitObjects.end())
          _hitObjects.push_back(s.object);
      }
      if (kill) _deadHit.push_back(c.index);
    }
  }

  // The dead go, last first, so every particle moved into a gap is a live one. Both lists are
  // ascending and never share an index.
  size_t da = _dead.size(), dh = _deadHit.size();
  while (da > 0 || dh > 0) {
    if (dh == 0 || (da > 0 && _dead[da - 1] > _deadHit[dh - 1]))
      KillAt(_dead[--da]);
    else
      KillAt(_deadHit[--dh]);
  }

  // Particles are reordered as others die; report hits in firing order. Few and nearly in
  // order: an insertion sort, which also never allocates.
  for (size_t i = 1; i < _events.size(); ++i)
    for (size_t j = i; j > 0 && _events[j].serial < _events[j - 1].serial; --j)
      std::swap(_events[j], _events[j - 1]);
}

}  // namespace Engine
