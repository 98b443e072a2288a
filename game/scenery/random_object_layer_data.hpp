#pragma once
// Description of a random-object layer: templates spawned in list order or at random, at a
// fixed or random interval, across-field place, rotation and scale, each living a fixed time.
#include <vector>

#include "engine/content/template.hpp"
#include "engine/scene/component.hpp"
#include "game/scenery/layer_creator.hpp"

namespace Korvex {

class RandomObjectLayerData : public LayerCreator {
 public:
  /// Pick each template at random instead of in list order.
  bool UseRandomObject = false;
  std::vector<Engine::TemplateRef> Objects;
  /// The layer's speed, world units per second.
  float Speed = 0;
  /// Seconds before the first object.
  float StartTime = 0;
  /// Seconds between objects, unless RandomWaitTime.
  float WaitTime = 0;
  bool RandomWaitTime = false;
  float MinRandomWaitTime = 1;
  float MaxRandomWaitTime = 4;
  /// Keep spawning after one pass over the list.
  bool Loop = false;
  /// Across-field place, a fraction of the field, unless RandomPosition.
  float Position = 0.5f;
  bool RandomPosition = false;
  RotationOption rotationOption = RotationOption::Template;
  /// Euler degrees, for RotationOption::Input.
  Engine::Vector3 Rotation;
  ScaleOption scaleOption = ScaleOption::Template;
  /// Local scale, for ScaleOption::Input.
  Engine::Vector3 Scale;
  float MinRandomScale = 1;
  float MaxRandomScale = 4;
  /// Seconds each object lives after it appears.
  float ElementLifetime = 0;
  /// World units beyond the field's far edge where objects appear.
  float Offset = 0;
  /// The layer's depth index.
  int Index = 0;

  int LayerIndex() const override { return Index; }
  ILayerController* CreateLayer(int index, Engine::Transform* parent,
                                LevelViewType viewType) const override;
  using LayerCreator::CreateLayer;

  static void DeclareFields(Engine::Fields<RandomObjectLayerData>& f);
};

/// Scene component: random-object layers, submitted at start-up stage 3.
class RandomObjectLayers : public Engine::Component {
 public:
  std::vector<RandomObjectLayerData> Layers;

  void SubmitLayers();

  static void DeclareFields(Engine::Fields<RandomObjectLayers>& f) {
    ENGINE_FIELD(f, RandomObjectLayers::Layers);
  }

 protected:
  void Awake() override;
};

}  // namespace Korvex
