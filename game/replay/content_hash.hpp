#pragma once
// One hash of everything a build plays: every file under the content folder, in a stable order.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Korvex {

/// Far beyond any content folder: a folder that big is not content, and is not read whole.
inline constexpr size_t kMaxHashedFiles = 100'000;
inline constexpr uint64_t kMaxHashedFileBytes = uint64_t{256} << 20;

/// FNV-1a (64 bits, 16 hexadecimal digits) over each regular file's path relative to `root`
/// ('/'-separated, sorted by byte) with its size and bytes. A missing folder hashes as empty.
/// Never blocks: a file is read no further than its size on disk, what cannot be read at once
/// (or is longer than kMaxHashedFileBytes) counts by its name only, and only the first
/// kMaxHashedFiles files met are looked at.
std::string ContentHash(const std::filesystem::path& root);

}  // namespace Korvex
