// The fixed cost a program of this toolkit cannot go below: an application object of the
// toolkit's core made and destroyed, nothing else, in a program that links the core alone.
// The quiet conversion makes the same object, so this is the peer of the one-row
// conversion in roads.py.

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return 0;
}
