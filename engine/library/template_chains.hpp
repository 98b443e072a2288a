#pragma once
// Chains of templates instancing templates ("template": path in an object). Building an
// instance builds its whole chain, one level inside the other, so a chain must end: no template
// may be an instance of itself, directly or through others, and no chain may be deeper than
// kMaxInstanceDepth. (Referring to a template, as a field holding its path, is not instancing:
// a template may name itself that way.)
#include <optional>
#include <string>

#include "engine/content/template.hpp"

namespace Engine {

/// Most templates one chain of instancing may hold, the first one included.
inline constexpr int kMaxInstanceDepth = 16;

struct ChainProblem {
  std::string pointer;  // of the "template" key in the checked template where the chain starts
  std::string message;
};

/// Walks every chain below `t` (whose bases are all read); the first problem found, or none.
/// A template found sound remembers its depth, so shared bases are walked once.
std::optional<ChainProblem> CheckInstanceChains(const Template& t);

}  // namespace Engine
