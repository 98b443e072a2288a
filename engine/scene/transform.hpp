#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace Engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return _owner; }

  /// World-space position, rotation and the scale down the hierarchy.
  Vector3 position() const;
  void position(Vector3 p);
  Quaternion rotation() const;
  void rotation(Quaternion q);
  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void eulerAngles(Vector3 e) { rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 localPosition() const { return _localPosition; }
  void localPosition(Vector3 p) { _localPosition = p; }
  Quaternion localRotation() const { return _localRotation; }
  void localRotation(Quaternion q) { _localRotation = q.Normalized(); }
  Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
  void localEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }
  Vector3 localScale() const { return _localScale; }
  void localScale(Vector3 s) { _localScale = s; }

  /// Unit axes of the object in world space.
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

  void Translate(Vector3 delta) { position(position() + delta); }
  /// Rotates by `degrees` about `axis`, given in world space or in the object's own space.
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  /// Rotates about a world-space axis through a world-space point.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  Transform* parent() const { return _parent; }
  /// Re-parents; with worldPositionStays the object keeps its place in the world.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return _children; }
  int childCount() const { return int(_children.size()); }
  Transform* GetChild(int i) const { return _children.at(size_t(i)); }
  /// Direct or deeper child by a path of names ("Weapons/Left"); nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

 private:
  GameObject& _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace Engine
