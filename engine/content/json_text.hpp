#pragma once
// Content text to JSON. Malformed text, absurd nesting and numbers beyond a double are all
// reported as "malformed JSON at line L, column C: ..." at the file's root, never thrown.
#include <string>

#include "engine/content/load_context.hpp"

namespace Engine {

/// Deepest nesting of arrays and objects a content file may have.
inline constexpr int kMaxJsonNesting = 128;

/// Parses `text` into `out`; on failure reports one problem through `ctx` and returns false.
bool ParseJsonText(const std::string& text, Json& out, LoadContext& ctx);

}  // namespace Engine
