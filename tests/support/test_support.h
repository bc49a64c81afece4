#pragma once
// Shared helpers of the test programs.

#include <QByteArray>
#include <QString>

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
// This process's environment for a run of the built program without a display, with
// configFolder as its XDG_CONFIG_HOME: "NAME=value" entries for execve.
std::vector<QByteArray> QuietProgramEnvironment(const QString& configFolder);
