// The scrolling background in the game's window at its default size (324 x 576 on a 1280 x 720
// screen), drawn by the GL renderer as a player's window is: filtered sampling at a tile's edge
// must not let the dark behind show through as a line where two tiles meet.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/hidden_window.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

// Mean brightness of each row over the middle half of the picture (clear of the HUD's sides).
std::vector<double> RowBrightness(const Engine::ImageFile& image) {
  std::vector<double> rows;
  for (int y = 0; y < image.height; ++y) {
    double sum = 0;
    for (int x = image.width / 4; x < 3 * image.width / 4; ++x) {
      uint8_t p[4];
      image.At(x, y, p);
      sum += p[0] + p[1] + p[2];
    }
    rows.push_back(sum / (image.width / 2));
  }
  return rows;
}

struct SeamCase {
  const char* name;
  int width, height;
  std::vector<int> frames;
};

class BackgroundSeam : public ::testing::TestWithParam<SeamCase> {};

// Frames at which the seam between two tiles lay on a fractional pixel row (level 2: the first
// level's opening hint would lie over the rows). At 324 x 576 a tile is whole pixels tall and the
// seam showed where filtering sampled past a tile's edge; at 412 x 915 (a phone) a tile is not,
// and the tiles, each drawn at its own whole size, left a row between them uncovered.
TEST_P(BackgroundSeam, NoDarkLineCrossesTheScrollingBackground) {
  const SeamCase& c = GetParam();
  for (int frames : c.frames) {
    SCOPED_TRACE("frame " + std::to_string(frames));
    TestSupport::TempFolder dir;
    const std::string png = dir / "level.png";
    Testing::KorvexRun run = Testing::RunKorvex(
        "--level 2 --seed 1 --windowed " + std::to_string(c.width) + "x" +
            std::to_string(c.height) + " --frames " + std::to_string(frames) + " --screenshot " +
            png + " --data-dir " + dir.Path(),
        // Mesa's GL driver, loaded at run time, keeps allocations that the debug build's leak
        // check reports as the game's: that check is off for this one GL run.
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(run.out.find("software renderer"), std::string::npos)
        << "this picture needs the GL renderer (EGL through SDL's offscreen driver)";
    Engine::ImageFile image;
    ASSERT_TRUE(Engine::ImageFile::Read(png, image)) << run.out;
    ASSERT_EQ(image.width, c.width);
    if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
      std::filesystem::copy_file(
          png, std::string(keep) + "/seam_" + c.name + "_" + std::to_string(frames) + ".png",
          std::filesystem::copy_options::overwrite_existing);
    const std::vector<double> rows = RowBrightness(image);
    // Rows of the game image only: the black bars above and below a phone's picture are no seam.
    for (size_t y = 1; y + 1 < rows.size(); ++y) {
      const double around = std::min(rows[y - 1], rows[y + 1]);
      if (around <= 10) continue;
      EXPECT_GT(rows[y], 0.6 * around) << "row " << y << " is a dark line: " << rows[y]
                                       << " between " << rows[y - 1] << " and " << rows[y + 1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BackgroundSeam,
                         ::testing::Values(SeamCase{"Default324x576", 324, 576, {200, 230, 261}},
                                           SeamCase{"Phone412x915", 412, 915, {230, 300, 330}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
