/*
 * Holds one pointer to the options in use; null first resets the fallback object to defaults, then
 * selects it.
 */
#include "engine/platform/display.hpp"

namespace Engine {
namespace {

DisplayOptions gOutsideAnySession;
DisplayOptions* gCurrent = &gOutsideAnySession;

}  // namespace

DisplayOptions& Display::Current() { return *gCurrent; }

void Display::SetCurrent(DisplayOptions* options) {
  if (!options) {
    gOutsideAnySession = {};
    options = &gOutsideAnySession;
  }
  gCurrent = options;
}

}  // namespace Engine
