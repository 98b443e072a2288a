/*
 * Measures the tiles of seamless layers and turns layer descriptions into scene objects.
 * Initialize runs each tile template through MeasureTemplateSprite and keeps one world size in
 * Dimension for the whole cycle. Each CreateLayer builds an object with a RepeaterMover and the
 * controller that suits the view, while SeamlessLayers passes its own descriptions to the
 * background controller at start-up stage 3.
 */
#include "game/scenery/main_layer_data.hpp"

#include <algorithm>

#include "engine/library/registry.hpp"
#include "game/level/level_initializer.hpp"
#include "game/motion/repeater_mover.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/seamless_layer_controller.hpp"

namespace Korvex {

namespace {

const Engine::ComponentDesc* FindSpriteRenderer(const Engine::ObjectDesc& root) {
  for (const auto& c : root.components)
    if (c.type && c.type->name == "SpriteRenderer") return &c;
  return nullptr;
}

}  // namespace

// Climbs from the template through its bases until a sprite renderer turns up. On false `size` is
// untouched, but `scale` may already have been written.
bool MeasureTemplateSprite(const Engine::TemplateRef& t, Engine::Vector2& size,
                           Engine::Vector3& scale) {
  // A template made from another keeps its base's renderer and scale unless it sets its own.
  bool scaleSet = false;
  for (const Engine::Template* at = t.Get(); at; at = at->root.base.Get()) {
    // The scale nearest the template wins; a root without a base ends the chain, so its scale
    // counts even when not set explicitly.
    if (!scaleSet && (at->root.hasScale || !at->root.base)) {
      scale = at->root.scale;
      scaleSet = true;
    }
    if (const Engine::ComponentDesc* sprite = FindSpriteRenderer(at->root)) {
      // A size that is absent or not a pair leaves the sprite one unit square.
      size = {1, 1};
      const auto it = sprite->fields.find("size");
      if (it != sprite->fields.end() && it->is_array() && it->size() == 2)
        size = {it->at(0).get<float>(), it->at(1).get<float>()};
      if (!scaleSet) scale = {1, 1, 1};
      return true;
    }
  }
  return false;
}

// Repeats of 3, 0 and 2 give 3 + 1 + 2 = 6; entries count whether or not they are valid.
int MainLayerData::CycleLength() const {
  int n = 0;
  for (const auto& b : Backgrounds) n += std::max(b.Repeat, 1);
  return n;
}

void MainLayerData::Initialize() {
  if (Backgrounds.empty()) return;
  const BackgroundObject* last = nullptr;
  Engine::Vector2 size;
  Engine::Vector3 templateScale;
  for (auto& b : Backgrounds) {
    if (!b.Background) {
      b.IsValid = false;
      continue;
    }
    Engine::Vector2 s;
    Engine::Vector3 sc;
    if (MeasureTemplateSprite(b.Background, s, sc)) {
      b.IsValid = true;
      last = &b;
      size = s;
      templateScale = sc;
    }
  }
  if (!last) return;
  const Engine::Vector2 scale = OverrideScale ? Scale.XY() : templateScale.XY();
  // A quarter turn swaps the extents: a 4 x 2 sprite at scale (3, 1) covers 12 x 2 upright and 2 x
  // 12 turned.
  const bool quarterTurn = OverrideRotation == OrthographicRotate::Rotate90 ||
                           OverrideRotation == OrthographicRotate::Rotate270;
  Dimension = quarterTurn ? Engine::Vector2{scale.y * size.y, scale.x * size.x}
                          : Engine::Vector2{scale.x * size.x, scale.y * size.y};
  IsInitialize = true;
}

ILayerController* MainLayerData::CreateLayer(int index, Engine::Transform* parent,
                                             LevelViewType viewType) const {
  return LayerCreator::CreateLayer<SeamlessLayerControllerVertical,
                                   SeamlessLayerControllerHorizontal, RepeaterMover>(
      "Main Layer", index, parent, viewType);
}

ILayerController* SeamlessLayerData::CreateLayer(int index, Engine::Transform* parent,
                                                 LevelViewType viewType) const {
  return LayerCreator::CreateLayer<SeamlessLayerControllerVertical,
                                   SeamlessLayerControllerHorizontal, RepeaterMover>(
      "Seamless Layer", index, parent, viewType);
}

void SeamlessLayers::Awake() {
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&SeamlessLayers::SubmitLayers>(this));
}

// Pointers into Layers are handed over, so the vector must not be resized before stage 4 reads
// them.
void SeamlessLayers::SubmitLayers() { BackgroundController::Instance()->SubmitLayerList(Layers); }

}  // namespace Korvex
