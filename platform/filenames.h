#pragma once
// File names as the run time takes them apart, and the checks of the names a command line or a
// selection gives: one file named twice, a path the system refuses for its length.

#include <QString>
#include <QStringList>

// The extension of a file name with its dot ("" without one), as the run time gives it.
QString ExtractFileExt(const QString& fileName);
// The name part of a path.
QString ExtractFileName(const QString& fileName);
// True when two names stand for the same file: an existing one (through links too, hard
// ones included: the same device and inode), or the same absolute path.
bool SameFile(const QString& a, const QString& b);
// Empty when the system takes path as a file name; otherwise one line saying that the path,
// or a name in it, is longer than the system allows.
QString PathLengthProblem(const QString& path);
// Empty when no file stands twice among inputs; otherwise the one line naming the first
// two arguments that name the same file, which would convert every transaction twice.
QString SameInputTwice(const QStringList& inputs);
