// W1 (a Box2D body per bullet), W2 (plain arrays, a Box2D AABB query per bullet) and W4 (the
// memory floor). They use Box2D directly, which only the engine and this tool may do.
#include <chrono>

#include <box2d/box2d.h>

#include "engine/particles/particle_sweep.hpp"
#include "tools/bench/scenario.hpp"

namespace Bench {
namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void AddTargets(b2World& world, const std::vector<Target>& targets) {
  for (size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(t.x, t.y);
    // The number sits on the body, and the fixture's own number stays 0. W2Query reads the body
    // and takes the 1 off again, while W1Listener reads fixtures and so takes a 0 to mean a
    // target.
    def.userData.pointer = uintptr_t(i) + 1;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(t.hx, t.hy);
    box.m_radius = 0;  // no skin: the same box the particles see
    b2FixtureDef fd;
    fd.shape = &box;
    body->CreateFixture(&fd);
  }
}

// ---- W1 -------------------------------------------------------------------------------------

struct W1Listener : b2ContactListener {
  std::vector<uint8_t>* hit = nullptr;
  long hits = 0;
  void BeginContact(b2Contact* c) override {
    const uintptr_t a = c->GetFixtureA()->GetUserData().pointer;
    const uintptr_t b = c->GetFixtureB()->GetUserData().pointer;
    // The two fixtures can come in either order. If A is a target (0) and B is bullet 4, which
    // carries 5, the result is 5 and hit[4] is marked.
    const uintptr_t bullet = a ? a : b;  // only bullet fixtures carry a number
    // A bullet that touches two boxes in one step counts once, since the first contact sets its
    // flag.
    if (!bullet || (*hit)[bullet - 1]) return;
    (*hit)[bullet - 1] = 1;
    ++hits;
  }
};
}  // namespace

// Bullets are pooled bodies known by id, which indexes bodies, age and hit. An id is in either
// live or freeList; a dead bullet's body is disabled, not destroyed, so once the pool is full,
// firing creates no more bodies.
RunResult RunW1(const RunConfig& c) {
  RunResult r;
  r.frameMs.reserve(size_t(c.measuredFrames));
  b2World world(b2Vec2(0, 0));
  AddTargets(world, MakeTargets(c.colliders, c.seed));
  std::vector<b2Body*> bodies;
  std::vector<int> freeList, live, age;
  std::vector<uint8_t> hit;
  W1Listener listener;
  listener.hit = &hit;
  world.SetContactListener(&listener);
  const int perStep = PerStep(c.bullets);
  // A bullet stays live for kLifetimeSteps + 1 steps, so at most perStep times that many ids
  // exist, two volleys below this. age and hit never grow, so an id must stay under capacity.
  const int capacity = perStep * (kLifetimeSteps + 3);
  bodies.reserve(size_t(capacity));
  freeList.reserve(size_t(capacity));
  live.reserve(size_t(capacity));
  age.assign(size_t(capacity), 0);
  hit.assign(size_t(capacity), 0);
  uint64_t fired = 0;
  const int frames = c.warmupFrames + c.measuredFrames;
  long allocStart = 0;
  double liveSum = 0;
  for (int f = 0; f <= frames; ++f) {
    const bool measured = f >= c.warmupFrames && f < frames;
    if (f == c.warmupFrames) allocStart = AllocationCount();
    const long hitsBefore = listener.hits;
    const auto t0 = Clock::now();
    if (f < frames)  // the last step only collects what the step before left touching
      for (int n = 0; n < perStep; ++n) {
        const BulletStart s = StartOf(fired++, c.seed);
        int id;
        if (!freeList.empty()) {
          id = freeList.back();
          freeList.pop_back();
          bodies[size_t(id)]->SetEnabled(true);
        } else {
          id = int(bodies.size());
          b2BodyDef def;
          def.type = b2_dynamicBody;
          def.gravityScale = 0;
          b2Body* body = world.CreateBody(&def);
          b2CircleShape circle;
          // The bullet is a point, to match the boxes without skin and the point sweep in W2.
          circle.m_radius = 0;
          b2FixtureDef fd;
          fd.shape = &circle;
          // A sensor reports touches but gets no push, so a bullet keeps its straight path.
          fd.isSensor = true;
          fd.userData.pointer = uintptr_t(id) + 1;
          body->CreateFixture(&fd);
          bodies.push_back(body);
        }
        bodies[size_t(id)]->SetTransform(b2Vec2(s.x, s.y), 0);
        bodies[size_t(id)]->SetLinearVelocity(b2Vec2(s.vx, s.vy));
        age[size_t(id)] = 0;
        // A reused id still has the flag of its former bullet, and W1Listener would ignore the new
        // one's hit.
        hit[size_t(id)] = 0;
        live.push_back(id);
      }
    world.Step(kDt, 8, 3);
    // Box2D checks overlaps before it moves the bodies, so a step sees where the bullets were
    // after the step before: a bullet is kept one step longer to have its last position checked.
    size_t w = 0;
    for (int id : live) {
      // With age 0 at firing, the bullet retires in the step that brings it to kLifetimeSteps + 1.
      // Its checks then cover the start and the place after each of kLifetimeSteps moves, the same
      // path W2 sweeps.
      if (hit[size_t(id)] || ++age[size_t(id)] > kLifetimeSteps) {
        bodies[size_t(id)]->SetEnabled(false);
        freeList.push_back(id);
      } else {
        // Survivors are packed to the front in place; w never overtakes the reading position, so
        // no unread id is overwritten.
        live[w++] = id;
      }
    }
    live.resize(w);
    const auto t1 = Clock::now();
    if (measured) {
      r.frameMs.push_back(Ms(t0, t1));
      r.hitsMeasured += listener.hits - hitsBefore;
      liveSum += double(live.size());
    } else if (f < c.warmupFrames && c.abortStepMs > 0 && Ms(t0, t1) > c.abortStepMs) {
      r.skipped = true;
      return r;
    }
    // Read before the extra last step, so the count covers just the measured frames.
    if (f == frames - 1) r.allocations = AllocationCount() - allocStart;
  }
  r.hitsTotal = listener.hits;
  r.liveBullets = liveSum / std::max(1, c.measuredFrames);
  world.SetContactListener(nullptr);
  return r;
}

// ---- W2 -------------------------------------------------------------------------------------

namespace {
// Box2D calls ReportFixture for each fixture whose box overlaps the bullet's swept box. The exact
// sweep then decides, and the earliest hit stays in best; on a tie the first one reported wins.
struct W2Query : b2QueryCallback {
  const Engine::ShapeSnapshot* shapes;
  float x0, y0, dx, dy;
  Engine::SweepHit best;
  bool ReportFixture(b2Fixture* f) override {
    const uintptr_t idx = f->GetBody()->GetUserData().pointer - 1;
    float t, nx, ny;
    if (Engine::SweepShape(shapes[idx], x0, y0, dx, dy, 0, t, nx, ny) && t < best.t) {
      best.shape = int(idx);
      best.t = t;
      best.nx = nx;
      best.ny = ny;
    }
    // True tells Box2D to go on; stopping here could miss a box that is hit earlier on the path.
    return true;
  }
};
}  // namespace

// Live bullets fill slots 0 to count - 1 of the parallel arrays, in no fixed order. Box2D holds
// only the static targets and its world is never stepped; it serves as a lookup for boxes near a
// path.
RunResult RunW2(const RunConfig& c) {
  RunResult r;
  r.frameMs.reserve(size_t(c.measuredFrames));
  b2World world(b2Vec2(0, 0));
  const std::vector<Target> targets = MakeTargets(c.colliders, c.seed);
  AddTargets(world, targets);
  std::vector<Engine::ShapeSnapshot> shapes;
  for (const Target& t : targets) {
    Engine::ShapeSnapshot s{};
    s.cx = t.x, s.cy = t.y, s.ux = 1, s.uy = 0, s.hx = t.hx, s.hy = t.hy;
    shapes.push_back(s);
  }
  const int perStep = PerStep(c.bullets);
  const size_t capacity = size_t(perStep) * (kLifetimeSteps + 3);
  std::vector<float> x(capacity), y(capacity), vx(capacity), vy(capacity);
  std::vector<int> age(capacity);
  int count = 0;
  uint64_t fired = 0;
  W2Query q;
  q.shapes = shapes.data();
  const int frames = c.warmupFrames + c.measuredFrames;
  long allocStart = 0, hits = 0;
  double liveSum = 0;
  for (int f = 0; f < frames; ++f) {
    const bool measured = f >= c.warmupFrames;
    if (f == c.warmupFrames) allocStart = AllocationCount();
    const long hitsBefore = hits;
    const auto t0 = Clock::now();
    for (int n = 0; n < perStep && size_t(count) < capacity; ++n) {
      const BulletStart s = StartOf(fired++, c.seed);
      x[size_t(count)] = s.x, y[size_t(count)] = s.y;
      vx[size_t(count)] = s.vx, vy[size_t(count)] = s.vy;
      age[size_t(count)] = 0;
      ++count;
    }
    for (int i = 0; i < count;) {
      const size_t k = size_t(i);
      const float dx = vx[k] * kDt, dy = vy[k] * kDt;
      // Ages 1 to kLifetimeSteps are swept and moved; at the next age the bullet dies without a
      // query.
      bool dies = ++age[k] > kLifetimeSteps;
      if (!dies) {
        q.x0 = x[k], q.y0 = y[k], q.dx = dx, q.dy = dy;
        q.best.shape = -1;
        // W2Query accepts only a smaller t, so a value left by the bullet before would hide hits
        // of this one.
        q.best.t = 2;
        b2AABB box;
        // The corners must be ordered even when the bullet flies left or down: x0 = 5 with dx =
        // -0.5 gives 4.5 to 5.
        box.lowerBound.Set(std::min(q.x0, q.x0 + dx), std::min(q.y0, q.y0 + dy));
        box.upperBound.Set(std::max(q.x0, q.x0 + dx), std::max(q.y0, q.y0 + dy));
        world.QueryAABB(&q, box);
        if (q.best.shape >= 0) {
          ++hits;
          dies = true;
        }
      }
      if (dies) {
        const size_t last = size_t(--count);
        // The last live bullet moves into the gap and i stays put, so it is handled next. With
        // count 5 and i = 1, slot 4 goes to slot 1 and count becomes 4.
        x[k] = x[last], y[k] = y[last], vx[k] = vx[last], vy[k] = vy[last], age[k] = age[last];
        continue;
      }
      x[k] = x[k] + dx;
      y[k] = y[k] + dy;
      ++i;
    }
    const auto t1 = Clock::now();
    if (measured) {
      r.frameMs.push_back(Ms(t0, t1));
      r.hitsMeasured += hits - hitsBefore;
      liveSum += count;
    }
  }
  r.allocations = AllocationCount() - allocStart;
  r.hitsTotal = hits;
  r.liveBullets = liveSum / std::max(1, c.measuredFrames);
  return r;
}

// ---- W4 -------------------------------------------------------------------------------------

RunResult RunW4(const RunConfig& c) {
  // The bytes the particle system reads and writes per bullet per step, with no logic.
  RunResult r;
  r.frameMs.reserve(size_t(c.measuredFrames));
  const size_t n = size_t(c.bullets);
  std::vector<float> x(n), y(n), vx(n), vy(n), bx(n, 1), by(n), age(n), inv(n, 0.5f), size(n, 0.2f),
      rot(n), trailX(n * 8), trailY(n * 8);
  for (size_t i = 0; i < n; ++i) {
    const BulletStart s = StartOf(i, c.seed);
    x[i] = s.x, y[i] = s.y, vx[i] = s.vx, vy[i] = s.vy;
  }
  const int frames = c.warmupFrames + c.measuredFrames;
  long allocStart = 0;
  float sink = 0;
  for (int f = 0; f < frames; ++f) {
    if (f == c.warmupFrames) allocStart = AllocationCount();
    // The trail arrays are rings of eight rows of n floats, one row per frame: frame 10 writes row
    // 2 again.
    float* tx = trailX.data() + size_t(f % 8) * n;
    float* ty = trailY.data() + size_t(f % 8) * n;
    const auto t0 = Clock::now();
    for (size_t i = 0; i < n; ++i) {
      age[i] += kDt;
      // The factors of 0 leave the result at kDt, but under strict floating-point rules the arrays
      // must still be read, which is the traffic being measured.
      const float d = kDt * (1.0f + 0 * inv[i] * size[i]);
      x[i] += (vx[i] + bx[i] * 0) * d;
      y[i] += (vy[i] + by[i] * 0) * d;
      rot[i] += d;
      tx[i] = x[i];
      ty[i] = y[i];
    }
    const auto t1 = Clock::now();
    sink += x[size_t(f) % n];
    if (f >= c.warmupFrames) r.frameMs.push_back(Ms(t0, t1));
  }
  r.allocations = AllocationCount() - allocStart;
  // The sum has to reach the result, or the compiler could drop the loop's work as unused.
  r.liveBullets = double(n) + (sink == 12345.0f ? 1 : 0);
  return r;
}

}  // namespace Bench
