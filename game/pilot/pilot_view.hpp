#pragma once
// What the autopilot sees of a level in one frame: the ship, the field it may fly in, and what
// is around it, as plain values (world units, seconds). PilotScan fills it from the world;
// tests build one by hand to put the pilot in a given situation.
#include <vector>

#include "engine/core/math.hpp"

namespace Korvex {

/// A bullet that can hit the ship: a circle moving in a straight line.
struct PilotBullet {
  Engine::Vector2 position;
  /// Units per second.
  Engine::Vector2 velocity;
  float radius = 0;
  /// Seconds before it vanishes by itself.
  float lifeLeft = 0;
};

/// Something that hurts on contact (an enemy, a missile): a box moving in a straight line.
struct PilotBody {
  Engine::Vector2 position;
  Engine::Vector2 velocity;
  /// Half the width and height of its bounds.
  Engine::Vector2 halfSize;
  /// Can be shot now (inside the field, not immune): worth lining up with.
  bool target = false;
  /// Points it gives when destroyed (chooses between targets).
  int points = 0;
};

/// A mine arms when the ship comes within detonationRadius and then explodes around itself.
struct PilotMine {
  Engine::Vector2 position;
  float detonationRadius = 0;
  float explosionRadius = 0;
  bool armed = false;
  /// Armed: seconds left before it explodes.
  float fuse = 0;
};

struct PilotPickup {
  Engine::Vector2 position;
  /// The pickup flies to the ship once the ship is this close.
  float magnetRadius = 1;
};

struct PilotView {
  /// False while there is no ship to fly (before a spawn, between lives, in menus).
  bool shipPresent = false;
  Engine::Vector2 ship;
  Engine::Vector2 shipHalfSize{0.4f, 0.4f};
  /// Units per second at a full-length input.
  float shipSpeed = 5;
  /// Where the ship is kept (its mover's boundary).
  Engine::Rect bound;
  /// The level's game field; enemies inside it can be shot.
  Engine::Rect field;
  /// The way the ship's guns fire: up in vertical levels, right in horizontal ones.
  Engine::Vector2 aim{0, 1};
  std::vector<PilotBullet> bullets;
  /// Enemies and enemy missiles (mines are in `mines`, their bodies in here too).
  std::vector<PilotBody> bodies;
  std::vector<PilotMine> mines;
  std::vector<PilotPickup> pickups;
};

/// One frame's steering: the "Horizontal"/"Vertical" axes (each in [-1, 1]) and "Fire1".
struct PilotDecision {
  Engine::Vector2 direction;
  bool fire = false;
  bool operator==(const PilotDecision&) const = default;
};

}  // namespace Korvex
