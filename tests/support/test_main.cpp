#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  // Tests draw and play sound on SDL's dummy drivers unless a run names others: with no display,
  // SDL would otherwise try every video system it knows, and some of their libraries leak.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
