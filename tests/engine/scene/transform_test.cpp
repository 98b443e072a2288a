/*
 * Checks how positions, rotations and scales combine through a hierarchy of transforms, and how
 * reparenting, rotation and lookup by path behave. The fixture's Node builds an object from local
 * values, and the tests compare what the transform reports with results worked out by hand. Most
 * rotations are about z, which keeps the expected numbers easy to follow. Positions and directions
 * are compared per axis within a tolerance, and angles by their distance around the circle.
 */
#include "engine/scene/transform.hpp"

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::Quaternion;
using Engine::Space;
using Engine::Transform;
using Engine::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Returns the distance in degrees, not a yes or no, so callers compare it with a limit. It wraps
// at a full turn: 359.9 and 0.1 differ by 359.8, whose remainder is -0.2, giving 0.2.
float AngleNear(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

class TransformTest : public WorldTest {
 protected:
  Transform& Node(const std::string& name, Transform* parent = nullptr, Vector3 pos = {},
                  float zDegrees = 0, Vector3 scale = {1, 1, 1}) {
    Transform& t = world.CreateObject(name)->transform();
    // The parent is set first and without keeping the world place, so the values written below are
    // local to it. With no parent they are world values.
    t.SetParent(parent, false);
    t.localPosition(pos);
    t.localEulerAngles({0, 0, zDegrees});
    t.localScale(scale);
    return t;
  }
};

struct ChainCase {
  const char* name;
  Vector3 parentPos;
  float parentZ;
  Vector3 parentScale;
  Vector3 childPos;
  float childZ;
  Vector3 grandchildPos;  // local to the child
  Vector3 expectedWorld;  // of the grandchild
};

class TransformChainTest : public TransformTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChainTest, WorldAndLocalPositionsAgree) {
  const ChainCase& c = GetParam();
  Transform& parent = Node("P", nullptr, c.parentPos, c.parentZ, c.parentScale);
  Transform& child = Node("C", &parent, c.childPos, c.childZ);
  Transform& grandchild = Node("G", &child, c.grandchildPos);
  // The same world point is reached in two ways, through the grandchild's own position and through
  // the child's TransformPoint, and is then taken back by the inverse.
  EXPECT_TRUE(Near(grandchild.position(), c.expectedWorld)) << c.name;
  EXPECT_TRUE(Near(child.TransformPoint(c.grandchildPos), c.expectedWorld)) << c.name;
  EXPECT_TRUE(Near(child.InverseTransformPoint(c.expectedWorld), c.grandchildPos)) << c.name;

  // Writing the world position back lands on the same local position.
  grandchild.localPosition({});
  grandchild.position(c.expectedWorld);
  EXPECT_TRUE(Near(grandchild.localPosition(), c.grandchildPos)) << c.name;
}

// A point is scaled, then rotated, then moved at each level, from the child outwards. In "rotated
// parent" (1,0,0) plus the child's (1,0,0) is (2,0,0), turned by 90 degrees is (0,2,0), and moved
// by (1,2,0) is (1,4,0). In "stretched parent, rotated child" the child first turns (1,0,0) into
// (0,1,0), which a stretch along x leaves as it is; the wrong order would give (0,3,0).
INSTANTIATE_TEST_SUITE_P(
    Table, TransformChainTest,
    ::testing::Values(
        ChainCase{"offsets add", {1, 2, 0}, 0, {1, 1, 1}, {1, 0, 0}, 0, {0, 1, 0}, {2, 3, 0}},
        ChainCase{"rotated parent", {1, 2, 0}, 90, {1, 1, 1}, {1, 0, 0}, 0, {1, 0, 0}, {1, 4, 0}},
        ChainCase{"scaled parent", {1, 2, 0}, 0, {2, 2, 1}, {1, 0, 0}, 0, {0, 1, 0}, {3, 4, 0}},
        ChainCase{
            "rotated and scaled", {0, 0, 0}, 90, {2, 1, 1}, {1, 0, 0}, 0, {1, 0, 0}, {0, 4, 0}},
        // A rotated child under a mirrored parent: the child's own x axis turns first, then
        // the mirror flips the result.
        ChainCase{"mirrored parent, rotated child",
                  {0, 0, 0},
                  0,
                  {-1, 1, 1},
                  {0, 0, 0},
                  90,
                  {1, 0, 0},
                  {0, 1, 0}},
        ChainCase{"stretched parent, rotated child",
                  {0, 0, 0},
                  0,
                  {3, 1, 1},
                  {0, 0, 0},
                  90,
                  {1, 0, 0},
                  {0, 1, 0}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceOnlyWhenAsked) {
  Transform& parent = Node("P", nullptr, {1, 1, 0}, 90, {2, 2, 2});
  for (bool stays : {true, false}) {
    Transform& t = Node(stays ? "Stays" : "Moves", nullptr, {5, 0, 0}, 30, {2, 2, 2});
    t.SetParent(&parent, stays);
    if (stays) {
      EXPECT_TRUE(Near(t.position(), {5, 0, 0}));
      EXPECT_LT(AngleNear(t.eulerAngles().z, 30), 1e-3f);
      EXPECT_TRUE(Near(t.lossyScale(), {2, 2, 2}));
      // The world scale of 2 is already supplied by the parent, so the local scale has to drop to
      // 1.
      EXPECT_TRUE(Near(t.localScale(), {1, 1, 1}));
    } else {
      EXPECT_TRUE(Near(t.localPosition(), {5, 0, 0}));
      // The local (5,0,0) is doubled to (10,0,0), turned to (0,10,0) and moved by (1,1,0). The
      // angle is the parent's 90 plus its own 30.
      EXPECT_TRUE(Near(t.position(), {1, 11, 0}));
      EXPECT_LT(AngleNear(t.eulerAngles().z, 120), 1e-3f);
    }
  }
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform& a = Node("A");
  Transform& b = Node("B", &a);
  // Both calls are refused and change nothing: the first would put A under its own child, the
  // second under itself.
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, RotateInWorldSpaceDiffersFromSelfSpace) {
  Transform& parent = Node("P", nullptr, {}, 90);
  Transform& self = Node("Self", &parent);
  Transform& worldly = Node("World", &parent);
  self.Rotate({1, 0, 0}, 90, Space::Self);
  worldly.Rotate({1, 0, 0}, 90, Space::World);
  EXPECT_TRUE(Near(self.up(), {0, 0, 1}));  // about its own x axis, which points along world y
  // The parent's turn has already pointed this up axis along world -x, so a turn about world x
  // leaves it there.
  EXPECT_TRUE(Near(worldly.up(), {-1, 0, 0}));

  Transform& flat = Node("Flat", &parent, {}, 10);
  flat.Rotate({0, 0, 1}, 30, Space::World);
  // The world angle is 90 + 10 + 30. About z the world turn adds directly to the local angle,
  // which becomes 40.
  EXPECT_LT(AngleNear(flat.eulerAngles().z, 130), 1e-3f);
  EXPECT_LT(AngleNear(flat.localEulerAngles().z, 40), 1e-3f);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
  Transform& parent = Node("P", nullptr, {3, 0, 0});
  Transform& t = Node("T", &parent, {-1, 0, 0});  // world (2, 0)
  t.RotateAround({1, 0, 0}, {0, 0, 1}, 90);
  // The offset from the pivot is (1,0,0); turned by 90 degrees it is (0,1,0), which puts the point
  // at (1,1,0). The turn back by 180 flips the offset to (0,-1,0), and the angle 90 - 180 reads as
  // 270.
  EXPECT_TRUE(Near(t.position(), {1, 1, 0}));
  EXPECT_LT(AngleNear(t.eulerAngles().z, 90), 1e-3f);
  t.RotateAround({1, 0, 0}, {0, 0, 1}, -180);
  EXPECT_TRUE(Near(t.position(), {1, -1, 0}));
  EXPECT_LT(AngleNear(t.eulerAngles().z, 270), 1e-3f);
}

TEST_F(TransformTest, EulerZRoundTripsUnderARotatedParent) {
  Transform& parent = Node("P", nullptr, {}, 200);
  Transform& t = Node("T", &parent);
  for (float a : {0.0f, 0.5f, 45.0f, 90.0f, 179.9f, 180.0f, 270.0f, 359.5f}) {
    t.eulerAngles({0, 0, a});
    Vector3 e = t.eulerAngles();
    EXPECT_LT(AngleNear(e.z, a), 1e-3f) << a;
    // AngleNear would accept 360 for 0 or -0.5 for 359.5, so the range from 0 up to but not
    // including 360 is checked separately.
    EXPECT_GE(e.z, 0.0f);
    EXPECT_LT(e.z, 360.0f);
    // The parent's 200 degrees are taken off the local angle: a world angle of 0 gives -200, the
    // same direction as 160.
    EXPECT_LT(AngleNear(t.localEulerAngles().z, a - 200), 1e-3f) << a;
    EXPECT_LT(AngleNear(Quaternion::Euler(0, 0, a).EulerAngles().z, a), 1e-3f) << a;
  }
  t.eulerAngles({0, 0, -90});
  EXPECT_NEAR(t.eulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TransformTest, FindFollowsAPathOfNames) {
  Transform& root = Node("Root");
  Transform& weapons = Node("Weapons", &root);
  Node("Right", &weapons);
  Transform& left = Node("Left", &weapons);
  EXPECT_EQ(root.Find("Weapons/Left"), &left);
  EXPECT_EQ(root.Find("Weapons"), &weapons);
  EXPECT_EQ(root.Find("Left"), nullptr);  // only direct children at each step
  EXPECT_EQ(root.Find("Weapons/Missing"), nullptr);
  EXPECT_EQ(root.Find("Missing/Left"), nullptr);
  EXPECT_EQ(weapons.Find("Left"), &left);
  EXPECT_TRUE(left.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(left));
}

}  // namespace
}  // namespace EngineTest
