/*
 * Copies live objects with InstantiateCopy and checks where the copy's references point. A copy is
 * made from the content the object was built from, not from its present state: fields return to
 * their content values, references into the copied part move to the copy, and references out of it
 * stay on the original's objects. The fixture supplies a ship template whose gun holds both sorts
 * of reference, and the tests copy a part, a copy, a whole instance and a scene object. An object
 * with no content behind it, or one moved away from its place in the build, gives null.
 */
#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"

namespace {
using namespace Engine;

// A component pointing at objects inside and outside the part of the tree that gets copied.
struct CopyGun : Component {
  // Three values tell the sources apart: 1 is the code's default, 3 the template's, 9 what a test
  // sets at run time.
  float Rate = 1;
  // When just the gun is copied, Self and Barrel lie inside the copied part, Mount and Ship
  // outside it.
  GameObject* Self = nullptr;
  GameObject* Barrel = nullptr;
  GameObject* Mount = nullptr;
  GameObject* Ship = nullptr;
  bool awoken = false;
  static void DeclareFields(Fields<CopyGun>& f) {
    ENGINE_FIELD(f, CopyGun::Rate);
    ENGINE_FIELD(f, CopyGun::Self);
    ENGINE_FIELD(f, CopyGun::Barrel);
    ENGINE_FIELD(f, CopyGun::Mount);
    ENGINE_FIELD(f, CopyGun::Ship);
  }
  // Shows that a copy goes through the creation step like any new object.
  void Awake() override { awoken = true; }
};

class ContentCopyTest : public ::testing::Test {
 protected:
  // The root folder doesn't exist, so what the tests load comes from AddFile alone.
  ContentCopyTest() : library("/nonexistent-content-root") {
    ENGINE_REGISTER(ComponentRegistry::Instance(), CopyGun);
    // Object paths in a template start below its root: "Wing/Gun" is the gun, and "." the root
    // itself.
    library.AddFile("templates/ship", R"({
      "name": "Ship",
      "children": [{"name": "Wing", "position": [1, 0], "children": [
        {"name": "Gun", "position": [0, 0.5], "rotation": 30,
         "components": [{"type": "CopyGun", "Rate": 3, "Self": "Wing/Gun", "Mount": "Wing",
                         "Ship": ".", "Barrel": "Wing/Gun/Barrel"}],
         "children": [{"name": "Barrel"}]}]}]})");
  }
  // A fresh instance at each call. A load problem is reported here with its first message.
  GameObject* Ship() {
    auto t = library.LoadTemplate("templates/ship", errors);
    EXPECT_TRUE(t) << (errors.empty() ? "" : errors.front());
    return Instantiate(TemplateRef(t));
  }
  // The path must lead to an object, since the result of Find is used without a check.
  static GameObject& Child(GameObject& o, const char* path) {
    return o.transform().Find(path)->gameObject();
  }

  World world;
  ContentLibrary library;
  std::vector<std::string> errors;
};

TEST_F(ContentCopyTest, ReferencesIntoTheCopiedPartPointIntoTheCopy) {
  GameObject* ship = Ship();
  GameObject& wing = Child(*ship, "Wing");
  GameObject& gun = Child(*ship, "Wing/Gun");
  gun.GetComponent<CopyGun>()->Rate = 9;  // state at run time is not copied
  ship->transform().position({5, 5, 2});

  // The parent given is the gun's own, so the copy becomes its sibling under the wing.
  GameObject* copy = InstantiateCopy(gun, &wing.transform());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<CopyGun>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->awoken);
  // The template's 3, not the 9 set above.
  EXPECT_EQ(copied->Rate, 3);
  EXPECT_EQ(copied->Self, copy);
  EXPECT_EQ(copied->Barrel, &Child(*copy, "Barrel"));
  EXPECT_EQ(copied->Mount, &wing);  // outside the copied part: the original's objects
  EXPECT_EQ(copied->Ship, ship);
  EXPECT_EQ(copy->name, "Gun");
  EXPECT_EQ(copy->transform().parent(), &wing.transform());
  EXPECT_EQ(copy->transform().position(), gun.transform().position());
  EXPECT_NEAR(copy->transform().eulerAngles().z, 30, 1e-3);

  // A copy of the copy maps its own part the same way.
  GameObject* again = InstantiateCopy(*copy, &wing.transform());
  // The copy has to remember which part of which template it came from, or it could not be copied
  // in turn.
  ASSERT_NE(again, nullptr);
  auto* twice = again->GetComponent<CopyGun>();
  EXPECT_EQ(twice->Self, again);
  EXPECT_EQ(twice->Barrel, &Child(*again, "Barrel"));
  EXPECT_EQ(twice->Mount, &wing);
}

// With the root copied, nothing the gun refers to is outside: Ship and Mount, which stay on the
// original when the gun alone is copied, now follow the copy.
TEST_F(ContentCopyTest, AWholeTemplateInstanceCopiesAsANewInstance) {
  GameObject* ship = Ship();
  GameObject* copy = InstantiateCopy(*ship);
  ASSERT_NE(copy, nullptr);
  auto* gun = Child(*copy, "Wing/Gun").GetComponent<CopyGun>();
  EXPECT_EQ(gun->Ship, copy);
  EXPECT_EQ(gun->Mount, &Child(*copy, "Wing"));
  EXPECT_EQ(copy->transform().parent(), nullptr);
}

// Paths in a scene start with the name of a top-level object. Base is outside the copied gun, so
// Mount stays on the one in the world, while "Turret/Gun" moves to the copy.
TEST_F(ContentCopyTest, SceneObjectsCopyWithTheirSceneReferences) {
  library.AddFile("scenes/copy", R"({"objects": [
    {"name": "Base"},
    {"name": "Turret", "children": [{"name": "Gun", "components": [
      {"type": "CopyGun", "Self": "Turret/Gun", "Mount": "Base"}]}]}]})");
  auto scene = library.LoadScene("scenes/copy", errors);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
  BuildScene(world, scene);
  GameObject& gun = Child(*world.Find("Turret"), "Gun");
  GameObject* copy = InstantiateCopy(gun, &world.Find("Turret")->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<CopyGun>()->Self, copy);
  EXPECT_EQ(copy->GetComponent<CopyGun>()->Mount, world.Find("Base"));
}

TEST_F(ContentCopyTest, ObjectsNotBuiltFromContentCannotBeCopied) {
  // Made in code, so there is no content to build a second one from.
  GameObject* made = world.CreateObject("Made");
  made->AddComponent<CopyGun>();
  EXPECT_EQ(InstantiateCopy(*made), nullptr);
  // Nor can a part moved out of its build: its paths no longer lead to it.
  GameObject* ship = Ship();
  GameObject& gun = Child(*ship, "Wing/Gun");
  // "Wing/Gun" no longer finds the gun from the ship's root.
  gun.transform().SetParent(nullptr);
  EXPECT_EQ(InstantiateCopy(gun), nullptr);
}

}  // namespace
