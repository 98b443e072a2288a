// Bullets and sprites drawn at their own size are filled only inside their clear rims (the
// rows and columns of fully transparent texels round them are left out). The bullet stress
// scene and the first level, drawn by the real game with the overdraw cuts and without
// (--draw-whole), must give the same picture pixel for pixel on every renderer, and the stress
// scene fills fewer pixels.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/render/fill_area.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/game_session.hpp"
#include "game/weapons/bullet_stress.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

struct RendererCase {
  const char* name;
  const char* renderer;
  std::string env;  // how the game's window gets that renderer
  const char* play;
};

void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }

// Frame 300 of what the case plays, cut or whole, as a PNG.
Engine::ImageFile Shot(const RendererCase& c, bool whole, const TestSupport::TempFolder& dir) {
  const std::string png = dir / (std::string(whole ? "whole" : "cut") + ".png");
  Testing::KorvexRun run = Testing::RunKorvex(std::string(c.play) + " --seed 3 --frames 300 " +
                                                  (whole ? "--draw-whole " : "") + "--screenshot " +
                                                  png + " --data-dir " + dir.Path(),
                                              c.env);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  if (std::string(c.renderer) != "software") {
    EXPECT_EQ(run.out.find("software renderer"), std::string::npos)
        << "this picture needs the GL renderer (EGL through SDL's offscreen driver)";
  }
  Engine::ImageFile image;
  EXPECT_TRUE(Engine::ImageFile::Read(png, image)) << run.out;
  if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(
        png, std::string(keep) + "/rim_" + c.name + (whole ? "_whole" : "_cut") + ".png",
        std::filesystem::copy_options::overwrite_existing);
  return image;
}

class ClearRimPicture : public ::testing::TestWithParam<RendererCase> {};

TEST_P(ClearRimPicture, LeavingTheRimsOutLeavesEveryPixelAsItWas) {
  TestSupport::TempFolder dir;
  const Engine::ImageFile whole = Shot(GetParam(), true, dir);
  const Engine::ImageFile cut = Shot(GetParam(), false, dir);
  ASSERT_FALSE(cut.pixels.empty());
  ASSERT_EQ(whole.pixels.size(), cut.pixels.size());
  int differ = 0, first = -1, lit = 0;
  for (size_t i = 0; i < cut.pixels.size(); ++i) {
    lit += (cut.pixels[i] & 0xffffff) != (cut.pixels[0] & 0xffffff);
    if (whole.pixels[i] != cut.pixels[i]) {
      if (first < 0) first = int(i);
      ++differ;
    }
  }
  EXPECT_EQ(differ, 0) << "first at x " << first % cut.width << ", y " << first / cut.width;
  EXPECT_GT(lit, int(cut.pixels.size() / 20)) << "the picture should show much";
}

// Mesa's GL driver, loaded at run time, keeps allocations that the debug build's leak check
// reports as the game's: that check is off for the GL runs.
constexpr const char* kGl =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
    "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_RENDER_DRIVER=";

constexpr const char* kSoftware = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
// 6000 bullets kept alive; the first level's ship, enemies (some mirrored), HUD and scenery.
constexpr const char* kStress = "--stress-bullets 6000";
constexpr const char* kLevel = "--level 1";

INSTANTIATE_TEST_SUITE_P(
    Renderers, ClearRimPicture,
    ::testing::Values(
        RendererCase{"StressSoftware", "software", kSoftware, kStress},
        RendererCase{"StressOpengl", "opengl", std::string(kGl) + "opengl", kStress},
        RendererCase{"StressOpengles2", "opengles2", std::string(kGl) + "opengles2", kStress},
        RendererCase{"LevelSoftware", "software", kSoftware, kLevel},
        RendererCase{"LevelOpengl", "opengl", std::string(kGl) + "opengl", kLevel},
        RendererCase{"LevelOpengles2", "opengles2", std::string(kGl) + "opengles2", kLevel}),
    [](const auto& info) { return std::string(info.param.name); });

// The same scene in the test's own window, 10000 bullets kept alive: with the rims left out the
// frame fills a fifth of a screen fewer pixels (the orb bullet's rim is a fifth of its square).
TEST(ClearRimFill, TheStressSceneFillsAFifthOfAScreenFewer) {
  double filled[2] = {0, 0};
  for (bool cut : {false, true}) {
    Engine::HiddenWindow window(720, 1280);
    ASSERT_TRUE(window.ok());
    TestSupport::TempFolder data;
    Korvex::GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
    session.world().Local<Korvex::StressBullets>().LiveBullets = 10000;
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session.StartScene("scenes/stress/bullets", problems));
    auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
    Engine::SdlVideoBackend& shown = *video;
    session.world().SetVideoBackend(std::move(video));
    session.world().drawList().SetCutOverdraw(cut);
    for (int frame = 0; frame < 300; ++frame) session.Step();
    const Engine::Letterbox& box = shown.letterbox();
    filled[cut] =
        Engine::FilledPixels(session.world().drawList(),
                             {float(box.x), float(box.y), float(box.width), float(box.height)})
            .total();
  }
  const double screen = 720.0 * 1280;
  EXPECT_GT(filled[0] - filled[1], 0.2 * screen) << "cut " << filled[1] << ", whole " << filled[0];
}

}  // namespace
