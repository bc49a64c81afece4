// The PDF import's messages about a file it refused reach the window in the language in
// force, the numbers they name carried over.
#include <gtest/gtest.h>

#include "app/main/windowreport.h"
#include "pdf/page/pdfextractor.h"

namespace {

TEST(PDFMessages, RefusedFilesAreSaidInTheLanguageInForce) {
  const QString saved[] = {sPDFUnsupportedEncryption, sPDFNoPages, sPDFPageSizeRefused, sPDFPageTextRefused};
  sPDFUnsupportedEncryption = QStringLiteral("Verschlüsselt.");
  sPDFNoPages = QStringLiteral("Keine Seiten.");
  sPDFPageSizeRefused = QStringLiteral("Seite %1: %2 Punkt.");
  sPDFPageTextRefused = QStringLiteral("Seite %1: zu viel Text.");
  const struct {
    QString english;
    QString shown;
  } rows[] = {
      {PDFExtractResultMessage(TPDFExtractResult::UnsupportedEncryption), "Verschlüsselt."},
      {PDFExtractResultMessage(TPDFExtractResult::NoPages), "Keine Seiten."},
      {PDFExtractResultMessage(TPDFExtractResult::PageRefused, "page 3 is 1e+20 x 1 points, a size no page has"),
       "Seite 3: 1e+20 x 1 Punkt."},
      {PDFExtractResultMessage(TPDFExtractResult::PageRefused,
                               "page 12 holds more text than this PDF library lays out in reasonable time; the "
                               "other PDF library reads it"),
       "Seite 12: zu viel Text."},
      // A message the window does not know stays as it is.
      {"Something else.", "Something else."},
  };
  for (const auto& r : rows) EXPECT_EQ(TranslatedPDFMessage(r.english), r.shown) << r.english.toStdString();
  sPDFUnsupportedEncryption = saved[0];
  sPDFNoPages = saved[1];
  sPDFPageSizeRefused = saved[2];
  sPDFPageTextRefused = saved[3];
  // The English texts the window starts with are those the import writes.
  EXPECT_EQ(TranslatedPDFMessage(PDFExtractResultMessage(TPDFExtractResult::NoPages)), sPDFNoPages);
  EXPECT_EQ(TranslatedPDFMessage(PDFExtractResultMessage(TPDFExtractResult::PageRefused, "page 1 is 1 x 2 points, a size no page has")),
            QStringLiteral("The PDF file was not read, so that no row of it is lost: page 1 is 1 x 2 points, a size no page has."));
}

}  // namespace
