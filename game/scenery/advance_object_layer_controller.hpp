#pragma once
// A layer that plays a scripted list: each entry's template at its across-field place, scale
// and rotation, then that entry's wait before the next.
#include "game/scenery/advance_object_layer_data.hpp"
#include "game/scenery/object_layer_controller.hpp"

namespace Korvex {

class AdvanceObjectLayerController : public ObjectLayerController {
 public:
  AdvanceObjectLayerData Settings;

  /// The entry the schedule is at; only while the list is not empty.
  const AdvanceObject& NextObject() const { return Settings.Objects[size_t(NextObjectIndex)]; }

  void CreateNextObject() override;
  float GetWaitTime() override;
  void Rotate(Engine::Transform& object) override;
  void Scale(Engine::Transform& object) override;

 protected:
  AdvanceObjectLayerController() : ObjectLayerController(LayerControllerType::AdvanceObject) {}

  bool TakeSettings(const LayerCreator& settings) override;
  int ObjectCount() const override { return int(Settings.Objects.size()); }
  float StartTime() const override { return Settings.StartTime; }
  float LayerSpeed() const override { return Settings.Speed; }
  bool Loop() const override { return Settings.Loop; }
  float Offset() const override { return Settings.Offset; }
  float AcrossField() override { return NextObject().Position; }

 private:
  bool AtEntry() const { return NextObjectIndex >= 0 && NextObjectIndex < ObjectCount(); }
};

class AdvanceObjectLayerControllerVertical
    : public VerticalObjectLayer<AdvanceObjectLayerController> {};

class AdvanceObjectLayerControllerHorizontal
    : public HorizontalObjectLayer<AdvanceObjectLayerController> {};

}  // namespace Korvex
