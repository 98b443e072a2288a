/*
 * Switches SDL's video subsystem between drivers around a caller's measurement, and picks the
 * middle of a set of timings.
 */
#include "tools/bench/renderer_loop.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

namespace Bench {

void ForEachRenderer(const std::vector<std::string>& renderers, const char* what,
                     const std::function<void(const std::string&, const char*)>& body) {
  for (const std::string& renderer : renderers) {
    const char* videoDriver = renderer == "software"   ? "dummy"
                              : std::getenv("DISPLAY") ? "x11"
                                                       : "offscreen";
    // SDL reads the hint as video starts, so it is set first; the stop after body lets the next
    // renderer get another driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "  %s: no %s video (%s)\n", what, videoDriver, SDL_GetError());
      continue;
    }
    body(renderer, videoDriver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Times sorted as 1, 2, 3, 9 give index 2, so 3.
  return v[v.size() / 2];
}

}  // namespace Bench
