/*
 * Gathers depth indices and layer descriptions during start-up, then builds the main background
 * and the extra layers under its own transform. The order of stages matters: the main tile is
 * measured first, and both lists must be filled before CreateLayers runs, because it reads them
 * once to pick the main depth and make the layers. Descriptions are held as borrowed pointers.
 */
#include "game/scenery/background_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/level/level_initializer.hpp"
#include "game/scenery/orthographic_camera.hpp"

namespace Korvex {

BackgroundController::BackgroundController() {
  MainBackground.Backgrounds.emplace_back(1);
  MainBackground.BackgroundRepetition = 1;
}

void BackgroundController::Awake() {
  Singleton<BackgroundController>::Awake();
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(
      1, VoidCallback::Bind<&BackgroundController::InitializeMainBackground>(this));
  LevelInitializer::Subscribe(4, VoidCallback::Bind<&BackgroundController::CreateLayers>(this));
}

LevelViewType BackgroundController::ViewType() const {
  // The level's view is its camera's; a scene without a level camera scrolls down.
  return OrthographicCamera::IsInitialize() ? OrthographicCamera::Instance()->ViewType()
                                            : LevelViewType::Vertical;
}

// The tile starts at the origin along the scroll axis and is centred across it. A 10 by 20 tile
// gives {-5, 0, 10, 20} in a vertical level and {0, -10, 10, 20} in a horizontal one.
void BackgroundController::InitializeMainBackground() {
  if (MainBackground.Backgrounds.empty()) return;
  MainBackground.Initialize();
  const Engine::Vector2 d = MainBackground.Dimension;
  if (ViewType() == LevelViewType::Horizontal)
    _backgroundRect = {0, -d.y * 0.5f, d.x, d.y};
  else
    _backgroundRect = {-d.x * 0.5f, 0, d.x, d.y};
}

void BackgroundController::SubmitLayers(const std::vector<const ILayerCreation*>& layers) {
  for (const ILayerCreation* layer : layers) SubmitLayer(layer);
}

void BackgroundController::SubmitLayer(const ILayerCreation* layer) {
  if (layer) _layersData.push_back(layer);
}

ILayerController* BackgroundController::GetLayerController(int index) const {
  auto it = _activeLayers.find(index);
  return it == _activeLayers.end() ? nullptr : it->second;
}

// Claimed indices 2, 5 and 3 give 6, which puts the main background behind them all, since z grows
// with the index.
int BackgroundController::GetMainLayerIndex() {
  if (_allIndex.empty()) return 1;
  std::sort(_allIndex.begin(), _allIndex.end());
  return _allIndex.back() + 1;
}

void BackgroundController::CreateLayers() {
  _activeLayers.clear();
  const LevelViewType view = ViewType();
  const int mainIndex = GetMainLayerIndex();
  if (ILayerController* main = MainBackground.CreateLayer(mainIndex, &transform(), view))
    _activeLayers[mainIndex] = main;
  for (const ILayerCreation* data : _layersData) {
    const int index = data->LayerIndex();
    // A second layer at a taken depth is still created, but GetLayerController keeps returning the
    // first.
    if (_activeLayers.count(index)) {
      data->CreateLayer(index, &transform(), view);
      Engine::Log::Info("the layer index is already in used");
      continue;
    }
    if (ILayerController* layer = data->CreateLayer(&transform(), view))
      _activeLayers[index] = layer;
  }
}

}  // namespace Korvex
