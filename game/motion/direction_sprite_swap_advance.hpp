#pragma once
// Shows one of nine sprite settings on a sprite renderer by the eight-way direction its mover
// travels. A setting may show another setting's sprite, with its own mirror flags.
#include <cstdint>

#include "engine/content/asset_path.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class SpriteRenderer;
}

namespace Korvex {

class Mover;

/// Values are stored in content.
enum class SpriteDirection : int32_t {
  None = 0,
  Idle = 1,
  DownRight = 2,
  UpLeft = 3,
  UpRight = 4,
  Down = 5,
  DownLeft = 6,
  Up = 7,
  Left = 8,
  Right = 9,
};

struct SpriteSwapSetting {
  /// May be missing.
  Engine::SpritePath sprite;
  /// When not None, the sprite of that other setting is shown instead.
  SpriteDirection UseOther = SpriteDirection::None;
  bool FlipY = false;
  bool FlipX = false;

  static void DeclareFields(Engine::Fields<SpriteSwapSetting>& f);
};

class DirectionSpriteSwapAdvance : public Engine::Component {
 public:
  Engine::Ref<Mover> mover;
  Engine::Ref<Engine::SpriteRenderer> TargetRenderer;
  SpriteSwapSetting Idle, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight;

  /// The setting named by `direction`; None names none.
  const SpriteSwapSetting* Setting(SpriteDirection direction) const;

  static void DeclareFields(Engine::Fields<DirectionSpriteSwapAdvance>& f);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::SpriteDirection> {
  static constexpr EnumValue values[] = {
      {"None", 0}, {"Idle", 1},     {"DownRight", 2}, {"UpLeft", 3}, {"UpRight", 4},
      {"Down", 5}, {"DownLeft", 6}, {"Up", 7},        {"Left", 8},   {"Right", 9}};
};
