#pragma once
// The window lives in a module of its own beside the program (libtallyvane_window.so), so a
// quiet conversion loads neither the widgets nor the graphics libraries. The module uses the
// program's own toolkit-free code (settings, language tables, message services), which the
// program exports: there is one copy of each.

#include "platform/version.h"

#include <QString>
#include <QStringList>

// The module's file name in the program's folder.
inline constexpr const char* kWindowModuleFileName = "libtallyvane_window.so";
// What the module and the program must agree on: the calls between them and the version. A
// module left from another version is refused rather than run against the wrong code.
inline constexpr const char* kWindowModuleStamp = "tallyvane-window/1/" TALLYVANE_VERSION;

// The module's entry points, looked up by these names.
inline constexpr const char* kWindowModuleStampSymbol = "TallyvaneWindowModuleStamp";
inline constexpr const char* kWindowModuleBlockSymbol = "TallyvaneWindowBlock";
using TWindowModuleStampProc = const char* (*)();
// argv as main received it; args decoded; setup: "setup FILE", already admitted. The exit status.
using TWindowModuleBlockProc = int (*)(int argc, char** argv, const QStringList& args, bool setup);

// Loads the module from the program's folder and runs its window block. When the module is
// missing, cannot be loaded or belongs to another version, says so in one line on standard
// error and returns 1.
int RunWindowModule(int argc, char** argv, const QStringList& args, bool setup);
