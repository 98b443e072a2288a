/*
 * Detects changes by scanning the whole folder into a path-sorted snapshot and comparing it with
 * the last one. The constructor takes the first snapshot, so files already present are not
 * reported. A Poll that finds a difference stores the new snapshot.
 */
#include "engine/content/content_watcher.hpp"

namespace Engine {

ContentWatcher::ContentWatcher(std::filesystem::path root) : _root(std::move(root)) {
  _seen = Scan();
}

ContentWatcher::Snapshot ContentWatcher::Scan() const {
  Snapshot files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
    if (fileError) continue;  // gone between listing and reading: the next scan tells
    files.emplace(it->path().lexically_relative(_root).generic_string(), stamp);
  }
  return files;
}

bool ContentWatcher::Poll() {
  Snapshot now = Scan();
  if (now == _seen) return false;
  // Name one difference: the first file added, removed or changed in path order.
  _lastChange.clear();
  // Both maps are sorted, so the smaller path is missing from the other side: old {a, c} against
  // new {a, b, c} stops at b, an added file.
  auto a = _seen.begin(), b = now.begin();
  while (_lastChange.empty() && (a != _seen.end() || b != now.end())) {
    if (b == now.end() || (a != _seen.end() && a->first < b->first)) {
      _lastChange = a->first;
    } else if (a == _seen.end() || b->first < a->first) {
      _lastChange = b->first;
    } else {
      if (!(a->second == b->second)) _lastChange = a->first;
      ++a, ++b;
    }
  }
  _seen = std::move(now);
  return true;
}

}  // namespace Engine
