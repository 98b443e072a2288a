#pragma once
// An SVG file rasterised once to a PNG file, square: how the build makes the desktop icon's
// sizes from the one drawing, with the same rasteriser the game draws its sprites with.
#include <string>

namespace Engine {

/// Renders the SVG at `svgPath` to a `size` x `size` PNG at `pngPath`. False, with the reason
/// in `error`, when the SVG cannot be read or drawn or the PNG cannot be written.
bool RenderSvgToPng(const std::string& svgPath, int size, const std::string& pngPath,
                    std::string& error);

}  // namespace Engine
