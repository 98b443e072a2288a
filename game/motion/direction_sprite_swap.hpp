#pragma once
// Shows one of five sprites on a sprite renderer by the four-way direction its mover travels
// (idle, up, down, left, right). A missing sprite may borrow its opposite, mirrored.
#include <cstdint>

#include "engine/content/asset_path.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class SpriteRenderer;
}

namespace Korvex {

class Mover;

enum class FlipAxis : int32_t { X = 0, Y = 1 };

class DirectionSpriteSwap : public Engine::Component {
 public:
  Engine::Ref<Mover> mover;
  Engine::Ref<Engine::SpriteRenderer> TargetRenderer;
  Engine::SpritePath Idle, Up, Down, Right, Left;
  /// Up and Down may show their opposite mirrored vertically when their own is missing.
  bool FlipY = false;
  /// Right and Left may show their opposite mirrored horizontally when their own is missing.
  bool FlipX = false;

  static void DeclareFields(Engine::Fields<DirectionSpriteSwap>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(const Engine::SpritePath& main, const Engine::SpritePath& opposite, bool flag,
            FlipAxis axis);
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::FlipAxis> {
  static constexpr EnumValue values[] = {{"X", 0}, {"Y", 1}};
};
