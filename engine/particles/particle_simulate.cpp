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
inline float Min(float a, float b) {
  return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(a), _mm_set_ss(b)));
}
inline float Max(float a, float b) {
  return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(a), _mm_set_ss(b)));
}
#else
inline float Min(float a, float b) { return std::min(a, b); }
inline float Max(float a, float b) { return std::max(a, b); }
#endif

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
#if defined(__SSE2__)
    {
      const __m128 vdt = _mm_set1_ps(dt), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
      const __m128 last = _mm_set1_ps(kLast), lastK = _mm_set1_ps(kLastK);
      const __m128i bit = _mm_set1_epi32(1);
      for (; j0 + 4 <= m; j0 += 4) {
        const __m128 ag = _mm_add_ps(_mm_loadu_ps(ageb + j0), vdt);
        _mm_storeu_ps(ageb + j0, ag);
        const __m128 t = _mm_mul_ps(ag, _mm_loadu_ps(invb + j0));
        _mm_store_si128(reinterpret_cast<__m128i*>(flags + j0),
                        _mm_and_si128(_mm_castps_si128(_mm_cmpge_ps(t, one)), bit));
        if constexpr (Vol) {
          const __m128 f = _mm_mul_ps(t, last);
          const __m128i k = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(f, zero), lastK));
          _mm_store_si128(reinterpret_cast<__m128i*>(kk + j0), k);
          _mm_store_ps(frac + j0, _mm_sub_ps(f, _mm_cvtepi32_ps(k)));
        }
      }
    }
#endif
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
#if defined(__SSE2__)
    {
      // The same arithmetic four at a time (packed and scalar SSE give the same results).
      const __m128 vdt = _mm_set1_ps(dt), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
      const __m128 lo = _mm_set1_ps(speedLo), span = _mm_set1_ps(invSpan);
      const __m128 step = _mm_set1_ps(spinStep), half = _mm_set1_ps(0.5f);
      const __m128 threeHalves = _mm_set1_ps(1.5f);
      const __m128i magic = _mm_set1_epi32(0x5f375a86);
      const __m128 vox = _mm_set1_ps(ox), voy = _mm_set1_ps(oy), vic = _mm_set1_ps(ic);
      const __m128 vlastX = _mm_set1_ps(lastX), vlastY = _mm_set1_ps(lastY);
      const __m128 vstride = _mm_set1_ps(float(stride)), vrs = _mm_set1_ps(radiusScale);
      const __m128i ione = _mm_set1_epi32(1);
      for (; j0 + 4 <= m; j0 += 4) {
        const int i = b + j0;
        __m128 ux = _mm_loadu_ps(vx + i), uy = _mm_loadu_ps(vy + i);
        if constexpr (Vol) {
          const __m128 cx = _mm_load_ps(ccx + j0);
          const __m128 cy = HasY ? _mm_load_ps(ccy + j0) : zero;
          if constexpr (Local) {
            const __m128 bx = _mm_loadu_ps(basisX + i), by = _mm_loadu_ps(basisY + i);
            ux = _mm_add_ps(ux, _mm_sub_ps(_mm_mul_ps(bx, cx), _mm_mul_ps(by, cy)));
            uy = _mm_add_ps(uy, _mm_add_ps(_mm_mul_ps(by, cx), _mm_mul_ps(bx, cy)));
          } else {
            ux = _mm_add_ps(ux, cx);
            uy = _mm_add_ps(uy, cy);
          }
        }
        const __m128 dx = _mm_mul_ps(ux, vdt), dy = _mm_mul_ps(uy, vdt);
        if constexpr (Spin) {
          const __m128 q = _mm_add_ps(_mm_mul_ps(ux, ux), _mm_mul_ps(uy, uy));
          __m128 yv =
              _mm_castsi128_ps(_mm_sub_epi32(magic, _mm_srli_epi32(_mm_castps_si128(q), 1)));
          yv = _mm_mul_ps(
              yv, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, q), yv), yv)));
          yv = _mm_mul_ps(
              yv, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, q), yv), yv)));
          const __m128 sp = _mm_mul_ps(q, yv);
          const __m128 u = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(sp, lo), span), zero), one);
          _mm_storeu_ps(rot + i, _mm_add_ps(_mm_loadu_ps(rot + i), _mm_mul_ps(step, u)));
        }
        const __m128 x0 = _mm_loadu_ps(xb + j0), y0 = _mm_loadu_ps(yb + j0);
        const __m128 x1 = _mm_add_ps(x0, dx), y1 = _mm_add_ps(y0, dy);
        _mm_storeu_ps(xb + j0, x1);
        _mm_storeu_ps(yb + j0, y1);
        if constexpr (Trail) {
          _mm_storeu_ps(trailX + i, x1);
          _mm_storeu_ps(trailY + i, y1);
        }
        if constexpr (Grid) {
          const __m128 r = _mm_mul_ps(_mm_loadu_ps(size + i), vrs);
          auto cellOf = [&](__m128 v, __m128 o, __m128 lastV) {
            return _mm_cvttps_epi32(_mm_min_ps(
                _mm_max_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, o), vic), one), zero), lastV));
          };
          const __m128i cx0 = cellOf(_mm_sub_ps(_mm_min_ps(x0, x1), r), vox, vlastX);
          const __m128i cx1 = cellOf(_mm_add_ps(_mm_max_ps(x1, x0), r), vox, vlastX);
          const __m128i cy0 = cellOf(_mm_sub_ps(_mm_min_ps(y0, y1), r), voy, vlastY);
          const __m128i cy1 = cellOf(_mm_add_ps(_mm_max_ps(y1, y0), r), voy, vlastY);
          const __m128i big = _mm_or_si128(_mm_cmpgt_epi32(_mm_sub_epi32(cx1, cx0), ione),
                                           _mm_cmpgt_epi32(_mm_sub_epi32(cy1, cy0), ione));
          // Small whole numbers: exact in float, and SSE2 has no 32-bit multiply.
          const __m128i at = _mm_cvttps_epi32(
              _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(cy0), vstride), _mm_cvtepi32_ps(cx0)));
          const __m128i sx = _mm_cmpgt_epi32(cx1, cx0), sy = _mm_cmpgt_epi32(cy1, cy0);
          const __m128i need = _mm_or_si128(
              _mm_or_si128(_mm_or_si128(ione, _mm_and_si128(sx, _mm_set1_epi32(2))),
                           _mm_and_si128(sy, _mm_set1_epi32(4))),
              _mm_or_si128(_mm_and_si128(_mm_and_si128(sx, sy), _mm_set1_epi32(8)),
                           _mm_and_si128(big, _mm_set1_epi32(ShapeGrid::kQuadAlways))));
          alignas(16) int at4[4];
          _mm_store_si128(reinterpret_cast<__m128i*>(at4), at);
          const __m128i q = _mm_setr_epi32(quad[at4[0]], quad[at4[1]], quad[at4[2]], quad[at4[3]]);
          const __m128i far = _mm_cmpeq_epi32(_mm_and_si128(q, need), _mm_setzero_si128());
          // Near and not dying of age: bit 1.
          __m128i* fp = reinterpret_cast<__m128i*>(flags + j0);
          const __m128i fl = _mm_load_si128(fp);
          const __m128i nearBit =
              _mm_andnot_si128(_mm_or_si128(far, _mm_slli_epi32(fl, 1)), _mm_set1_epi32(2));
          _mm_store_si128(fp, _mm_or_si128(fl, nearBit));
          _mm_store_ps(bx0 + j0, x0);
          _mm_store_ps(by0 + j0, y0);
          _mm_store_ps(bdx + j0, dx);
          _mm_store_ps(bdy + j0, dy);
          _mm_store_ps(br + j0, r);
        }
      }
    }
#endif
    for (int j = j0; j < m; ++j) moveOne(j);

    // The few deaths and near misses, in particle order.
    for (int j = 0; j < m; j += 4) {
      uint32_t bits;
#if defined(__SSE2__)
      const __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(flags + j));
      bits = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(f, _mm_setzero_si128()))));
#else
      bits = 0;
      for (int q = 0; q < 4; ++q) bits |= uint32_t(flags[j + q] != 0) << q;
#endif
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
