// Contacts of Physics2D: which pairs touch (Box2D's reports, and an overlap query for pairs
// Box2D never tests), and their delivery to the components as enter, stay and exit callbacks.
#include <algorithm>
#include <cmath>

#include "engine/physics/callback_dispatch.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

// Contact point and normal (from A to B) of two touching fixtures.
void ComputeContact(const b2Fixture* fa, const b2Fixture* fb, b2Vec2& point, b2Vec2& normal) {
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  b2Manifold m;
  bool flip = false;
  // The casts below rely on SyncCollider building nothing but circle and polygon shapes.
  const bool ca = sa->GetType() == b2Shape::e_circle, cb = sb->GetType() == b2Shape::e_circle;
  if (ca && cb) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                     static_cast<const b2CircleShape*>(sb), xb);
  } else if (!ca && cb) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                              static_cast<const b2CircleShape*>(sb), xb);
  } else if (ca && !cb) {
    // Box2D's routine wants the polygon first, so the arguments are swapped and the manifold's
    // normal runs from B to A. The flag makes Initialize take the same order and turns the normal
    // round at the end.
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                              static_cast<const b2CircleShape*>(sa), xa);
    flip = true;
  } else {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                      static_cast<const b2PolygonShape*>(sb), xb);
  }
  // Without manifold points Initialize would fill in nothing. The point is then taken midway
  // between the bounding boxes, (1, 0) for centres (0, 0) and (2, 0), and the normal runs between
  // the body origins, or straight up when those coincide.
  if (m.pointCount == 0) {
    // Overlapping deeper than the manifold reports (one shape inside the other).
    point = 0.5f * (fa->GetAABB(0).GetCenter() + fb->GetAABB(0).GetCenter());
    normal = fb->GetBody()->GetPosition() - fa->GetBody()->GetPosition();
    if (normal.Normalize() < b2_epsilon) normal.Set(0, 1);
    return;
  }
  b2WorldManifold wm;
  if (flip)
    wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
  else
    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
  point = wm.points[0];
  normal = flip ? -wm.normal : wm.normal;
}

// Every component of `o` that should hear a callback: alive, enabled, on an active object.
template <class F>
void ForEachReceiver(GameObject& o, F&& f) {
  const auto& comps = o.Components();
  const size_t n = comps.size();
  // A handler may add or remove components during this walk, so it goes by index. The count taken
  // beforehand keeps appended components out, and the second bound stops the loop if the list has
  // shrunk.
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsAlive() && c->isActiveAndEnabled()) f(*c);
  }
}

// The body's object is visited only when it differs from the collider's own, or its components
// would hear the same callback twice.
template <class F>
void ForEachReceiverOf(Collider2D& col, F&& f) {
  GameObject& own = col.gameObject();
  ForEachReceiver(own, f);
  if (Rigidbody2D* rb = col.attachedRigidbody())
    if (&rb->gameObject() != &own) ForEachReceiver(rb->gameObject(), f);
}
// Collects the colliders that overlap `self` among the candidates that QueryAABB offers by
// bounding box. Every path returns true, because false would end the query and lose the remaining
// candidates.
struct OverlapQuery : b2QueryCallback {
  PhysicsWorldImpl* impl;
  PhysicsWorldImpl::ColliderSlot* self;
  int selfSlot;
  bool ReportFixture(b2Fixture* f) override {
    if (f == self->fixture) return true;
    PhysicsWorldImpl::ColliderSlot* o = impl->SlotOf(f);
    if (!o) return true;
    b2Body* ba = self->fixture->GetBody();
    b2Body* bb = f->GetBody();
    if (bb->GetType() == b2_dynamicBody || bb == ba) return true;  // Box2D pairs those
    const bool aTrigger = self->fixture->IsSensor(), bTrigger = f->IsSensor();
    if (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody && !aTrigger && !bTrigger)
      return true;
    if (&o->collider->gameObject() == &self->collider->gameObject()) return true;
    if (!impl->LayersInteract(self->layer, o->layer)) return true;
    // Boxes can overlap where shapes do not, so the exact test comes last, after the cheap
    // refusals. Circles of radius 1 at (0, 0) and (1.8, 1.8) have overlapping boxes, yet their
    // centres are about 2.55 apart, more than 2.
    if (!b2TestOverlap(self->fixture->GetShape(), 0, f->GetShape(), 0, ba->GetTransform(),
                       bb->GetTransform()))
      return true;
    const int other = int(o - impl->colliders.data());
    // The key is the same from either side: ids 3 and 7 give 3 in the high half and 7 in the low
    // half whichever ran the query. A pair found twice is therefore adjacent after sorting and is
    // merged.
    impl->overlapNow.push_back({PhysicsWorldImpl::PairKey(self->id, o->id), selfSlot, other});
    return true;
  }
};
}  // namespace

void PhysicsWorldImpl::UpdateOverlapsWithoutDynamic() {
  overlapNow.clear();
  OverlapQuery q;
  q.impl = this;
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderSlot& s = colliders[i];
    if (!s.live || !s.fixture) continue;
    const b2Body* body = s.fixture->GetBody();
    if (body->GetType() == b2_dynamicBody) continue;
    // A solid static collider starts no query; a trigger or kinematic collider that overlaps it
    // finds it from its own side.
    if (!s.fixture->IsSensor() && body->GetType() != b2_kinematicBody) continue;
    q.self = &s;
    q.selfSlot = int(i);
    b2.QueryAABB(&q, s.fixture->GetAABB(0));
  }
  std::sort(overlapNow.begin(), overlapNow.end());
  overlapNow.erase(std::unique(overlapNow.begin(), overlapNow.end(),
                               [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                   overlapNow.end());
  // Begins: in now, not before. Ends: before, not now.
  auto n = overlapNow.begin(), b = overlapBefore.begin();
  // Both lists are sorted by key, so one walk finds the changes. With keys 5 and 8 before and 5
  // and 9 now, 5 is stepped over in both lists, 8 ends and 9 begins.
  while (n != overlapNow.end() || b != overlapBefore.end()) {
    if (b == overlapBefore.end() || (n != overlapNow.end() && n->key < b->key)) {
      SetTouching(n->a, n->b, true, nullptr);
      ++n;
    } else if (n == overlapNow.end() || b->key < n->key) {
      // Ends are looked up by key, because the slots stored in the previous step may since have
      // been freed and given to other colliders.
      auto it = pairs.find(b->key);
      if (it != pairs.end() && it->second.touching) {
        it->second.touching = false;
        if (!it->second.dirty) {
          it->second.dirty = true;
          dirtyPairs.push_back(b->key);
        }
      }
      ++b;
    } else {
      ++n;
      ++b;
    }
  }
  overlapBefore.swap(overlapNow);
}

// Records the latest state of a pair and queues it for Deliver. A begin needs a fixture in both
// slots. An end leaves the point, normal and velocities of the last begin in place, and the exit
// callbacks receive those.
void PhysicsWorldImpl::SetTouching(int slotA, int slotB, bool touching, const b2Contact* contact) {
  ColliderSlot& sa = colliders[size_t(slotA)];
  ColliderSlot& sb = colliders[size_t(slotB)];
  const uint64_t key = PairKey(sa.id, sb.id);
  auto it = pairs.find(key);
  if (it == pairs.end()) {
    if (!touching) return;
    Pair p;
    const bool aFirst = sa.id < sb.id;
    p.a = aFirst ? sa.collider : sb.collider;
    p.b = aFirst ? sb.collider : sa.collider;
    it = pairs.emplace(key, p).first;
  }
  Pair& p = it->second;
  p.touching = touching;
  if (touching) {
    const ColliderSlot& first = sa.id < sb.id ? sa : sb;
    const ColliderSlot& second = sa.id < sb.id ? sb : sa;
    p.trigger = first.fixture->IsSensor() || second.fixture->IsSensor();
    if (!p.trigger) {
      if (contact && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        p.point = wm.points[0];
        // Box2D chooses its own fixture order, so its normal is reversed when fixture A is not the
        // side with the lower id.
        p.normal = contact->GetFixtureA() == first.fixture ? wm.normal : -wm.normal;
      } else {
        ComputeContact(first.fixture, second.fixture, p.point, p.normal);
      }
    }
    // Box2D reports most begins in the collision pass before its solver, so these are usually the
    // velocities of approach, not those after the bounce.
    p.velA = first.fixture->GetBody()->GetLinearVelocity();
    p.velB = second.fixture->GetBody()->GetLinearVelocity();
  }
  // The flag keeps a key from being queued twice, however often the pair changes between
  // deliveries.
  if (!p.dirty) {
    p.dirty = true;
    dirtyPairs.push_back(key);
  }
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
  ColliderSlot* a = SlotOf(contact->GetFixtureA());
  ColliderSlot* b = SlotOf(contact->GetFixtureB());
  if (a && b) SetTouching(int(a - colliders.data()), int(b - colliders.data()), true, contact);
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
  ColliderSlot* a = SlotOf(contact->GetFixtureA());
  ColliderSlot* b = SlotOf(contact->GetFixtureB());
  if (a && b) SetTouching(int(a - colliders.data()), int(b - colliders.data()), false, nullptr);
}

// Takes the place of Box2D's own category and mask test. Box2D asks when it creates a contact and
// again after a Refilter, not in each step.
bool PhysicsWorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  ColliderSlot* a = SlotOf(fa);
  ColliderSlot* b = SlotOf(fb);
  if (!a || !b) return false;
  if (&a->collider->gameObject() == &b->collider->gameObject()) return false;
  return LayersInteract(a->layer, b->layer);
}

// ---- delivery ---------------------------------------------------------------------------------

void PhysicsWorldImpl::Deliver() {
  delivering.clear();
  // Changes made by handlers go into the now empty dirtyPairs and wait for the next delivery, so
  // the list being walked stays unchanged.
  delivering.swap(dirtyPairs);
  for (uint64_t key : delivering) {
    auto it = pairs.find(key);
    // ForgetCollider erases pairs without removing their keys from the queue.
    if (it == pairs.end()) continue;
    Pair& p = it->second;
    p.dirty = false;
    const bool reported = p.heardA || p.heardB;
    // Only the net change counts: a pair that began and ended since the last delivery is dropped
    // silently, and one that ended and began again stays as it was.
    if (p.touching == reported) {
      if (!p.touching) pairs.erase(it);
      continue;
    }
    // The callbacks work on a copy, since the entry is erased just below for an end and a handler
    // may erase it during an enter.
    const Pair copy = p;
    if (!p.touching) pairs.erase(it);
    if (!copy.a->IsAlive() || !copy.b->IsAlive()) continue;
    if (!copy.touching) {
      DeliverPair(copy, false, copy.heardA, copy.heardB);
      continue;
    }
    const int heard = DeliverPair(copy, true, true, true);
    // Found again: a handler may have switched a collider off, which rewrites the pair.
    if (auto again = pairs.find(key); again != pairs.end()) {
      // A result of 1 means that only side a was called, so only a will hear the exit.
      again->second.heardA = heard & 1;
      again->second.heardB = heard & 2;
    }
  }
  delivering.clear();
}

int PhysicsWorldImpl::DeliverPair(const Pair& p, bool enter, bool toA, bool toB) {
  Collider2D& a = *p.a;
  Collider2D& b = *p.b;
  // Checked before each side, as the first side's handler may have destroyed either object:
  // nothing enters once either is going. An end still reaches a side while the other dies.
  auto callable = [&] {
    return a.IsAlive() && b.IsAlive() &&
           (!enter || (!CallbackDispatch::Going(a) && !CallbackDispatch::Going(b)));
  };
  int heard = 0;
  if (p.trigger) {
    if (toA && callable()) {
      heard |= 1;
      ForEachReceiverOf(a, [&](Component& c) {
        enter ? CallbackDispatch::TriggerEnter(c, b) : CallbackDispatch::TriggerExit(c, b);
      });
    }
    if (toB && callable()) {
      heard |= 2;
      ForEachReceiverOf(b, [&](Component& c) {
        enter ? CallbackDispatch::TriggerEnter(c, a) : CallbackDispatch::TriggerExit(c, a);
      });
    }
    return heard;
  }
  const Vector2 point{p.point.x, p.point.y};
  const Vector2 n{p.normal.x, p.normal.y};
  const Vector2 va{p.velA.x, p.velA.y}, vb{p.velB.x, p.velB.y};
  if (toA && callable()) {
    heard |= 1;
    // Each side gets the normal pointing towards itself and the other's velocity relative to its
    // own. With va (5, 0) and vb (0, 0), a receives (-5, 0) and b receives (5, 0).
    Collision2D k{&b.gameObject(), &b, &a, b.attachedRigidbody(), point, -n, vb - va};
    ForEachReceiverOf(a, [&](Component& c) {
      enter ? CallbackDispatch::CollisionEnter(c, k) : CallbackDispatch::CollisionExit(c, k);
    });
  }
  if (toB && callable()) {
    heard |= 2;
    Collision2D k{&a.gameObject(), &a, &b, a.attachedRigidbody(), point, n, va - vb};
    ForEachReceiverOf(b, [&](Component& c) {
      enter ? CallbackDispatch::CollisionEnter(c, k) : CallbackDispatch::CollisionExit(c, k);
    });
  }
  return heard;
}

}  // namespace Engine
