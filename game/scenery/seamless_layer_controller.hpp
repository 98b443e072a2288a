#pragma once
// An endless strip of background tiles carried by a repeater mover: one full cycle plus enough
// tiles to cover the view, a small window of them active, the window sliding a tile at a time
// and snapping back when the mover jumps back after one cycle.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/scenery/main_layer_data.hpp"

namespace Korvex {

class RepeaterMover;

class SeamlessLayerController : public Engine::Component, public ILayerController {
 public:
  MainLayerData Settings;
  Engine::Ref<RepeaterMover> mover;
  int index = 0;
  /// Distance moved since the window last slid.
  float Distance = 0;
  /// The tiles, slot 0 (position -1) first.
  std::vector<Engine::Ref<Engine::GameObject>> backgrounds;
  /// First and last active slot, inclusive.
  int minIndex = 0, maxIndex = 0;

  int Index() const override { return index; }
  float Speed() const override;
  LayerControllerType Type() const override { return LayerControllerType::Seamless; }
  void ChangeSpeed(float value) override;
  void ChangeSettings(const LayerCreator& settings, Mover* layerMover, int index) override;

  void ResetActiveBackground();
  void ResetActiveBackground(ZarnEventArgs*) { ResetActiveBackground(); }
  void ChangeActiveBackground();
  int GetBackgroundNumbers() const { return Settings.CycleLength(); }
  void CreateAllBackground(int backgroundNum);
  void Rotate(Engine::GameObject& tile) const;
  void Scale(Engine::GameObject& tile) const;

 protected:
  void Start() override;
  void Update() override;
  /// A copy of `t` under the layer, placed at tile position `position` and inactive.
  virtual Engine::GameObject* CreateBackground(const Engine::TemplateRef& t, int position);
  /// The tile length along the scroll axis.
  virtual float TileLength() const = 0;
  virtual Engine::Vector3 ScrollDirection() const = 0;
  /// Where the tile at `position` stands, relative to the layer's start.
  virtual Engine::Vector2 TilePlace(int position) const = 0;
};

class SeamlessLayerControllerVertical : public SeamlessLayerController {
 protected:
  float TileLength() const override { return Settings.Dimension.y; }
  Engine::Vector3 ScrollDirection() const override { return {0, -1, 0}; }
  Engine::Vector2 TilePlace(int p) const override {
    return {0, TileLength() * 0.5f + TileLength() * float(p)};
  }
};

class SeamlessLayerControllerHorizontal : public SeamlessLayerController {
 protected:
  float TileLength() const override { return Settings.Dimension.x; }
  Engine::Vector3 ScrollDirection() const override { return {-1, 0, 0}; }
  Engine::Vector2 TilePlace(int p) const override {
    return {TileLength() * 0.5f + TileLength() * float(p), 0};
  }
};

}  // namespace Korvex
