#pragma once
// What a field reader needs while it reads one file: where to report problems, how to reach
// other templates, and (when building objects) where to leave references to resolve.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Component;
class ContentSource;
class GameObject;
struct ComponentDesc;
struct ObjectDesc;
using Json = nlohmann::json;
/// Keeps keys in the order they were added: what written records use.
using OrderedJson = nlohmann::ordered_json;

/// The one form of a problem found in a file: "file: /json/pointer: message" (the root is "/").
std::string ProblemText(const std::string& file, const std::string& pointer,
                        const std::string& message);

/// JSON pointer of `key` below `parent` ("~" and "/" escaped).
std::string JsonPointer(const std::string& parent, const std::string& key);
std::string JsonPointer(const std::string& parent, size_t index);

/// Drops repeats among errors[from...], keeping the first of each (and order).
void DedupeErrors(std::vector<std::string>& errors, size_t from);

class LoadContext {
 public:
  LoadContext(ContentSource& content, std::string file, std::vector<std::string>& errors)
      : content(&content), file(std::move(file)), _errors(errors) {}
  /// A file that names no other content (a stored record): template and asset fields report
  /// a problem instead of being looked up.
  LoadContext(std::string file, std::vector<std::string>& errors)
      : file(std::move(file)), _errors(errors) {}

  /// Records "file: /pointer: message".
  void Error(const std::string& pointer, const std::string& message);
  /// Passes on a problem already formatted by another file's context.
  void Forward(const std::string& formatted) { _errors.push_back(formatted); }
  bool HasErrors() const { return _errors.size() > _errorsAtStart; }
  /// Problems in the list so far (to tell whether one step added any).
  size_t ProblemCount() const { return _errors.size(); }

  ContentSource* content = nullptr;
  std::string file;
  /// Set while checking a file: object paths are looked up in its description.
  const std::vector<ObjectDesc>* descRoots = nullptr;
  /// Templates address objects from their root ("." is the root); scenes from their roots.
  bool relativeToFirstRoot = false;
  /// True while building objects; references are then left in `fixups`.
  bool building = false;
  /// Finds an object of the file being built by its path of names.
  std::function<GameObject*(const std::string& path)> findObject;
  /// Finds, among the components of the object built at `path`, the first that `accepts` (of
  /// the registered type `typeName`, or of any type when it is empty); null when none does.
  std::function<Component*(const std::string& path, const std::string& typeName,
                           const std::function<bool(Component*)>& accepts)>
      findComponent;
  /// While checking: whether a described component (of the registered type `typeName`, or of any
  /// type when it is empty) is one that `accepts` takes. The loader that knows the registered
  /// types sets it with `descRoots`.
  std::function<bool(const ComponentDesc& described, const std::string& typeName,
                     const std::function<bool(Component*)>& accepts)>
      describedComponentFits;
  std::vector<std::function<void()>> fixups;

 private:
  std::vector<std::string>& _errors;
  size_t _errorsAtStart = _errors.size();
};

}  // namespace Engine
