#pragma once
// Parsed, checked descriptions of scene objects, and handles to object templates.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace Engine {

struct ComponentType;
struct Template;

/// Handle to an object template, named by its content path ("templates/enemies/scout").
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const Template> t) : _template(std::move(t)) {}
  const Template* Get() const { return _template.get(); }
  const std::shared_ptr<const Template>& Shared() const { return _template; }
  const Template* operator->() const { return _template.get(); }
  explicit operator bool() const { return bool(_template); }
  /// Content path, or "" for none.
  const std::string& Path() const;
  bool operator==(const TemplateRef& o) const { return _template == o._template; }

 private:
  std::shared_ptr<const Template> _template;
};

struct ComponentDesc {
  const ComponentType* type = nullptr;
  nlohmann::json fields;  // the component's object minus "type"
  std::string pointer;    // JSON pointer of the component in its file
};

struct ObjectDesc {
  std::string name = "GameObject";
  std::string tag;
  std::string layer = "Default";
  bool active = true;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale{1, 1, 1};
  /// Set when the object is an instance of another template.
  TemplateRef base;
  bool hasPosition = false, hasRotation = false, hasScale = false;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::string pointer;
};

struct Template {
  std::string path;  // content path, no extension
  std::string file;  // file name used in messages
  ObjectDesc root;
  /// Length of the longest chain of instancing it starts, itself included; 0 until checked.
  mutable int instanceDepth = 0;
};

inline const std::string& TemplateRef::Path() const {
  static const std::string none;
  return _template ? _template->path : none;
}

}  // namespace Engine
