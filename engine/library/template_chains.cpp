#include "engine/library/template_chains.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/content/load_context.hpp"

namespace Engine {
namespace {

using Path = std::vector<const Template*>;

void CollectBases(const ObjectDesc& d, std::vector<std::pair<std::string, const Template*>>& out) {
  if (d.base) out.emplace_back(JsonPointer(d.pointer, "template"), d.base.Get());
  for (const ObjectDesc& child : d.children) CollectBases(child, out);
}

std::string Chain(Path::const_iterator from, Path::const_iterator to, const Template& last) {
  std::string s;
  for (auto it = from; it != to; ++it) s += (*it)->path + " -> ";
  return s + last.path;
}

std::string TooDeep(const Path& path, const Template& t) {
  std::string chain = Chain(path.begin(), path.end(), t);
  // A template already walked knows its depth: the chain below it is not spelled out again.
  if (t.instanceDepth > 1)
    chain += " -> ... (" + std::to_string(path.size() + size_t(t.instanceDepth)) + " in all)";
  return "templates are instanced more than " + std::to_string(kMaxInstanceDepth) +
         " deep: " + chain;
}

// The depth of the chains below `t`, itself included; 0 once `problem` is written. `path` holds
// the templates above it. Bounded by kMaxInstanceDepth, so it never recurses far.
int Depth(const Template& t, Path& path, std::string& problem) {
  if (auto at = std::find(path.begin(), path.end(), &t); at != path.end()) {
    problem = "\"" + t.path + "\" is an instance of itself: " + Chain(at, path.end(), t);
    return 0;
  }
  // `t` would make the chain path + its own depth long.
  if (t.instanceDepth > 0 && path.size() + size_t(t.instanceDepth) <= size_t(kMaxInstanceDepth))
    return t.instanceDepth;
  if (t.instanceDepth > 0 || path.size() >= size_t(kMaxInstanceDepth)) {
    problem = TooDeep(path, t);
    return 0;
  }
  std::vector<std::pair<std::string, const Template*>> bases;
  CollectBases(t.root, bases);
  path.push_back(&t);
  int depth = 1;
  for (const auto& base : bases) {
    int below = Depth(*base.second, path, problem);
    if (below == 0) return 0;
    depth = std::max(depth, below + 1);
  }
  path.pop_back();
  t.instanceDepth = depth;
  return depth;
}

}  // namespace

std::optional<ChainProblem> CheckInstanceChains(const Template& t) {
  if (t.instanceDepth > 0) return std::nullopt;
  std::vector<std::pair<std::string, const Template*>> bases;
  CollectBases(t.root, bases);
  Path path{&t};
  int depth = 1;
  for (const auto& base : bases) {
    std::string problem;
    int below = Depth(*base.second, path, problem);
    if (below == 0) return ChainProblem{base.first, problem};
    depth = std::max(depth, below + 1);
  }
  t.instanceDepth = depth;
  return std::nullopt;
}

}  // namespace Engine
