#pragma once
// The game in a browser page (the Emscripten build): the main menu on the page's canvas,
// played by touch (several fingers), mouse or keyboard, one display frame per browser frame,
// the same fixed-step game as the desktop window. Saves go to the page's IndexedDB.
#include <iosfwd>

#include "app/command_line.hpp"

namespace Korvex::App {

/// Starts the game and hands the loop to the browser. Returns 0 once it runs, 2 when it could
/// not start (no canvas, bad content).
int RunInPage(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Korvex::App
