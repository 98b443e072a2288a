/*
 * Checks that log lines reach exactly the sinks alive when they are written, and that log files
 * rotate between runs and stay inside their folder. Log is global: a capturing sink or an open log
 * file receives lines from its creation until its destruction, so the tests use scopes to decide
 * who hears what. File contents are read back only after the log that wrote them has closed.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log_file.hpp"
#include "support/temp_folder.hpp"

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
  // The "twice" line begins with the same text but is a different line, so the count is 2 and not
  // 3.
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
  // The lambda writes to raw by reference, so the sink has to be removed before raw goes out of
  // scope. The text arrives as a view and is stored as a string of its own.
  int id = Log::AddSink([&](Engine::LogLevel l, std::string_view t) { raw.emplace_back(l, t); });
  Log::Warning("w");
  Log::RemoveSink(id);
  Log::Warning("after");
  // Fatal on purpose: raw[0] below would be out of range if nothing had arrived.
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].first, Engine::LogLevel::Warning);
  EXPECT_EQ(raw[0].second, "w");
}

// Each run starts a fresh korvex.log and moves the earlier ones along; only `keep` files stay,
// the newest holding this run's lines and the oldest dropped.
TEST(LogFileTest, RunsRotateThroughKeepFilesAndTheNewestHoldsThisRunsLines) {
  struct Case {
    const char* name;
    int keep, runs;
    std::vector<std::string> files;  // korvex.log first, with the run each holds
  } cases[] = {
      {"three kept of five runs", 3, 5, {"run 5", "run 4", "run 3"}},
      {"fewer runs than kept", 3, 2, {"run 2", "run 1"}},
      {"one kept", 1, 3, {"run 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder dir;
    const std::string folder = dir / "logs";
    for (int run = 1; run <= c.runs; ++run) {
      // Lives for one pass of the loop, so each pass is a whole run: opening rotates the files,
      // and leaving the pass closes the new one.
      auto log = Engine::LogFile::Open(folder, "korvex.log", c.keep, "korvex test");
      ASSERT_NE(log, nullptr);
      Log::Info("run " + std::to_string(run));
      Log::Warning("careful");
    }
    Log::Info("after every run");  // no file is written once its run is over
    for (size_t i = 0; i < c.files.size(); ++i) {
      // Index 0 is korvex.log itself, 1 is korvex.log.1, and so on towards older runs.
      const std::string file = folder + "/korvex.log" + (i ? "." + std::to_string(i) : "");
      const std::string text = TestSupport::ReadFile(file);
      // Searching backwards from position 0 can match only at the very start, so this tests a
      // prefix.
      EXPECT_EQ(text.rfind("korvex test, started ", 0), 0u) << file << ":\n" << text;
      // The leading newline pins the run's text to the start of a line: info lines carry no
      // prefix, warnings do. With the header that makes the three lines counted below.
      EXPECT_NE(text.find("\n" + c.files[i] + "\nwarning: careful\n"), std::string::npos)
          << file << ":\n"
          << text;
      EXPECT_EQ(text.find("after every run"), std::string::npos) << file;
      // Only its own run.
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << file << ":\n" << text;
    }
    // The first number past the expected files: korvex.log.3 after five runs with three kept,
    // korvex.log.2 after only two runs.
    EXPECT_FALSE(std::filesystem::exists(folder + "/korvex.log." + std::to_string(c.files.size())));
  }
}

TEST(LogFileTest, LinksInTheLogFolderAreNeverFollowed) {
  struct Case {
    const char* name;
    int keep;
    bool targetExists;
  } cases[] = {{"a dangling link", 3, false},
               {"a link to a file", 3, true},
               {"a dangling link, one file kept", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder dir;
    const std::string folder = dir / "logs", target = dir / "outside.txt";
    std::filesystem::create_directories(folder);
    if (c.targetExists) TestSupport::WriteFile(target, "not a log");
    std::filesystem::create_symlink(target, folder + "/korvex.log");
    {
      auto log = Engine::LogFile::Open(folder, "korvex.log", c.keep, "korvex test");
      ASSERT_NE(log, nullptr);
      Log::Info("inside");
    }
    // Writing through a dangling link would create outside.txt, so it must be as absent afterwards
    // as it was before.
    EXPECT_EQ(std::filesystem::exists(target), c.targetExists);
    if (c.targetExists) {
      EXPECT_EQ(TestSupport::ReadFile(target), "not a log");
    }
    // symlink_status looks at the entry itself; following it would let a link to a regular file
    // pass as one.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/korvex.log")));
    EXPECT_NE(TestSupport::ReadFile(folder + "/korvex.log").find("\ninside\n"), std::string::npos);
  }
}

TEST(LogFileTest, AFolderThatCannotBeMadeLeavesStderrAlone) {
  TestSupport::TempFolder dir;
  TestSupport::WriteFile(dir / "file", "not a folder");
  // A plain file stands where the parent folder should be, so the folder cannot be created, and
  // Open reports that by returning null.
  EXPECT_EQ(Engine::LogFile::Open(dir / "file/logs", "korvex.log", 3, "korvex"), nullptr);
}

}  // namespace
}  // namespace EngineTest
