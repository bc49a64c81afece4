#include "app/main/windowreport.h"

#include "app/dialogs/uiutils.h"
#include "platform/messagebox.h"
#include "platform/shell.h"
#include "platform/textutil.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

QString sCheckedCount = QStringLiteral("%1 of %2 checked");
QString sTransactionsWritten = QStringLiteral("%1 transactions written to %2");
QString sNothingToConvert = QStringLiteral("There is nothing to convert. Load a statement first.");
QString sNothingCheckedToConvert =
    QStringLiteral("No transaction is checked, so there is nothing to convert. Check the transactions to convert.");
QString sCannotOpenAddress =
    QStringLiteral("The address could not be opened on this desktop. Copy it into your web browser:");
QString sCannotOpenFolder =
    QStringLiteral("The folder could not be opened on this desktop. Open it in your file manager:");

QString sFileNotFound = QStringLiteral("The file was not found: %1");
QString sFileNotRegular = QStringLiteral("This is not a regular file (a folder, pipe or device): %1");
QString sFileTooBig = QStringLiteral("The file is larger than the 1 GiB a statement may have: %1");
QString sFileCannotOpenReason =
    QStringLiteral("The file cannot be opened (no permission to read it, or it is locked): %1");
QString sFileReadError = QStringLiteral("The file cannot be read (a read error): %1");
QString sFileNotText = QStringLiteral("This is not a statement (the file holds binary data, not text): %1");
QString sFileNotReadable = QStringLiteral("The file cannot be read: %1");
QString sPDFNotFound = QStringLiteral("The PDF file was not found.");
QString sPDFLibraryMissing = QStringLiteral("The PDF library is missing from the program folder.");
QString sPDFPasswordRefused =
    QStringLiteral("The PDF file is password protected and the password was not accepted.");
QString sPDFDamaged = QStringLiteral("The PDF file is damaged or is not a PDF file.");
QString sPDFNotRead = QStringLiteral("The PDF file could not be read: %1");
QString sNotEnoughMemoryToRead = QStringLiteral("There is not enough memory to read %1");
QString sPDFUnsupportedEncryption = QStringLiteral(
    "The PDF file is encrypted with a security handler this program does not support, so no password opens it.");
QString sPDFNoPages = QStringLiteral("The PDF file is damaged: its page tree holds no page that can be read.");
QString sPDFPageSizeRefused = QStringLiteral(
    "The PDF file was not read, so that no row of it is lost: page %1 is %2 points, a size no page has.");
QString sPDFPageTextRefused = QStringLiteral(
    "The PDF file was not read, so that no row of it is lost: page %1 holds more text than this PDF library lays "
    "out in reasonable time; the other PDF library reads it.");

namespace {

// Puts the values in place of %1 and %2 once each, so a value that holds "%2" itself is
// left as it is; a translation that lost a mark still shows the value after it.
QString Fill(const QString& format, const QString& first, const QString& second = QString()) {
  QString text = format;
  const qsizetype a = text.indexOf(QStringLiteral("%1"));
  if (a >= 0) {
    text.replace(a, 2, QStringLiteral("\x01"));
  } else {
    text += u' ' + first;
  }
  qsizetype b = -1;
  if (!second.isNull()) {
    b = text.indexOf(QStringLiteral("%2"));
    if (b >= 0) {
      text.replace(b, 2, QStringLiteral("\x02"));
    } else {
      text += u' ' + second;
    }
  }
  text.replace(u'\x01', first);
  if (!second.isNull()) text.replace(u'\x02', second);
  return text;
}

}  // namespace

QString CheckedCountText(int checked, int listed) {
  if (listed <= 0) return QString();
  return Fill(sCheckedCount, IntToStr(checked), IntToStr(listed));
}

QString CheckedCountText(const std::vector<TReviewRow>& rows) {
  const int checked = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TReviewRow& r) { return r.Checked; }));
  return CheckedCountText(checked, static_cast<int>(rows.size()));
}

QString TransactionsWrittenText(int count, const QString& fileName) {
  return Fill(sTransactionsWritten, IntToStr(count), QDir::toNativeSeparators(fileName));
}

QString CannotOpenAddressText(const QString& address) { return sCannotOpenAddress + u'\n' + address; }

QString CannotOpenFolderText(const QString& folder) {
  return sCannotOpenFolder + u'\n' + QDir::toNativeSeparators(folder);
}

bool OpenAddressOrShow(const QString& address) {
  if (ShellService().Open(address)) return true;
  ShowMessageBox(CannotOpenAddressText(address), MB_ICONINFORMATION);
  return false;
}

bool ExploreFolderOrShow(const QString& folder) {
  if (ShellService().Explore(folder)) return true;
  ShowMessageBox(CannotOpenFolderText(folder), MB_ICONINFORMATION);
  return false;
}

bool TLoadReport::FirstTime(const QString& fileName, const QString& text) {
  return FShown.insert({fileName, text}).second;
}

QString WindowFailureText(TStatementText::TReadFailure failure, const QString& fileName) {
  using F = TStatementText::TReadFailure;
  const QString* format = &sFileNotReadable;
  switch (failure) {
    case F::NotFound:
      format = &sFileNotFound;
      break;
    case F::NotRegular:
      format = &sFileNotRegular;
      break;
    case F::TooBig:
      format = &sFileTooBig;
      break;
    case F::CannotOpen:
      format = &sFileCannotOpenReason;
      break;
    case F::ReadError:
      format = &sFileReadError;
      break;
    case F::NotText:
      format = &sFileNotText;
      break;
    case F::None:
      break;
  }
  return Fill(*format, QDir::toNativeSeparators(fileName));
}

QString TranslatedPDFMessage(const QString& message) {
  // The PDF import says these in English; the window says them in the language in force.
  static const std::pair<const char16_t*, QString*> kKnown[] = {
      {u"The PDF file was not found.", &sPDFNotFound},
      {u"The PDF library is missing from the program folder.", &sPDFLibraryMissing},
      {u"The PDF file is password protected and the password was not accepted.", &sPDFPasswordRefused},
      {u"The PDF file is damaged or is not a PDF file.", &sPDFDamaged},
      {u"The PDF file is encrypted with a security handler this program does not support, so no password opens "
       u"it.",
       &sPDFUnsupportedEncryption},
      {u"The PDF file is damaged: its page tree holds no page that can be read.", &sPDFNoPages},
  };
  for (const auto& [english, text] : kKnown) {
    if (message == QString::fromUtf16(english)) return *text;
  }
  const QString notRead = QStringLiteral("The PDF file could not be read: ");
  if (message.startsWith(notRead)) return Fill(sPDFNotRead, message.mid(notRead.size()));
  // A refused page is named by its number (and size) in the message.
  static const QRegularExpression sizeRefused(QStringLiteral(
      "^The PDF file was not read, so that no row of it is lost: page (\\d+) is (.+) points, a size no page has\\.$"));
  static const QRegularExpression textRefused(QStringLiteral(
      "^The PDF file was not read, so that no row of it is lost: page (\\d+) holds more text than this PDF library "
      "lays out in reasonable time; the other PDF library reads it\\.$"));
  if (const QRegularExpressionMatch m = sizeRefused.match(message); m.hasMatch())
    return Fill(sPDFPageSizeRefused, m.captured(1), m.captured(2));
  if (const QRegularExpressionMatch m = textRefused.match(message); m.hasMatch())
    return Fill(sPDFPageTextRefused, m.captured(1));
  return message;
}

QString NotEnoughMemoryText(const QString& fileName) {
  return Fill(sNotEnoughMemoryToRead, QDir::toNativeSeparators(fileName));
}
