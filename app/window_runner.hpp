#pragma once
// The game in a window: the main menu, or the --level / --scene given, played with the mouse,
// touch, keyboard or a game controller until the window closes. --screenshot FILE --frames N
// plays N fixed frames and writes frame N as a PNG (works on SDL's dummy video driver).
#include <iosfwd>

#include "app/command_line.hpp"

namespace Korvex::App {

/// Returns the process exit code: 0 when the game ran (or the picture was taken), 2 when it
/// could not start (no display, bad content), 1 when the screenshot could not be written.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Korvex::App
