// Content files name fields and component types by the strings the code declares: a declared
// key or a registered name that drifts from today's text leaves every file that uses it
// unreadable. These tables pin the texts, including keys that differ from their member's name.
#include "support/declared_keys.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/library/registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace Engine {
namespace {

using Testing::DeclaredKeys;
using Testing::DeclaredKeysTest;
using Testing::KeysOf;

// Slider and Toggle both declare these, and their expected lists below start with them.
const std::vector<std::string> kSelectableKeys = {"interactable", "targetGraphic", "colors",
                                                  "spriteState", "navigation"};

// Takes the first list by value and appends to that copy, so kSelectableKeys stays as it is for
// the next entry.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each entry sets the keys a type declares against texts written out by hand. They are not taken
// from the code, so renaming a key there fails here instead of passing unnoticed. A key that is
// added, renamed or dropped on purpose has to change in this table too, along with the content
// files that use it.
INSTANTIATE_TEST_SUITE_P(
    Engine, DeclaredKeysTest,
    ::testing::Values(
        DeclaredKeys{"Camera",
                     KeysOf<Camera>,
                     {"orthographicSize", "aspect", "rect", "nearClipPlane", "farClipPlane",
                      "backgroundColor", "depth"}},
        DeclaredKeys{"Slider", KeysOf<Slider>,
                     Join(kSelectableKeys, {"fillRect", "handleRect", "direction", "minValue",
                                            "maxValue", "wholeNumbers", "keyStep", "value"})},
        DeclaredKeys{"Toggle", KeysOf<Toggle>, Join(kSelectableKeys, {"isOn", "graphic"})},
        DeclaredKeys{"Rigidbody2D",
                     KeysOf<Rigidbody2D>,
                     {"bodyType", "velocity", "angularVelocity", "gravityScale", "linearDrag",
                      "angularDrag", "freezeRotation"}},
        DeclaredKeys{"BoxCollider2D", KeysOf<BoxCollider2D>, {"isTrigger", "offset", "size"}},
        DeclaredKeys{"MixerGroupDef", KeysOf<MixerGroupDef>, {"Name", "Parent", "Volume"}},
        DeclaredKeys{"Keyframe", KeysOf<Keyframe>, {"time", "value", "inTangent", "outTangent"}}),
    Testing::DeclaredKeysName);

// Pins the component names of the engine itself, then makes two of them to show that a name leads
// to its own type.
TEST(EngineRegisteredNames, AreTheTypeNamesContentFilesUse) {
  // A registry of its own, not ComponentRegistry::Instance(): types that other tests register in
  // the shared one would otherwise turn up in the list.
  ComponentRegistry registry;
  RegisterEngineComponents(registry);
  // The whole list is compared, in alphabetical order, so a new engine component needs its name
  // put in at the right place.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Animator",
                                                        "BoxCollider2D",
                                                        "Button",
                                                        "Camera",
                                                        "Canvas",
                                                        "CanvasGroup",
                                                        "CircleCollider2D",
                                                        "EventSystem",
                                                        "Image",
                                                        "ParticleSystem",
                                                        "ParticleSystemRenderer",
                                                        "RectMask2D",
                                                        "RectTransform",
                                                        "Rigidbody2D",
                                                        "ScrollRect",
                                                        "Slider",
                                                        "SpriteRenderer",
                                                        "Text",
                                                        "Toggle",
                                                        "UIScreen",
                                                        "VerticalLayout"}));
  // Each name makes the type it names.
  const ComponentType* camera = registry.Find("Camera");
  // Stops the test here when the name is unknown, since the next line reads through the pointer.
  ASSERT_NE(camera, nullptr);
  // dynamic_cast gives null if the name was registered for some other type. The object made lives
  // only to the end of this statement, so the pointer is compared at once and not kept.
  EXPECT_NE(dynamic_cast<Camera*>(camera->create().get()), nullptr);
  const ComponentType* body = registry.Find("Rigidbody2D");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(dynamic_cast<Rigidbody2D*>(body->create().get()), nullptr);
}

}  // namespace
}  // namespace Engine
