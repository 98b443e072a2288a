#pragma once
// Engine-internal state of Physics2D: the Box2D world, the slots that tie components to Box2D
// bodies and fixtures, the contact pairs reported to the game, and the per-step world-space
// snapshot of collider shapes that the particle collision reads. Not for game code.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class World;

/// A collider's shape in world space, as of the end of the last physics step.
struct ShapeSnapshot {
  float cx, cy;  // centre
  float ux, uy;  // box: unit local x axis (circle: 1, 0)
  float hx, hy;  // box half extents; circle: radius, radius
  float minX, minY, maxX, maxY;
  bool circle;
  bool trigger;
  bool dynamic;
  int layer;
  Collider2D* collider;
  GameObject* object;
};

/// Uniform grid over the snapshot shapes of one layer mask, rebuilt lazily when they change.
struct ShapeGrid {
  uint32_t mask = 0;
  bool includeDynamic = true;
  uint64_t builtFrom = ~uint64_t(0);  // snapshot version it was built from
  float originX = 0, originY = 0, invCell = 1;
  int nx = 0, ny = 0;
  float cell = 1;
  std::vector<int> cellStart;  // nx * ny + 1
  std::vector<int> items;      // snapshot indices
  /// (nx + 2) x (ny + 2) over the grid with a border cell on each side (grid cell (i, j) is
  /// bordered (i + 1, j + 1)): entry (x, y) has a bit for each of the cells of the block
  /// (x..x+1, y..y+1) that holds a shape: 1 (x, y), 2 (x + 1, y), 4 (x, y + 1), 8 (x + 1,
  /// y + 1), and kQuadAlways in every entry. A box over at most two cells per axis reads its
  /// cells at its lower corner.
  std::vector<uint8_t> quad;
  static constexpr uint8_t kQuadAlways = 16;
  std::vector<int> matching;  // scratch
  std::vector<int> cellOf;    // scratch
  bool empty() const { return nx == 0; }
};

struct PhysicsWorldImpl : b2ContactListener, b2ContactFilter {
  struct ShapeKey {
    b2Body* body = nullptr;
    bool circle = false;
    bool trigger = false;
    float cx = 0, cy = 0, angle = 0, hx = 0, hy = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  /// What a collider's shape is made of, to tell when it needs working out again.
  struct ColliderInputs {
    Vector3 pos, scale;
    Quaternion rot;
    Vector2 offset, size;
    bool trigger = false;
    int layer = -1;
    bool operator==(const ColliderInputs& o) const {
      return pos.x == o.pos.x && pos.y == o.pos.y && scale.x == o.scale.x && scale.y == o.scale.y &&
             rot.x == o.rot.x && rot.y == o.rot.y && rot.z == o.rot.z && rot.w == o.rot.w &&
             offset.x == o.offset.x && offset.y == o.offset.y && size.x == o.size.x &&
             size.y == o.size.y && trigger == o.trigger && layer == o.layer;
    }
  };
  struct ColliderSlot {
    Collider2D* collider = nullptr;
    uint32_t id = 0;
    Rigidbody2D* rb = nullptr;  // attached body owner, or nullptr (own static body)
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    b2Fixture* fixture = nullptr;
    ShapeKey key;
    b2Rot keyRot{0};  // the shape's rotation on its body
    ColliderInputs inputs;
    const void* parent = nullptr;  // parent transform when `rb` was looked up
    uint64_t rbEpoch = ~uint64_t(0);
    int layer = 0;
    b2Vec2 ownPos{0, 0};
    float ownAngle = 0;
    bool live = false;
  };
  struct BodySlot {
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    b2Vec2 pos{0, 0};  // pose last pushed or read back
    float angle = 0;
    bool placed = false;
    bool live = false;
  };
  struct Pair {
    Collider2D* a = nullptr;  // the side with the lower id
    Collider2D* b = nullptr;
    bool touching = false;
    // Which sides heard the enter: only they hear the exit. A side whose object is going when
    // its turn comes hears neither.
    bool heardA = false, heardB = false;
    bool dirty = false;
    bool trigger = false;
    b2Vec2 point{0, 0}, normal{0, 0};  // normal from a to b
    b2Vec2 velA{0, 0}, velB{0, 0};
  };

  explicit PhysicsWorldImpl(World* w);
  ~PhysicsWorldImpl() override;

  // Registration (components call these from OnEnable / OnDisable / OnDestroy).
  int AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ForgetCollider(Collider2D& c);
  int AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);

  void Sync();
  void Step(float dt);
  void Deliver();
  void BuildSnapshot();
  const ShapeGrid& GridFor(uint32_t mask, bool includeDynamic);

  // Box2D callbacks: only buffer.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  bool LayersInteract(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
  ColliderSlot* SlotOf(b2Fixture* f) {
    uintptr_t p = f->GetUserData().pointer;
    return p ? &colliders[p - 1] : nullptr;
  }
  void SetTouching(int slotA, int slotB, bool touching, const b2Contact* contact);
  void UpdateOverlapsWithoutDynamic();
  void SyncCollider(int slot);
  void SyncBody(BodySlot& b);
  void DropFixture(ColliderSlot& s);
  /// Calls the enter or exit callbacks of the sides asked for, a then b, skipping a side once
  /// either object is being destroyed; answers the sides that were called (bit 0 a, bit 1 b).
  int DeliverPair(const Pair& p, bool enter, bool toA, bool toB);
  static uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }

  World* world;
  b2World b2;
  uint32_t matrix[32];
  std::vector<ColliderSlot> colliders;
  std::vector<int> freeColliders;
  std::vector<BodySlot> bodies;
  std::vector<int> freeBodies;
  std::unordered_map<uint64_t, Pair> pairs;
  std::vector<uint64_t> dirtyPairs;
  std::vector<uint64_t> delivering;
  struct Overlap {
    uint64_t key;
    int a, b;  // collider slots when found
    bool operator<(const Overlap& o) const { return key < o.key; }
  };
  std::vector<Overlap> overlapNow, overlapBefore;  // pairs found without Box2D, sorted
  std::vector<ShapeSnapshot> shapes;
  std::vector<ShapeGrid> grids;
  uint32_t nextId = 1;
  uint64_t rbEpoch = 0;
  uint64_t stepCount = 0;
  uint64_t shapesVersion = 0;
  bool inStep = false;
};

}  // namespace Engine
