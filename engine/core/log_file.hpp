#pragma once
// The log kept in files as well as on stderr, so a player can attach the last runs' logs to a
// bug report: <folder>/<name> is this run, <name>.1 the run before, up to <name>.<keep - 1>;
// older ones are dropped when a run starts. Every line is flushed as it is written, so a crash
// keeps all that came before it.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class LogFile {
 public:
  /// Moves the earlier runs' files along, starts a fresh <folder>/<name> with `header` as its
  /// first line and writes every later log line to it. Null when the folder cannot be made or
  /// the file opened (the game then logs to stderr alone). `keep` counts this run's file too.
  static std::unique_ptr<LogFile> Open(const std::string& folder, const std::string& name, int keep,
                                       const std::string& header);
  /// Stops writing and closes the file.
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::string& Path() const { return _path; }

 private:
  LogFile(std::string path, std::FILE* file);
  std::string _path;
  std::FILE* _file;
  std::mutex _mutex;  // lines may come from any thread
  int _sink = 0;
};

}  // namespace Engine
