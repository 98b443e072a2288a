#include "engine/content/content_path.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every reader (content, saves, replays, flags) checks paths with this one rule.
TEST(ContentPath, StaysInsideTheContentFolder) {
  for (const char* ok : {"templates/ships/arrow", "a", "templates/ships/arrow v2", "x.y/z"}) {
    EXPECT_TRUE(Engine::IsContentPath(ok)) << ok;
  }
  for (const std::string& bad : std::vector<std::string>{
           "", "/templates/ships", "templates/", "templates//ships", "./a", "a/../b", "..", "a\\b",
           "a\nb", std::string("a\0b", 3), std::string(513, 'a')}) {
    EXPECT_FALSE(Engine::IsContentPath(bad)) << bad;
  }
}

}  // namespace
