#pragma once

namespace Korvex {
/// The game's version string, printed by `korvex --version`.
const char* Version();
}  // namespace Korvex
