// The designer-set fields of the physics components, and the content form of layer masks.
#include "engine/content/fields.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace Engine {

// Maps content JSON onto the physics components. The DeclareFields functions register the members
// content may set, the enum table pairs body type names with values, and the codec reads a layer
// mask from a number or an array of layer names. A mask that fails to read leaves its target
// unchanged.
template <>
struct EnumInfo<RigidbodyType2D> {
  // The numbers must stay equal to the enumerators of RigidbodyType2D.
  static constexpr EnumValue values[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
};

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx,
                                 const std::string& p) {
  if (j.is_number_integer()) {
    // A mask is 32 bits, written signed (-1 is every layer) or not.
    long long v = 0;
    if (!detail::ReadNumber(j, v, ctx, p)) return;
    if (v < -2147483648LL || v > 4294967295LL) return ctx.Error(p, "number out of range");
    // The conversion wraps modulo 2^32, so -1 and 4294967295 both set all 32 bits, and -2147483648
    // sets bit 31 alone.
    out.value = uint32_t(v);
    return;
  }
  if (!j.is_array())
    return ctx.Error(p, std::string("expected an array of layer names or a number, got ") +
                            detail::JsonTypeName(j));
  // Gathered apart from `out`, so one bad entry cannot leave a half-built mask there.
  LayerMask mask;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = JsonPointer(p, i);
    if (!j[i].is_string()) {
      ctx.Error(at, std::string("expected a layer name, got ") + detail::JsonTypeName(j[i]));
      ok = false;
      // Carries on so that one load reports every bad entry.
      continue;
    }
    const int layer = Layers::NameToLayer(j[i].get<std::string>());
    if (layer < 0) {
      ctx.Error(at, "unknown layer \"" + j[i].get<std::string>() + "\"");
      ok = false;
      continue;
    }
    // OR makes repeated names harmless.
    mask.value |= LayerMask::Of(layer).value;
  }
  if (ok) out = mask;
}

// The body slot and pending forces are runtime state and stay unregistered.
void Rigidbody2D::DeclareFields(Fields<Rigidbody2D>& f) {
  ENGINE_FIELD(f, Rigidbody2D::bodyType);
  ENGINE_FIELD(f, Rigidbody2D::velocity);
  ENGINE_FIELD(f, Rigidbody2D::angularVelocity);
  ENGINE_FIELD(f, Rigidbody2D::gravityScale);
  ENGINE_FIELD(f, Rigidbody2D::linearDrag).Min(0);
  ENGINE_FIELD(f, Rigidbody2D::angularDrag).Min(0);
  ENGINE_FIELD(f, Rigidbody2D::freezeRotation);
}

void BoxCollider2D::DeclareFields(Fields<BoxCollider2D>& f) {
  // Inherited members are registered per collider type, so a new shared field must be added to
  // both lists.
  ENGINE_FIELD(f, Collider2D::isTrigger);
  ENGINE_FIELD(f, Collider2D::offset);
  ENGINE_FIELD(f, BoxCollider2D::size);
}

void CircleCollider2D::DeclareFields(Fields<CircleCollider2D>& f) {
  ENGINE_FIELD(f, Collider2D::isTrigger);
  ENGINE_FIELD(f, Collider2D::offset);
  ENGINE_FIELD(f, CircleCollider2D::radius).Min(0);
}

}  // namespace Engine
