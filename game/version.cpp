#include "game/version.hpp"

namespace Korvex {
const char* Version() { return "0.1.0"; }
}  // namespace Korvex
