#pragma once
// A layer that spawns copies of its templates, in list order or at random, at a fixed or random
// interval, across-field place, rotation and scale.
#include "game/scenery/object_layer_controller.hpp"
#include "game/scenery/random_object_layer_data.hpp"

namespace Engine {
class Random;
}

namespace Korvex {

class RandomObjectLayerController : public ObjectLayerController {
 public:
  RandomObjectLayerData Settings;

  void CreateNextObject() override;
  float GetWaitTime() override;
  void Rotate(Engine::Transform& object) override;
  void Scale(Engine::Transform& object) override;

 protected:
  RandomObjectLayerController() : ObjectLayerController(LayerControllerType::RandomObject) {}

  bool TakeSettings(const LayerCreator& settings) override;
  int ObjectCount() const override { return int(Settings.Objects.size()); }
  float StartTime() const override { return Settings.StartTime; }
  float LayerSpeed() const override { return Settings.Speed; }
  bool Loop() const override { return Settings.Loop; }
  float Offset() const override { return Settings.Offset; }
  float AcrossField() override;
};

class RandomObjectLayerControllerVertical
    : public VerticalObjectLayer<RandomObjectLayerController> {};

class RandomObjectLayerControllerHorizontal
    : public HorizontalObjectLayer<RandomObjectLayerController> {};

/// A rotation drawn uniformly from all rotations in three dimensions.
Engine::Quaternion UniformRandomRotation(Engine::Random& random);

}  // namespace Korvex
