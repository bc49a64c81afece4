#pragma once
// Takes the new program and its modules out of a downloaded update archive.

#include <QString>
#include <QStringList>

#include <cstdint>

// The file name of the program inside the update archive: the archive's base name with the
// platform's executable suffix ("Tallyvane.zip" gives "Tallyvane" here, "Tallyvane.exe" on
// Windows). It is looked up at the archive's root, letter case ignored.
QString SetupEntryName(const QString& zipFileName);

// Extracts the program entry of the archive into targetFolder, a folder private to this
// process, under SetupEntryName (never under a name or path from the archive), streaming it
// through a fixed buffer and checking its CRC-32. An entry larger than maxBytes is refused
// before anything is written. The file is made executable for its owner only. Returns the
// path of the extracted file, or an empty text with the reason in error; a partial file is
// removed. An entry that is a symbolic link is refused.
QString ExtractSetupFromZip(const QString& zipFileName, const QString& targetFolder, std::int64_t maxBytes,
                            QString* error = nullptr);

// The modules the program loads from its own folder. An update carries each of them beside
// the program, so a new program never runs with an old module.
QStringList ProgramModuleNames();

// Extracts every program module from the archive's root into targetFolder under its own
// name, each as ExtractSetupFromZip extracts the program. False with the reason in error when
// one is missing, a link, too large or damaged; then none is left in targetFolder.
bool ExtractModulesFromZip(const QString& zipFileName, const QString& targetFolder, std::int64_t maxBytes,
                           QString* error = nullptr);
