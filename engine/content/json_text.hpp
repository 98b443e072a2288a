#pragma once
// The one way from a file's text to JSON, for content and stored records alike. Malformed text,
// nesting deeper than the reader allows and numbers beyond a double are all reported as one
// problem at the file's root ("file: /: malformed JSON at line L, column C: ..."), never thrown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/load_context.hpp"

namespace Engine {

/// Deepest nesting of arrays and objects a content file may have.
inline constexpr int kMaxJsonNesting = 128;

/// Parses the whole `text` of `file` into `out`. Text nested deeper than `maxNesting` is refused
/// before the parser sees it (brackets inside strings do not count). On failure one problem goes
/// to `errors` and `out` is left as it was.
bool ParseJsonText(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                   Json& out, int maxNesting = kMaxJsonNesting);

/// The same for a content file; the problem goes through `ctx`.
bool ParseJsonText(const std::string& text, Json& out, LoadContext& ctx);

}  // namespace Engine
