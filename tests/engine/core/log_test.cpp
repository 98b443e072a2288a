#include "engine/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::CapturingLogSink;
using Engine::Log;
using ::testing::ElementsAre;

TEST(LogTest, CapturingSinkCountsExactLines) {
  CapturingLogSink log;
  Log::Info("Subscribe failed");
  Log::Info("Subscribe failed");
  Log::Warning("Subscribe failed twice");
  Log::Error("the layer index is already in used");
  EXPECT_EQ(log.Count("Subscribe failed"), 2);
  EXPECT_EQ(log.Count("Subscribe failed twice"), 1);
  EXPECT_EQ(log.Count("Subscribe"), 0);  // whole lines, not parts of them
  EXPECT_EQ(log.Count("subscribe failed"), 0);
  EXPECT_TRUE(log.Contains("the layer index is already in used"));  // no level prefix
  EXPECT_EQ(log.Lines().size(), 4u);
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, EverySinkSeesLinesWrittenWhileItLives) {
  CapturingLogSink outer;
  Log::Info("one");
  {
    CapturingLogSink inner;
    Log::Info("two");
    EXPECT_THAT(inner.Lines(), ElementsAre("two"));
  }
  Log::Info("three");  // the inner sink is gone: nothing may reach it
  EXPECT_THAT(outer.Lines(), ElementsAre("one", "two", "three"));

  std::vector<std::pair<Engine::LogLevel, std::string>> raw;
  int id = Log::AddSink([&](Engine::LogLevel l, std::string_view t) { raw.emplace_back(l, t); });
  Log::Warning("w");
  Log::RemoveSink(id);
  Log::Warning("after");
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].first, Engine::LogLevel::Warning);
  EXPECT_EQ(raw[0].second, "w");
}

}  // namespace
}  // namespace EngineTest
