// The HUD gives way to the ship in real level scenes: the bars fade while the ship flies under
// them and come back when it leaves, as the draw list shows them, in a landscape level (whose
// flight area reaches the top-left corner under the lives and bars) and a portrait one; a faded
// pause button still pauses; and the fade's settings are checked like every other field.
#include "game/ui/hud_fade.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/draw/draw_list.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/player_mover.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/ui_components.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

struct FadeCase {
  std::string name;
  int level;
  // Portrait flight stays in the lower half of the field, below the HUD: the test lets this ship
  // fly the whole field to reach the bars (the level's own bound is left as it is).
  bool wholeField;
  EffectLevel flashes;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class HUDFadeLevel : public ::testing::TestWithParam<FadeCase> {
 protected:
  HUDFadeLevel()
      : session({1, KORVEX_CONTENT_DIR, saves.Path()}),
        keys(Testing::TestInputBackend::Install(session.world())) {}

  void Start(int n, bool wholeField) {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    ASSERT_TRUE(session.StartLevel(n, "", problems))
        << (problems.empty() ? "" : problems.front().text);
    for (int i = 0; i < 150; ++i) session.Step();  // the ship spawns
    ui = LevelUIManager::Instance();
    level = LevelController::Instance();
    ASSERT_TRUE(ui && level && level->PlayerComponent.Get());
    ship = level->PlayerComponent.Get();
    if (wholeField) ship->GetMover()->Boundary = level->GameField();
    fade = ui->HUDCanvas->gameObject().GetComponent<HUDFade>();
    ASSERT_NE(fade, nullptr) << "the HUD canvas fades its pieces";
  }

  // Steers with the arrow keys towards a screen point, one step.
  void SteerTowards(Engine::Vector2 to) {
    const Engine::Vector3 at =
        Engine::Camera::main()->WorldToScreenPoint(ship->transform().position());
    auto axis = [](float d) { return std::fabs(d) < 8 ? 0.0f : d > 0 ? 1.0f : -1.0f; };
    keys.axes["Horizontal"] = axis(to.x - at.x);
    keys.axes["Vertical"] = axis(to.y - at.y);
    session.Step();
  }

  // The highest opacity the UI layer of the last drawn frame gives what lies within `r`
  // (screen pixels): the quads of a bar's back, fill and frame. -1 when nothing is drawn there.
  float DrawnAlpha(Engine::Rect r) {
    const Engine::DrawList& list = session.world().drawList();
    const Engine::Vector2 a = list.ToOutput({r.xMin(), r.yMin()});
    const Engine::Vector2 b = list.ToOutput({r.xMax(), r.yMax()});
    const Engine::Rect out = Engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y),
                                                  std::max(a.x, b.x), std::max(a.y, b.y));
    float alpha = -1;
    for (const Engine::DrawBatch& batch : list.batches()) {
      if (batch.key.layer != Engine::DrawLayer::Ui || batch.kind != Engine::BatchKind::Triangles)
        continue;
      for (int i = 0; i + 3 < batch.vertexCount; i += 4) {
        const Engine::DrawVertex* v = batch.vertices + i;
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int k = 1; k < 4; ++k) {
          x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
          y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
        }
        const bool inside = x0 >= out.xMin() - 2 && x1 <= out.xMax() + 2 && y0 >= out.yMin() - 2 &&
                            y1 <= out.yMax() + 2;
        if (inside && (x1 - x0) * (y1 - y0) >= 0.5f * out.width * out.height)
          alpha = std::max(alpha, v[0].color.a / 255.0f);
      }
    }
    return alpha;
  }
  static Engine::Rect ScreenRectOf(Engine::Component* c) {
    return c->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  }

  TestSupport::TempFolder saves;
  GameSession session;
  Testing::TestInputBackend& keys;
  LevelUIManager* ui = nullptr;
  LevelController* level = nullptr;
  Player* ship = nullptr;
  HUDFade* fade = nullptr;
};

TEST_P(HUDFadeLevel, TheBarsFadeWhileTheShipIsUnderThemAndComeBackWhenItLeaves) {
  const FadeCase& c = GetParam();
  Start(c.level, c.wholeField);
  AccessibilitySettings settings = Accessibility::Current();
  settings.Flashes = c.flashes;
  Accessibility::Set(settings);
  const float speed = c.flashes == EffectLevel::Full ? fade->FadeSpeed : fade->CalmFadeSpeed;
  const Engine::Rect bar = ScreenRectOf(ui->HealthBar.Get());
  EXPECT_NEAR(DrawnAlpha(bar), 1, 0.01) << "the health bar in full at first";

  // Up to the bar, then a few seconds there: the opacity goes down step by step, never by more
  // than a frame's share of the fade, and settles at the faded level.
  const Engine::Vector2 middle = bar.center();
  float last = DrawnAlpha(bar);
  for (int frame = 0; frame < 240; ++frame) {
    SteerTowards(middle);
    const float now = DrawnAlpha(bar);
    ASSERT_LE(std::fabs(now - last), speed / 60 + 0.01f) << "a fade, not a jump, at " << frame;
    last = now;
  }
  Engine::Rect shipRect;
  ASSERT_TRUE(HUDFade::ShipScreenBounds(shipRect));
  EXPECT_NEAR(DrawnAlpha(bar), fade->FadedAlpha, 0.01) << "the ship under the health bar";
  EXPECT_NEAR(DrawnAlpha(ScreenRectOf(ui->HUDPauseButton.Get())), 1, 0.01)
      << "what the ship is not under stays";

  // Away to the middle of the screen: the bar eases back.
  const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
  for (int frame = 0; frame < 300; ++frame) {
    SteerTowards(screen * 0.5f);
    const float now = DrawnAlpha(bar);
    ASSERT_LE(std::fabs(now - last), speed / 60 + 0.01f) << "easing back, at " << frame;
    last = now;
  }
  EXPECT_NEAR(DrawnAlpha(bar), 1, 0.01) << "the ship has left";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HUDFadeLevel,
    ::testing::Values(FadeCase{"LandscapeLevelThree", 3, false, EffectLevel::Full},
                      FadeCase{"PortraitLevelOne", 1, true, EffectLevel::Full},
                      FadeCase{"LandscapeWithFlashesReduced", 3, false, EffectLevel::Reduced}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

// A ship hovering at a piece's edge does not make it flicker: a piece fades once the ship comes
// within ShipMargin of it, and comes back only once the ship is LeaveMargin further off.
TEST_F(HUDFadeLevel, APieceComesBackOnlyOnceTheShipIsClearByTheLeaveMargin) {
  Start(1, true);
  const Engine::Rect bar = ScreenRectOf(ui->HealthBar.Get());
  const float units = ui->HUDCanvas->canvas()->scaleFactor();
  Engine::Camera* cam = Engine::Camera::main();
  // Puts the ship's drawn top `gap` canvas units below the bar, centred under it (or, with a
  // negative gap, that far up into it).
  auto below = [&](float gap) {
    Engine::Rect drawn;
    ASSERT_TRUE(HUDFade::ShipScreenBounds(drawn));
    const Engine::Vector3 at = cam->WorldToScreenPoint(ship->transform().position());
    const Engine::Vector2 to{at.x + bar.center().x - drawn.center().x,
                             at.y + bar.yMin() - gap * units - drawn.yMax()};
    const Engine::Vector3 world = cam->ScreenToWorldPoint({to.x, to.y, 0});
    ship->transform().position({world.x, world.y, ship->transform().position().z});
  };
  auto settle = [&](float gap) {
    for (int frame = 0; frame < 90; ++frame) {
      below(gap);
      session.Step();
    }
    return DrawnAlpha(bar);
  };
  const float between = fade->ShipMargin + fade->LeaveMargin / 2;
  EXPECT_NEAR(settle(between), 1, 0.01) << "coming near, the ship is not yet under the bar";
  EXPECT_NEAR(settle(-10), fade->FadedAlpha, 0.01) << "under it";
  EXPECT_NEAR(settle(between), fade->FadedAlpha, 0.01) << "just off it, the bar holds";
  EXPECT_NEAR(settle(fade->ShipMargin + fade->LeaveMargin + 10), 1, 0.01) << "clear of it";
}

// The pause button fades like any other piece and still takes a tap.
TEST_F(HUDFadeLevel, AFadedPauseButtonStillPauses) {
  Start(1, true);
  Engine::Button* pause = ui->HUDPauseButton.Get();
  ASSERT_NE(pause, nullptr);
  const Engine::Rect button = ScreenRectOf(pause);
  for (int frame = 0; frame < 240; ++frame) SteerTowards(button.center());
  EXPECT_NEAR(DrawnAlpha(button), fade->FadedAlpha, 0.01) << "the ship under the pause button";
  keys.axes.clear();
  keys.Press(button.center());
  session.Step();
  keys.Release(button.center());
  session.Step();
  EXPECT_EQ(session.world().time().timeScale, 0) << "the game is paused";
}

TEST(HUDFadeContent, SettingsOutOfRangeAreNamedWithTheirPlace) {
  auto& registry = Engine::ComponentRegistry::Instance();
  RegisterUIComponents(registry);
  Engine::World world;
  Engine::ContentLibrary library("/nonexistent-content-root");
  library.AddFile("templates/hud", R"({"components": [{"type": "HUDFade", "FadedAlpha": 1.5,
      "FadeSpeed": 0, "ShipMargin": -4}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(library.LoadTemplate("templates/hud", errors));
  EXPECT_THAT(errors,
              ::testing::UnorderedElementsAre(
                  "templates/hud.json: /components/0/FadedAlpha: value 1.5 is above the maximum 1",
                  "templates/hud.json: /components/0/FadeSpeed: value 0 is below the minimum 0.1",
                  "templates/hud.json: /components/0/ShipMargin: value -4 is below the minimum 0"));
}

}  // namespace
}  // namespace Korvex
