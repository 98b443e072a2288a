#pragma once
// A visual effect (muzzle flash or impact) copied from a template at each shot a weapon fires
// or lands, turned to the shot's angle and removed after its lifetime.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/weapons/weapon_interfaces.hpp"

namespace Korvex {

enum class ShotEvent : int32_t { Fire = 0, Land = 1 };

class ShotFX : public Engine::Component {
 public:
  ShotEvent shotEvent = ShotEvent::Fire;
  Engine::TemplateRef FX;
  /// Seconds until the copy goes; 0 or less keeps it.
  float FXLifetime = 0;
  /// Keep the copy at its offset from the weapon (fire) or from what was hit (land).
  bool pointConstrain = false;
  float OffestOnX = 0;
  float OffestOnY = 0;
  /// Degrees added to the shot's angle.
  float AngleOffest = 0;
  /// The weapon listened to; the one on this object when not set.
  Engine::Ref<INormalWeapon> MyWeapon;  // weak: the weapon may go first

  void OnFire(ZarnEventArgs* args);
  void OnLand(ZarnEventArgs* args);

  static void DeclareFields(Engine::Fields<ShotFX>& f);

 protected:
  void Start() override;

 private:
  void Spawn(float angle, Engine::Vector3 position, Engine::GameObject* follow);
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::ShotEvent> {
  static constexpr EnumValue values[] = {{"Fire", 0}, {"Land", 1}};
};
