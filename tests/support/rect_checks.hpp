#pragma once
// Rectangle expectations and a stand-in main background, shared by camera and level tests.
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/scenery/main_background.hpp"

namespace Testing {

inline void ExpectRect(Engine::Rect got, Engine::Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.width, want.width, 1e-4);
  EXPECT_NEAR(got.height, want.height, 1e-4);
}

/// A main background with a rectangle set by the test.
struct Background : Engine::Component, Korvex::IMainBackground {
  Engine::Rect rect;
  Engine::Rect BackgroundRect() const override { return rect; }
};

}  // namespace Testing
