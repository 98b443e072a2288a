#pragma once
// Content form of a layer mask: an array of layer names (["Enemy", "Player"]), or the mask as a
// number (-1: every layer, 0: none).
#include <string>

#include "engine/content/fields.hpp"
#include "engine/physics/layers.hpp"

namespace Engine {

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& j, LayerMask& out, LoadContext& ctx, const std::string& p);
};

}  // namespace Engine
