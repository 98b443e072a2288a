#pragma once
// One content build (a template instance or a scene): keeps the descriptions alive and finds the
// built objects by the object paths of that file, so that a part of the build can be copied later
// with its references intact.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace Engine {

class GameObject;

struct BuildScope {
  /// The template or scene file the descriptions belong to.
  std::shared_ptr<const void> keepAlive;
  /// File name used in messages.
  std::string file;
  /// The built roots: one for a template, every root object for a scene.
  std::vector<Ref<GameObject>> roots;
  /// Templates name objects from their root ("." is the root), scenes from a root's name.
  bool relativeToFirstRoot = true;
  /// Set for a copy: the copied object's path in `outer`; paths at or below it resolve inside
  /// the copy (roots[0]), every other path in `outer`.
  std::string subtreePath;
  std::shared_ptr<const BuildScope> outer;

  /// The live object at `path` of the file, or nullptr.
  GameObject* Find(const std::string& path) const;
  /// The path of `object` in the file, or "" when it is no longer inside this build.
  std::string PathOf(const GameObject& object) const;
};

}  // namespace Engine
