// One physics step of a particle system: the hot path of the game. The particles go through in
// blocks: four at a time each block ages, moves, spins and samples the trail of every particle
// and notes, without branching, the few whose swept box covers a grid cell that holds a shape;
// only those are then swept against the shapes. Reading every array once per step matters more
// than anything else once the particles no longer fit in the cache.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/std_compat.hpp"
#include "engine/particles/particle_lanes.hpp"
#include "engine/particles/particle_sweep.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/game_object.hpp"

namespace Engine {
namespace {
using Lanes::F4;
using Lanes::I4;
using Lanes::Max;
using Lanes::Min;

// Square root good to a few parts in a million, in plain arithmetic (std::sqrt keeps errno
// and costs a branch per call). x >= 0.
inline float FastSqrt(float x) {
  float y = Compat::BitCast<float>(0x5f375a86u - (Compat::BitCast<uint32_t>(x) >> 1));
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

// Particles go through in blocks small enough for their scratch rows to stay in the first-level
// cache. Within a block each stage is its own loop: the arithmetic ones have no gathers and
// no stores to moving indices, so the compiler vectorises them; the table reads and the
// gathering of the few deaths and near misses are short scalar loops over the scratch.
constexpr int kBlock = 256;

struct Block {
  alignas(16) float x0[kBlock], y0[kBlock], dx[kBlock], dy[kBlock], r[kBlock];
  alignas(16) float frac[kBlock], cx[kBlock], cy[kBlock];
  alignas(16) int k[kBlock];
  alignas(16) int flags[kBlock];  // bit 0: dies of age; bit 1: near a shape
};

template <bool Vol, bool Local, bool HasY, bool Spin, bool Trail, bool Grid>
StepCounts StepAll(const StepArgs& args) {
  // Everything in locals: stores into the arrays could otherwise alias the argument block
  // and force reloads every iteration.
  constexpr float kLast = float(ParticleSystem::kCurveSamples - 1);
  constexpr float kLastK = float(ParticleSystem::kCurveSamples - 2);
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
  const float spinStep = args.spinStep, speedLo = args.speedLo, invSpan = args.invSpan;
  float* __restrict trailX = args.trailX;
  float* __restrict trailY = args.trailY;
  const ShapeGrid* g = args.grid;
  const float radiusScale = args.radiusScale;
  int* __restrict aged = args.aged;
  ParticleCandidate* __restrict cand = args.cand;
  const uint8_t* __restrict quad = Grid ? g->quad.data() : nullptr;
  const float ox = Grid ? g->originX : 0, oy = Grid ? g->originY : 0, ic = Grid ? g->invCell : 0;
  const int stride = Grid ? g->nx + 2 : 0;
  const float lastX = Grid ? float(g->nx + 1) : 0, lastY = Grid ? float(g->ny + 1) : 0;

  Block blk;
  std::fill(std::begin(blk.flags), std::end(blk.flags), 0);
  int na = 0, nc = 0;
  for (int b = 0; b < n; b += kBlock) {
    const int m = std::min(kBlock, n - b);
    float* __restrict bx0 = blk.x0;
    float* __restrict by0 = blk.y0;
    float* __restrict bdx = blk.dx;
    float* __restrict bdy = blk.dy;
    float* __restrict br = blk.r;
    float* __restrict frac = blk.frac;
    float* __restrict ccx = blk.cx;
    float* __restrict ccy = blk.cy;
    int* __restrict kk = blk.k;
    int* __restrict flags = blk.flags;
    float* __restrict xb = x + b;
    float* __restrict yb = y + b;
    float* __restrict ageb = age + b;
    const float* __restrict invb = inv + b;

    // Age, and where on the curve. Clamped before the conversion (NaN reads as 0): the same
    // sample as clamping the truncated index. t passes 1 only for particles that die this
    // step, so any sample will do for them.
    auto ageOne = [&](int j) {
      const float ag = ageb[j] + dt;
      ageb[j] = ag;
      const float t = ag * invb[j];
      flags[j] = int(t >= 1.0f);
      if constexpr (Vol) {
        const float f = t * kLast;
        const float fc = Min(Max(f, 0.0f), kLastK);
        const int k = int(fc);
        kk[j] = k;
        frac[j] = f - float(k);
      }
    };
    int j0 = 0;
    {
      const F4 vdt = Lanes::Splat(dt), one = Lanes::Splat(1.0f), zero = Lanes::Splat(0.0f);
      const F4 last = Lanes::Splat(kLast), lastK = Lanes::Splat(kLastK);
      const I4 bit = Lanes::Splat(1);
      for (; j0 + 4 <= m; j0 += 4) {
        const F4 ag = Lanes::Load(ageb + j0) + vdt;
        Lanes::Store(ageb + j0, ag);
        const F4 t = ag * Lanes::Load(invb + j0);
        Lanes::Store(flags + j0, Lanes::GreaterEqual(t, one) & bit);
        if constexpr (Vol) {
          const F4 f = t * last;
          const I4 k = Lanes::Truncate(Min(Max(f, zero), lastK));
          Lanes::Store(kk + j0, k);
          Lanes::Store(frac + j0, f - Lanes::ToFloat(k));
        }
      }
    }
    for (int j = j0; j < m; ++j) ageOne(j);

    if constexpr (Vol) {
      for (int j = 0; j < m; ++j) {
        const int k = kk[j];
        const float fr = frac[j];
        ccx[j] = curveX[k] + (curveX[k + 1] - curveX[k]) * fr;
        if constexpr (HasY) ccy[j] = curveY[k] + (curveY[k + 1] - curveY[k]) * fr;
      }
    }

    // Motion, spin, trail and the swept box's cells.
    auto moveOne = [&](int j) {
      const int i = b + j;
      float ux = vx[i], uy = vy[i];
      if constexpr (Vol) {
        const float cx = ccx[j];
        const float cy = HasY ? ccy[j] : 0.0f;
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
      if constexpr (Spin) {
        const float s = FastSqrt(ux * ux + uy * uy);
        rot[i] += spinStep * Min(Max((s - speedLo) * invSpan, 0.0f), 1.0f);
      }
      const float x0 = xb[j], y0 = yb[j], x1 = x0 + dx, y1 = y0 + dy;
      xb[j] = x1;
      yb[j] = y1;
      if constexpr (Trail) {
        trailX[i] = x1;
        trailY[i] = y1;
      }
      if constexpr (Grid) {
        // The swept box as the sweep sees it, in bordered cells clamped to the (empty)
        // border. A box over more than two cells on an axis always goes to the sweep.
        const float r = size[i] * radiusScale;
        const float ax = Min(Max((Min(x0, x1) - r - ox) * ic + 1.0f, 0.0f), lastX);
        const float bx = Min(Max((Max(x1, x0) + r - ox) * ic + 1.0f, 0.0f), lastX);
        const float ay = Min(Max((Min(y0, y1) - r - oy) * ic + 1.0f, 0.0f), lastY);
        const float by = Min(Max((Max(y1, y0) + r - oy) * ic + 1.0f, 0.0f), lastY);
        const int cx0 = int(ax), cx1 = int(bx), cy0 = int(ay), cy1 = int(by);
        const int big = (cx1 - cx0 > 1) | (cy1 - cy0 > 1);
        const int sx = cx1 > cx0, sy = cy1 > cy0;
        // The cells it covers; a bigger box asks for the bit every entry has.
        const int need = 1 | (sx << 1) | (sy << 2) | ((sx & sy) << 3) | (big << 4);
        const int near = (quad[cy0 * stride + cx0] & need) != 0;
        flags[j] |= (near & ~flags[j] & 1) << 1;  // a particle dying of age is not swept
        bx0[j] = x0;
        by0[j] = y0;
        bdx[j] = dx;
        bdy[j] = dy;
        br[j] = r;
      }
    };
    j0 = 0;
    {
      // The same arithmetic four at a time, in the same order.
      const F4 vdt = Lanes::Splat(dt), zero = Lanes::Splat(0.0f), one = Lanes::Splat(1.0f);
      const F4 lo = Lanes::Splat(speedLo), span = Lanes::Splat(invSpan);
      const F4 step = Lanes::Splat(spinStep), half = Lanes::Splat(0.5f);
      const F4 threeHalves = Lanes::Splat(1.5f);
      const I4 magic = Lanes::Splat(0x5f375a86);
      const F4 vox = Lanes::Splat(ox), voy = Lanes::Splat(oy), vic = Lanes::Splat(ic);
      const F4 vlastX = Lanes::Splat(lastX), vlastY = Lanes::Splat(lastY);
      const F4 vstride = Lanes::Splat(float(stride)), vrs = Lanes::Splat(radiusScale);
      const I4 ione = Lanes::Splat(1), izero = Lanes::Splat(0);
      for (; j0 + 4 <= m; j0 += 4) {
        const int i = b + j0;
        F4 ux = Lanes::Load(vx + i), uy = Lanes::Load(vy + i);
        if constexpr (Vol) {
          const F4 cx = Lanes::Load(ccx + j0);
          const F4 cy = HasY ? Lanes::Load(ccy + j0) : zero;
          if constexpr (Local) {
            const F4 bx = Lanes::Load(basisX + i), by = Lanes::Load(basisY + i);
            ux = ux + (bx * cx - by * cy);
            uy = uy + (by * cx + bx * cy);
          } else {
            ux = ux + cx;
            uy = uy + cy;
          }
        }
        const F4 dx = ux * vdt, dy = uy * vdt;
        if constexpr (Spin) {
          const F4 q = ux * ux + uy * uy;
          F4 yv = Lanes::FromBits(magic - Lanes::ShiftRightLogical(Lanes::Bits(q), 1));
          yv = yv * (threeHalves - half * q * yv * yv);
          yv = yv * (threeHalves - half * q * yv * yv);
          const F4 u = Min(Max((q * yv - lo) * span, zero), one);
          Lanes::Store(rot + i, Lanes::Load(rot + i) + step * u);
        }
        const F4 x0 = Lanes::Load(xb + j0), y0 = Lanes::Load(yb + j0);
        const F4 x1 = x0 + dx, y1 = y0 + dy;
        Lanes::Store(xb + j0, x1);
        Lanes::Store(yb + j0, y1);
        if constexpr (Trail) {
          Lanes::Store(trailX + i, x1);
          Lanes::Store(trailY + i, y1);
        }
        if constexpr (Grid) {
          const F4 r = Lanes::Load(size + i) * vrs;
          auto cellOf = [&](F4 v, F4 o, F4 lastV) {
            return Lanes::Truncate(Min(Max((v - o) * vic + one, zero), lastV));
          };
          const I4 cx0 = cellOf(Min(x0, x1) - r, vox, vlastX);
          const I4 cx1 = cellOf(Max(x1, x0) + r, vox, vlastX);
          const I4 cy0 = cellOf(Min(y0, y1) - r, voy, vlastY);
          const I4 cy1 = cellOf(Max(y1, y0) + r, voy, vlastY);
          const I4 big = Lanes::Greater(cx1 - cx0, ione) | Lanes::Greater(cy1 - cy0, ione);
          // Small whole numbers: exact in float, and SSE2 has no 32-bit multiply.
          const I4 at = Lanes::Truncate(Lanes::ToFloat(cy0) * vstride + Lanes::ToFloat(cx0));
          const I4 sx = Lanes::Greater(cx1, cx0), sy = Lanes::Greater(cy1, cy0);
          const I4 need = ione | (sx & Lanes::Splat(2)) | (sy & Lanes::Splat(4)) |
                          (sx & sy & Lanes::Splat(8)) |
                          (big & Lanes::Splat(ShapeGrid::kQuadAlways));
          alignas(16) int at4[4];
          Lanes::Store(at4, at);
          const I4 q = Lanes::Make(quad[at4[0]], quad[at4[1]], quad[at4[2]], quad[at4[3]]);
          const I4 far = Lanes::Equal(q & need, izero);
          // Near and not dying of age: bit 1.
          const I4 fl = Lanes::Load(flags + j0);
          Lanes::Store(flags + j0,
                       fl | Lanes::AndNot(Lanes::Splat(2), far | Lanes::ShiftLeft(fl, 1)));
          Lanes::Store(bx0 + j0, x0);
          Lanes::Store(by0 + j0, y0);
          Lanes::Store(bdx + j0, dx);
          Lanes::Store(bdy + j0, dy);
          Lanes::Store(br + j0, r);
        }
      }
    }
    for (int j = j0; j < m; ++j) moveOne(j);

    // The few deaths and near misses, in particle order.
    for (int j = 0; j < m; j += 4) {
      uint32_t bits = Lanes::SignBits(Lanes::Greater(Lanes::Load(flags + j), Lanes::Splat(0)));
      while (bits) {
        const int jj = j + std::countr_zero(bits);
        bits &= bits - 1;
        if (jj >= m) break;
        const int fl = flags[jj];
        if (fl & 1) aged[na++] = b + jj;
        if (Grid && (fl & 2)) cand[nc++] = {b + jj, bx0[jj], by0[jj], bdx[jj], bdy[jj], br[jj]};
      }
    }
  }
  return {na, nc};
}

using StepFn = StepCounts (*)(const StepArgs&);
template <int... I>
constexpr auto StepTable(std::integer_sequence<int, I...>) {
  return std::array<StepFn, sizeof...(I)>{
      StepAll<bool(I & 32), bool(I & 16), bool(I & 8), bool(I & 4), bool(I & 2), bool(I & 1)>...};
}
constexpr auto kSteps = StepTable(std::make_integer_sequence<int, 64>{});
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
  // Sized once: resizing it to n every step would clear it every step.
  if (_dead.size() < size_t(n)) _dead.resize(size_t(_capacity));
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
  const size_t variant = (vol ? 32u : 0u) | (vol && local ? 16u : 0u) | (hasY ? 8u : 0u) |
                         (rotationBySpeed.enabled ? 4u : 0u) | (trailX ? 2u : 0u) |
                         (grid ? 1u : 0u);
  const StepCounts counts = kSteps[variant](a);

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
  size_t da = size_t(counts.aged), dh = _deadHit.size();
  while (da > 0 || dh > 0) {
    if (dh == 0 || (da > 0 && _dead[da - 1] > _deadHit[dh - 1]))
      KillAt(_dead[--da]);
    else
      KillAt(_deadHit[--dh]);
  }

  // Particles are reordered as others die; report hits in firing order. Serials are unique,
  // so an unstable sort gives the one order, and it never allocates. (An insertion sort was
  // quadratic here: a busy step's hits are far from firing order.)
  std::sort(_events.begin(), _events.end(),
            [](const HitEvent& a, const HitEvent& b) { return a.serial < b.serial; });
}

}  // namespace Engine
