// The fixed cost a desktop program of this toolkit cannot go below: an offscreen application
// object made and destroyed, nothing else. The peer of the one-row conversion in roads.py.

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return 0;
}
