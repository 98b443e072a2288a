#pragma once
// One agent's health or shield drawn as the width of a UI fill: the fill's right edge moves left
// as the bar empties.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class Agent;

enum class BarType : int32_t { HealthBar = 0, ShieldBar = 1 };

class BarControl : public Engine::Component {
 public:
  /// Empty until the player spawns; the level UI sets it.
  Engine::Ref<Agent> Target;
  BarType Type = BarType::HealthBar;
  /// The fill whose right edge moves.
  Engine::Ref<Engine::RectTransform> Bar;

  /// Subscribes to the target and draws the bar; nothing while Target is empty.
  void Initialize();
  /// Reads the fill's full width and right-edge offset (the bar as laid out is "full").
  void CashBarWidth();
  void SubscribeToAgent();
  void SetBarToInitialValue();
  /// Moves the fill's upper-right offset to `_startMaxX - width`.
  void SetRectTransformWidth(Engine::RectTransform& rectangle, float width);

  void UpdateBarOnDamage(ZarnEventArgs* args);
  /// The shield bar redrawn from the target's shield after a health hit (a broken shield).
  void UpdateShieldOnHealthDamage(ZarnEventArgs* args);
  void CheckForHealPickUp(ZarnEventArgs* args);
  void CheckForShieldPickUp(ZarnEventArgs* args);

  static void DeclareFields(Engine::Fields<BarControl>& f);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Draw(float current, float maximum);
  void Unsubscribe();

  float _barMaxValue = 0;
  float _startMaxX = 0;
  bool _cashed = false;
  /// The agent whose events we listen to, so a new target replaces the old subscription.
  Engine::Ref<Agent> _subscribed;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::BarType> {
  static constexpr EnumValue values[] = {{"HealthBar", 0}, {"ShieldBar", 1}};
};
