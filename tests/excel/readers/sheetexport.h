#pragma once
// The active sheet of a workbook stream as the statement import reads it.

#include "excel/model/stream.h"
#include "excel/model/xlsfile.h"

#include "tests/excel/model/formattestsupport.h"
#include "tests/excel/readers/readertestutil.h"

#include <QString>
#include <memory>

namespace xls::testing {

// The sheet as delimited text with ISO-like short dates, or the error of the open.
inline QString ExportOfStream(TStream& stream) {
  FixedSettingsScope settings;
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  QString text;
  const QString error = ErrorOf([&] {
    TXlsFile file;
    file.OpenStream(stream);
    TMemoryStream out;
    file.SaveToStream(out, ffText, QLatin1Char(','), kCodePageUtf8);
    text = QString::fromUtf8(reinterpret_cast<const char*>(out.Memory()), out.Length());
  });
  if (error != QStringLiteral("no error")) return error;
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

// A fixture opened as the statement import opens it, for tests that look into the model.
inline std::unique_ptr<TXlsFile> OpenedFixture(const QString& name) {
  auto file = std::make_unique<TXlsFile>();
  file->OpenStream(*FixtureStream(name));
  return file;
}

}  // namespace xls::testing
