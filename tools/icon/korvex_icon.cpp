// korvex-icon SVG SIZE PNG: draws the game's icon at one size for the desktop install (the
// build runs it once per size the icon theme carries).
#include <charconv>
#include <iostream>
#include <string>

#include "engine/render/svg_picture.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: korvex-icon SVG SIZE PNG\n";
    return 2;
  }
  const std::string sizeText = argv[2];
  int size = 0;
  auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (ec != std::errc() || end != sizeText.data() + sizeText.size()) {
    std::cerr << "korvex-icon: SIZE is a whole number of pixels, not \"" << sizeText << "\"\n";
    return 2;
  }
  std::string error;
  if (!Engine::RenderSvgToPng(argv[1], size, argv[3], error)) {
    std::cerr << "korvex-icon: " << error << "\n";
    return 1;
  }
  return 0;
}
