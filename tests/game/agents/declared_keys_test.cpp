// Content files name the game's fields and component types by the strings the code declares; a
// key that drifts from today's text leaves every file that uses it unreadable. These tables pin
// a few, including keys that differ from their member's name and a type outside the namespace.
#include "support/declared_keys.hpp"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/registry.hpp"
#include "engine/render/camera.hpp"
#include "game/ads/ads_control.hpp"
#include "game/agents/enemy.hpp"
#include "game/game_setup.hpp"
#include "game/motion/tracker_detector.hpp"
#include "game/shell/game_manager.hpp"

namespace Korvex {
namespace {

using Testing::DeclaredKeys;
using Testing::DeclaredKeysTest;
using Testing::KeysOf;

INSTANTIATE_TEST_SUITE_P(
    Game, DeclaredKeysTest,
    ::testing::Values(DeclaredKeys{"Enemy",
                                   KeysOf<Enemy>,
                                   {"Health", "Shield", "collisionDamage", "PointGiven",
                                    "dropRadius", "drops"}},
                      DeclaredKeys{"Drop", KeysOf<Drop>, {"DropChance", "DropObject"}},
                      DeclaredKeys{"TrackerDetector",
                                   KeysOf<TrackerDetector>,
                                   {"TargetReachedThreshold", "DetectRadius"}}),
    Testing::DeclaredKeysName);

struct RegisteredName {
  const char* name;
  std::function<bool(Engine::Component*)> isType;
};

void PrintTo(const RegisteredName& c, std::ostream* os) { *os << c.name; }

template <class T>
bool Is(Engine::Component* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

class GameRegisteredNames : public ::testing::TestWithParam<RegisteredName> {};

TEST_P(GameRegisteredNames, MakeTheTypeTheyName) {
  Engine::ComponentRegistry registry;
  RegisterGameComponents(registry);
  const Engine::ComponentType* type = registry.Find(GetParam().name);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name, GetParam().name);
  EXPECT_TRUE(GetParam().isType(type->create().get()));
}

INSTANTIATE_TEST_SUITE_P(Types, GameRegisteredNames,
                         ::testing::Values(RegisteredName{"Enemy", Is<Enemy>},
                                           RegisteredName{"TrackerDetector", Is<TrackerDetector>},
                                           RegisteredName{"GameManager", Is<GameManager>},
                                           RegisteredName{"AdsControl", Is<::AdsControl>},
                                           RegisteredName{"Camera", Is<Engine::Camera>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
