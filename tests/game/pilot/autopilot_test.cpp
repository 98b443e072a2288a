/*
 * Judges the autopilot by its decisions on hand-built views of the game. For each situation a
 * lambda builds a view, a fresh seeded pilot decides on it once, and the situation's own
 * expectations check the steering and, in one case, that it fires. Dodging is measured with the
 * pilot's Danger on the same view, after Decide has run. Two further tests cover a view that loses
 * its ship and two pilots with one seed.
 */
#include "game/pilot/autopilot.hpp"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Korvex::Autopilot;
using Korvex::PilotBody;
using Korvex::PilotBullet;
using Korvex::PilotDecision;
using Korvex::PilotMine;
using Korvex::PilotPickup;
using Korvex::PilotView;

// A vertical level: the ship low in the lower half of a 9 x 16 field, nothing else.
PilotView Vertical() {
  PilotView v;
  v.shipPresent = true;
  v.ship = {0, -5};
  v.shipHalfSize = {0.4f, 0.45f};
  v.shipSpeed = 6;
  v.bound = {-4, -8, 8, 8};
  v.field = {-4.5f, -8, 9, 16};
  v.aim = {0, 1};
  return v;
}

PilotView Horizontal() {
  PilotView v = Vertical();
  v.ship = {-5, 0};
  v.bound = {-8, -4, 8, 8};
  v.field = {-8, -4.5f, 16, 9};
  v.aim = {1, 0};
  return v;
}

PilotBullet Bullet(Vector2 at, Vector2 velocity) { return {at, velocity, 0.15f, 3}; }

struct Situation {
  const char* name;
  std::function<PilotView()> make;
  // What a sensible pilot does there.
  std::function<void(const PilotView&, const PilotDecision&, const Autopilot&)> expect;
};

void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

// A hit costs at least half kHitCost (less the later it comes); near misses far less.
void Dodges(const PilotView& v, const PilotDecision& d, const Autopilot& pilot) {
  // Checks the situation itself first: if holding still were harmless, passing the next line would
  // prove nothing about the steering.
  EXPECT_GE(pilot.Danger(v, {}), Autopilot::kHitCost / 2) << "holding still must be a hit here";
  EXPECT_LT(pilot.Danger(v, d.direction), Autopilot::kHitCost / 2)
      << "steered (" << d.direction.x << ", " << d.direction.y << ") into it";
}

const Situation kSituations[] = {
    {"BulletFromAbove",
     [] {
       PilotView v = Vertical();
       v.bullets.push_back(Bullet({0, -2}, {0, -8}));
       return v;
     },
     Dodges},
    {"BulletFromAboveAgainstTheLeftWall",
     [] {
       PilotView v = Vertical();
       v.ship = {-3.6f, -5};
       // Only 0.4 of travel remains before x = -4, no more than the ship's half width, so a ship
       // pushed against the wall still overlaps the bullet's path.
       v.bullets.push_back(Bullet({-3.6f, -2}, {0, -8}));
       return v;
     },
     [](const PilotView& v, const PilotDecision& d, const Autopilot& p) {
       Dodges(v, d, p);
       EXPECT_GT(d.direction.x, 0) << "the only way out is to the right";
     }},
    {"WallOfBulletsWithAGap",
     [] {
       PilotView v = Vertical();
       // Bullets stand at every 0.5 from -4 to 4 except 1.5, 2 and 2.5. At speed 6 the ship needs
       // 2 / 6 = 0.33 s to reach the middle of that gap, and the bullets need 2.5 / 6 = 0.42 s to
       // come down.
       for (float x = -4; x <= 4.01f; x += 0.5f)
         if (x < 1.4f || x > 2.6f) v.bullets.push_back(Bullet({x, -2.5f}, {0, -6}));
       return v;
     },
     [](const PilotView& v, const PilotDecision& d, const Autopilot& p) {
       Dodges(v, d, p);
       EXPECT_GT(d.direction.x, 0) << "the gap is to the right";
     }},
    {"CrossfireAtShipHeight",
     [] {
       PilotView v = Vertical();
       // Both bullets start 3 away at speed 7 and reach the ship's place together after 0.43 s;
       // moving sideways only meets one of them sooner.
       v.bullets.push_back(Bullet({-3, -5}, {7, 0}));
       v.bullets.push_back(Bullet({3, -5}, {-7, 0}));
       return v;
     },
     [](const PilotView& v, const PilotDecision& d, const Autopilot& p) {
       Dodges(v, d, p);
       EXPECT_NE(d.direction.y, 0) << "only leaving the line helps";
     }},
    {"RammingEnemy",
     [] {
       PilotView v = Vertical();
       v.bodies.push_back({{0.2f, -1}, {0, -10}, {0.5f, 0.5f}, true, 40});
       return v;
     },
     Dodges},
    {"ArmedMineBeside",
     [] {
       PilotView v = Vertical();
       v.mines.push_back({{0.8f, -5}, 2, 2, true, 0.4f});
       return v;
     },
     Dodges},
    // An unarmed mine below the way across to a target up to the right: flying straight there
    // passes inside its trigger radius (it would arm and blow up round the ship).
    {"UnarmedMineBelowTheWayAcross",
     [] {
       PilotView v = Vertical();
       v.bodies.push_back({{3, 4}, {}, {0.5f, 0.5f}, true, 40});
       v.mines.push_back({{1.5f, -7.1f}, 2.2f, 2.6f, false, 0});
       // The mine is listed as a body too, so the pilot sees it both as a danger and as something
       // like the target.
       v.bodies.push_back({{1.5f, -7.1f}, {}, {0.4f, 0.4f}, true, 40});
       return v;
     },
     [](const PilotView& v, const PilotDecision& d, const Autopilot&) {
       const PilotMine& mine = v.mines.front();
       // Follows the chosen direction at the ship's speed in steps up to the horizon, as if the
       // pilot never steered again; checking only the end point would miss a path that crosses the
       // radius and leaves it.
       for (float t = Autopilot::kLookStep; t <= Autopilot::kHorizon; t += Autopilot::kLookStep) {
         const Vector2 at = v.ship + d.direction * (v.shipSpeed * t);
         EXPECT_GE((at - mine.position).Magnitude(), mine.detonationRadius)
             << "steered (" << d.direction.x << ", " << d.direction.y << ") into its trigger "
             << "radius after " << t << " s";
       }
     }},
    // Pressed against the left wall, steering further left moves the ship nowhere: it is as
    // dangerous as holding still, not an escape out of the field.
    {"BulletsMeetingAtTheShipAgainstTheLeftWall",
     [] {
       PilotView v = Vertical();
       v.ship = {-4, -5};
       // This one and the next each start 2.5 away at speed 8, so they arrive together after 0.31
       // s, one from above and one from the right.
       v.bullets.push_back(Bullet({-4, -2.5f}, {0, -8}));
       v.bullets.push_back(Bullet({-1.5f, -5}, {-8, 0}));
       return v;
     },
     [](const PilotView& v, const PilotDecision& d, const Autopilot& p) {
       Dodges(v, d, p);
       EXPECT_EQ(p.Danger(v, {-1, 0}), p.Danger(v, {})) << "the wall is no way out";
       // With x already at -4 the leftward -0.6 is lost while the downward -0.8 stays, so the two
       // dangers must be exactly equal, not merely close.
       EXPECT_EQ(p.Danger(v, {-0.6f, -0.8f}), p.Danger(v, {0, -0.8f}))
           << "nor is it along the wall";
     }},
    {"TargetUpToTheRight",
     [] {
       PilotView v = Vertical();
       v.bodies.push_back({{3, 4}, {}, {0.5f, 0.5f}, true, 40});
       return v;
     },
     [](const PilotView&, const PilotDecision& d, const Autopilot&) {
       EXPECT_GT(d.direction.x, 0) << "lines up under the target";
       // Firing is expected on this first decision already, while the target is still 3 to the
       // side.
       EXPECT_TRUE(d.fire);
     }},
    {"PickupToTheLeft",
     [] {
       PilotView v = Vertical();
       v.pickups.push_back({{-3, -5}, 2.5f});
       return v;
     },
     [](const PilotView&, const PilotDecision& d, const Autopilot&) {
       EXPECT_LT(d.direction.x, 0) << "goes for the pickup";
     }},
    {"HorizontalLevelTargetAbove",
     [] {
       PilotView v = Horizontal();
       v.bodies.push_back({{4, 3}, {}, {0.5f, 0.5f}, true, 40});
       return v;
     },
     [](const PilotView&, const PilotDecision& d, const Autopilot&) {
       EXPECT_GT(d.direction.y, 0) << "lines up beside the target, guns to the right";
     }},
    {"HorizontalLevelBulletFromTheRight",
     [] {
       PilotView v = Horizontal();
       v.bullets.push_back(Bullet({-2, 0}, {-8, 0}));
       return v;
     },
     Dodges},
};

class AutopilotSituation : public ::testing::TestWithParam<Situation> {};

TEST_P(AutopilotSituation, DoesTheSensibleThing) {
  const Situation& s = GetParam();
  const PilotView view = s.make();
  Autopilot pilot(7);
  const PilotDecision d = pilot.Decide(view);
  // A longer direction would mean more than the ship's full speed; the 1e-5 allows for a unit
  // vector rounding to slightly above 1.
  EXPECT_LE(d.direction.SqrMagnitude(), 1.0f + 1e-5f);
  s.expect(view, d, pilot);
}

INSTANTIATE_TEST_SUITE_P(Situations, AutopilotSituation, ::testing::ValuesIn(kSituations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutopilotTest, WithoutAShipLetsGoOfEverything) {
  Autopilot pilot(1);
  // The first decision is made with a ship, so the second asks a pilot that has already steered,
  // not a new one.
  PilotView view = Vertical();
  (void)pilot.Decide(view);
  view.shipPresent = false;
  EXPECT_EQ(pilot.Decide(view), PilotDecision{});
}

// The same seed and the same sights give the same flight, frame after frame.
TEST(AutopilotTest, OneSeedOneFlight) {
  Autopilot a(42), b(42);
  PilotView view = Vertical();
  view.bodies.push_back({{1, 5}, {0.5f, 0}, {0.5f, 0.5f}, true, 40});
  for (int frame = 0; frame < 120; ++frame) {
    // The only bullet, placed anew: x runs from -4 to 4 every 9 frames, y falls from 2 by 0.25 a
    // frame for 30 frames. Frame 20 gives x = 20 % 9 - 4 = -2 and y = 2 - 20 * 0.25 = -3.
    view.bullets = {Bullet({float(frame % 9) - 4, 2 - float(frame % 30) * 0.25f}, {0, -7})};
    const PilotDecision da = a.Decide(view), db = b.Decide(view);
    ASSERT_EQ(da.direction.x, db.direction.x) << "frame " << frame;
    ASSERT_EQ(da.direction.y, db.direction.y) << "frame " << frame;
    // Moves the ship by the first pilot's decision; the asserts above have shown that the second
    // would move it alike.
    view.ship = view.ship + da.direction * (view.shipSpeed / 60);
  }
}

}  // namespace
