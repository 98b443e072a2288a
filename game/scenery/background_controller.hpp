#pragma once
// The scene's background: measures the main background at start-up stage 1 so the camera and
// the level can size themselves on it, collects the depth indices level objects claim and the
// extra layer descriptions, and creates every layer at stage 4.
#include <map>
#include <vector>

#include "game/foundation/singleton.hpp"
#include "game/scenery/level_view_type.hpp"
#include "game/scenery/main_background.hpp"
#include "game/scenery/main_layer_data.hpp"

namespace Korvex {

class BackgroundController : public Singleton<BackgroundController>, public IMainBackground {
 public:
  BackgroundController();

  MainLayerData MainBackground;

  Engine::Rect BackgroundRect() const override { return _backgroundRect; }

  void SubmitLayerIndex(int index) { _allIndex.push_back(index); }
  /// Descriptions must outlive the scene's stage 4 (they are read when the layers are made).
  void SubmitLayers(const std::vector<const ILayerCreation*>& layers);
  /// A null description is ignored.
  void SubmitLayer(const ILayerCreation* layer);
  /// A scene's layer list at start-up stage 3: claims each layer's depth, then hands the
  /// descriptions over in list order.
  template <class LayerData>
  void SubmitLayerList(const std::vector<LayerData>& layers) {
    for (const auto& layer : layers) SubmitLayerIndex(layer.Index);
    std::vector<const ILayerCreation*> all;
    for (const auto& layer : layers) all.push_back(&layer);
    SubmitLayers(all);
  }
  ILayerController* GetLayerController(int index) const;
  /// One beyond the deepest claimed index; 1 when none was claimed.
  int GetMainLayerIndex();

  void InitializeMainBackground();
  void CreateLayers();

  static void DeclareFields(Engine::Fields<BackgroundController>& f) {
    ENGINE_FIELD(f, BackgroundController::MainBackground);
  }

 protected:
  void Awake() override;

 private:
  LevelViewType ViewType() const;

  Engine::Rect _backgroundRect;
  std::vector<int> _allIndex;
  std::vector<const ILayerCreation*> _layersData;
  std::map<int, ILayerController*> _activeLayers;
};

}  // namespace Korvex
