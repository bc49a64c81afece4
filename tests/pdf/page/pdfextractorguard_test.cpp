// What is read of a PDF's own bytes before a library is given it: a missing end, a stream
// that inflates past the bound, the object count. The files are built here, object by
// object, so each holds exactly the shape it is named after.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include "pdf/page/pdfextractorguard.h"
#include "tests/support/test_support.h"

namespace {

// Flate data of bytes (qCompress gives it after a four-byte length).
QByteArray Flate(const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); }

QByteArray StreamObject(int number, const QByteArray& dictionary, const QByteArray& data) {
  return QByteArray::number(number) + " 0 obj\n<< " + dictionary + " /Length " + QByteArray::number(data.size()) +
         " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

// A one-page PDF whose page content is object 4, of the given Flate data; extra objects
// follow from number 5.
QByteArray PdfWithContent(const QByteArray& flateContent, const QList<QByteArray>& extra = {}) {
  QByteArray out = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  auto add = [&](const QByteArray& object) {
    offsets << out.size();
    out += object;
  };
  add("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  add("2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
  add("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>\nendobj\n");
  add(StreamObject(4, "/Filter /FlateDecode", flateContent));
  for (const QByteArray& e : extra) add(e);
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

QByteArray Pdf(const QByteArray& content, const QList<QByteArray>& extra = {}) {
  return PdfWithContent(Flate(content), extra);
}

TPDFFileFacts Facts(const QByteArray& bytes) {
  const QString path = MakeTempFolder() + QStringLiteral("/f.pdf");
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  return ReadPDFFileFacts(path);
}

const QByteArray kText = "BT /F1 9 Tf 72 700 Td (03/03/2025 COFFEE SHOP -12.50) Tj ET\n";

TEST(PDFFileFacts, EndOfTheFile) {
  const QByteArray whole = Pdf(kText);
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    bool Cut;
  };
  const TCase cases[] = {
      {"whole", whole, false},
      {"padded with zero bytes and blanks", whole + QByteArray(4096, '\0') + "\r\n  \n", false},
      {"a line of junk after the end", whole + "garbage appended by a mail gateway\n", false},
      {"end-of-file marker lost", whole.left(whole.size() - 6), false},  // startxref is still there
      {"cut before the trailer", whole.left(whole.indexOf("trailer")), true},
      {"cut at two thirds", whole.left(whole.size() * 2 / 3), true},
      {"cut in the first object", whole.left(30), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPDFFileFacts facts = Facts(c.Bytes);
    EXPECT_EQ(!facts.EndMissing.isEmpty(), c.Cut) << facts.EndMissing.toStdString();
  }
  // Bytes that are no PDF are the libraries' to refuse, cut or not.
  EXPECT_TRUE(Facts("not a pdf at all").EndMissing.isEmpty());
  EXPECT_EQ(Facts(whole).Objects, 5);
}

TEST(PDFFileFacts, StreamsThatInflatePastTheBound) {
  const QByteArray blanks = Flate(QByteArray(kMaxInflatedStream + 1, ' '));
  const QByteArray within = Flate(QByteArray(kMaxInflatedStream - 4096, ' '));
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    const char* Oversized;  // part of the finding; empty for none
  };
  const TCase cases[] = {
      {"a content stream of blanks past the bound", PdfWithContent(blanks), "object 4 inflates to more than 64 MB"},
      {"a content stream just within it", PdfWithContent(within), ""},
      {"a form past the bound", Pdf(kText, {StreamObject(5, "/Type /XObject /Subtype /Form /Filter /FlateDecode",
                                                          blanks)}),
       "object 5 inflates"},
      // A scan's pixels may rightly take more.
      {"an image past the bound",
       Pdf(kText, {StreamObject(5, "/Type /XObject /Subtype /Image /Width 8192 /Height 8193 /BitsPerComponent 8 "
                                   "/ColorSpace /DeviceGray /Filter /FlateDecode",
                                blanks)}),
       ""},
      {"five streams within the bound that add up past the total",
       Pdf(kText, {StreamObject(5, "/Filter /FlateDecode", within), StreamObject(6, "/Filter /FlateDecode", within),
                   StreamObject(7, "/Filter /FlateDecode", within), StreamObject(8, "/Filter /FlateDecode", within),
                   StreamObject(9, "/Filter /FlateDecode", within)}),
       "more than 256 MB together"},
      {"data that is no Flate stream", Pdf(kText, {StreamObject(5, "/Filter /FlateDecode", QByteArray(5000, 'x'))}),
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString found = Facts(c.Bytes).Oversized;
    if (*c.Oversized == 0)
      EXPECT_TRUE(found.isEmpty()) << found.toStdString();
    else
      EXPECT_TRUE(found.contains(QString::fromUtf8(c.Oversized))) << found.toStdString();
  }
}

}  // namespace
