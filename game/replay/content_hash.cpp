#include "game/replay/content_hash.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvex {
namespace {

void Mix(uint64_t& h, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
}

}  // namespace

std::string ContentHash(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator() && files.size() < kMaxHashedFiles;
       it.increment(ec))
    if (it->is_regular_file(ec))
      files.push_back(it->path().lexically_relative(root).generic_string());
  // The directory's own order differs between file systems.
  std::sort(files.begin(), files.end());
  uint64_t h = 0xcbf29ce484222325ull;
  std::vector<char> buf(1 << 16);
  for (const std::string& name : files) {
    Mix(h, name.data(), name.size() + 1);  // with its terminator: "ab"+"c" is not "a"+"bc"
    uint64_t size = 0;
    // Non-blocking, and no further than the size the file system gives: a folder such as /proc
    // holds "files" of size 0 that never end or wait.
    const int fd = ::open((root / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        uint64_t(st.st_size) <= kMaxHashedFileBytes) {
      while (size < uint64_t(st.st_size)) {
        const ssize_t got =
            ::read(fd, buf.data(), size_t(std::min<uint64_t>(buf.size(), st.st_size - size)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        Mix(h, buf.data(), size_t(got));
        size += uint64_t(got);
      }
    }
    if (fd >= 0) ::close(fd);
    Mix(h, reinterpret_cast<const char*>(&size), sizeof size);
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace Korvex
