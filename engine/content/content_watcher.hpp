#pragma once
// Notices edits under a content folder: a file added, removed, or written (its size or time
// changed). Polled by the front end a few times a second; a scan reads only directory entries.
//
//   ContentWatcher watcher(root);       // remembers what is there now
//   if (watcher.Poll()) reload();       // true once per change seen
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class ContentWatcher {
 public:
  explicit ContentWatcher(std::filesystem::path root);

  /// True when anything changed since the last poll (or since construction).
  bool Poll();
  /// What changed in the last poll that returned true (one file's content path), for the log.
  const std::string& LastChange() const { return _lastChange; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::string, Stamp>;
  Snapshot Scan() const;

  std::filesystem::path _root;
  Snapshot _seen;
  std::string _lastChange;
};

}  // namespace Engine
