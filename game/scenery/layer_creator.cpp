/*
 * Makes the object a layer lives on and turns depth indices into world z, using one spacing for
 * both creation and later placement.
 */
#include "game/scenery/layer_creator.hpp"

#include "engine/scene/world.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex {

float LayerCreator::SpaceBetween() {
  return LevelController::IsInitialize() ? LevelController::Instance()->SpaceBetween : 10.0f;
}

Engine::GameObject* LayerCreator::CreateLayerObject(const std::string& name,
                                                    Engine::Transform* parent, int index) {
  Engine::GameObject* o = Engine::World::Current().CreateObject(name);
  if (parent) o->transform().SetParent(parent, false);
  // Set in world space after parenting, so the parent's place does not shift it: index 3 at
  // spacing 10 gives z 30.
  o->transform().position({0, 0, SpaceBetween() * float(index)});
  return o;
}

void PlaceLayerAtDepth(Engine::Transform& layer, int index) {
  Engine::Vector3 p = layer.position();
  layer.position({p.x, p.y, LayerCreator::SpaceBetween() * float(index)});
}

}  // namespace Korvex
