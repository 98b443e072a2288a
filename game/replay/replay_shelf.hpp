#pragma once
// Numbered replay files in one folder ("<prefix>NNNNNN.json"): the next number is one more than
// the highest there, and older ones can be let go, so a shelf of the last few runs rotates.
#include <string>

#include "game/replay/replay_file.hpp"

namespace Korvex {

class ReplayShelf {
 public:
  ReplayShelf(std::string folder, std::string prefix)
      : _folder(std::move(folder)), _prefix(std::move(prefix)) {}

  /// Writes `replay` under the next free number (creating the folder); its file name, or ""
  /// when it could not be written.
  std::string Add(const Replay& replay) const;
  /// Removes all but the `keep` highest-numbered files of this shelf; nothing else is touched.
  void KeepNewest(int keep) const;

 private:
  std::string _folder, _prefix;
};

}  // namespace Korvex
