#pragma once
// Layer descriptions and the layer objects they create: each description makes one empty
// object at its depth carrying a mover and the layer controller of the level's view.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class Mover;
class LayerCreator;

enum class LayerControllerType : int32_t { Seamless = 0, RandomObject = 1, AdvanceObject = 2 };
/// Rotation about the depth axis: 90, 270 and 180 degrees.
enum class OrthographicRotate : int32_t { None = 0, Rotate90 = 1, Rotate270 = 2, Rotate180 = 3 };
enum class ScaleOption : int32_t { Template = 0, Random = 1, Input = 2 };
enum class RotationOption : int32_t { Template = 0, Random2D = 1, Random = 2, Input = 3 };

/// A created layer, as the background controller keeps it.
class ILayerController {
 public:
  virtual ~ILayerController() = default;
  virtual int Index() const = 0;
  virtual float Speed() const = 0;
  virtual LayerControllerType Type() const = 0;
  virtual void ChangeSpeed(float value) = 0;
  /// Hands over the description, the layer's mover and its depth index, before the first frame.
  virtual void ChangeSettings(const LayerCreator& settings, Mover* layerMover, int index) = 0;
};

class ILayerCreation {
 public:
  virtual ~ILayerCreation() = default;
  virtual int LayerIndex() const = 0;
  virtual ILayerController* CreateLayer(int index, Engine::Transform* parent,
                                        LevelViewType viewType) const = 0;
  virtual ILayerController* CreateLayer(Engine::Transform* parent,
                                        LevelViewType viewType) const = 0;
};

class LayerCreator : public ILayerCreation {
 public:
  int LayerIndex() const override { return 1; }
  ILayerController* CreateLayer(Engine::Transform* parent, LevelViewType viewType) const override {
    return CreateLayer(LayerIndex(), parent, viewType);
  }
  ILayerController* CreateLayer(int, Engine::Transform*, LevelViewType) const override {
    return nullptr;
  }

  /// The level controller's depth distance between consecutive indices (10 without a level).
  static float SpaceBetween();
  /// An empty object named `name` under `parent`, at world (0, 0, SpaceBetween x index).
  static Engine::GameObject* CreateLayerObject(const std::string& name, Engine::Transform* parent,
                                               int index);

 protected:
  /// The layer object with mover M and the controller of the view (V vertical, H horizontal),
  /// given this description at once; null for an unknown view.
  template <class V, class H, class M>
  ILayerController* CreateLayer(const std::string& layerName, int index, Engine::Transform* parent,
                                LevelViewType viewType) const {
    Engine::GameObject* o = CreateLayerObject(layerName, parent, index);
    M* mover = o->AddComponent<M>();
    ILayerController* controller = nullptr;
    if (viewType == LevelViewType::Vertical)
      controller = o->AddComponent<V>();
    else if (viewType == LevelViewType::Horizontal)
      controller = o->AddComponent<H>();
    if (!controller) return nullptr;
    controller->ChangeSettings(*this, mover, index);
    return controller;
  }
};

/// Moves a layer object to depth SpaceBetween x index, keeping its x and y.
void PlaceLayerAtDepth(Engine::Transform& layer, int index);

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::LayerControllerType> {
  static constexpr EnumValue values[] = {
      {"Seamless", 0}, {"RandomObject", 1}, {"AdvanceObject", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::OrthographicRotate> {
  static constexpr EnumValue values[] = {
      {"None", 0}, {"Rotate90", 1}, {"Rotate270", 2}, {"Rotate180", 3}};
};
template <>
struct Engine::EnumInfo<Korvex::ScaleOption> {
  static constexpr EnumValue values[] = {{"Template", 0}, {"Random", 1}, {"Input", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::RotationOption> {
  static constexpr EnumValue values[] = {
      {"Template", 0}, {"Random2D", 1}, {"Random", 2}, {"Input", 3}};
};
