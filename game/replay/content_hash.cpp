/*
 * Lists the files under a folder, sorts them by name and folds names, bytes and sizes into one
 * running 64-bit value.
 */
#include "game/replay/content_hash.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Korvex {
namespace {

void Mix(uint64_t& h, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
}

}  // namespace

std::string ContentHash(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  // Names are kept relative, so the place of the folder itself does not enter the hash.
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(it->path().lexically_relative(root).generic_string());
  // The directory's own order differs between file systems.
  std::sort(files.begin(), files.end());
  uint64_t h = 0xcbf29ce484222325ull;
  std::vector<char> buf(1 << 16);
  for (const std::string& name : files) {
    Mix(h, name.data(), name.size() + 1);  // with its terminator: "ab"+"c" is not "a"+"bc"
    std::ifstream in(root / name, std::ios::binary);
    uint64_t size = 0;
    while (in) {
      in.read(buf.data(), std::streamsize(buf.size()));
      // The last read of a file falls short and ends the loop, but gcount still tells how many
      // bytes arrived, so they are mixed in first.
      const auto got = size_t(in.gcount());
      Mix(h, buf.data(), got);
      size += got;
    }
    // The size closes each file, marking where its bytes end and the next name begins.
    Mix(h, reinterpret_cast<const char*>(&size), sizeof size);
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace Korvex
