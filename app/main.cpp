#include <cstdio>

#include "game/version.hpp"

int main() {
  std::printf("korvex %s\n", Korvex::Version());
  return 0;
}
