#pragma once
// Description of an advancing-object layer: a scripted list of objects, each with its place
// across the field, scale, rotation and the wait before the next one.
#include <vector>

#include "engine/content/template.hpp"
#include "engine/scene/component.hpp"
#include "game/scenery/layer_creator.hpp"

namespace Korvex {

struct AdvanceObject {
  Engine::TemplateRef LayerObject;
  /// Seconds to wait after this entry before the next.
  float TimeForNextObject = 0;
  /// Across-field place, a fraction of the field.
  float Position = 0.5f;
  /// The copy's local scale.
  Engine::Vector3 Scale{1, 1, 1};
  /// The copy's rotation, Euler degrees.
  Engine::Vector3 Rotation;

  static void DeclareFields(Engine::Fields<AdvanceObject>& f) {
    ENGINE_FIELD(f, AdvanceObject::LayerObject);
    ENGINE_FIELD(f, AdvanceObject::TimeForNextObject).Min(0);
    ENGINE_FIELD(f, AdvanceObject::Position);
    ENGINE_FIELD(f, AdvanceObject::Scale);
    ENGINE_FIELD(f, AdvanceObject::Rotation);
  }
};

class AdvanceObjectLayerData : public LayerCreator {
 public:
  /// Seconds before the first object.
  float StartTime = 0;
  std::vector<AdvanceObject> Objects;
  /// Seconds each copy lives after it appears.
  float Lifetime = 0;
  /// The layer's speed, world units per second.
  float Speed = 0;
  /// Start the list again after its last entry.
  bool Loop = false;
  /// World units beyond the field's far edge where objects appear.
  float Offset = 0;
  /// The layer's depth index.
  int Index = 0;

  int LayerIndex() const override { return Index; }
  ILayerController* CreateLayer(int index, Engine::Transform* parent,
                                LevelViewType viewType) const override;
  using LayerCreator::CreateLayer;

  static void DeclareFields(Engine::Fields<AdvanceObjectLayerData>& f) {
    ENGINE_FIELD(f, AdvanceObjectLayerData::StartTime).Min(0);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Objects);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Lifetime).Min(0);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Speed);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Loop);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Offset);
    ENGINE_FIELD(f, AdvanceObjectLayerData::Index);
  }
};

/// Scene component: advancing-object layers, submitted at start-up stage 3.
class AdvanceObjectLayers : public Engine::Component {
 public:
  std::vector<AdvanceObjectLayerData> Layers;

  void SubmitLayers();

  static void DeclareFields(Engine::Fields<AdvanceObjectLayers>& f) {
    ENGINE_FIELD(f, AdvanceObjectLayers::Layers);
  }

 protected:
  void Awake() override;
};

}  // namespace Korvex
