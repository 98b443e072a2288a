/*
 * Checks how ship templates written as JSON become a Player with its mover and weapons, and how
 * faulty ones are refused. The component types must be registered before a template is loaded,
 * which the fixture's constructor does. Each test then adds its JSON to the library as text and
 * either instantiates the result and reads its fields, or compares the collected errors.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/agents_components.hpp"
#include "game/agents/player.hpp"
#include "game/motion/motion_components.hpp"
#include "game/motion/player_mover.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {
namespace {

// Just enough of a player weapon for a template to point at.
class ContentGun : public NormalWeapon, public IPlayerWeapon {
 public:
  // The stage calls do nothing: the tests need only the IPlayerWeapon type, which decides whether
  // a Weapons entry is accepted.
  int32_t StageIndex() const override { return 0; }
  void StageIndex(int32_t) override {}
  void Upgrade() override {}
  void Downgrade() override {}
};
// A component that is no player weapon.
class Decoy : public Engine::Component {};

class PlayerContentTest : public ::testing::Test {
 protected:
  // The root folder is not meant to exist, so templates come from AddFile alone. The registry is
  // one shared instance, and these registrations run again for each test.
  PlayerContentTest() : library("/nonexistent-content-root") {
    auto& registry = Engine::ComponentRegistry::Instance();
    RegisterAgentsComponents(registry);
    RegisterMotionComponents(registry);
    ENGINE_REGISTER(registry, ContentGun);
    ENGINE_REGISTER(registry, Decoy);
  }
  Engine::World world;
  Engine::ContentLibrary library;
  std::vector<std::string> errors;
};

TEST_F(PlayerContentTest, ShipTemplateFillsTheDesignerFieldsByTheirNames) {
  // References are paths below the ship: "Weapons/Gun" is the child Gun of the child Weapons.
  // BulletRemainTime is left out on purpose, to see its default survive.
  library.AddFile("templates/ship", R"({
    "name": "Ship",
    "components": [
      {"type": "Player", "maxHealth": 50, "Health": 40, "maxShield": 10, "Shield": 5,
       "allowCollisionDamage": true, "TimeBetweenCollision": 0.5, "InvincibilityTime": 2,
       "WeaponParent": "Weapons", "Weapons": ["Weapons/Gun"]},
      {"type": "PlayerMover", "Speed": 7, "Boundary": [0, 0, 4, 8]}],
    "children": [{"name": "Weapons", "children": [{"name": "Gun", "components": [{"type": "ContentGun"}]}]}]
  })");
  auto t = library.LoadTemplate("templates/ship", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  Engine::GameObject* o = Engine::Instantiate(Engine::TemplateRef(t));
  auto* ship = o->GetComponent<Player>();
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(ship->MaxHealth(), 50);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 40);
  EXPECT_FLOAT_EQ(ship->CurrentShield(), 5);
  EXPECT_TRUE(ship->AllowCollisionDamage());
  EXPECT_FLOAT_EQ(ship->InvincibilityTime, 2);
  EXPECT_FLOAT_EQ(ship->BulletRemainTime, 10);  // left out: the code default
  ASSERT_TRUE(ship->WeaponParent);
  EXPECT_EQ(ship->WeaponParent->name, "Weapons");
  ASSERT_EQ(ship->Weapons.size(), 1u);
  EXPECT_TRUE(ship->Weapons[0]);
  ASSERT_NE(ship->GetMover(), nullptr);
  EXPECT_FLOAT_EQ(ship->GetMover()->Speed, 7);
  EXPECT_EQ(ship->GetMover()->Boundary, (Engine::Rect{0, 0, 4, 8}));
}

TEST_F(PlayerContentTest, WeaponListTakesOnlyPlayerWeaponsAndTimesAreNotNegative) {
  library.AddFile("templates/bad", R"({
    "components": [{"type": "Player", "Weapons": ["Gun"], "InvincibilityTime": -1}],
    "children": [{"name": "Gun", "components": [{"type": "Decoy"}]}]
  })");
  // Both faults must come out of a single load, so loading may not stop at the first one.
  EXPECT_FALSE(library.LoadTemplate("templates/bad", errors));
  std::vector<std::string> expected = {
      "templates/bad.json: /components/0/Weapons/0: object \"Gun\" has no component of the needed "
      "type",
      "templates/bad.json: /components/0/InvincibilityTime: value -1 is below the minimum 0",
  };
  // The messages may come in any order; the size check then rules out extra ones.
  for (auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
  EXPECT_EQ(errors.size(), expected.size());
}

}  // namespace
}  // namespace Korvex
