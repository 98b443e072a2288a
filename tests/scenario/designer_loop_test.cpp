// The level designer's loop: a level begun at a later wave, content edited while the level
// runs (reloaded by hand or by watching the folder), and the debug overlay over the picture.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/boss.hpp"
#include "game/agents/enemy.hpp"
#include "game/designer/content_reloader.hpp"
#include "game/designer/designer_tools.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_start.hpp"
#include "game/motion/curve_mover.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "support/picture_pixels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace {

namespace fs = std::filesystem;
using Korvex::GameSession;

const char* kShip = "templates/test/invulnerable_ship,templates/test/invulnerable_ship_h";
// The false turns parser exceptions off, so a missing or malformed file gives a discarded value
// instead of a throw while parsing.
nlohmann::json ContentJson(const std::string& path) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + path + ".json");
  return nlohmann::json::parse(in, nullptr, false);
}

// The number of level 1's last curve wave (its boss comes after it).
int LastCurveWaveOfLevelOne() {
  // Wave records are numbered from 1 across objects and components in file order, and each curve
  // wave overwrites last. With curve waves at records 2 and 5 of 6 the result is 5; with none it
  // stays 0.
  int number = 0, last = 0;
  const nlohmann::json level = ContentJson("scenes/levels/level_1");
  for (const auto& o : level["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      for (const auto& record : c.value("Waves", nlohmann::json::array())) {
        ++number;
        const nlohmann::json wave = ContentJson(record["Wave"]);
        for (const auto& w : wave["components"])
          if (w.value("type", "") == "CurveWave") last = number;
      }
  return last;
}
const int kCurveWave = LastCurveWaveOfLevelOne();

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next reload reads the whole text. Old contents are replaced.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

Korvex::CurveMover* FirstCurveMover(GameSession& session) {
  auto movers = session.world().FindObjectsOfType<Korvex::CurveMover>();
  return movers.empty() ? nullptr : movers.front();
}

// Steps until `done` holds or `seconds` of game time have passed; true when it held.
template <class Done>
bool PlayUntil(GameSession& session, double seconds, Done done) {
  // Sixty steps make a second, so 4 s allow 240 steps. The condition is tested before each step
  // and once more after the last, so one that the last step made true still counts.
  for (int i = 0; i < int(seconds * 60); ++i) {
    if (done()) return true;
    session.Step();
  }
  return done();
}

TEST(DesignerLoop, ALevelBegunAtALaterWavePlaysItFirstAndRecordsNoProgress) {
  TestSupport::TempFolder data;
  GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
  session.world().Local<Korvex::LevelStart>().FirstWave = kCurveWave;
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(1, kShip, problems));
  Testing::TestInputBackend::Install(session.world()).axes["Fire1"] = 1;

  auto* level = session.world().FindObjectOfType<Korvex::FiniteLevelController>();
  ASSERT_TRUE(level);
  // The level's usual 2 s start, then the curve wave, then only the boss.
  ASSERT_TRUE(PlayUntil(session, 4, [&] { return FirstCurveMover(session) != nullptr; }));
  EXPECT_FALSE(level->WaveCreationEnded());
  ASSERT_TRUE(PlayUntil(session, 30, [&] { return level->WaveCreationEnded(); }));
  // Set by the lambda through its reference and used after it. The wait ends only on a boss that
  // exists and has lost its immunity, so the pointer is not null once the assertion passes.
  Korvex::Enemy* boss = nullptr;
  ASSERT_TRUE(PlayUntil(session, 40, [&] {
    auto* b = session.world().FindObjectOfType<Korvex::Boss>();
    boss = b ? b->BossEnemy() : nullptr;
    return boss && !boss->Immunity();
  }));
  boss->TakeDamage(boss->CurrentHealth() + boss->CurrentShield() + 1, Korvex::DamageSource::Bullet);
  ASSERT_TRUE(PlayUntil(session, 90, [&] { return level->Completed(); }));
  // The controller counts the level as completed while the game manager does not, which is how a
  // start at a later wave leaves progress alone.
  EXPECT_NE(Korvex::GameManager::Instance()->GetCurrentLevelStatue(),
            Korvex::GameManager::LevelStatue::Completed);
}

// Each test edits a copy of the content in a temporary folder, so the real files stay as they are,
// and starts with level 1 already one second into play.
class ContentEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(KORVEX_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
    session = std::make_unique<GameSession>(Korvex::SessionOptions{5, content.Path(), data.Path()});
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session->LoadBuildList(problems));
    ASSERT_TRUE(session->StartLevel(1, kShip, problems));
    for (int i = 0; i < 60; ++i) session->Step();
  }

  fs::path File(const std::string& path) const { return fs::path(content.Path()) / path; }

  // Declared before session, and so destroyed after it: the folders outlive the session that uses
  // them.
  TestSupport::TempFolder content, data;
  std::unique_ptr<GameSession> session;
};

TEST_F(ContentEdits, AnEditedWaveIsPlayedAndABrokenEditIsShownWhileTheLevelGoesOn) {
  Korvex::ContentReloader reloader(*session, /*watch=*/true);
  EXPECT_FALSE(reloader.Poll(1.0)) << "nothing edited yet";

  // The designer makes the first wave a curve wave; watching picks it up.
  std::string level = Read(File("scenes/levels/level_1.json"));
  // The search works on raw text, so it depends on this exact spacing after the colon. The first
  // match is the first wave in the file.
  const std::string key = "\"Wave\": \"";
  const size_t first = level.find(key);
  ASSERT_NE(first, std::string::npos);
  // This is the first character of the old path, and the replaced length runs up to its closing
  // quote. For a match at 0 the key's 9 characters give 9; a closing quote at 12 makes 3
  // characters go.
  const size_t at = first + key.size();
  level.replace(at, level.find('"', at) - at, "templates/waves/glider_s");
  Write(File("scenes/levels/level_1.json"), level);
  EXPECT_FALSE(reloader.Poll(0.1)) << "the folder is looked at twice a second";
  ASSERT_TRUE(reloader.Poll(0.5));
  // Kept for its handle: a later scene with the same handle is this very run of the level, a
  // different one is a fresh start.
  const Engine::Scene restarted = session->world().scenes().ActiveScene();
  EXPECT_EQ(restarted.path, "scenes/levels/level_1");
  ASSERT_TRUE(PlayUntil(*session, 4, [&] { return FirstCurveMover(*session) != nullptr; }))
      << "the edited first wave flies its curve";

  // A broken template: the reload is refused, the problem is on screen, the level runs on.
  Write(File("templates/waves/glider_s.json"), "{\"objects\": [");
  EXPECT_FALSE(reloader.Reload());
  auto* tools = Korvex::DesignerTools::Of(session->world());
  ASSERT_TRUE(tools);
  ASSERT_FALSE(tools->Problems().empty());
  EXPECT_NE(tools->Problems().front().find("glider_s"), std::string::npos)
      << tools->Problems().front();
  // Thirty steps must add thirty frames under the same handle, so the refused reload neither
  // stopped nor restarted the level.
  const long frames = session->Frames();
  for (int i = 0; i < 30; ++i) session->Step();
  EXPECT_EQ(session->world().scenes().ActiveScene().handle, restarted.handle);
  EXPECT_EQ(session->Frames(), frames + 30);
  EXPECT_TRUE(FirstCurveMover(*session)) << "the enemies of the running level fly on";

  // Mended: the next reload plays again and the problems go.
  Write(File("templates/waves/glider_s.json"),
        Read(fs::path(KORVEX_CONTENT_DIR) / "templates/waves/glider_s.json"));
  EXPECT_TRUE(reloader.Reload());
  EXPECT_TRUE(tools->Problems().empty());
  EXPECT_NE(session->world().scenes().ActiveScene().handle, restarted.handle);
}

TEST(DesignerLoop, TheOverlayShowsTheCurveWavesPathAndTheGameField) {
  Engine::HiddenWindow window(720, 1280);
  ASSERT_TRUE(window.ok());
  TestSupport::TempFolder data, pictures;
  GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
  session.world().Local<Korvex::LevelStart>().FirstWave = kCurveWave;
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(1, kShip, problems));
  ASSERT_TRUE(PlayUntil(session, 4, [&] { return FirstCurveMover(session) != nullptr; }));
  // Drawn only from here: the software renderer is slow, and the path is what matters.
  auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
  // Taken before the pointer is moved into the world; the test still needs the backend for
  // screenshots and pixel positions.
  Engine::SdlVideoBackend& shown = *video;
  session.world().SetVideoBackend(std::move(video));

  // The switch is set first, and one step then draws a frame with it before the screenshot. The
  // checks are EXPECT because ASSERT returns without a value, which a lambda returning an image
  // cannot do.
  auto picture = [&](bool overlay, const std::string& name) {
    Korvex::DesignerTools::Of(session.world())->ShowOverlay(overlay);
    session.Step();
    Engine::ImageFile image;
    EXPECT_TRUE(shown.SaveScreenshot(pictures / name));
    EXPECT_TRUE(Engine::ImageFile::Read(pictures / name, image));
    return image;
  };
  const Engine::ImageFile plain = picture(false, "plain.png");
  const Engine::ImageFile overlay = picture(true, "overlay.png");
  // The path's yellow at its sample points, which nothing else in the level draws.
  auto yellow = [](const Engine::ImageFile& image, Testing::Pixel at) {
    // High red and green with low blue: (255, 220, 60) passes, while white fails on its blue.
    uint8_t p[4];
    image.At(at.x, at.y, p);
    return p[0] > 200 && p[1] > 170 && p[2] < 110;
  };
  const auto& samples = FirstCurveMover(session)->SamplerManger()->Sampler()->Samples();
  int onPlain = 0, onOverlay = 0, inView = 0;
  for (const auto& s : samples) {
    if (!Engine::Camera::main()->ViewRect().Contains(s.Point)) continue;
    ++inView;
    const Testing::Pixel at = Testing::PixelOf(shown, {s.Point.x, s.Point.y, 0});
    onPlain += yellow(plain, at);
    onOverlay += yellow(overlay, at);
  }
  // Six samples are the least that pass here; 6 * 3 / 4 is then 4 in whole numbers, so at least 5
  // must be yellow. With no samples in view, the plain picture's zero count would prove nothing.
  ASSERT_GT(inView, 5);
  EXPECT_GT(onOverlay, inView * 3 / 4);
  EXPECT_EQ(onPlain, 0);
  // The game field's white edge just inside the picture's left border, halfway up.
  auto white = [](const Engine::ImageFile& image, int x, int y) {
    uint8_t p[4];
    image.At(x, y, p);
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
  };
  // The same pixel is read in both pictures, so its white must come from the overlay and not from
  // the level.
  EXPECT_TRUE(white(overlay, 1, 500));
  EXPECT_FALSE(white(plain, 1, 500));
}

}  // namespace
