// The content form of a particle system: one object per module, keyed by the module's name,
// with the module's own field names inside.
#include "engine/content/fields.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/layer_mask_field.hpp"

namespace Engine {

// Shape names as files spell them, each paired with its number; the pairs must stay in step with
// the enum's values.
template <>
struct EnumInfo<ParticleShapeType> {
  static constexpr EnumValue values[] = {{"Edge", 0}, {"Circle", 1}, {"Cone", 2}};
};
template <>
struct EnumInfo<ParticleSpace> {
  static constexpr EnumValue values[] = {{"Local", 0}, {"World", 1}};
};

/// A number (min = max), [min, max] or {"min": a, "max": b}.
template <>
struct FieldCodec<ParticleRange> {
  // A single number fills both ends, so 3 becomes {3, 3}. The other forms start from the current
  // range, which is replaced only when ReadFloats succeeds, so a rejected value leaves it as it
  // was.
  static void Read(const Json& j, ParticleRange& out, LoadContext& ctx, const std::string& p) {
    if (j.is_number()) {
      float v = 0;
      ReadValue(j, v, ctx, p);
      out = {v, v};
      return;
    }
    std::array<float, 2> v{out.min, out.max};
    if (detail::ReadFloats<2>(j, v, 2, {"min", "max"}, ctx, p)) out = {v[0], v[1]};
  }
};

namespace {

// Modules are plain structs of the engine, so their field lists are built here, once each.
template <class M>
void ReadModule(const Json& j, M& out, LoadContext& ctx, const std::string& p,
                void (*declare)(Fields<M>&)) {
  // One field list per module type M, built on the first read and shared by later ones. The
  // declare passed on that first call is the one kept, so each M must come with the same function
  // every time, as the specialisations below do by passing their own Declare.
  static const Fields<M> fields = [declare] {
    Fields<M> f;
    declare(f);
    return f;
  }();
  fields.Read(out, j, ctx, p);
}

}  // namespace

// Lets a module be read as a nested object: Read passes the value to ReadModule, whose cached list
// comes from Declare. The other module specialisations below work the same way, so a new module
// field becomes readable by adding it to its Declare.
template <>
struct FieldCodec<ParticleSystem::MainModule> {
  using M = ParticleSystem::MainModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::startSize);
    ENGINE_FIELD(f, M::startSizeMultiplier);
    ENGINE_FIELD(f, M::startSpeed);
    ENGINE_FIELD(f, M::startSpeedMultiplier);
    ENGINE_FIELD(f, M::startLifetime);
    ENGINE_FIELD(f, M::startLifetimeMultiplier);
    ENGINE_FIELD(f, M::startRotation);
    ENGINE_FIELD(f, M::startRotationMultiplier);
    ENGINE_FIELD(f, M::startColor);
    // Bounded on both sides: 0 is allowed, and the upper end is the module's own constant, so the
    // check follows when that limit changes.
    ENGINE_FIELD(f, M::maxParticles).Min(0).Max(M::kMaxParticlesLimit);
  }
};

template <>
struct FieldCodec<ParticleSystem::ShapeModule> {
  using M = ParticleSystem::ShapeModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::enabled);
    ENGINE_FIELD(f, M::shapeType);
    // A radius of 0 is within range; only negative ones fall outside. angle has no bound here.
    ENGINE_FIELD(f, M::radius).Min(0);
    ENGINE_FIELD(f, M::angle);
  }
};

template <>
struct FieldCodec<ParticleSystem::VelocityOverLifetimeModule> {
  using M = ParticleSystem::VelocityOverLifetimeModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::enabled);
    ENGINE_FIELD(f, M::x);
    ENGINE_FIELD(f, M::y);
    ENGINE_FIELD(f, M::xMultiplier);
    ENGINE_FIELD(f, M::yMultiplier);
    ENGINE_FIELD(f, M::space);
  }
};

template <>
struct FieldCodec<ParticleSystem::RotationBySpeedModule> {
  using M = ParticleSystem::RotationBySpeedModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::enabled);
    ENGINE_FIELD(f, M::separateAxes);
    ENGINE_FIELD(f, M::zMultiplier);
    ENGINE_FIELD(f, M::range);
  }
};

template <>
struct FieldCodec<ParticleSystem::TrailModule> {
  using M = ParticleSystem::TrailModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::enabled);
    ENGINE_FIELD(f, M::lifetime).Min(0);
    ENGINE_FIELD(f, M::widthOverTrail);
    ENGINE_FIELD(f, M::widthOverTrailMultiplier);
  }
};

template <>
struct FieldCodec<ParticleSystem::CollisionModule> {
  using M = ParticleSystem::CollisionModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    ENGINE_FIELD(f, M::enabled);
    ENGINE_FIELD(f, M::collidesWith);
    ENGINE_FIELD(f, M::radiusScale).Min(0);
    ENGINE_FIELD(f, M::killOnHit);
    ENGINE_FIELD(f, M::sendCollisionMessages);
    ENGINE_FIELD(f, M::enableDynamicColliders);
  }
};

// Ties the modules to the component: each module named here has its FieldCodec specialisation
// above, which must be declared before this use of it. A new module needs both. randomSeed sits
// directly on the system rather than inside a module.
void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  ENGINE_FIELD(f, ParticleSystem::main);
  ENGINE_FIELD(f, ParticleSystem::shape);
  ENGINE_FIELD(f, ParticleSystem::velocityOverLifetime);
  ENGINE_FIELD(f, ParticleSystem::rotationBySpeed);
  ENGINE_FIELD(f, ParticleSystem::trails);
  ENGINE_FIELD(f, ParticleSystem::collision);
  ENGINE_FIELD(f, ParticleSystem::randomSeed);
}

}  // namespace Engine
