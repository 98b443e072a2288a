// Each level in play on the software renderer, drawn with the overdraw cuts and without: the
// pictures are the same pixel for pixel, and the cut frame fills far fewer pixels (the clear
// parts of the scenery left out, the solid base layer copied without blending, the camera's
// backdrop under it dropped).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/render/fill_area.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/game_session.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace {

struct LevelCase {
  const char* name;   // scenes/levels/NAME
  int width, height;  // the window
};

struct Frame {
  Engine::ImageFile image;
  Engine::FillArea filled;
  int hidden = 0;
};

// Frame `frames` of the level (seed 7, the ship firing), drawn with or without the cuts.
Frame Play(const LevelCase& c, bool cut, int frames) {
  Frame out;
  Engine::HiddenWindow window(c.width, c.height);
  EXPECT_TRUE(window.ok());
  TestSupport::TempFolder data;
  Korvex::GameSession session({7, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems));
  EXPECT_TRUE(session.StartLevel(Testing::LevelNumber(std::string("scenes/levels/") + c.name), "",
                                 problems));
  auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
  Engine::SdlVideoBackend& shown = *video;
  session.world().SetVideoBackend(std::move(video));
  session.world().drawList().SetCutOverdraw(cut);
  Testing::TestInputBackend::Install(session.world()).axes["Fire1"] = 1;
  for (int i = 0; i < frames; ++i) session.Step();
  const Engine::Letterbox& box = shown.letterbox();
  const Engine::Rect view{float(box.x), float(box.y), float(box.width), float(box.height)};
  out.filled = Engine::FilledPixels(session.world().drawList(), view);
  out.hidden = session.world().drawList().hiddenCount();
  TestSupport::TempFolder folder;
  EXPECT_TRUE(shown.SaveScreenshot(folder / "frame.png"));
  EXPECT_TRUE(Engine::ImageFile::Read(folder / "frame.png", out.image));
  if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(
        folder / "frame.png",
        std::string(keep) + "/overdraw_" + c.name + (cut ? "_cut" : "") + ".png",
        std::filesystem::copy_options::overwrite_existing);
  return out;
}

class OverdrawPicture : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OverdrawPicture, CutsLeaveEveryPixelAsItWasAndFillFewer) {
  const LevelCase& c = GetParam();
  // Four seconds in: scenery objects drift over the scrolling layers and the first wave flies.
  const Frame whole = Play(c, false, 240);
  const Frame cut = Play(c, true, 240);
  ASSERT_EQ(whole.image.pixels.size(), cut.image.pixels.size());
  ASSERT_FALSE(cut.image.pixels.empty());
  int differ = 0, first = -1;
  for (size_t i = 0; i < cut.image.pixels.size(); ++i)
    if (whole.image.pixels[i] != cut.image.pixels[i]) {
      if (first < 0) first = int(i);
      ++differ;
    }
  EXPECT_EQ(differ, 0) << "first at x " << first % cut.image.width << ", y "
                       << first / cut.image.width;

  const double screen = double(c.width) * c.height;
  EXPECT_EQ(whole.hidden, 0);
  EXPECT_GE(cut.hidden, 1) << "the camera's backdrop lies under the solid base layer";
  EXPECT_EQ(whole.filled.opaque, 0);
  // The base layer covers the view once, without blending.
  EXPECT_GE(cut.filled.opaque, 0.9 * screen);
  // Blending: the clear parts of the scenery are gone.
  EXPECT_LT(cut.filled.blended, whole.filled.blended - 1.5 * screen)
      << "blended " << cut.filled.blended / screen << " screens, was "
      << whole.filled.blended / screen;
}

INSTANTIATE_TEST_SUITE_P(Levels, OverdrawPicture,
                         ::testing::Values(LevelCase{"level_1", 720, 1280},
                                           LevelCase{"level_3", 1280, 720},
                                           LevelCase{"level_5", 720, 1280},
                                           LevelCase{"level_7", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
