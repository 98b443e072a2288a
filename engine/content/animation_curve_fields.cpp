// The content form of the core's keyframed curves: declared beside the curve, read here where
// the field readers are.
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/animation_curve.hpp"

namespace Engine {

void Keyframe::DeclareFields(Fields<Keyframe>& f) {
  ENGINE_FIELD(f, Keyframe::time);
  ENGINE_FIELD(f, Keyframe::value);
  ENGINE_FIELD(f, Keyframe::inTangent);
  ENGINE_FIELD(f, Keyframe::outTangent);
}

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx,
                                      const std::string& p) {
  std::vector<Keyframe> keys;
  ReadValue(j, keys, ctx, p);
  if (!j.is_array()) return;
  AnimationCurve curve;
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t before = curve.Keys().size();
    curve.AddKey(keys[i]);
    // A key that is not an object was reported already; its time is only the default.
    const Json& given = j[i];
    if (curve.Keys().size() == before && given.is_object()) {
      std::string time = given.contains("time") ? given["time"].dump() : "0";
      ctx.Error(JsonPointer(p, i), "another key is already at time " + time);
    }
  }
  out = std::move(curve);
}

}  // namespace Engine
