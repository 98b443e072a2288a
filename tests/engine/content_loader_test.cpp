#include <gtest/gtest.h>

#include "engine/content/library.hpp"
#include "engine/content/registry.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
enum class TestMode { Calm = 0, Angry = 1 };
template <>
struct EnumInfo<TestMode> {
  static constexpr EnumValue values[] = {{"Calm", 0}, {"Angry", 1}};
};
}  // namespace Engine

namespace {
using namespace Engine;

struct TestGun : Component {
  float Rate = 2;
  int awakeSeenRate = 0;
  static void DeclareFields(Fields<TestGun>& f) { f.Add("Rate", &TestGun::Rate).Min(0); }
  void Awake() override { awakeSeenRate = int(Rate); }
};

struct Stage {
  float Damage = 1;
  int Count = 1;
  static void DeclareFields(Fields<Stage>& f) {
    f.Add("Damage", &Stage::Damage);
    f.Add("Count", &Stage::Count);
  }
};

struct TestShip : Component {
  float Speed = 5;
  int Lives = 3;
  bool Shielded = false;
  TestMode Mode = TestMode::Calm;
  std::string Label = "ship";
  Vector2 Offset;
  Rect Field;
  GameObject* Muzzle = nullptr;
  Ref<TestGun> Gun;
  std::vector<Ref<TestGun>> Guns;
  std::vector<Stage> Stages;
  TemplateRef Bullet;
  static void DeclareFields(Fields<TestShip>& f) {
    f.Add("Speed", &TestShip::Speed);
    f.Add("Lives", &TestShip::Lives).Min(0);
    f.Add("Shielded", &TestShip::Shielded);
    f.Add("Mode", &TestShip::Mode);
    f.Add("Label", &TestShip::Label);
    f.Add("Offset", &TestShip::Offset);
    f.Add("Field", &TestShip::Field);
    f.Add("Muzzle", &TestShip::Muzzle);
    f.Add("Gun", &TestShip::Gun);
    f.Add("Guns", &TestShip::Guns);
    f.Add("Stages", &TestShip::Stages);
    f.Add("Bullet", &TestShip::Bullet);
  }
};

class ContentLoaderTest : public ::testing::Test {
 protected:
  ContentLoaderTest() : library("/nonexistent-content-root") {
    ComponentRegistry::Instance().Register<TestShip>("TestShip");
    ComponentRegistry::Instance().Register<TestGun>("TestGun");
    library.AddFile("templates/bullet", R"({"name": "Bullet"})");
  }
  World world;
  ContentLibrary library;
  std::vector<std::string> errors;
};

TEST_F(ContentLoaderTest, TemplateFieldsAndReferencesReachTheInstance) {
  library.AddFile("templates/ship", R"({
    "name": "Ship", "position": [1, 2, 3],
    "components": [{"type": "TestShip", "Speed": 7.5, "Mode": "Angry", "Lives": 2,
                    "Offset": [1, -1], "Field": {"x": 1, "y": 2, "width": 3, "height": 4},
                    "Muzzle": "Guns/Left", "Gun": {"object": "Guns/Right", "component": "TestGun"},
                    "Guns": ["Guns/Left", "Guns/Right"], "Stages": [{"Damage": 2}, {"Count": 4}],
                    "Bullet": "templates/bullet"}],
    "children": [{"name": "Guns", "children": [
        {"name": "Left", "components": [{"type": "TestGun", "Rate": 4}]},
        {"name": "Right", "components": [{"type": "TestGun"}]}]}]
  })");
  auto t = library.LoadTemplate("templates/ship", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  GameObject* a = Instantiate(TemplateRef(t));
  GameObject* b = Instantiate(TemplateRef(t));
  auto* ship = a->GetComponent<TestShip>();
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(ship->Speed, 7.5f);
  EXPECT_EQ(ship->Mode, TestMode::Angry);
  EXPECT_EQ(ship->Label, "ship");  // left out: keeps the code default
  EXPECT_EQ(ship->Field, (Rect{1, 2, 3, 4}));
  ASSERT_EQ(ship->Stages.size(), 2u);
  EXPECT_FLOAT_EQ(ship->Stages[0].Damage, 2);
  EXPECT_EQ(ship->Stages[1].Count, 4);
  EXPECT_EQ(ship->Stages[1].Damage, 1);
  EXPECT_EQ(ship->Bullet.Path(), "templates/bullet");
  // References point into the same copy, not into another one.
  ASSERT_NE(ship->Muzzle, nullptr);
  EXPECT_EQ(ship->Muzzle->name, "Left");
  EXPECT_TRUE(ship->Muzzle->transform().IsChildOf(a->transform()));
  ASSERT_TRUE(ship->Gun);
  EXPECT_TRUE(ship->Gun->transform().IsChildOf(a->transform()));
  EXPECT_FALSE(ship->Gun->transform().IsChildOf(b->transform()));
  ASSERT_EQ(ship->Guns.size(), 2u);
  EXPECT_FLOAT_EQ(ship->Guns[0]->Rate, 4);
  // Fields are set before the creation step runs.
  EXPECT_EQ(ship->Guns[0]->awakeSeenRate, 4);
  EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
}

TEST_F(ContentLoaderTest, BrokenSceneReportsEveryProblemWithItsPointer) {
  library.AddFile("scenes/broken", R"({"objects": [
    {"name": "A", "components": [
      {"type": "TestShip", "Speeed": 1, "Lives": "three", "Mode": "Furious", "Muzzle": "Nowhere",
       "Bullet": "templates/missing", "Gun": "B", "Offset": [1]},
      {"type": "NoSuchThing"}]},
    {"name": "B", "colour": 1}
  ]})");
  EXPECT_FALSE(library.LoadScene("scenes/broken", errors));
  std::vector<std::string> expected = {
      "scenes/broken.json: /objects/0/components/1/type: unknown component type \"NoSuchThing\"",
      "scenes/broken.json: /objects/1/colour: unknown field \"colour\"",
      "scenes/broken.json: /objects/0/components/0/Speeed: unknown field \"Speeed\"",
      "scenes/broken.json: /objects/0/components/0/Lives: expected a whole number, got a string",
      "scenes/broken.json: /objects/0/components/0/Mode: bad enum value \"Furious\" (allowed: Calm, Angry)",
      "scenes/broken.json: /objects/0/components/0/Muzzle: no object \"Nowhere\" in this file",
      "scenes/broken.json: /objects/0/components/0/Bullet: template \"templates/missing\" cannot be used",
      "templates/missing.json: /: file not found",
      "scenes/broken.json: /objects/0/components/0/Gun: object \"B\" has no component of the needed type",
      "scenes/broken.json: /objects/0/components/0/Offset: expected 2 numbers, got 1",
  };
  for (auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
  EXPECT_EQ(errors.size(), expected.size());
}

TEST_F(ContentLoaderTest, MalformedAndHostileFilesAreRefusedWithoutCrashing) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\n  \"name\": \"X\",\n  \"components\": [\n}", "templates/t.json: /: malformed JSON at line 4, column 1"},
      {"", "templates/t.json: /: malformed JSON at line 1, column 1"},
      {"[1, 2]", "templates/t.json: /: expected an object, got an array"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Lives\": -1}]}",
       "templates/t.json: /components/0/Lives: value -1 is below the minimum 0"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Lives\": 99999999999}]}",
       "templates/t.json: /components/0/Lives: number out of range"},
      {"{\"components\": [{\"type\": \"TestShip\", \"Bullet\": \"../../etc/passwd\"}]}",
       "../../etc/passwd.json: /: a template path names a file inside the content folder"},
  };
  for (const Case& c : cases) {
    errors.clear();
    library.AddFile("templates/t", c.text);
    EXPECT_FALSE(library.LoadTemplate("templates/t", errors)) << c.text;
    bool found = false;
    for (auto& e : errors) found = found || e.rfind(c.expected, 0) == 0;
    EXPECT_TRUE(found) << c.expected << "\n got: " << (errors.empty() ? "nothing" : errors.front());
  }
  errors.clear();
  library.AddFile("templates/t", std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(library.LoadTemplate("templates/t", errors));
  ASSERT_FALSE(errors.empty());
}

TEST_F(ContentLoaderTest, TemplateMayReferToItself) {
  library.AddFile("templates/splitter", R"({"components": [{"type": "TestShip", "Bullet": "templates/splitter"}]})");
  auto t = library.LoadTemplate("templates/splitter", errors);
  ASSERT_TRUE(t);
  GameObject* o = Instantiate(TemplateRef(t));
  EXPECT_EQ(o->GetComponent<TestShip>()->Bullet.Get(), t.get());
}

}  // namespace
