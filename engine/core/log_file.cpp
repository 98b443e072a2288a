/*
 * Rotates the numbered files of earlier runs, opens a fresh one and registers a log sink that
 * appends each line to it. The header is written before the sink is added, so it comes first. The
 * sink lives until the destructor removes it.
 */
#include "engine/core/log_file.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace Engine {
namespace {

std::string Numbered(const std::string& path, int n) {
  return n == 0 ? path : path + "." + std::to_string(n);
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::string& folder, const std::string& name, int keep,
                                       const std::string& header) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  const std::string path = (std::filesystem::path(folder) / name).string();
  // With keep 3, name.2 is deleted, name.1 becomes name.2 and name becomes name.1; with keep 1 the
  // previous file itself is deleted.
  keep = std::max(keep, 1);
  // Oldest first, so nothing is moved onto a file that is still to move.
  std::filesystem::remove(Numbered(path, keep - 1), ec);
  // Links are moved as links, never followed: a log writes only inside its folder.
  for (int n = keep - 2; n >= 0; --n)
    if (std::filesystem::exists(std::filesystem::symlink_status(Numbered(path, n), ec)))
      std::filesystem::rename(Numbered(path, n), Numbered(path, n + 1), ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (!file) {
    // A failed fdopen leaves the descriptor open, so it is closed here.
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  std::unique_ptr<LogFile> log(new LogFile(path, file));
  const std::time_t now = std::time(nullptr);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  std::fprintf(file, "%s, started %s\n", header.c_str(), when);
  std::fflush(file);
  // The sink holds the heap object's address, which stays the same when the unique_ptr is moved to
  // the caller.
  LogFile* self = log.get();
  log->_sink = Log::AddSink([self](LogLevel level, std::string_view text) {
    std::lock_guard lock(self->_mutex);
    std::fprintf(self->_file, "%s%.*s\n", Log::Prefix(level), int(text.size()), text.data());
    std::fflush(self->_file);
  });
  return log;
}

LogFile::LogFile(std::string path, std::FILE* file) : _path(std::move(path)), _file(file) {}

LogFile::~LogFile() {
  // The sink goes before the file closes, since it writes through _file.
  Log::RemoveSink(_sink);
  std::lock_guard lock(_mutex);
  std::fclose(_file);
}

}  // namespace Engine
