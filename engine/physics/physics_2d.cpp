#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
struct PhysicsWorldImpl {};
Physics2D::Physics2D() : _impl(std::make_unique<PhysicsWorldImpl>()) {}
Physics2D::~Physics2D() = default;
Physics2D& Physics2D::Install(World& world) {
  if (auto* p = world.GetSystem<Physics2D>()) return *p;
  return *world.AddSystem(std::make_unique<Physics2D>());
}
Vector2 Physics2D::gravity() const { return {0, -9.81f}; }
void Physics2D::gravity(Vector2) {}
void Physics2D::IgnoreLayerCollision(int, int, bool) {}
bool Physics2D::GetIgnoreLayerCollision(int, int) const { return false; }
LayerMask Physics2D::GetLayerCollisionMask(int) const { return LayerMask::All(); }
Collider2D* Physics2D::OverlapPoint(Vector2, LayerMask) { return nullptr; }
Collider2D* Physics2D::OverlapCircle(Vector2, float, LayerMask) { return nullptr; }
int Physics2D::OverlapPointAll(Vector2, LayerMask, std::vector<Collider2D*>& out) { out.clear(); return 0; }
int Physics2D::OverlapCircleAll(Vector2, float, LayerMask, std::vector<Collider2D*>& out) { out.clear(); return 0; }
void Physics2D::SyncTransforms() {}
void Physics2D::FixedStep(World&, float) {}
void Physics2D::DeliverCallbacks(World&) {}
void Physics2D::OnObjectDestroyed(GameObject&) {}
Rigidbody2D* Collider2D::attachedRigidbody() const { return nullptr; }
Rect Collider2D::bounds() const { return {}; }
bool Collider2D::OverlapPoint(Vector2) const { return false; }
void Collider2D::OnEnable() {}
void Collider2D::OnDisable() {}
void Collider2D::OnDestroy() {}
float Rigidbody2D::mass() const { return 0; }
void Rigidbody2D::AddForce(Vector2, ForceMode2D) {}
void Rigidbody2D::AddTorque(float, ForceMode2D) {}
void Rigidbody2D::OnEnable() {}
void Rigidbody2D::OnDisable() {}
}  // namespace Engine
