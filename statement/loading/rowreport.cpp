/*
 * Words the report on rows a load could not read: UnreadableReport scans the list from the
 * caller's index, counts the marked rows, and describes the first through RowPlace and
 * UnreadableReason.
 */
#include "statement/loading/rowreport.h"

#include "platform/textutil.h"
#include "statement/model/parsedtransaction.h"

QString RowPlace(const TParsedTransaction& t) {
  // Without a positive source line the page is not mentioned either.
  if (t.SourceLine() <= 0) return QStringLiteral(" transaction ") + IntToStr(t.Row());
  const QString line = QStringLiteral(" line ") + IntToStr(t.SourceLine());
  return t.SourcePage() > 0 ? QStringLiteral(" page ") + IntToStr(t.SourcePage()) + line : line;
}

QString UnreadableReason(const TParsedTransaction& t) {
  const QString& what = t.Unreadable();
  // The exact texts must be tested before the "date " prefix, which would otherwise catch both
  // date cases.
  if (what == u"date (missing)") return QStringLiteral("no date that could be read (none given)");
  if (what == u"date (no date column)") return QStringLiteral("no date (the file has no date column)");
  if (what == u"amount (missing)") return QStringLiteral("no amount (none given)");
  if (what.startsWith(QStringLiteral("date ")))
    return QStringLiteral("no date that could be read (") + what + u')';
  return QStringLiteral("unreadable ") + what;
}

QString UnreadableReport(const QString& fileName, const std::vector<TParsedTransaction*>& transactions,
                         std::size_t from) {
  const TParsedTransaction* first = nullptr;
  std::size_t count = 0;
  for (std::size_t i = from; i < transactions.size(); ++i) {
    const TParsedTransaction* t = transactions[i];
    // Null entries are passed over and not counted.
    if (!t || !t->IsUnreadable()) continue;
    if (!first) first = t;
    ++count;
  }
  if (!first) return QString();
  QString text = fileName + RowPlace(*first) + QStringLiteral(": ") + UnreadableReason(*first);
  // The count includes the row already named: three unreadable rows give "and 2 more", and two
  // give the singular wording.
  if (count > 1)
    text += QStringLiteral(" (and ") + IntToStr(static_cast<std::int64_t>(count - 1)) +
            (count == 2 ? QStringLiteral(" more unreadable row)") : QStringLiteral(" more unreadable rows)"));
  return text + QStringLiteral("; nothing written");
}
