/*
 * Reads an effect's target from content and acts on it when an event arrives. Initialize has to
 * run before Start, because it stores the controller that copies are placed at and tied to. Start
 * lets Act do the action and goes on to parenting and timed destruction only if Act returns an
 * object.
 */
#include "game/fx/object_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/point_constrain.hpp"

void Engine::FieldCodec<Korvex::EffectTarget>::Read(const Json& j, Korvex::EffectTarget& out,
                                                    LoadContext& ctx, const std::string& p) {
  if (j.is_object()) {
    // The object form takes exactly one key: a second key beside "template" is reported as an
    // error, and the target stays as it was.
    if (j.size() != 1 || !j.contains("template")) {
      ctx.Error(p, "expected an object path or {\"template\": template path}");
      return;
    }
    out.Template = detail::ReadTemplate(j["template"], ctx, JsonPointer(p, "template"));
    return;
  }
  // The callback writes through a reference to the target, so the target must stay at its address
  // until the path has been resolved.
  detail::ReadObjectPath(j, ctx, p, [&out](GameObject* o) { out.Object = o; });
}

namespace Korvex {

void ObjectSettings::DeclareFields(Engine::Fields<ObjectSettings>& f) {
  ENGINE_FIELD(f, ObjectSettings::TargetObject);
  ENGINE_FIELD(f, ObjectSettings::OnEventAction);
  ENGINE_FIELD(f, ObjectSettings::ParentingOption);
  ENGINE_FIELD(f, ObjectSettings::DestroyAfterTime).Min(0);
}

void ObjectSettings::Initialize(Engine::Component* controller) {
  _controller = controller;
  // A template is not in the scene: only a copy of it can be made.
  if (TargetObject.Template && OnEventAction != ControlOption::Instantiate)
    Engine::Log::Info("a template can only be instantiated: \"" + TargetObject.Template.Path() +
                      "\" is left alone");
}

void ObjectSettings::Start(ZarnEventArgs*) {
  if (!TargetObject) return;
  Engine::GameObject* acted = Act();
  if (!acted) return;
  Engine::Component* controller = _controller.Get();
  // PointConstrain and Parent are skipped when the controller is gone; Unparent does not need one.
  switch (ParentingOption) {
    case ParentOption::PointConstrain:
      if (controller) acted->AddComponent<PointConstrain>()->Target = &controller->gameObject();
      break;
    case ParentOption::Parent:
      if (controller) acted->transform().SetParent(&controller->transform(), true);
      break;
    case ParentOption::Unparent:
      acted->transform().SetParent(nullptr, true);
      acted->transform().rotation(Engine::Quaternion::Identity());
      break;
    case ParentOption::None: break;
  }
  // Applies to whatever Act returned, not just to copies: Enable with a time of 2 shows the scene
  // object and destroys it two seconds later.
  if (DestroyAfterTime != 0) acted->world().Destroy(acted, DestroyAfterTime);
}

Engine::GameObject* ObjectSettings::Act() {
  Engine::GameObject* object = TargetObject.Object.Get();
  Engine::Component* controller = _controller.Get();
  switch (OnEventAction) {
    case ControlOption::Enable:
      if (object) object->SetActive(true);
      // Null when only a template is set, which makes Start stop there.
      return object;
    case ControlOption::Disable:
      if (object) object->SetActive(false);
      return object;
    case ControlOption::DestroyImmediate:
      // Gone at the end of the frame: nothing to tie or time.
      if (object) object->world().Destroy(object);
      return nullptr;
    case ControlOption::Instantiate: {
      Engine::GameObject* copy = nullptr;
      // The template wins when both a template and a scene object are set.
      if (TargetObject.Template) {
        copy = Engine::Instantiate(TargetObject.Template);
      } else if (object) {
        copy = Engine::InstantiateCopy(*object);
        if (!copy) Engine::Log::Info("\"" + object->name + "\" cannot be copied");
      }
      if (!copy) return nullptr;
      if (controller) copy->transform().position(controller->transform().position());
      // Switched on explicitly, so that a copy made from an inactive object shows too.
      copy->SetActive(true);
      return copy;
    }
  }
  return nullptr;
}

}  // namespace Korvex
