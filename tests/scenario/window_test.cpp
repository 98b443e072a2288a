// The windowed front end on SDL's dummy video driver: pictures of frames, the window's shape and
// remembered settings, and what it says when it cannot open.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/hidden_window.hpp"
#include "support/build_levels.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Testing::RunKorvex;

// Put in front of the command so that the game's process picks SDL's dummy drivers and needs
// neither a display nor a sound device.
const std::string kDummy = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The temporary stream closes at the end of the statement, so the text is in the file before a
// game process is started to read it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The share of the picture's right part that nothing drew on (left transparent).
float UndrawnShareOnTheRight(const Engine::ImageFile& image) {
  // Looks at the right two fifths, taking every second pixel both ways: in a picture 1280 wide,
  // columns from 768 on. An alpha below 255 counts as not drawn.
  int undrawn = 0, all = 0;
  uint8_t px[4];
  for (int y = 0; y < image.height; y += 2)
    for (int x = image.width * 3 / 5; x < image.width; x += 2, ++all) {
      image.At(x, y, px);
      if (px[3] < 255) ++undrawn;
    }
  // An empty picture counts as wholly undrawn, so the caller's upper limit fails on it.
  return all ? float(undrawn) / float(all) : 1.0f;
}

// Samples every second column of [x0, x1) and every second row. One channel above 40 is enough, so
// near-black background does not count as lit; an empty range gives false.
bool AnyLit(const Engine::ImageFile& image, int x0, int x1) {
  uint8_t px[4];
  for (int y = 0; y < image.height; y += 2)
    for (int x = x0; x < x1; x += 2) {
      image.At(x, y, px);
      if (px[0] > 40 || px[1] > 40 || px[2] > 40) return true;
    }
  return false;
}

std::string Level3() {
  return "--level " + std::to_string(Testing::LevelNumber("scenes/levels/level_3"));
}

TEST(WindowTest, ScreenshotsTakeTheFrameAtTheLevelsShapeWithBlackBars) {
  TestSupport::TempFolder dir;
  Write(dir / "fire.json", R"({"steps": [{"frame": 1, "fire": true}]})");
  // Width and height are the expected picture size. The bar is half of what the level's shape
  // leaves over: a 720 wide image in a 1000 wide window leaves 280, so 140 on each side.
  struct Case {
    const char* name;
    std::string args;
    int width, height;
    int barLeft;  // drawable pixels of black bar on the left (and right)
    std::string env = kDummy;
  } cases[] = {
      {"a vertical level at the game's size", "--level 1", 720, 1280, 0},
      {"a horizontal level turns the window", Level3(), 1280, 720, 0},
      {"a wider window gets bars", "--level 1 --windowed 1000x1280", 1000, 1280, 140},
      {"with no display named, a horizontal level fills the picture", Level3(), 1280, 720, 0,
       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string png = dir / "shot.png";
    // All cases share one file name. Without this, a run that wrote no picture could pass on the
    // one left by the case before.
    std::remove(png.c_str());
    Testing::KorvexRun r =
        RunKorvex(c.args + " --frames 200 --screenshot " + png + " --input " + (dir / "fire.json") +
                      " --data-dir " + dir.Path() +
                      " --ship templates/test/invulnerable_ship,templates/test/invulnerable_ship_h",
                  c.env);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Engine::ImageFile image;
    ASSERT_TRUE(Engine::ImageFile::Read(png, image)) << r.out;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // The bars have to be painted as well, not left transparent: in the 1000 wide case the
    // right-hand bar lies inside the part measured here.
    EXPECT_LT(UndrawnShareOnTheRight(image), 0.01f);
    EXPECT_TRUE(AnyLit(image, c.barLeft, image.width - c.barLeft));  // the ship's bullets
    if (c.barLeft > 0) {
      // The column next to the image is left out on both sides, so light on the very edge of the
      // picture is not taken for light in a bar.
      EXPECT_FALSE(AnyLit(image, 0, c.barLeft - 1));
      EXPECT_FALSE(AnyLit(image, image.width - c.barLeft + 1, image.width));
    }
  }
}

// Three runs share one data folder, and each starts from the settings file the previous one left,
// so their order is part of the test.
TEST(WindowTest, TheWindowsSizeAndFullScreenAreRememberedInAFileOfTheirOwn) {
  TestSupport::TempFolder dir;
  const std::string file = dir / "Korvax Save/Window Settings.json";
  // Parsing without exceptions turns a missing or broken file into a discarded value, which fails
  // the comparison instead of throwing.
  auto read = [&file] {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
  };
  const std::string base = "--frames 3 --data-dir " + dir.Path();
  ASSERT_EQ(RunKorvex(base + " --windowed 600x900", kDummy).exitCode, 0);
  // The display options are kept with the window's shape, at their defaults until changed.
  const std::string options = R"("VSync": true, "Scaling": "Fit", "ShowFrameRate": false)";
  EXPECT_EQ(read(), nlohmann::json::parse(R"({"Width": 600, "Height": 900, "FullScreen": false, )" +
                                          options + "}"));
  // Full screen must change only its own flag: the 600x900 from the first run stays, so there is a
  // size to go back to.
  ASSERT_EQ(RunKorvex(base + " --fullscreen", kDummy).exitCode, 0);
  EXPECT_EQ(read(), nlohmann::json::parse(R"({"Width": 600, "Height": 900, "FullScreen": true, )" +
                                          options + "}"));
  ASSERT_EQ(RunKorvex(base, kDummy).exitCode, 0);  // nothing asked: kept as it was
  EXPECT_EQ(read()["FullScreen"], true);
  std::ifstream settings(dir / "Korvax Save/Game Settings.json");
  // The game may not have written this file at all, which is fine; if it exists, it has to begin
  // as a JSON object.
  EXPECT_TRUE(!settings || settings.peek() == '{');  // the game's own file keeps its format
}

TEST(WindowTest, TheDisplayOptionsChosenLastTimeAreKeptByTheNextRun) {
  TestSupport::TempFolder dir;
  const std::string file = dir / "Korvax Save/Window Settings.json";
  // All three display options differ from the defaults the test above expects, so a run that fell
  // back to those and saved them would be noticed.
  const nlohmann::json chosen = nlohmann::json::parse(
      R"({"Width": 600, "Height": 900, "FullScreen": false, "VSync": false,
          "Scaling": "WholeMultiples", "ShowFrameRate": true})");
  // An output stream does not create folders, so the save folder has to exist before the file is
  // written.
  std::filesystem::create_directories(dir / "Korvax Save");
  std::ofstream(file) << chosen.dump();
  ASSERT_EQ(RunKorvex("--frames 3 --data-dir " + dir.Path(), kDummy).exitCode, 0);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  // Parsed values are compared, so key order and spacing in the rewritten file do not matter.
  EXPECT_EQ(nlohmann::json::parse(ss.str(), nullptr, false), chosen);
}

TEST(WindowTest, WithoutADisplayItSaysSoAndPointsToHeadless) {
  // With these variables removed, SDL has neither a display to connect to nor a driver named for
  // it, even when the tests run on a desktop.
  Testing::KorvexRun r =
      RunKorvex("--frames 3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(
      r.out,
      "korvex: no display to open the game's window on; use --headless to play without one\n");
}

TEST(WindowTest, WindowFlagsThatCannotWorkFailWithAMessage) {
  struct Case {
    std::string args, message;
  } cases[] = {
      {"--windowed 10x10", "--windowed takes a size WxH"},
      {"--windowed wide", "--windowed takes a size WxH"},
      {"--windowed 600x900 --fullscreen", "give --windowed or --fullscreen, not both"},
      {"--screenshot a.png", "--screenshot needs --frames N"},
      {"--headless --scene scenes/levels/spine --fullscreen",
       "are for the window, not for --headless"},
      {"--level 1 --scene scenes/levels/spine", "give --scene or --level, not both"},
      {"--seconds 3", "--seconds goes with --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Run with the dummy driver because a missing display also exits with 2; this way the flags
    // themselves have to be the reason.
    Testing::KorvexRun r = RunKorvex(c.args, kDummy);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

TEST(WindowTest, StatsGiveTheMedianAndP99OfEachPartOfTheFrame) {
  TestSupport::TempFolder dir;
  Testing::KorvexRun r = RunKorvex(
      "--headless --scene scenes/levels/spine --frames 30 --stats --data-dir " + dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The times differ from run to run, so only the fixed wording around them is looked for, along
  // with the 30 frames asked for above.
  EXPECT_NE(r.out.find("stats: 30 frames; logic median "), std::string::npos) << r.out;
  for (const char* part : {"; draw median ", "; present median ", " ms, p99 "})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  EXPECT_TRUE(r.Summary().is_object()) << r.out;  // the summary stays the last line
}

}  // namespace
