/*
 * Tracks the screen in use by pointer; null restores the fallback to its defaults before switching
 * to it.
 */
#include "engine/platform/screen.hpp"

namespace Engine {
namespace {

Screen gOutsideAnyWorld;
Screen* gCurrent = &gOutsideAnyWorld;

}  // namespace

Screen& Screen::Current() { return *gCurrent; }

void Screen::SetCurrent(Screen* screen) {
  if (!screen) {
    gOutsideAnyWorld = {};
    screen = &gOutsideAnyWorld;
  }
  gCurrent = screen;
}

}  // namespace Engine
