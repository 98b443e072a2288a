#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/layers.hpp"
#include "tests/engine/physics_fixture.hpp"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kEnemy = 8, kPlayer = 9;
constexpr float kPi = 3.14159265f;

/// Writes "<other> x,y nx,ny (n events)" for every particle hit report its object gets.
class HitLog : public Engine::Component {
 public:
  std::vector<std::string> lines;
  std::vector<Engine::ParticleHit> last;

 protected:
  void OnParticleCollision(Engine::GameObject& other, const Engine::ParticleHit& hit) override {
    auto* ps = gameObject().GetComponent<Engine::ParticleSystem>();
    const int n = ps->GetCollisionEvents(other, _events);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %.2f,%.2f %.0f,%.0f (%d)", other.name.c_str(), hit.point.x,
                  hit.point.y, std::round(hit.normal.x) + 0.0, std::round(hit.normal.y) + 0.0, n);
    lines.emplace_back(buf);
    last.push_back(hit);
  }

 private:
  std::vector<Engine::ParticleHit> _events;  // reused, as the weapons do
};

class ParticleTest : public PhysicsTest {
 protected:
  ParticleTest() {
    gun = world.CreateObject("Gun");
    ps = gun->AddComponent<Engine::ParticleSystem>();
    hits = gun->AddComponent<HitLog>();
    ps->shape.enabled = false;
    ps->main.startLifetimeMultiplier = 10;
    ps->collision.enabled = true;
    ps->collision.collidesWith = Engine::LayerMask::Of(kEnemy);
    ps->collision.sendCollisionMessages = true;
    ps->collision.radiusScale = 0;
  }

  Engine::GameObject* Target(const std::string& name, float x, float y, Engine::Vector2 size,
                             int layer = kEnemy) {
    Engine::GameObject* o = world.CreateObject(name);
    o->layer = layer;
    o->transform().position({x, y, 0});
    o->AddComponent<Engine::BoxCollider2D>()->size = size;
    return o;
  }

  void Fire(Engine::Vector2 at, Engine::Vector2 velocity, int count = 1) {
    Engine::ParticleSystem::EmitParams p;
    p.position = Engine::Vector3(at);
    p.velocity = Engine::Vector3(velocity);
    ps->Emit(p, count);
  }

  Engine::GameObject* gun;
  Engine::ParticleSystem* ps;
  HitLog* hits;
};

TEST_F(ParticleTest, ManyBulletsOnOneTargetInOneStepReportItOnceWithTheLastHit) {
  Target("Enemy", 0, 0, {1, 1});
  Target("Other", 0, 5, {1, 1});
  Fire({-1, -0.3f}, {60, 0});
  Fire({-1, 0}, {60, 0});
  Fire({-1, 0.3f}, {60, 0});
  Fire({0, 4}, {0, 60});
  Steps(1);
  EXPECT_THAT(hits->lines, ElementsAre("Enemy -0.50,0.30 -1,0 (3)", "Other 0.00,4.50 0,-1 (1)"));
  EXPECT_EQ(ps->particleCount(), 0) << "every bullet that hits dies";
  Steps(1);
  EXPECT_EQ(hits->lines.size(), 2u) << "nothing is reported again";
}

TEST_F(ParticleTest, TargetsOutsideTheMaskAreNeverHit) {
  Target("Ship", 0, 0, {1, 1}, kPlayer);
  Engine::GameObject* trigger = Target("Pickup", 3, 0, {1, 1});
  trigger->GetComponent<Engine::Collider2D>()->isTrigger = true;
  Fire({-1, 0}, {60, 0});
  Steps(10);
  EXPECT_THAT(hits->lines, IsEmpty());
  EXPECT_EQ(ps->particleCount(), 1) << "flew through the ship and the trigger";
  EXPECT_GT(ps->positionsX()[0], 5);
}

TEST_F(ParticleTest, SendingNoMessagesStillKillsTheBullet) {
  ps->collision.sendCollisionMessages = false;
  Target("Enemy", 0, 0, {1, 1});
  Fire({-1, 0}, {60, 0});
  Steps(2);
  EXPECT_THAT(hits->lines, IsEmpty());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ABulletThatDoesNotDieOnHitFliesOnThrough) {
  ps->collision.killOnHit = false;
  Target("Enemy", 0, 0, {1, 1});
  Fire({-1, 0}, {60, 0});
  Steps(1);
  EXPECT_EQ(hits->lines.size(), 1u);
  EXPECT_EQ(ps->particleCount(), 1);
}

struct ThinCase {
  float speed;  // units per second, at 1/60 s steps
  float start;  // distance before the target's centre
  float radiusScale;
  float size;
};

class ThinTargetTest : public ParticleTest, public ::testing::WithParamInterface<ThinCase> {};

// A bullet whose step jumps from one side of a 0.1-wide box to the other still hits it.
TEST_P(ThinTargetTest, FastBulletsDoNotPassThroughThinTargets) {
  const ThinCase& c = GetParam();
  ps->collision.radiusScale = c.radiusScale;
  Target("Wall", 0, 0, {0.1f, 4});
  Engine::GameObject* round = world.CreateObject("Round");
  round->layer = kEnemy;
  round->transform().position({0, 10, 0});
  round->AddComponent<Engine::CircleCollider2D>()->radius = 0.05f;
  Engine::ParticleSystem::EmitParams p;
  p.startSize = c.size;
  p.position = Engine::Vector3(-c.start, 1);
  p.velocity = Engine::Vector3(c.speed, 0);
  ps->Emit(p, 1);
  p.position = Engine::Vector3(-c.start, 10);
  ps->Emit(p, 1);
  Steps(int(std::ceil((c.start + 1) / (c.speed / 60))));
  ASSERT_EQ(hits->last.size(), 2u);
  EXPECT_NEAR(hits->last[0].point.x, -0.05f, 1e-4);
  EXPECT_NEAR(hits->last[0].point.y, 1, 1e-4);
  EXPECT_EQ(hits->last[0].normal, Engine::Vector3(-1, 0, 0));
  EXPECT_NEAR(hits->last[1].point.x, -0.05f, 1e-4);
  EXPECT_EQ(hits->last[1].normal, Engine::Vector3(-1, 0, 0));
  EXPECT_EQ(hits->last[0].velocity, Engine::Vector3(c.speed, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinTargetTest,
                         ::testing::Values(ThinCase{30, 0.3f, 0, 1}, ThinCase{30, 0.26f, 0, 1},
                                           ThinCase{60, 0.9f, 0, 1}, ThinCase{120, 1.1f, 0, 1},
                                           ThinCase{600, 9, 0, 1},  // starts far off the grid
                                           ThinCase{30, 0.3f, 0.2f, 0.1f}),
                         [](const auto& info) {
                           const ThinCase& c = info.param;
                           return "speed" + std::to_string(int(c.speed)) + "_case" +
                                  std::to_string(info.index);
                         });

TEST_F(ParticleTest, HitsOnMovingAndRotatedTargetsUseWhereTheyAreThisStep) {
  Engine::GameObject* e = Target("Enemy", 0, 0, {2, 0.2f});
  e->transform().eulerAngles({0, 0, 90});  // now 0.2 wide and 2 tall
  Fire({-3, 0.5f}, {60, 0});
  Steps(1);
  EXPECT_THAT(hits->lines, IsEmpty());
  e->transform().position({-1.4f, 0, 0});  // moved into the bullet's path by its transform
  Steps(1);
  EXPECT_THAT(hits->lines, ElementsAre("Enemy -1.50,0.50 -1,0 (1)"));
}

TEST_F(ParticleTest, DynamicCollidersCanBeLeftOut) {
  Engine::GameObject* e = Target("Enemy", 0, 0, {1, 1});
  e->AddComponent<Engine::Rigidbody2D>()->gravityScale = 0;
  ps->collision.enableDynamicColliders = false;
  Fire({-1, 0}, {60, 0});
  Steps(1);
  EXPECT_THAT(hits->lines, IsEmpty());
  ps->collision.enableDynamicColliders = true;
  Fire({-1, 0}, {60, 0});
  Steps(1);
  EXPECT_EQ(hits->lines.size(), 1u);
}

TEST_F(ParticleTest, HitsAreReportedAfterThePhysicsStepToEveryComponentOfTheEmitter) {
  auto* second = gun->AddComponent<HitLog>();
  Engine::GameObject* e = Target("Enemy", 0, 0, {1, 1});
  Fire({-1, 0}, {60, 0});
  Steps(1);
  EXPECT_EQ(hits->lines.size(), 1u);
  EXPECT_EQ(second->lines.size(), 1u);
  world.Destroy(e);  // gone at the end of the frame: later bullets fly through
  Steps(1);
  Fire({-1, 0}, {60, 0});
  Steps(2);
  EXPECT_EQ(hits->lines.size(), 1u);
}

struct LastStepCase {
  const char* name;
  int count;  // bullets in the system: four at a time, the rest one by one
  int dying;  // the one whose lifetime ends in the step it reaches the target
};

class LastStepTest : public ParticleTest, public ::testing::WithParamInterface<LastStepCase> {};

// A bullet that dies of age in the step it would reach a target is gone before the sweep: no
// hit, and it is not killed a second time (which took a live bullet with it).
TEST_P(LastStepTest, ABulletDyingOfAgeAsItReachesATargetHitsNothing) {
  const LastStepCase& c = GetParam();
  Target("Enemy", 0, 0, {1, 1});
  for (int i = 0; i < c.count; ++i) {
    Engine::ParticleSystem::EmitParams p;
    if (i == c.dying) {
      p.startLifetime = 1.5f / 60;  // ends in the second step, which takes it to x = -0.2
      p.position = Engine::Vector3(-1.2f, 0);
      p.velocity = Engine::Vector3(30, 0);
    } else {
      p.position = Engine::Vector3(-1.2f, 3 + float(i));  // past the target, far above it
      p.velocity = Engine::Vector3(30, 0);
    }
    ps->Emit(p, 1);
  }
  Steps(3);
  EXPECT_THAT(hits->lines, IsEmpty());
  EXPECT_EQ(ps->particleCount(), c.count - 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, LastStepTest,
                         ::testing::Values(LastStepCase{"FourWide", 8, 1},
                                           LastStepCase{"OneByOne", 6, 5},
                                           LastStepCase{"Alone", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the grid against every shape ----------------------------------------------------------

// A field of boxes (some turned) and circles far enough apart that a bullet's short step can
// touch at most one, with fat bullets scattered around their edges: many graze a target whose
// cell is a neighbour of their own, some start inside one, the rest miss. Whatever the grid
// leaves out or adds shows as a difference from a sweep over every shape.
struct FieldShape {
  std::string name;
  float x, y, half;  // half: a box's half side, a circle's radius
  float angle;       // degrees; a box only
  bool circle;
};

std::vector<FieldShape> ShapeField() {
  std::vector<FieldShape> out;
  for (int i = 0; i < 16; ++i) {
    const bool circle = i % 3 == 1;
    out.push_back({"T" + std::to_string(i), float(i % 4) * 3, float(i / 4) * 3, 0.5f,
                   circle || i % 3 == 0 ? 0.0f : 30.0f, circle});
  }
  return out;
}

// How far the bullet's edge is from the shape (inside: below 0); at most 0 means touching.
float Gap(const FieldShape& s, float px, float py, float r) {
  const float fx = px - s.x, fy = py - s.y;
  if (s.circle) return std::sqrt(fx * fx + fy * fy) - s.half - r;
  const float c = std::cos(s.angle * kPi / 180), n = std::sin(s.angle * kPi / 180);
  const float ox = std::fabs(fx * c + fy * n) - s.half, oy = std::fabs(-fx * n + fy * c) - s.half;
  const float outX = std::max(ox, 0.0f), outY = std::max(oy, 0.0f);
  return std::sqrt(outX * outX + outY * outY) + std::min(std::max(ox, oy), 0.0f) - r;
}

// The smallest gap along the step's motion: the gap is convex along a line.
float SmallestGap(const FieldShape& s, float x, float y, float dx, float dy, float r) {
  float lo = 0, hi = 1;
  for (int i = 0; i < 100; ++i) {
    const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (Gap(s, x + dx * a, y + dy * a, r) < Gap(s, x + dx * b, y + dy * b, r))
      hi = b;
    else
      lo = a;
  }
  return std::min(
      {Gap(s, x, y, r), Gap(s, x + dx, y + dy, r), Gap(s, x + dx * lo, y + dy * lo, r)});
}

struct BatchCase {
  const char* name;
  int count;  // bullets per step: four at a time, then one by one
};

class GridSweepTest : public ParticleTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(GridSweepTest, FatBulletsHitWhatASweepOverEveryShapeHits) {
  const int count = GetParam().count;
  ps->collision.radiusScale = 1;  // a bullet's radius is half its size
  const std::vector<FieldShape> field = ShapeField();
  std::vector<Engine::GameObject*> targets;
  for (const FieldShape& s : field) {
    Engine::GameObject* o = world.CreateObject(s.name);
    o->layer = kEnemy;
    o->transform().position({s.x, s.y, 0});
    if (s.circle) {
      o->AddComponent<Engine::CircleCollider2D>()->radius = s.half;
    } else {
      o->AddComponent<Engine::BoxCollider2D>()->size = {2 * s.half, 2 * s.half};
      o->transform().eulerAngles({0, 0, s.angle});
    }
    targets.push_back(o);
  }
  uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  struct Bullet {
    float x, y, vx, vy, r;
  };
  int grazes = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<Bullet> bullets;
    std::vector<std::string> want;
    while (int(bullets.size()) < count) {
      const FieldShape& near = field[size_t(next(0, 15.99f))];
      const float angle = next(0, 2 * kPi), dist = next(0.3f, 1.0f);
      Bullet b{near.x + dist * std::cos(angle), near.y + dist * std::sin(angle), next(-3, 3),
               next(-3, 3), next(0.05f, 0.2f)};
      const float dx = b.vx * kStep, dy = b.vy * kStep;
      std::string hit;
      bool close = false;
      for (const FieldShape& s : field) {
        const float gap = SmallestGap(s, b.x, b.y, dx, dy, b.r);
        close = close || std::fabs(gap) < 2e-3f;
        if (gap <= 0) hit = s.name;
      }
      if (close) continue;  // too near the edge for float sums to agree
      if (!hit.empty() && Gap(near, b.x, b.y, 0) > 0) ++grazes;
      want.push_back("bullet " + std::to_string(bullets.size()) + " " +
                     (hit.empty() ? "flies on" : "hits " + hit));
      bullets.push_back(b);
    }
    for (const Bullet& b : bullets) {
      Engine::ParticleSystem::EmitParams p;
      p.position = Engine::Vector3(b.x, b.y);
      p.velocity = Engine::Vector3(b.vx, b.vy);
      p.startSize = 2 * b.r;
      ps->Emit(p, 1);
    }
    Steps(1);
    // Each bullet is known by its velocity: the survivors keep theirs, hits report it.
    std::vector<std::string> got(bullets.size());
    auto which = [&](float vx, float vy) {
      for (size_t i = 0; i < bullets.size(); ++i)
        if (std::fabs(bullets[i].vx - vx) < 1e-3f && std::fabs(bullets[i].vy - vy) < 1e-3f)
          return int(i);
      return -1;
    };
    auto note = [&](int i, const std::string& what) {
      ASSERT_GE(i, 0) << what << " by a bullet no one fired";
      got[size_t(i)] +=
          (got[size_t(i)].empty() ? "bullet " + std::to_string(i) + " " : " and ") + what;
    };
    for (int i = 0; i < ps->particleCount(); ++i)
      note(which(ps->velocitiesX()[i], ps->velocitiesY()[i]), "flies on");
    std::vector<Engine::ParticleHit> events;
    for (Engine::GameObject* t : targets)
      for (int k = 0, n = ps->GetCollisionEvents(*t, events); k < n; ++k)
        note(which(events[size_t(k)].velocity.x, events[size_t(k)].velocity.y), "hits " + t->name);
    EXPECT_EQ(got, want);
    ps->Clear();
  }
  EXPECT_GT(grazes, 10) << "the field must make bullets graze targets from outside";
}

INSTANTIATE_TEST_SUITE_P(Batches, GridSweepTest,
                         ::testing::Values(BatchCase{"OneByOne", 1}, BatchCase{"FourWide", 4},
                                           BatchCase{"FourWideThenThree", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, BulletsDieAtTheEndOfTheirLifetime) {
  ps->collision.enabled = false;
  Engine::ParticleSystem::EmitParams p;
  p.startLifetime = 0.5f;
  ps->Emit(p, 3);
  p.startLifetime = 1.0f;
  ps->Emit(p, 1);
  Steps(29);
  EXPECT_EQ(ps->particleCount(), 4);
  Steps(2);
  EXPECT_EQ(ps->particleCount(), 1);
  Steps(30);
  EXPECT_EQ(ps->particleCount(), 0);
  p.startLifetime = 0;
  ps->Emit(p, 1);
  EXPECT_EQ(ps->particleCount(), 0) << "no lifetime, no particle";
}

}  // namespace
}  // namespace EngineTest
