// tallyvane: the converter's program entry.
#include "app/main/programblock.h"

int main(int argc, char** argv) { return ProgramBlock(argc, argv); }
