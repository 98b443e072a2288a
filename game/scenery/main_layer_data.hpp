#pragma once
// Descriptions of seamless layers: the tiles of one scroll cycle, the speed, and how tiles are
// scaled and turned. The main background is one; SeamlessLayers adds more at their own depths.
#include <vector>

#include "engine/content/template.hpp"
#include "engine/scene/component.hpp"
#include "game/scenery/layer_creator.hpp"

namespace Korvex {

class MainLayerData : public LayerCreator {
 public:
  struct BackgroundObject {
    BackgroundObject() = default;
    explicit BackgroundObject(int repeat) : Repeat(repeat) {}
    /// The tile's template; must carry a sprite renderer.
    Engine::TemplateRef Background;
    /// Consecutive tiles of the cycle that use this template; below 2 counts as 1.
    int Repeat = 1;
    /// Computed by Initialize.
    bool IsValid = false;

    static void DeclareFields(Engine::Fields<BackgroundObject>& f) {
      ENGINE_FIELD(f, BackgroundObject::Background);
      ENGINE_FIELD(f, BackgroundObject::Repeat);
    }
  };

  MainLayerData() = default;
  MainLayerData(std::vector<BackgroundObject> backgrounds, float speed, Engine::Vector3 scale,
                int backgroundRepetition)
      : Backgrounds(std::move(backgrounds)),
        Speed(speed),
        Scale(scale),
        BackgroundRepetition(backgroundRepetition) {}

  std::vector<BackgroundObject> Backgrounds;
  /// World units per second.
  float Speed = 1;
  bool OverrideScale = false;
  Engine::Vector3 Scale{1, 1, 1};
  OrthographicRotate OverrideRotation = OrthographicRotate::None;
  /// Extra tiles kept active ahead of the first one.
  int BackgroundRepetition = 1;
  /// One tile's size in world units after scale and rotation; computed.
  Engine::Vector2 Dimension;
  bool IsInitialize = false;

  /// Marks the valid entries and measures the last valid one into Dimension.
  void Initialize();
  /// n: the tiles of one cycle, each Repeat counting at least 1.
  int CycleLength() const;
  ILayerController* CreateLayer(int index, Engine::Transform* parent,
                                LevelViewType viewType) const override;
  using LayerCreator::CreateLayer;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, MainLayerData::Backgrounds);
    ENGINE_FIELD(f, MainLayerData::Speed);
    ENGINE_FIELD(f, MainLayerData::OverrideScale);
    ENGINE_FIELD(f, MainLayerData::Scale);
    ENGINE_FIELD(f, MainLayerData::OverrideRotation);
    ENGINE_FIELD(f, MainLayerData::BackgroundRepetition).Min(0);
  }
};

class SeamlessLayerData : public MainLayerData {
 public:
  SeamlessLayerData() = default;
  SeamlessLayerData(std::vector<BackgroundObject> backgrounds, float speed, Engine::Vector3 scale,
                    int backgroundRepetition)
      : MainLayerData(std::move(backgrounds), speed, scale, backgroundRepetition) {}

  /// The layer's depth index.
  int Index = 0;

  int LayerIndex() const override { return Index; }
  ILayerController* CreateLayer(int index, Engine::Transform* parent,
                                LevelViewType viewType) const override;
  using LayerCreator::CreateLayer;

  static void DeclareFields(Engine::Fields<SeamlessLayerData>& f) {
    MainLayerData::DeclareFields(f);
    ENGINE_FIELD(f, SeamlessLayerData::Index);
  }
};

/// Scene component: extra seamless layers, submitted at start-up stage 3.
class SeamlessLayers : public Engine::Component {
 public:
  std::vector<SeamlessLayerData> Layers;

  void SubmitLayers();

  static void DeclareFields(Engine::Fields<SeamlessLayers>& f) {
    ENGINE_FIELD(f, SeamlessLayers::Layers);
  }

 protected:
  void Awake() override;
};

/// The sprite size (world units, before the object's scale) and local scale of a template's root
/// sprite renderer; false when the template has none.
bool MeasureTemplateSprite(const Engine::TemplateRef& t, Engine::Vector2& size,
                           Engine::Vector3& scale);

}  // namespace Korvex
