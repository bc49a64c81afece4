#pragma once
// Shared helpers of the test programs.

#include <QByteArray>
#include <QString>
#include <vector>

#include <vector>

// Absolute path of a file under tests/ (e.g. TestDataPath("statement/data/x.csv")).
QString TestDataPath(const QString& relative);
// The bytes of a file under tests/; fails the current test when it cannot be read.
QByteArray ReadTestData(const QString& relative);
// A fresh, empty folder for one test, removed when the program ends.
QString MakeTempFolder();
// Marks the settings under configFolder (an XDG_CONFIG_HOME) as those of an installed
// program, so that a run of the built program makes no first-run report to the maker.
void MarkInstalled(const QString& configFolder);
// The environment of a run of the built program as a user starts it on a server: this
// process's environment without a display or a Qt platform, and with configFolder as the
// XDG_CONFIG_HOME. One "NAME=value" entry each.
std::vector<QByteArray> EnvironmentWithoutDisplay(const QString& configFolder);
