#pragma once
// One hash of everything a build plays: every file under the content folder, in a stable order.
#include <filesystem>
#include <string>

namespace Korvex {

/// FNV-1a (64 bits, 16 hexadecimal digits) over each regular file's path relative to `root`
/// ('/'-separated, sorted by byte) with its size and bytes. A missing folder hashes as empty.
std::string ContentHash(const std::filesystem::path& root);

}  // namespace Korvex
