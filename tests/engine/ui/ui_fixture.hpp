#pragma once
// A world with one event system and one canvas on the default 720x1280 screen (a canvas unit
// is a pixel there), and helpers to build widgets in it.
#include <gtest/gtest.h>

#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "support/test_input.hpp"

namespace Testing {

struct UIFixture : ::testing::Test {
  Engine::World world;
  TestInputBackend& input = TestInputBackend::Install(world);
  Engine::EventSystem* events;
  Engine::GameObject* canvas;

  UIFixture() {
    events = world.CreateObject("EventSystem")->AddComponent<Engine::EventSystem>();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
  }

  /// A rectangle under `parent` with its lower-left corner at `at` in the parent's rectangle
  /// (anchored there, pivot in the middle).
  Engine::RectTransform* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
                             Engine::Vector2 size) {
    Engine::GameObject* o = world.CreateObject(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<Engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at + size * 0.5f;
    rt->sizeDelta = size;
    return rt;
  }

  template <class W>
  W* Widget(Engine::GameObject* parent, const char* name, Engine::Vector2 at,
            Engine::Vector2 size) {
    Engine::RectTransform* rt = Box(parent, name, at, size);
    rt->gameObject().AddComponent<Engine::Image>();
    return rt->gameObject().AddComponent<W>();
  }

  /// One frame with `key` going down, then one with it up again.
  void Tap(Engine::Key key) {
    input.keys.insert(key);
    Step();
    input.keys.erase(key);
    Step();
  }

  /// A finger's tap at `at`: down, then up in the next frame.
  void Click(Engine::Vector2 at, int finger = 0) {
    input.Press(at, finger);
    Step();
    input.Release(at, finger);
    Step();
  }
};

}  // namespace Testing
