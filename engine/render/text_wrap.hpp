#pragma once
// Breaks text into lines that fit a width, at spaces; a word longer than the width stays whole
// on its own line. Existing line breaks are kept.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// `width` measures one line in the same unit as `maxWidth`. Returns the text with '\n' between
/// its lines; a `maxWidth` of 0 or less leaves it as it is.
std::string WrapText(std::string_view text, float maxWidth,
                     const std::function<float(std::string_view)>& width);

}  // namespace Engine
