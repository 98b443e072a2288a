/*
 * Connects colliders, rigidbodies and callers of Physics2D to the Box2D world inside
 * PhysicsWorldImpl. Components enrol in OnEnable, keep the slot index they are given and hand it
 * back in OnDisable; -1 means not enrolled. World queries sync first, then let Box2D offer
 * candidates to a callback that filters them by layer and exact shape. A collider's own bounds and
 * point test skip Box2D and work from the current transform.
 */
#include "engine/physics/physics_2d.hpp"

#include <cmath>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {
struct WorldShape {
  Vector2 centre;
  float angle = 0;  // radians
  // Half extents along the shape's own axes; for a circle both hold the radius.
  float hx = 0, hy = 0;
  bool circle = false;
};

WorldShape ShapeOf(const Collider2D& c) {
  const Transform& t = c.transform();
  WorldShape w;
  const Vector3 s = t.lossyScale();
  w.centre = t.TransformPoint(Vector3{c.offset.x, c.offset.y, 0}).XY();
  w.angle = t.eulerAngles().z * kDeg2Rad;
  if (c.shapeType() == Collider2D::ShapeType::Circle) {
    w.circle = true;
    // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale (2,
    // -3) becomes 1.5. Absolute values keep mirrored objects from getting a negative size.
    w.hx = w.hy = std::fabs(static_cast<const CircleCollider2D&>(c).radius) *
                  std::max(std::fabs(s.x), std::fabs(s.y));
  } else {
    const Vector2 size = static_cast<const BoxCollider2D&>(c).size;
    w.hx = std::fabs(size.x * s.x) * 0.5f;
    w.hy = std::fabs(size.y * s.y) * 0.5f;
  }
  return w;
}

// Box2D offers each fixture whose broad-phase box meets the query box; returning true goes on and
// false stops the search. Those boxes are looser than the shapes, so TestPoint makes the real
// decision.
struct PointQuery : b2QueryCallback {
  PhysicsWorldImpl* impl;
  b2Vec2 point;
  uint32_t mask;
  std::vector<Collider2D*>* out;
  bool first;
  bool ReportFixture(b2Fixture* f) override {
    auto* s = impl->SlotOf(f);
    if (!s || !((mask >> s->layer) & 1u) || !f->TestPoint(point)) return true;
    out->push_back(s->collider);
    return !first;
  }
};

struct CircleQuery : b2QueryCallback {
  PhysicsWorldImpl* impl;
  b2CircleShape circle;
  uint32_t mask;
  std::vector<Collider2D*>* out;
  bool first;
  bool ReportFixture(b2Fixture* f) override {
    auto* s = impl->SlotOf(f);
    if (!s || !((mask >> s->layer) & 1u)) return true;
    // The query circle's centre is already in world space, so it gets an identity transform while
    // the fixture uses its body's.
    b2Transform identity;
    identity.SetIdentity();
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      return true;
    out->push_back(s->collider);
    return !first;
  }
};
}  // namespace

// ---- Physics2D --------------------------------------------------------------------------------

Physics2D::Physics2D() : _impl(std::make_unique<PhysicsWorldImpl>(nullptr)) {}
Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Install(World& world) {
  if (auto* p = world.GetSystem<Physics2D>()) return *p;
  Physics2D* p = world.AddSystem(std::make_unique<Physics2D>());
  // The constructor starts the implementation without a world, so it is filled in here, once, when
  // the system is first added.
  p->_impl->world = &world;
  return *p;
}

Vector2 Physics2D::gravity() const {
  const b2Vec2 g = _impl->b2.GetGravity();
  return {g.x, g.y};
}
void Physics2D::gravity(Vector2 g) { _impl->b2.SetGravity(b2Vec2(g.x, g.y)); }

// The matrix is kept symmetric by writing both directions: ignoring 8 and 9 clears bit 9 in row 8
// and bit 8 in row 9. Out-of-range layers change nothing.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int i, int j) {
    if (ignore)
      _impl->matrix[i] &= ~(1u << j);
    else
      _impl->matrix[i] |= 1u << j;
  };
  set(a, b);
  set(b, a);
  // Box2D keeps earlier filter decisions for contacts that already exist, so fixtures must be
  // refiltered for the new matrix to reach them.
  for (auto& s : _impl->colliders)
    if (s.live && s.fixture) s.fixture->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !_impl->LayersInteract(a, b);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer > 31) return LayerMask::None();
  return {_impl->matrix[layer]};
}

int Physics2D::OverlapPointAll(Vector2 point, LayerMask mask, std::vector<Collider2D*>& out) {
  out.clear();
  // Brings the Box2D side up to date first, so objects moved since the last step are found where
  // they are now.
  _impl->Sync();
  PointQuery q;
  q.impl = _impl.get();
  q.point.Set(point.x, point.y);
  q.mask = mask.value;
  q.out = &out;
  q.first = false;
  // A box of zero size is enough to collect the candidates around a point.
  b2AABB box;
  box.lowerBound = q.point;
  box.upperBound = q.point;
  _impl->b2.QueryAABB(&q, box);
  return int(out.size());
}

int Physics2D::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask,
                                std::vector<Collider2D*>& out) {
  out.clear();
  _impl->Sync();
  CircleQuery q;
  q.impl = _impl.get();
  q.circle.m_p.Set(centre.x, centre.y);
  q.circle.m_radius = std::max(radius, 0.0f);
  q.mask = mask.value;
  q.out = &out;
  q.first = false;
  b2AABB box;
  box.lowerBound.Set(centre.x - radius, centre.y - radius);
  box.upperBound.Set(centre.x + radius, centre.y + radius);
  _impl->b2.QueryAABB(&q, box);
  return int(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  // Reused between calls on the same thread to avoid allocating each time. With several matches
  // the result is whichever Box2D reported first, not the nearest.
  thread_local std::vector<Collider2D*> found;
  OverlapPointAll(point, mask, found);
  return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, LayerMask mask) {
  thread_local std::vector<Collider2D*> found;
  OverlapCircleAll(centre, radius, mask, found);
  return found.empty() ? nullptr : found.front();
}

void Physics2D::SyncTransforms() { _impl->Sync(); }
void Physics2D::FixedStep(World&, float dt) { _impl->Step(dt); }
void Physics2D::DeliverCallbacks(World&) { _impl->Deliver(); }

// ---- Collider2D -------------------------------------------------------------------------------

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Starts at the collider's own object and climbs. A rigidbody that is not enrolled is passed
  // over, so one further up can be found instead.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->_body >= 0) return rb;
  return nullptr;
}

Rect Collider2D::bounds() const {
  const WorldShape w = ShapeOf(*this);
  float ex = w.hx, ey = w.hy;
  if (!w.circle) {
    // The box around a turned rectangle adds each half extent's share per axis: hx = 2, hy = 1 at
    // 90 degrees gives ex = 1, ey = 2. A circle needs none of this.
    const float c = std::fabs(std::cos(w.angle)), s = std::fabs(std::sin(w.angle));
    ex = c * w.hx + s * w.hy;
    ey = s * w.hx + c * w.hy;
  }
  return Rect::MinMax(w.centre.x - ex, w.centre.y - ey, w.centre.x + ex, w.centre.y + ey);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  const WorldShape w = ShapeOf(*this);
  const Vector2 d = point - w.centre;
  // Compares squares to avoid a root; points exactly on the edge count as inside, for boxes too.
  if (w.circle) return d.SqrMagnitude() <= w.hx * w.hx;
  const float c = std::cos(w.angle), s = std::sin(w.angle);
  // Turns the offset back by the shape's angle into box axes: at 90 degrees an offset of (0, 2)
  // becomes lx = 2, ly = 0.
  const float lx = d.x * c + d.y * s, ly = -d.x * s + d.y * c;
  return std::fabs(lx) <= w.hx && std::fabs(ly) <= w.hy;
}

void Collider2D::OnEnable() {
  PhysicsWorldImpl& impl = Physics2D::Install(world()).impl();
  // The guard prevents a second slot for a collider that already has one.
  if (_proxy < 0) _proxy = impl.AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (auto* p = world().GetSystem<Physics2D>()) p->impl().RemoveCollider(*this);
  _proxy = -1;
}

void Collider2D::OnDestroy() {
  if (auto* p = world().GetSystem<Physics2D>()) p->impl().ForgetCollider(*this);
}

// ---- Rigidbody2D ------------------------------------------------------------------------------

float Rigidbody2D::mass() const {
  // Zero stands for a body that is not enrolled, has no physics system or is not dynamic.
  if (_body < 0) return 0;
  auto* p = world().GetSystem<Physics2D>();
  if (!p) return 0;
  // Has to come before the body is read, so that the mass reflects pending changes.
  p->SyncTransforms();
  const b2Body* body = p->impl().bodies[size_t(_body)].body;
  return body && body->GetType() == b2_dynamicBody ? body->GetMass() : 0;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Calls add up in separate sums for impulses and forces, and nothing reaches Box2D at this
  // point.
  if (mode == ForceMode2D::Impulse)
    _impulse += force;
  else
    _force += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse)
    _angularImpulse += torque;
  else
    _torque += torque;
}

void Rigidbody2D::OnEnable() {
  PhysicsWorldImpl& impl = Physics2D::Install(world()).impl();
  if (_body < 0) _body = impl.AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* p = world().GetSystem<Physics2D>()) p->impl().RemoveBody(*this);
  // Reset even when no physics system is found, so that the next OnEnable enrols the body anew.
  _body = -1;
}

}  // namespace Engine
