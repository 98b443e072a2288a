/*
 * Loads movers from JSON held in memory and checks the fields that arrive in the components, or
 * the error when a value is wrong. Each test registers the motion components before loading, since
 * the JSON names them by type, and so can run on its own. The library's root folder is a path that
 * should not exist, which leaves the files added by the test as the only content.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/motion_components.hpp"
#include "game/motion/player_mover.hpp"
#include "game/motion/repeater_mover.hpp"

namespace Korvex {
namespace {

// Enum fields accept a name or a number: UpRight is given by name, while 4 stands for Down,
// counting from None as 0. The PlayerMover sets no fields, so its speed of 5 and empty boundary
// are the defaults in code.
TEST(MoverContentTest, MoverFieldsLoadByTheirNamesWithCodeDefaults) {
  Engine::World world;
  Engine::ContentLibrary library("/nonexistent-content-root");
  RegisterMotionComponents(Engine::ComponentRegistry::Instance());
  library.AddFile("templates/movers", R"({
    "name": "Root",
    "children": [
      {"name": "D", "components": [{"type": "DirectionalMover", "Speed": 2, "MoverDirection": "UpRight",
                                    "direction": [3, 4, 0], "DrawPath": true}]},
      {"name": "R", "components": [{"type": "RepeaterMover", "Speed": 1, "RepeatDistance": 12,
                                    "MoverDirection": 4, "UseRotation": true, "direction": [0, -1]}]},
      {"name": "P", "components": [{"type": "PlayerMover"}]}]
  })");
  std::vector<std::string> errors;
  auto t = library.LoadTemplate("templates/movers", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  Engine::GameObject* root = Engine::Instantiate(Engine::TemplateRef(t));
  auto* d = root->transform().Find("D")->gameObject().GetComponent<DirectionalMover>();
  auto* r = root->transform().Find("R")->gameObject().GetComponent<RepeaterMover>();
  auto* p = root->transform().Find("P")->gameObject().GetComponent<PlayerMover>();
  ASSERT_TRUE(d && r && p);
  EXPECT_EQ(d->MoverDirection, EightDirection::UpRight);
  EXPECT_EQ(d->direction, (Engine::Vector3{3, 4, 0}));
  EXPECT_TRUE(d->DrawPath);
  EXPECT_FLOAT_EQ(d->speed(), 2);
  EXPECT_FLOAT_EQ(r->RepeatDistance, 12);
  EXPECT_EQ(r->MoverDirection, EightDirection::Down);
  EXPECT_TRUE(r->UseRotation);
  EXPECT_FLOAT_EQ(p->speed(), 5);
  EXPECT_EQ(p->Boundary, Engine::Rect{});
}

// A bad enum value makes the whole load fail instead of falling back to a default.
TEST(MoverContentTest, UnknownDirectionIsReported) {
  Engine::World world;
  Engine::ContentLibrary library("/nonexistent-content-root");
  RegisterMotionComponents(Engine::ComponentRegistry::Instance());
  library.AddFile(
      "templates/bad",
      R"({"components": [{"type": "DirectionalMover", "MoverDirection": "Sideways"}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(library.LoadTemplate("templates/bad", errors));
  ASSERT_EQ(errors.size(), 1u);
  // The message gives the file, the path to the field inside it, the rejected value and the names
  // allowed, so a content author can correct it without reading code.
  EXPECT_EQ(errors[0],
            "templates/bad.json: /components/0/MoverDirection: bad enum value \"Sideways\" "
            "(allowed: None, Up, UpLeft, "
            "UpRight, Down, DownLeft, DownRight, Left, Right)");
}

}  // namespace
}  // namespace Korvex
