#pragma once
// What an effect entry does to a scene object when its event comes: enable, disable or destroy
// it, or copy it (or a template) to where the controlling component stands; then optionally tie
// it to that component and destroy it some seconds later.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/object.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Korvex {

/// A scene object (an object path) or, for copying only, an object template
/// (`{"template": "templates/fx/explosion"}`).
struct EffectTarget {
  Engine::Ref<Engine::GameObject> Object;
  Engine::TemplateRef Template;

  explicit operator bool() const { return Object || Template; }
};

struct ObjectSettings {
  enum class ControlOption : int32_t {
    Enable = 0,
    Instantiate = 1,
    DestroyImmediate = 2,
    Disable = 3
  };
  enum class ParentOption : int32_t { None = 0, PointConstrain = 1, Parent = 2, Unparent = 3 };

  EffectTarget TargetObject;
  ControlOption OnEventAction = ControlOption::Enable;
  ParentOption ParentingOption = ParentOption::None;
  /// Seconds until the object acted on is destroyed; 0 never.
  float DestroyAfterTime = 0;

  /// Remembers the component the action is relative to (where copies appear, what they follow).
  void Initialize(Engine::Component* controller);
  /// The handler subscribed to the event: performs the action.
  void Start(ZarnEventArgs* args);

  static void DeclareFields(Engine::Fields<ObjectSettings>& f);

 private:
  Engine::GameObject* Act();
  Engine::Ref<Engine::Component> _controller;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::ObjectSettings::ControlOption> {
  static constexpr EnumValue values[] = {
      {"Enable", 0}, {"Instantiate", 1}, {"DestroyImmediate", 2}, {"Disable", 3}};
};
template <>
struct Engine::EnumInfo<Korvex::ObjectSettings::ParentOption> {
  static constexpr EnumValue values[] = {
      {"None", 0}, {"PointConstrain", 1}, {"Parent", 2}, {"Unparent", 3}};
};

template <>
struct Engine::FieldCodec<Korvex::EffectTarget> {
  static void Read(const Json& j, Korvex::EffectTarget& out, LoadContext& ctx,
                   const std::string& p);
};
