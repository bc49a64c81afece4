/*
 * Decides from the argument list alone whether the program runs its setup step, converts without a
 * window or opens normally. The setup form is tested before the quiet one, and a setup step that
 * failed rules out both.
 */
#include "app/main/commandline.h"

#include "platform/filenames.h"
#include "platform/textutil.h"

using namespace Qt::Literals::StringLiterals;

bool SetupModeFailed = false;

bool TCommandLine::EndsInQbo(const QString& name) { return LowerCase(ExtractFileExt(name)) == u".qbo"; }

bool TCommandLine::LooksLikeProfileName(const QString& arg) {
  if (arg.isEmpty() || arg.contains(u'/') || arg.contains(u'\\')) return false;
  const QString ext = UpperCase(ExtractFileExt(arg));
  static const QStringList kStatementExts = {u".CSV"_s, u".TXT"_s, u".PDF"_s, u".QBO"_s, u".QIF"_s,
                                             u".OFX"_s, u".QFX"_s, u".PXL"_s};
  // The test is for a contained ".XLS", so ".XLSX" and ".XLSM" are refused as profile names too.
  return !kStatementExts.contains(ext) && !ext.contains(u".XLS"_s);
}

bool TCommandLine::IsCommandLineQuiet(const QStringList& args, bool setupModeFailed) {
  return !setupModeFailed && args.size() >= 2 && EndsInQbo(args.last());
}

TStartMode TCommandLine::SelectStartMode(const QStringList& args, bool setupModeFailed) {
  if (!setupModeFailed && args.size() == 2 && args[0] == u"setup") return TStartMode::Setup;
  if (IsCommandLineQuiet(args, setupModeFailed)) return TStartMode::Quiet;
  return TStartMode::Windowed;
}
