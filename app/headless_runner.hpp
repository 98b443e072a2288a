#pragma once
// Plays a scene with no window and no audio device at fixed 1/60 s frames, as fast as the CPU
// allows, then prints one JSON line saying what happened.
#include <iosfwd>

#include "app/command_line.hpp"

namespace Korvex::App {

/// Returns the process exit code: 0 when the run happened, 2 when it could not start.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

/// Checks the given content files, or every file under the content folder.
int RunValidate(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Korvex::App
