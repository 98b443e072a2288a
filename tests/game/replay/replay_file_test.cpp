// The replay file: what is written reads back bit for bit (floats included), and a damaged file
// is a clear problem naming where it is, never a crash or a half-read replay.
#include "game/replay/replay_file.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::json;

// Comparing with == would not do: it takes -0.0f and 0.0f for equal, and the sign must survive.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A valid replay that the tests below read back or damage in one spot. They name spots by index
// and rely on its numbers: 120 frames, input changes at frames 1 and 90, one check at frame 60.
Replay Sample() {
  Replay r;
  r.gameVersion = "0.1.0";
  r.contentHash = "0123456789abcdef";
  // The largest seed fits neither a signed 64-bit number nor, exactly, a double, so a reader that
  // went through either would be caught.
  r.seed = std::numeric_limits<uint64_t>::max();
  r.level = 3;
  r.ship = "templates/ships/arrow,templates/ships/arrow_h";
  r.ads = "fail";
  r.date = "2026-12-24";
  r.saves["Save Data"] = "{\"Levels\":[]}";
  r.frames = 120;
  Engine::InputChange first;
  first.frame = 1;
  first.axes = {{"Horizontal", -0.0f}, {"Vertical", 0.1f}};
  first.keys = 0b1010;
  first.touches = std::vector<Engine::Touch>{{0, {360.25f, 1e-7f}}, {2, {-3, 4}}};
  first.mouse = std::optional<Engine::Vector2>(Engine::Vector2{12.5f, 700});
  Engine::InputChange second;
  second.frame = 90;
  second.touches = std::vector<Engine::Touch>{};
  // The outer optional is set and the inner one empty: the mouse changed, to no position. An outer
  // one left empty would mean that the mouse did not change.
  second.mouse = std::optional<Engine::Vector2>();
  second.pointers = {{Engine::PointerPhase::Down, 0, {1, 2}},
                     {Engine::PointerPhase::Up, 0, {1, 2}}};
  second.scroll = {0, -2};
  second.typed = "42";
  second.focusLost = true;
  r.input = {first, second};
  // Same frame and same key on purpose: a reader that merged extras by either would lose one of
  // the two hits.
  r.extras = {{30, {{"damage", 5}}}, {30, {{"damage", 2.5f}}}};
  StateCheck check;
  check.frame = 60;
  check.ship = true;
  check.shipX = 1.0f / 3.0f;
  check.shipY = -5.6f;
  check.score = 120;
  check.lives = 2;
  check.enemies = 4;
  check.bullets = 17;
  check.waves = 1;
  r.checks = {check};
  r.frameHashes.assign(120, 0xdeadbeef);
  // Zero must be written with eight digits like any other hash, because the frames' hashes are
  // found by their position in one long text.
  r.frameHashes[0] = 0;
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackBitForBit) {
  const Replay r = Sample();
  std::vector<std::string> errors;
  auto back = ReadReplay(ReplayToText(r), "r.json", errors);
  ASSERT_TRUE(back) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->ship, r.ship);
  EXPECT_EQ(back->ads, "fail");
  EXPECT_EQ(back->date, r.date);
  EXPECT_EQ(back->saves, r.saves);
  ASSERT_EQ(back->input.size(), 2u);
  const auto& a = back->input[0];
  EXPECT_TRUE(SameBits(a.axes.at("Horizontal"), -0.0f)) << "minus zero keeps its sign";
  EXPECT_TRUE(SameBits(a.axes.at("Vertical"), 0.1f));
  EXPECT_EQ(a.keys, 0b1010u);
  ASSERT_TRUE(a.touches && a.touches->size() == 2);
  EXPECT_TRUE(SameBits((*a.touches)[0].position.y, 1e-7f));
  EXPECT_EQ((*a.touches)[1].fingerId, 2);
  ASSERT_TRUE(a.mouse && *a.mouse);
  EXPECT_TRUE(SameBits((**a.mouse).x, 12.5f));
  const auto& b = back->input[1];
  EXPECT_TRUE(b.touches && b.touches->empty()) << "all fingers lifted is a change";
  EXPECT_TRUE(b.mouse && !*b.mouse) << "the mouse gone is a change";
  ASSERT_EQ(b.pointers.size(), 2u);
  EXPECT_EQ(b.pointers[1].phase, Engine::PointerPhase::Up);
  EXPECT_EQ(b.scroll.y, -2);
  EXPECT_EQ(b.typed, "42");
  EXPECT_TRUE(b.focusLost);
  ASSERT_EQ(back->extras.size(), 2u) << "two hits in one frame stay two hits";
  ASSERT_EQ(back->checks.size(), 1u);
  // Equal hashes stand for equal state here: StateHashSeesEveryPartAndFloatBits shows that the
  // hash changes with each field.
  EXPECT_EQ(back->checks[0].Hash(), r.checks[0].Hash());
  EXPECT_TRUE(SameBits(back->checks[0].shipX, 1.0f / 3.0f));
  EXPECT_EQ(back->frameHashes, r.frameHashes);
}

// A replay recorded before the emitters' seeds followed the run's (format 1) still reads, and
// says so, so that its playback seeds them as they were then; what this build writes says that
// they follow the seed.
TEST(ReplayFileTest, TheFormatSaysHowEmittersWereSeeded) {
  struct Row {
    int version;
    bool followSeed;
  } rows[] = {{1, false}, {2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE("format " + std::to_string(row.version));
    Json j = Json::parse(ReplayToText(Sample()));
    EXPECT_EQ(j["version"], Replay::kFormatVersion) << "this build writes the newest";
    // Only the version changes and the rest of the text is this build's, so the version alone
    // decides emittersFollowSeed.
    j["version"] = row.version;
    std::vector<std::string> errors;
    auto back = ReadReplay(j.dump(), "r.json", errors);
    ASSERT_TRUE(back) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(back->emittersFollowSeed, row.followSeed);
    EXPECT_EQ(Json::parse(ReplayToText(*back))["version"], row.version)
        << "written again, it keeps the seeding it was played with";
  }
}

TEST(ReplayFileTest, StateHashSeesEveryPartAndFloatBits) {
  const StateCheck base = Sample().checks[0];
  // Each entry changes one field. For shipX it is the next float towards 1, the smallest change
  // there is, which a hash of a rounded value would miss.
  std::vector<std::function<void(StateCheck&)>> changes = {
      [](StateCheck& c) { c.shipX = std::nextafter(c.shipX, 1.0f); },
      [](StateCheck& c) { c.shipY = -c.shipY; },
      [](StateCheck& c) { c.ship = false; },
      [](StateCheck& c) { ++c.score; },
      [](StateCheck& c) { --c.lives; },
      [](StateCheck& c) { ++c.enemies; },
      [](StateCheck& c) { ++c.bullets; },
      [](StateCheck& c) { ++c.waves; },
      [](StateCheck& c) { ++c.frame; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    StateCheck changed = base;
    changes[i](changed);
    EXPECT_NE(changed.Hash(), base.Hash()) << "change " << i;
  }
  // The two values compare equal with ==, so only a hash of the bits tells them apart.
  StateCheck zero = base, minusZero = base;
  zero.shipX = 0.0f;
  minusZero.shipX = -0.0f;
  EXPECT_NE(zero.Hash(), minusZero.Hash()) << "floats hash by their bits";
}

// One way to damage a good replay and what the reader must say about it. The damage works on
// parsed JSON, so the text stays well formed and the refusal comes from the replay's own rules.
struct BrokenCase {
  const char* name;
  std::function<void(Json&)> damage;
  const char* expected;  // part of the problem
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenReplayTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenReplayTest, IsRefusedWithWhereAndWhy) {
  // Each case begins with a fresh Sample, so its damage is the only fault.
  Json j = Json::parse(ReplayToText(Sample()));
  GetParam().damage(j);
  std::vector<std::string> errors;
  EXPECT_FALSE(ReadReplay(j.dump(), "r.json", errors));
  ASSERT_FALSE(errors.empty());
  std::string all;
  for (auto& e : errors) all += e + "\n";
  // One damage may bring several problems, so the expected words may stand in any of them.
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  // Searching backwards from position 0 can match only at the very start, so this says that the
  // first message begins with the file's name.
  EXPECT_EQ(all.rfind("r.json: ", 0), 0u) << all;
}

// The indices count into Sample's JSON. InputOutOfOrder gives the second change frame 1, which the
// first already has, so even a repeated frame counts as out of order; InputAfterTheEnd uses 121,
// one past the 120 frames. NewerVersion uses 3, one past the newest format, and has to go up when
// the format does.
INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, BrokenReplayTest,
    ::testing::Values(
        BrokenCase{"NotAReplay", [](Json& j) { j = Json::array(); }, "not a replay"},
        BrokenCase{"OtherFormat", [](Json& j) { j["format"] = "zip"; }, "/format"},
        BrokenCase{"NewerVersion", [](Json& j) { j["version"] = 3; }, "is format 3"},
        BrokenCase{"NoVersion", [](Json& j) { j.erase("version"); }, "needs \"version\""},
        BrokenCase{"NoContentHash", [](Json& j) { j.erase("content"); }, "needs \"content\""},
        BrokenCase{"ContentHashNotHex", [](Json& j) { j["content"] = "0123456789abcdeZ"; },
                   "/content: must be 16 hexadecimal digits"},
        BrokenCase{"NegativeSeed", [](Json& j) { j["seed"] = -1; }, "/seed"},
        BrokenCase{"SceneOutsideContent",
                   [](Json& j) {
                     // This start names a scene in place of the sample's level 3, so the level
                     // goes to -1 with it.
                     j["start"]["level"] = -1;
                     j["start"]["scene"] = "../../etc/scene";
                   },
                   "/start/scene: must be a content path"},
        BrokenCase{"ShipAsAbsolutePath", [](Json& j) { j["start"]["ship"] = "/tmp/ship"; },
                   "/start/ship"},
        BrokenCase{"LevelZero", [](Json& j) { j["start"]["level"] = 0; }, "/start/level"},
        BrokenCase{"UnknownAds", [](Json& j) { j["ads"] = "many"; }, "/ads"},
        BrokenCase{"BadDate", [](Json& j) { j["date"] = "2026-13-01"; }, "/date"},
        BrokenCase{"UnknownSaveFile", [](Json& j) { j["saves"]["../passwd"] = "x"; },
                   "is not a save file a replay carries"},
        BrokenCase{"FramesNegative", [](Json& j) { j["frames"] = -5; }, "/frames"},
        BrokenCase{"InputOutOfOrder", [](Json& j) { j["input"][1]["f"] = 1; }, "/input/1/f"},
        BrokenCase{"InputAfterTheEnd", [](Json& j) { j["input"][1]["f"] = 121; }, "/input/1/f"},
        BrokenCase{"AxisBeyondFullTravel", [](Json& j) { j["input"][0]["a"]["Vertical"] = 2; },
                   "/input/0/a/Vertical"},
        BrokenCase{"KeysBeyondTheKeys", [](Json& j) { j["input"][0]["k"] = 1 << 20; },
                   "/input/0/k"},
        BrokenCase{"EleventhFinger",
                   [](Json& j) {
                     Json t = Json::array();
                     // Fingers 0 to 10, each with a number and a position as it should be, so only
                     // the count is wrong; the problem therefore names the list and not one
                     // finger.
                     for (int i = 0; i < 11; ++i) t.push_back({i, 1, 1});
                     j["input"][0]["t"] = t;
                   },
                   "/input/0/t"},
        BrokenCase{"FingerWithoutPosition", [](Json& j) { j["input"][0]["t"][0] = {0}; },
                   "/input/0/t/0"},
        BrokenCase{"PointerPhaseUnknown", [](Json& j) { j["input"][1]["p"][0][0] = 7; },
                   "/input/1/p/0/0"},
        BrokenCase{"TypedLetters", [](Json& j) { j["input"][1]["y"] = "rm"; },
                   "/input/1/y: typed text holds only digits"},
        BrokenCase{"UnknownInputPart", [](Json& j) { j["input"][0]["zz"] = 1; }, "/input/0/zz"},
        BrokenCase{"CheckHashDoesNotMatch", [](Json& j) { j["checks"][0][4] = 121; },
                   "/checks/0/9: does not match the state beside it"},
        BrokenCase{"CheckTooShort", [](Json& j) { j["checks"][0].erase(9); }, "/checks/0"},
        BrokenCase{"FrameHashesShort",
                   [](Json& j) {
                     auto s = j["frame_hashes"].get<std::string>();
                     // Takes away one frame's eight digits: 119 * 8 = 952 are left where 120 * 8 =
                     // 960 are needed.
                     j["frame_hashes"] = s.substr(8);
                   },
                   "/frame_hashes: must hold 8 hexadecimal digits for each of the 120 frames"},
        BrokenCase{"FrameHashNotHex",
                   [](Json& j) {
                     auto s = j["frame_hashes"].get<std::string>();
                     // Frames 1 to 6 take the digits at 0 to 47, so 8 * 6 = 48 is the first digit
                     // of frame 7, the number the message gives; g is the first letter past the
                     // hexadecimal ones.
                     s[8 * 6] = 'g';
                     j["frame_hashes"] = s;
                   },
                   "frame 7 is not 8 hexadecimal digits"},
        BrokenCase{"ExtrasWithoutValues", [](Json& j) { j["extras"][0].erase("v"); }, "/extras/0"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(ReplayFileTest, TextThatIsNoJsonOrTooDeepOrTooLargeIsAProblem) {
  // Column 12 is just past the 11 characters of the first text, and column 40 is where 1e999
  // begins, too large for a double. The 100 brackets are closed again, so that text is valid JSON
  // and only its depth is refused. The spaces are one byte over the cap, and the message must
  // speak of the size, not of bad JSON.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"format\": ", "r.json: /: malformed JSON at line 1, column 12"},
      {std::string(100, '[') + std::string(100, ']'),
       "r.json: /: malformed JSON: nested deeper than 8 levels"},
      {std::string(Replay::kMaxFileBytes + 1, ' '), "larger than"},
      {"{\"format\": \"korvex replay\", \"version\": 1e999}",
       "r.json: /: malformed JSON at line 1, column 40: number overflow"},
      {"[]", "r.json: /: is not a replay (not a JSON object)"},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadReplay(text, "r.json", errors));
    // Exactly one problem: a text refused as a whole must not bring further messages about its
    // parts.
    ASSERT_EQ(errors.size(), 1u) << expected;
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
  }
}

TEST(ReplayFileTest, LoadReadsOnlyRegularFilesWithinTheCap) {
  TestSupport::TempFolder folder;
  std::vector<std::string> errors;
  // Both failed loads add to the same list, this one first, which is why two problems are expected
  // and errors[0] is the one about the file that does not exist.
  EXPECT_FALSE(LoadReplay(folder / "missing.json", errors));
  EXPECT_FALSE(LoadReplay(folder.Path(), errors)) << "a folder is no replay";
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no such file"), std::string::npos);
  ASSERT_TRUE(SaveReplay(folder / "r.json", Sample()));
  // Without this the two old problems would remain, and a failure below would show the first of
  // them instead of its own.
  errors.clear();
  auto back = LoadReplay(folder / "r.json", errors);
  ASSERT_TRUE(back) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(back->frameHashes.size(), 120u);
}

}  // namespace
}  // namespace Korvex
