// xlsheet FILE [OUT]: writes the active sheet of a workbook as the delimited text the
// statement import reads (comma-delimited UTF-8 with CR LF lines, built-in dates 14 and 22
// year first), to OUT or to standard output.

#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"
#include "excel/model/xlsfile.h"
#include "platform/formatsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// The text goes out as the export makes it, a buffer at a time, so that a sheet of a million
// rows is never held whole beside its workbook.
class TOutput final : public xls::TStream {
 public:
  explicit TOutput(std::FILE* file) : FFile(file) {}
  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* buffer, std::int64_t count) override {
    if (count <= 0) return 0;
    const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(count), FFile);
    FWritten += static_cast<std::int64_t>(n);
    return static_cast<std::int64_t>(n);
  }
  std::int64_t Seek(std::int64_t, xls::TSeekOrigin) override { return FWritten; }
  std::int64_t Size() override { return FWritten; }
  void SetSize(std::int64_t) override {}

 private:
  std::FILE* FFile;
  std::int64_t FWritten = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, "usage: xlsheet FILE [OUT]\n");
    return 2;
  }
  // The date setting the main window's Excel load uses.
  FormatSettings().ShortDateFormat = QStringLiteral("YYYY/MM/DD");
  const QByteArray outName = args.size() == 3 ? QFile::encodeName(args[2]) : QByteArray();
  std::FILE* out = stdout;
  int status = 1;
  try {
    xls::TXlsFile file;
    file.Open(args[1]);
    if (!outName.isEmpty() && !(out = std::fopen(outName.constData(), "wb"))) {
      std::fprintf(stderr, "xlsheet: cannot write %s\n", outName.constData());
      return 1;
    }
    TOutput text(out);
    file.SaveToStream(text, xls::ffText, QLatin1Char(','), xls::kCodePageUtf8);
    status = std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
    if (status != 0) std::fprintf(stderr, "xlsheet: cannot write %s\n", outName.isEmpty() ? "the text" : outName.constData());
  } catch (const xls::Exception& e) {
    std::fprintf(stderr, "xlsheet: %s: %s\n", qPrintable(args[1]), qPrintable(e.Message()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xlsheet: %s: %s\n", qPrintable(args[1]), e.what());
  }
  if (out && out != stdout) {
    if (std::fclose(out) != 0) status = 1;
    // A text cut short is not left behind as if it were the sheet's.
    if (status != 0) std::remove(outName.constData());
  }
  return status;
}
