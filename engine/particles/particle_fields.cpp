// The content form of a particle system: one object per module, keyed by the module's name,
// with the module's own field names inside.
#include "engine/content/fields.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/layer_mask_field.hpp"

namespace Engine {

// These names are the spelling content uses, so renaming one breaks existing content. The numbers
// are paired by hand and must follow the enum if its values change.
template <>
struct EnumInfo<ParticleShapeType> {
  static constexpr EnumValue values[] = {{"Edge", 0}, {"Circle", 1}, {"Cone", 2}};
};
// Decides whether a module's "space" is written as "Local" or "World".
template <>
struct EnumInfo<ParticleSpace> {
  static constexpr EnumValue values[] = {{"Local", 0}, {"World", 1}};
};

/// A number (min = max), [min, max] or {"min": a, "max": b}.
template <>
struct FieldCodec<ParticleRange> {
  // A single number becomes a range of no width: 2.5 gives {2.5, 2.5}. Anything else goes to
  // ReadFloats, so [1, 3] and {"min": 1, "max": 3} both give {1, 3}.
  static void Read(const Json& j, ParticleRange& out, LoadContext& ctx, const std::string& p) {
    if (j.is_number()) {
      float v = 0;
      ReadValue(j, v, ctx, p);
      out = {v, v};
      return;
    }
    // Starts from the range already in place, so an end that ReadFloats does not set keeps its
    // value. The result is stored only on success, which leaves the old range whole after a bad
    // value.
    std::array<float, 2> v{out.min, out.max};
    if (detail::ReadFloats<2>(j, v, 2, {"min", "max"}, ctx, p)) out = {v[0], v[1]};
  }
};

namespace {

// Modules are plain structs of the engine, so their field lists are built here, once each.
template <class M>
void ReadModule(const Json& j, M& out, LoadContext& ctx, const std::string& p,
                void (*declare)(Fields<M>&)) {
  // One list exists per module type, built on the first read and only used after that. Later calls
  // ignore their declare argument, so a module type must always come with the same one.
  static const Fields<M> fields = [declare] {
    Fields<M> f;
    declare(f);
    return f;
  }();
  fields.Read(out, j, ctx, p);
}

}  // namespace

// Lets a whole module stand as one field of the particle system: Read hands the nested object to
// ReadModule together with this module's own list. The other module codecs below work the same
// way.
template <>
struct FieldCodec<ParticleSystem::MainModule> {
  using M = ParticleSystem::MainModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    f.Add("startSize", &M::startSize);
    f.Add("startSizeMultiplier", &M::startSizeMultiplier);
    f.Add("startSpeed", &M::startSpeed);
    f.Add("startSpeedMultiplier", &M::startSpeedMultiplier);
    f.Add("startLifetime", &M::startLifetime);
    f.Add("startLifetimeMultiplier", &M::startLifetimeMultiplier);
    f.Add("startRotation", &M::startRotation);
    f.Add("startRotationMultiplier", &M::startRotationMultiplier);
    f.Add("startColor", &M::startColor);
    // Zero is allowed and means no particles; the upper bound is the module's own limit, so
    // content cannot ask for more than the module permits.
    f.Add("maxParticles", &M::maxParticles).Min(0).Max(M::kMaxParticlesLimit);
  }
};

template <>
struct FieldCodec<ParticleSystem::ShapeModule> {
  using M = ParticleSystem::ShapeModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    f.Add("enabled", &M::enabled);
    f.Add("shapeType", &M::shapeType);
    // A radius of 0 is accepted, a negative one is not. The angle has no bounds in this list.
    f.Add("radius", &M::radius).Min(0);
    f.Add("angle", &M::angle);
  }
};

template <>
struct FieldCodec<ParticleSystem::VelocityOverLifetimeModule> {
  using M = ParticleSystem::VelocityOverLifetimeModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  // The multipliers are separate fields from x and y, so content can set either without the other.
  static void Declare(Fields<M>& f) {
    f.Add("enabled", &M::enabled);
    f.Add("x", &M::x);
    f.Add("y", &M::y);
    f.Add("xMultiplier", &M::xMultiplier);
    f.Add("yMultiplier", &M::yMultiplier);
    f.Add("space", &M::space);
  }
};

template <>
struct FieldCodec<ParticleSystem::RotationBySpeedModule> {
  using M = ParticleSystem::RotationBySpeedModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  // No bounds are declared here, so this list does not reject a negative zMultiplier.
  static void Declare(Fields<M>& f) {
    f.Add("enabled", &M::enabled);
    f.Add("separateAxes", &M::separateAxes);
    f.Add("zMultiplier", &M::zMultiplier);
    f.Add("range", &M::range);
  }
};

template <>
struct FieldCodec<ParticleSystem::TrailModule> {
  using M = ParticleSystem::TrailModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    f.Add("enabled", &M::enabled);
    // Zero is the shortest trail lifetime content may give.
    f.Add("lifetime", &M::lifetime).Min(0);
    f.Add("widthOverTrail", &M::widthOverTrail);
    f.Add("widthOverTrailMultiplier", &M::widthOverTrailMultiplier);
  }
};

template <>
struct FieldCodec<ParticleSystem::CollisionModule> {
  using M = ParticleSystem::CollisionModule;
  static void Read(const Json& j, M& out, LoadContext& ctx, const std::string& p) {
    ReadModule(j, out, ctx, p, Declare);
  }
  static void Declare(Fields<M>& f) {
    f.Add("enabled", &M::enabled);
    // Read as a layer mask, which is why the layer mask header is included above.
    f.Add("collidesWith", &M::collidesWith);
    f.Add("radiusScale", &M::radiusScale).Min(0);
    f.Add("killOnHit", &M::killOnHit);
    f.Add("sendCollisionMessages", &M::sendCollisionMessages);
    f.Add("enableDynamicColliders", &M::enableDynamicColliders);
  }
};

// Ties each module to its key, so content reads {"main": {"maxParticles": 50}, "randomSeed": 7},
// with the seed beside the modules and not inside one. The codecs must stay above this function,
// because a template specialization has to be declared before the first use that would instantiate
// it. A new module needs its codec above and a line here.
void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  f.Add("main", &ParticleSystem::main);
  f.Add("shape", &ParticleSystem::shape);
  f.Add("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
  f.Add("rotationBySpeed", &ParticleSystem::rotationBySpeed);
  f.Add("trails", &ParticleSystem::trails);
  f.Add("collision", &ParticleSystem::collision);
  f.Add("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace Engine
