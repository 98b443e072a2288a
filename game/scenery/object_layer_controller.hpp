#pragma once
// What random-object and advancing-object layers share: a directional mover carries the layer
// (and every object spawned into it) down or left, and a schedule on game time spawns the
// objects of a list just beyond the far edge of the play field, once or in a loop.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/scenery/layer_creator.hpp"

namespace Korvex {

class DirectionalMover;

class ObjectLayerController : public Engine::Component, public ILayerController {
 public:
  Engine::Ref<DirectionalMover> mover;
  int index = 0;
  /// Game time at which the next object appears.
  double NextObjectTime = 0;
  /// List position of the next object.
  int NextObjectIndex = 0;

  int Index() const override { return index; }
  float Speed() const override;
  LayerControllerType Type() const override { return _type; }
  void ChangeSpeed(float value) override;
  /// Keeps the index and moves the layer to its depth; takes the description when it is of this
  /// layer's kind and the mover when it is a DirectionalMover.
  void ChangeSettings(const LayerCreator& settings, Mover* layerMover, int index) override;

  /// Spawns the object the schedule is at; nothing when the list is empty or its template is.
  virtual void CreateNextObject() = 0;
  /// Seconds until the object after the one just spawned.
  virtual float GetWaitTime() = 0;
  /// Puts a spawned object just beyond the field's far edge, on the layer's depth.
  void Position(Engine::Transform& object);
  virtual void Rotate(Engine::Transform& object) = 0;
  virtual void Scale(Engine::Transform& object) = 0;

 protected:
  explicit ObjectLayerController(LayerControllerType type) : _type(type) {}

  void Start() override;
  void Update() override;

  /// A copy of `t` under the layer, placed, turned and scaled, destroyed after `lifetime`.
  Engine::GameObject* Spawn(const Engine::TemplateRef& t, float lifetime);

  // The description's values, by layer kind.
  virtual bool TakeSettings(const LayerCreator& settings) = 0;
  virtual int ObjectCount() const = 0;
  virtual float StartTime() const = 0;
  virtual float LayerSpeed() const = 0;
  virtual bool Loop() const = 0;
  virtual float Offset() const = 0;
  /// The across-field fraction of the object being spawned.
  virtual float AcrossField() = 0;

  // By view kind.
  virtual Engine::Vector3 ScrollDirection() const = 0;
  /// Where an object appears for a field of `size`, across-field fraction `f` and `offset`.
  virtual Engine::Vector2 FieldPlace(Engine::Vector2 size, float f, float offset) const = 0;

 private:
  LayerControllerType _type;
  bool _firstGo = true;
};

/// Vertical levels: the far edge is the top; objects drift down.
Engine::Vector2 TopEdgePlace(Engine::Vector2 size, float f, float offset);
/// Horizontal levels: the far edge is the right; objects drift left.
Engine::Vector2 RightEdgePlace(Engine::Vector2 size, float f, float offset);

/// A layer kind as vertical levels play it: from the top edge, drifting down.
template <class Kind>
class VerticalObjectLayer : public Kind {
 protected:
  Engine::Vector3 ScrollDirection() const override { return {0, -1, 0}; }
  Engine::Vector2 FieldPlace(Engine::Vector2 size, float f, float offset) const override {
    return TopEdgePlace(size, f, offset);
  }
};

/// A layer kind as horizontal levels play it: from the right edge, drifting left.
template <class Kind>
class HorizontalObjectLayer : public Kind {
 protected:
  Engine::Vector3 ScrollDirection() const override { return {-1, 0, 0}; }
  Engine::Vector2 FieldPlace(Engine::Vector2 size, float f, float offset) const override {
    return RightEdgePlace(size, f, offset);
  }
};

}  // namespace Korvex
