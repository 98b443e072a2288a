/*
 * Gives a test a private directory that lives as long as one object, with helpers to write, read
 * and list what is in it. The constructor makes the directory and the destructor deletes it, so
 * paths joined with the slash operator go stale once the object is gone. Copying is off because
 * two owners would delete the same tree.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <stdlib.h>

namespace TestSupport {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "korvex-XXXXXX").string();
    // Fills in the six X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return _path; }
  std::string operator/(std::string_view name) const { return _path + "/" + std::string(name); }

 private:
  std::string _path;
};

inline void WriteFile(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Names of the entries directly in `folder`.
inline std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  // A folder that can't be opened gives an empty set.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace TestSupport
