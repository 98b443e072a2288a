#include "game/pilot/autopilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Korvex {
namespace {

using Engine::Rect;
using Engine::Vector2;

constexpr int kSteps = int(Autopilot::kHorizon / Autopilot::kLookStep + 0.5f);
// Kept around the ship's box: the world moves a step before the ship answers.
constexpr float kMargin = 0.12f;
// A pass closer than this costs a little, growing as it gets closer.
constexpr float kNearRange = 0.8f;
constexpr float kNearCost = 5;
// An armed mine is given this much more room than its blast.
constexpr float kBlastMargin = 0.5f;
// Coming closer to an unarmed mine than its trigger distance arms it, and its blast is wider
// than that distance: up to this much at its centre, anywhere along the way.
constexpr float kTriggerCost = 20;
// Per world unit from the goal (closest approach on the way, and a fifth of that at the end).
constexpr float kGoalCost = 1.2f;
// Hugging the bound leaves no way out.
constexpr float kEdgeRange = 0.9f;
constexpr float kEdgeCost = 3;
// Changing the steering costs a little, so the ship does not dither between equal choices.
constexpr float kTurnCost = 0.4f;
// Ties are broken by the pilot's own dice.
constexpr float kNoise = 0.05f;
// Picked up when nearer than this.
constexpr float kPickupReach = 6;
// Shots of the ship's guns, for leading a moving target.
constexpr float kShotSpeed = 16;
// Preferred distance behind a target.
constexpr float kStandOff = 4.5f;

struct Threat {
  Vector2 position, velocity, halfSize;
  float lifeLeft = 1e9f;
  float radius = 0;  // > 0: a round blast instead of a box
  float at = -1;     // a blast: the moment it goes off (only then does it hurt)
  float cost = Autopilot::kHitCost;
};

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 ClampInto(Vector2 p, const Rect& r) {
  return {std::clamp(p.x, r.xMin(), std::max(r.xMin(), r.xMax())),
          std::clamp(p.y, r.yMin(), std::max(r.yMin(), r.yMax()))};
}

// Where the ship is after each look-ahead step when it holds `direction`.
std::array<Vector2, kSteps> Path(const PilotView& view, Vector2 direction) {
  std::array<Vector2, kSteps> path;
  for (int k = 0; k < kSteps; ++k) {
    const float t = float(k + 1) * Autopilot::kLookStep;
    path[size_t(k)] = ClampInto(view.ship + direction * (view.shipSpeed * t), view.bound);
  }
  return path;
}

// Everything that could reach the ship within the horizon, whichever way it flies.
std::vector<Threat> Threats(const PilotView& view) {
  std::vector<Threat> out;
  const float reach = view.shipSpeed * Autopilot::kHorizon + Length(view.shipHalfSize) + 1;
  auto near = [&](Vector2 p, Vector2 v, float size) {
    return Length(p - view.ship) < reach + Length(v) * Autopilot::kHorizon + size;
  };
  std::vector<std::pair<float, const PilotBullet*>> seen;
  for (const PilotBullet& b : view.bullets)
    if (b.lifeLeft > 0 && near(b.position, b.velocity, b.radius))
      seen.push_back({Length(b.position - view.ship), &b});
  const size_t watched = std::min(seen.size(), Autopilot::kAttention);
  std::partial_sort(seen.begin(), seen.begin() + long(watched), seen.end(),
                    [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < watched; ++i) {
    const PilotBullet& b = *seen[i].second;
    out.push_back({b.position, b.velocity, {b.radius, b.radius}, b.lifeLeft});
  }
  for (const PilotBody& b : view.bodies)
    if (near(b.position, b.velocity, Length(b.halfSize)))
      out.push_back({b.position, b.velocity, b.halfSize});
  for (const PilotMine& m : view.mines)
    if (m.armed && near(m.position, {}, m.explosionRadius + kBlastMargin))
      out.push_back({m.position, {}, {}, 1e9f, m.explosionRadius + kBlastMargin, m.fuse});
  return out;
}

// The worst moment of each threat along the path, summed.
float PathDanger(const PilotView& view, const std::vector<Threat>& threats,
                 const std::array<Vector2, kSteps>& path) {
  const Vector2 half = view.shipHalfSize + Vector2{kMargin, kMargin};
  const float shipRadius = std::max(half.x, half.y);
  float total = 0;
  for (const Threat& th : threats) {
    float worst = 0;
    for (int k = 0; k < kSteps; ++k) {
      const float t = float(k + 1) * Autopilot::kLookStep;
      if (t > th.lifeLeft) break;
      // A blast counts where the ship is when it goes off (or at the end of the look-ahead).
      const bool blastMoment =
          th.at >= 0 && (k == kSteps - 1 || t + Autopilot::kLookStep / 2 >= th.at);
      if (th.at >= 0 && !blastMoment) continue;
      const Vector2 d = path[size_t(k)] - (th.position + th.velocity * t);
      const float gap = th.radius > 0 ? Length(d) - th.radius - shipRadius
                                      : std::max(std::fabs(d.x) - half.x - th.halfSize.x,
                                                 std::fabs(d.y) - half.y - th.halfSize.y);
      // What is about to happen is surer than what may happen later.
      const float weight = 1.0f - 0.5f * float(k) / float(kSteps);
      if (gap < 0) {
        worst = std::max(worst, th.cost * weight);
        break;
      }
      if (gap < kNearRange) worst = std::max(worst, kNearCost * (1 - gap / kNearRange) * weight);
      if (blastMoment) break;
    }
    total += worst;
  }
  return total;
}

float EdgeCost(const Rect& bound, Vector2 p) {
  const float room = std::min(std::min(p.x - bound.xMin(), bound.xMax() - p.x),
                              std::min(p.y - bound.yMin(), bound.yMax() - p.y));
  return room < kEdgeRange ? kEdgeCost * (1 - std::max(room, 0.0f) / kEdgeRange) : 0;
}

// The deepest the path goes into each unarmed mine's trigger distance, summed.
float TriggerCost(const PilotView& view, const std::array<Vector2, kSteps>& path) {
  float cost = 0;
  for (const PilotMine& m : view.mines) {
    if (m.armed || m.detonationRadius <= 0) continue;
    float deepest = 0;
    for (const Vector2& p : path)
      deepest = std::max(deepest, 1 - Length(p - m.position) / m.detonationRadius);
    cost += kTriggerCost * deepest;
  }
  return cost;
}

}  // namespace

Autopilot::Autopilot(uint64_t seed) : _random(seed) {
  // Sixteen headings at full and half deflection, and letting go.
  _candidates.push_back({});
  for (float length : {1.0f, 0.5f})
    for (int i = 0; i < 16; ++i) {
      const float angle = float(i) * std::numbers::pi_v<float> / 8;
      _candidates.push_back({std::cos(angle) * length, std::sin(angle) * length});
    }
}

float Autopilot::Danger(const PilotView& view, Vector2 direction) const {
  return PathDanger(view, Threats(view), Path(view, direction));
}

Vector2 Autopilot::Goal(const PilotView& view) const {
  const Vector2 aim = view.aim;
  const Vector2 side{aim.y, -aim.x};
  const Rect& b = view.bound;
  const Vector2 corners[] = {{b.xMin(), b.yMin()}, {b.xMax(), b.yMax()}};
  const float low = std::min(Dot(corners[0], aim), Dot(corners[1], aim));
  const float high = std::max(Dot(corners[0], aim), Dot(corners[1], aim));
  const float post = low + 0.32f * (high - low);

  const PilotPickup* pickup = nullptr;
  float pickupDistance = kPickupReach;
  for (const PilotPickup& p : view.pickups) {
    const float d = Length(p.position - view.ship);
    if (d < pickupDistance) {
      pickupDistance = d;
      pickup = &p;
    }
  }
  if (pickup) return ClampInto(pickup->position, b);

  const PilotBody* target = nullptr;
  float best = 1e9f;
  const float shipAlong = Dot(view.ship, aim), shipSide = Dot(view.ship, side);
  for (const PilotBody& body : view.bodies) {
    if (!body.target) continue;
    const float ahead = Dot(body.position, aim) - shipAlong;
    if (ahead < 1) continue;
    const float score = std::fabs(Dot(body.position, side) - shipSide) + 0.15f * ahead -
                        0.002f * float(body.points);
    if (score < best) {
      best = score;
      target = &body;
    }
  }
  float goalSide = Dot(b.center(), side), goalAlong = post;
  if (target) {
    const float ahead = Dot(target->position, aim) - shipAlong;
    goalSide = Dot(target->position, side) + Dot(target->velocity, side) * (ahead / kShotSpeed);
    goalAlong = std::max(low, std::min(post, Dot(target->position, aim) - kStandOff));
  }
  return ClampInto(aim * goalAlong + side * goalSide, b);
}

PilotDecision Autopilot::Decide(const PilotView& view) {
  if (!view.shipPresent) {
    _last = {};
    _wait = 0;
    return {};
  }
  if (_wait > 0) {
    --_wait;
    return {_last, true};
  }
  _wait = kReactionFrames - 1;
  const std::vector<Threat> threats = Threats(view);
  const Vector2 goal = Goal(view);
  float bestCost = 1e30f;
  Vector2 best;
  for (const Vector2& c : _candidates) {
    const auto path = Path(view, c);
    float closest = Length(view.ship - goal);
    for (const Vector2& p : path) closest = std::min(closest, Length(p - goal));
    const Vector2 end = path.back();
    const float cost = PathDanger(view, threats, path) +
                       kGoalCost * (closest + 0.2f * Length(end - goal)) +
                       EdgeCost(view.bound, end) + TriggerCost(view, path) +
                       kTurnCost * Length(c - _last) + kNoise * _random.Value();
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  _last = best;
  return {best, true};
}

}  // namespace Korvex
