/*
 * Keeps a Box2D world and the engine's collider and body components in agreement, in both
 * directions. Registering a component only reserves a slot; its Box2D objects are made when Sync
 * finds them lacking. Sync pushes transforms and settings into Box2D, bodies before colliders,
 * because a collider's shape is placed relative to its body. Step then advances the simulation,
 * writes poses and velocities back, looks for the overlaps Box2D does not pair and renews the
 * snapshot. Contacts that end through removal are marked in the shared pair table for the next
 * delivery, while destroying a collider reports them at once.
 */
#include "engine/physics/physics_world_impl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {
// Extents are raised to at least this, since Box2D cannot build a polygon from a box without area.
constexpr float kMinHalfExtent = 0.0005f;
// How far a pose may differ and still count as unmoved: world units for positions, radians for
// angles.
constexpr float kPoseEpsilon = 1e-6f;

float AngleOf(const Transform& t) { return t.eulerAngles().z * kDeg2Rad; }

// Compares modulo a full turn, so 0 and 2 pi are equal. Box2D's angle keeps counting past a turn
// while the transform's rotation does not, and a plain difference would look like a move.
bool SameAngle(float a, float b) {
  return std::fabs(std::remainder(a - b, 2 * b2_pi)) <= kPoseEpsilon;
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(World* w) : world(w), b2(b2Vec2(0, -9.81f)) {
  std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
  b2.SetContactListener(this);
  b2.SetContactFilter(this);
  // Sleeping bodies miss contacts with bodies moved by their transform; the game has few
  // dynamic bodies, so nothing sleeps.
  b2.SetAllowSleeping(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // The b2World frees its bodies itself; keep its callbacks away from a half-destroyed us.
  b2.SetContactListener(nullptr);
}

// ---- registration -----------------------------------------------------------------------------

int PhysicsWorldImpl::AddCollider(Collider2D& c) {
  int slot;
  if (!freeColliders.empty()) {
    slot = freeColliders.back();
    freeColliders.pop_back();
  } else {
    slot = int(colliders.size());
    colliders.emplace_back();
  }
  ColliderSlot& s = colliders[size_t(slot)];
  s = ColliderSlot{};
  s.collider = &c;
  // Each registration gets a new id even when the slot is reused, so pairs left from the slot's
  // earlier owner cannot be taken for this collider's.
  s.id = nextId++;
  s.live = true;
  return slot;
}

void PhysicsWorldImpl::DropFixture(ColliderSlot& s) {
  if (!s.fixture) return;
  b2Body* body = s.fixture->GetBody();
  // The slot must still be filled in here, because EndContact finds the collider through it.
  body->DestroyFixture(s.fixture);  // touching contacts end here (EndContact)
  s.fixture = nullptr;
  s.key = ShapeKey{};
}

void PhysicsWorldImpl::RemoveCollider(Collider2D& c) {
  // A second removal, or an index that now belongs to another collider, is ignored.
  if (c._proxy < 0 || size_t(c._proxy) >= colliders.size()) return;
  ColliderSlot& s = colliders[size_t(c._proxy)];
  if (!s.live || s.collider != &c) return;
  DropFixture(s);
  if (s.ownBody) b2.DestroyBody(s.ownBody);
  // Overlaps found outside Box2D end with the collider too.
  for (auto& [key, p] : pairs)
    if ((p.a == &c || p.b == &c) && p.touching) {
      // The pair stays in the table with its heard flags, so that the next Deliver can tell both
      // sides.
      p.touching = false;
      if (!p.dirty) {
        p.dirty = true;
        dirtyPairs.push_back(key);
      }
    }
  s = ColliderSlot{};
  freeColliders.push_back(c._proxy);
  c._proxy = -1;
}

// Must run while `c` still answers IsAlive, as DeliverPair calls nobody otherwise. The pairs are
// copied out and erased before the first callback, since a handler may change the table.
void PhysicsWorldImpl::ForgetCollider(Collider2D& c) {
  // The collider is being destroyed: the other side hears of the end now, while both can
  // still be looked at; nothing may keep pointing at it afterwards.
  std::vector<Pair> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      const Pair& p = it->second;
      // Only a side that heard the enter hears the end.
      if (p.a == &c ? p.heardB : p.heardA) ended.push_back(p);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& p : ended) {
    Collider2D* other = p.a == &c ? p.b : p.a;
    if (!other->IsAlive() || other->gameObject().IsDestroying()) continue;
    DeliverPair(p, false, p.a == other, p.b == other);
  }
}

int PhysicsWorldImpl::AddBody(Rigidbody2D& rb) {
  int slot;
  if (!freeBodies.empty()) {
    slot = freeBodies.back();
    freeBodies.pop_back();
  } else {
    slot = int(bodies.size());
    bodies.emplace_back();
  }
  BodySlot& b = bodies[size_t(slot)];
  b = BodySlot{};
  b.rb = &rb;
  b.live = true;
  // The new epoch makes each collider look up its attached body again at the next Sync, so those
  // below this object move over to it.
  ++rbEpoch;
  return slot;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody2D& rb) {
  if (rb._body < 0 || size_t(rb._body) >= bodies.size()) return;
  BodySlot& b = bodies[size_t(rb._body)];
  if (!b.live || b.rb != &rb) return;
  for (ColliderSlot& s : colliders)
    if (s.live && s.rb == &rb) {
      // Fixtures go before their body: DestroyBody would free them and leave the slots pointing at
      // freed memory. The colliders stay registered and get a new fixture at the next Sync.
      DropFixture(s);
      s.rb = nullptr;
    }
  if (b.body) b2.DestroyBody(b.body);
  b = BodySlot{};
  freeBodies.push_back(rb._body);
  rb._body = -1;
  ++rbEpoch;
}

// ---- transforms and components to bodies ----------------------------------------------------

void PhysicsWorldImpl::SyncBody(BodySlot& b) {
  Rigidbody2D& rb = *b.rb;
  const Transform& t = rb.transform();
  const Vector3 p3 = t.position();
  const b2Vec2 pos(p3.x, p3.y);
  const float angle = AngleOf(t);
  const b2BodyType type = ToB2(rb.bodyType);
  if (!b.body) {
    b2BodyDef def;
    def.type = type;
    def.position = pos;
    def.angle = angle;
    def.fixedRotation = rb.freezeRotation;
    b.body = b2.CreateBody(&def);
    b.pos = pos;
    b.angle = angle;
    b.placed = true;
  }
  b2Body* body = b.body;
  if (body->GetType() != type) body->SetType(type);
  if (body->IsFixedRotation() != rb.freezeRotation) body->SetFixedRotation(rb.freezeRotation);
  body->SetGravityScale(rb.gravityScale);
  body->SetLinearDamping(rb.linearDrag);
  body->SetAngularDamping(rb.angularDrag);
  // b.pos and b.angle hold the pose last exchanged with Box2D, so a difference means that
  // something else moved the transform and the body must jump there.
  if (!b.placed || b2DistanceSquared(pos, b.pos) > kPoseEpsilon * kPoseEpsilon ||
      !SameAngle(angle, b.angle)) {
    body->SetTransform(pos, angle);
    body->SetAwake(true);
    b.pos = pos;
    b.angle = angle;
    b.placed = true;
  }
  if (type == b2_staticBody) return;
  body->SetLinearVelocity(b2Vec2(rb.velocity.x, rb.velocity.y));
  body->SetAngularVelocity(rb.angularVelocity * kDeg2Rad);
  if (type == b2_dynamicBody) {
    if (rb._force != Vector2{}) body->ApplyForceToCenter(b2Vec2(rb._force.x, rb._force.y), true);
    if (rb._impulse != Vector2{})
      body->ApplyLinearImpulseToCenter(b2Vec2(rb._impulse.x, rb._impulse.y), true);
    if (rb._torque != 0) body->ApplyTorque(rb._torque, true);
    if (rb._angularImpulse != 0) body->ApplyAngularImpulse(rb._angularImpulse, true);
  }
  rb._force = {};
  rb._impulse = {};
  rb._torque = 0;
  rb._angularImpulse = 0;
}

void PhysicsWorldImpl::SyncCollider(int slot) {
  ColliderSlot& s = colliders[size_t(slot)];
  Collider2D& c = *s.collider;
  Transform& t = c.transform();
  const void* parent = t.parent();
  if (s.rbEpoch != rbEpoch || s.parent != parent) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (rb != s.rb) DropFixture(s);
    s.rb = rb;
    s.rbEpoch = rbEpoch;
    s.parent = parent;
  }
  // Most colliders did not change since the last step: compare what the shape is made of
  // before working anything out.
  ColliderInputs in;
  in.pos = t.position();
  in.rot = t.rotation();
  in.scale = t.lossyScale();
  in.offset = c.offset;
  in.trigger = c.isTrigger;
  in.layer = c.gameObject().layer & 31;
  if (c.shapeType() == Collider2D::ShapeType::Circle) {
    in.size = {static_cast<CircleCollider2D&>(c).radius, 0};
  } else {
    in.size = static_cast<BoxCollider2D&>(c).size;
  }
  const bool onRb = s.rb && s.rb->_body >= 0 && bodies[size_t(s.rb->_body)].body;
  const bool rbOnSameObject = onRb && &s.rb->gameObject() == &c.gameObject();
  // A collider on a different object from its body is never skipped: its own world pose may be
  // unchanged while the body moved, which changes its place relative to the body.
  if (s.fixture && in == s.inputs && (!onRb || rbOnSameObject) && onRb == !s.ownBody) return;
  s.inputs = in;

  const float wa = AngleOf(t);
  b2Body* body;
  b2Vec2 rel(0, 0);
  float relAngle = 0;
  if (onRb) {
    if (s.ownBody) {
      // The fixture sits on the static body and would be freed with it, so it is dropped first.
      DropFixture(s);
      b2.DestroyBody(s.ownBody);
      s.ownBody = nullptr;
    }
    body = bodies[size_t(s.rb->_body)].body;
    if (!rbOnSameObject) {
      // Expresses the collider's position in the body's frame. For a body at (1, 0) turned by 90
      // degrees and a collider at (1, 2), the difference (0, 2) becomes (2, 0).
      rel = b2MulT(body->GetTransform().q, b2Vec2(in.pos.x, in.pos.y) - body->GetPosition());
      relAngle = wa - body->GetAngle();
    }
  } else {
    const b2Vec2 pos(in.pos.x, in.pos.y);
    if (!s.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = pos;
      def.angle = wa;
      s.ownBody = b2.CreateBody(&def);
      s.ownPos = pos;
      s.ownAngle = wa;
    } else if (b2DistanceSquared(pos, s.ownPos) > kPoseEpsilon * kPoseEpsilon ||
               !SameAngle(wa, s.ownAngle)) {
      s.ownBody->SetTransform(pos, wa);
      s.ownPos = pos;
      s.ownAngle = wa;
    }
    body = s.ownBody;
  }

  const float sx = std::fabs(in.scale.x), sy = std::fabs(in.scale.y);
  ShapeKey key;
  key.body = body;
  key.trigger = in.trigger;
  const b2Rot q(relAngle);
  // The signed scale mirrors the offset, so (1, 0) at scale x -2 becomes (-2, 0), whereas the
  // extents below use absolute scales.
  const b2Vec2 off = b2Mul(q, b2Vec2(in.offset.x * in.scale.x, in.offset.y * in.scale.y));
  key.cx = rel.x + off.x;
  key.cy = rel.y + off.y;
  key.angle = relAngle;
  if (c.shapeType() == Collider2D::ShapeType::Circle) {
    key.circle = true;
    // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scale (2, 3) gives
    // 1.5.
    key.hx = key.hy = std::max(std::fabs(in.size.x) * std::max(sx, sy), kMinHalfExtent);
  } else {
    key.hx = std::max(std::fabs(in.size.x * sx) * 0.5f, kMinHalfExtent);
    key.hy = std::max(std::fabs(in.size.y * sy) * 0.5f, kMinHalfExtent);
  }
  // A changed shape means a new fixture. Contacts that end here and begin again in the following
  // step cancel out in Deliver, so the game hears nothing of the rebuild.
  if (!s.fixture || !(key == s.key)) {
    DropFixture(s);
    s.layer = in.layer;
    b2FixtureDef def;
    b2CircleShape circle;
    b2PolygonShape box;
    if (key.circle) {
      circle.m_p.Set(key.cx, key.cy);
      circle.m_radius = key.hx;
      def.shape = &circle;
    } else {
      box.SetAsBox(key.hx, key.hy, b2Vec2(key.cx, key.cy), key.angle);
      def.shape = &box;
    }
    def.isSensor = key.trigger;
    def.density = 1;
    def.friction = 0.4f;
    // Stores the index plus one, because SlotOf reads 0 as no slot. An index also stays valid when
    // the slot vector grows and moves.
    def.userData.pointer = uintptr_t(slot) + 1;
    s.fixture = body->CreateFixture(&def);
    s.key = key;
    s.keyRot = b2Rot(key.angle);
  } else if (in.layer != s.layer) {
    // The slot's layer is set before Refilter, since ShouldCollide reads it from there when Box2D
    // filters the contacts again.
    s.layer = in.layer;
    s.fixture->Refilter();
  }
}

void PhysicsWorldImpl::Sync() {
  // SyncCollider attaches to a Rigidbody2D only once its Box2D body exists, so this loop has to
  // come first.
  for (BodySlot& b : bodies)
    if (b.live) SyncBody(b);
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i].live) SyncCollider(int(i));
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorldImpl::Step(float dt) {
  Sync();
  inStep = true;
  b2.Step(dt, 8, 3);
  inStep = false;
  for (BodySlot& b : bodies) {
    if (!b.live || !b.body || b.body->GetType() == b2_staticBody) continue;
    Rigidbody2D& rb = *b.rb;
    const b2Vec2 pos = b.body->GetPosition();
    const float angle = b.body->GetAngle();
    Transform& t = rb.transform();
    // Resting bodies leave their transform unwritten. For the others z is kept, and storing the
    // pose stops the next SyncBody from taking this write for an outside move.
    if (b2DistanceSquared(pos, b.pos) > 0) {
      const float z = t.position().z;
      t.position(Vector3{pos.x, pos.y, z});
      b.pos = pos;
    }
    if (angle != b.angle) {
      const Vector3 e = t.eulerAngles();
      t.eulerAngles(Vector3{e.x, e.y, angle * kRad2Deg});
      b.angle = angle;
    }
    const b2Vec2 v = b.body->GetLinearVelocity();
    rb.velocity = {v.x, v.y};
    rb.angularVelocity = b.body->GetAngularVelocity() * kRad2Deg;
  }
  // Runs after the step so that the overlaps are tested at the new poses.
  UpdateOverlapsWithoutDynamic();
  ++stepCount;
  BuildSnapshot();
}

}  // namespace Engine
