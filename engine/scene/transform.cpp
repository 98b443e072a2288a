/*
 * Keeps each object's place as local values and derives world values by walking up the parent
 * chain on every call, so nothing has to be refreshed when a parent moves. World setters convert
 * back through the parent before storing. SetParent edits both sides of the link, then tells the
 * owner, which may switch the object on or off.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <string_view>

#include "engine/scene/game_object.hpp"

namespace Engine {

Vector3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::position(Vector3 p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
  return _parent ? (_parent->rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::rotation(Quaternion q) {
  _localRotation = (_parent ? _parent->rotation().Inverse() * q : q).Normalized();
}

Vector3 Transform::lossyScale() const {
  return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Quaternion delta = Quaternion::AngleAxis(degrees, axis);
  // Multiplying on the right turns about the object's own axes; multiplying on the left, below,
  // turns about world axes.
  if (space == Space::Self) {
    _localRotation = (_localRotation * delta).Normalized();
  } else {
    rotation(delta * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion delta = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from the pivot: at (3,0,0), 180 degrees about y through (1,0,0) gives
  // (-1,0,0).
  position(point + delta * (position() - point));
  rotation(delta * rotation());
}

// Each level applies its own scale, then rotation, then offset, so a rotated child under a
// non-uniformly or negatively scaled parent (a mirrored sprite) lands where it is drawn.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
  return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  Vector3 v = _localRotation.Inverse() * (p - _localPosition);
  // An axis scaled to 0 cannot be inverted, so its coordinate comes back as 0 instead of infinity.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, _localScale.x), div(v.y, _localScale.y), div(v.z, _localScale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf also walks through every ancestor of the new parent, so a link that would close a
  // cycle is refused without a change.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
  const bool wasActive = _owner.activeInHierarchy();
  const int sceneBefore = _owner.scene();
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  // A root keeps the scene it was in: a child taken off a kept-across-loads root stays kept.
  if (!_parent) _owner._scene = sceneBefore;
  if (worldPositionStays) {
    position(worldPos);
    rotation(worldRot);
    // World scale 2 under a parent scale of 4 is stored as 0.5; where the parent's scale is 0 the
    // world value is stored as it is.
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Moving under an inactive parent (or out from under one) switches the object off or on.
  _owner.HierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    // "Weapons/Left" gives "Weapons", then "Left"; without a slash, substr takes all that remains.
    // An empty path returns this transform itself.
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->_children) {
      if (c->gameObject().name == name) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

}  // namespace Engine
