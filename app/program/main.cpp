// tallyvane: the converter's program entry.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "tallyvane: the converter is not built yet\n");
  return 2;
}
