// The engine's folders stand in layers: no folder includes one that (through any others)
// includes it back. A loop makes the folders one tangle that can only be read, built and
// changed together. Read from the sources themselves, so a new include that closes a loop
// fails here with the files that make it.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// folder -> folder it includes -> one include that does it ("engine/a/x.cpp -> engine/b/y.hpp")
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

FolderGraph ReadEngineIncludes(const fs::path& root) {
  FolderGraph graph;
  const std::regex include(R"(^\s*#\s*include\s+"engine/([^/"]+)/[^"]+")");
  for (const auto& entry : fs::recursive_directory_iterator(root / "engine")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    const std::string from = (*std::next(rel.begin())).string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include) && m[1] != from)
        graph[from].emplace(m[1],
                            rel.generic_string() + " includes " + line.substr(line.find('"')));
  }
  return graph;
}

// The path back to `start` from `at`, if any (depth first; each folder visited once).
bool PathBack(const FolderGraph& graph, const std::string& start, const std::string& at,
              std::set<std::string>& seen, std::vector<std::string>& path) {
  auto it = graph.find(at);
  if (it == graph.end()) return false;
  for (const auto& [to, why] : it->second) {
    if (to == start || (seen.insert(to).second && PathBack(graph, start, to, seen, path))) {
      path.push_back(why);
      return true;
    }
  }
  return false;
}

TEST(EngineFolders, IncludeNoFolderThatIncludesThemBack) {
  const fs::path root = fs::path(KORVEX_CONTENT_DIR).parent_path();
  const FolderGraph graph = ReadEngineIncludes(root);
  ASSERT_GT(graph.size(), 5u) << "no engine sources found under " << root;
  for (const auto& [folder, _] : graph) {
    std::set<std::string> seen;
    std::vector<std::string> path;
    if (!PathBack(graph, folder, folder, seen, path)) continue;
    std::string loop;
    for (auto it = path.rbegin(); it != path.rend(); ++it) loop += "\n  " + *it;
    ADD_FAILURE() << "engine/" << folder << " includes itself back:" << loop;
  }
}

}  // namespace
