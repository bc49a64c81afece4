#include "statement/csv/csvlines.h"

#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/text/utils.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <cmath>

namespace {

bool& NoBodyFlag() {
  static bool flag = false;
  return flag;
}

// Blanks around quotes are spaces and tabs, except a tab that separates the fields: in a
// tab-separated file the tab before a quote must still count as the separator.
bool IsBlank(QChar c, QChar separator) { return c == u' ' || (c == u'\t' && separator != u'\t'); }

// The quote state of a line read from its start; fed piece by piece, it gives the state of
// the pieces joined, which lets broken lines be joined in one pass.
struct QuoteScan {
  bool inside = false;
  bool anyNonBlank = false;
  QChar lastNonBlank;

  void Feed(const QString& text, QChar separator) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      // A doubled quote inside quotes is a quote character, as the field splitting reads it.
      if (c == u'"' && inside && i + 1 < text.size() && text[i + 1] == u'"') {
        ++i;
        lastNonBlank = c;
        continue;
      }
      if (c == u'"' && (inside || !anyNonBlank || lastNonBlank == separator)) inside = !inside;
      if (!IsBlank(c, separator)) {
        anyNonBlank = true;
        lastNonBlank = c;
      }
    }
  }
};

// An ended field: trimmed, and freed of the quotes that still enclose it.
QString FinishField(const QString& field) {
  QString f = Trim(field);
  while (f.size() >= 3 && f.startsWith(u'"') && f.endsWith(u'"')) f = f.mid(1, f.size() - 2);
  return Trim(f);
}

void AddField(QStringList& fields, const QString& field) {
  const QString f = FinishField(field);
  fields.append(f);
  // Once a date is written with slashes or hyphens, a dot in a value is a decimal point
  // and never a date separator ("12.05" must stay an amount).
  if (TDateHelper::IsDotConsideredAsSeparator() && (f.contains(u'/') || f.contains(u'-')) && TDateHelper::IsDate(f))
    TDateHelper::ConsiderDotAsSeparator(false);
}

}  // namespace

void SetNoBodyDetection(bool value) { NoBodyFlag() = value; }
bool NoBodyDetection() { return NoBodyFlag(); }

void TrimLeadingEmptyLines(QStringList& lines) {
  qsizetype blank = 0;
  while (blank < lines.size() && Trim(lines[blank]).isEmpty()) ++blank;
  if (blank > 0) lines.erase(lines.begin(), lines.begin() + blank);
}

QString UnwrapQuotedLine(const QString& line) {
  if (line.size() <= 3 || !line.startsWith(u'"') || !line.endsWith(QStringLiteral("\"\"\""))) return line;
  QString inner = line.mid(1, line.size() - 2);
  inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return inner;
}

bool HasOpenQuote(const QString& line, QChar separator) {
  if (!line.contains(u'"')) return false;
  QuoteScan scan;
  scan.Feed(line, separator);
  return scan.inside;
}

void JoinBrokenLines(QStringList& lines, QChar separator) {
  // Built afresh rather than deleting joined lines in place, which would move the rest of a
  // big file once per join.
  QStringList out;
  out.reserve(lines.size());
  const qsizetype n = lines.size();
  qsizetype i = 0;
  while (i < n) {
    QString line = ReplaceOddSpaces(UnwrapQuotedLine(lines[i]));
    ++i;
    qsizetype joined = 0;
    while (line.contains(u'"')) {
      QuoteScan scan;
      scan.Feed(line, separator);
      if (!scan.inside) break;
      // Look for the line that closes the quote before joining anything: a stray quote that
      // never closes must not swallow the rest of the file into one record.
      qsizetype close = -1;
      for (qsizetype k = i; k < n && joined + (k - i + 1) <= kMaxJoinedLines; ++k) {
        scan.Feed(QStringLiteral(" "), separator);
        scan.Feed(ReplaceOddSpaces(lines[k]), separator);
        if (!scan.inside) {
          close = k;
          break;
        }
      }
      if (close < 0) break;
      for (qsizetype k = i; k <= close; ++k) {
        line += u' ';
        line += ReplaceOddSpaces(lines[k]);
      }
      joined += close - i + 1;
      i = close + 1;
      line = ReplaceOddSpaces(UnwrapQuotedLine(line));
    }
    out.append(line);
  }
  lines.swap(out);
}

QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator) {
  if (lines.isEmpty()) return defaultSeparator;
  QList<QChar> candidates{defaultSeparator};
  for (QChar c : {QChar(u','), QChar(u'\t'), QChar(u';'), QChar(u'|')})
    if (c != defaultSeparator) candidates.append(c);
  constexpr qsizetype kSampleLines = 20;
  const qsizetype sample = std::min(kSampleLines, lines.size());
  QChar best = defaultSeparator;
  qsizetype bestTotal = -1;
  QStringList fields;
  for (QChar candidate : candidates) {
    qsizetype total = 0;
    for (qsizetype i = 0; i < sample; ++i) {
      // Spreadsheet exports pad empty rows with "; ; ; ; ," runs that would vote for ";".
      QString line = lines[i];
      if (line.contains(u';')) line.remove(QStringLiteral("; ; ; ; ,"));
      SplitCSVLine(line, fields, candidate);
      total += fields.size();
    }
    if (total > bestTotal) {
      bestTotal = total;
      best = candidate;
    }
  }
  return best;
}

void SplitCSVLine(const QString& line, QStringList& fields, QChar separator) {
  fields.clear();
  if (line.isEmpty()) return;
  QString t = Trim(line);

  // A whole record exported as one quoted field: "a,b,c" or "a,""b"",c".
  if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) {
    const QString inner = t.mid(1, t.size() - 2);
    const qsizetype sep = inner.indexOf(separator);
    if (sep >= 0) {
      const qsizetype quote = inner.indexOf(u'"');
      if (quote < 0 || (quote > sep && quote + 1 < inner.size() && inner[quote + 1] == u'"')) {
        t = inner;
        t.replace(QStringLiteral("\"\""), QStringLiteral("\""));
      }
    }
  }

  const qsizetype n = t.size();
  QString field;
  bool inside = false;
  bool anyNonBlank = false;
  QChar lastNonBlank;
  qsizetype fieldStart = 0;  // where the current field began in t
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = t[i];
    if (c == u'"') {
      if (inside) {
        if (i + 1 < n && t[i + 1] == u'"') {
          field += u'"';
          ++i;
        } else {
          inside = false;
        }
      } else if (!anyNonBlank || lastNonBlank == separator) {
        inside = true;
      } else {
        // A quote inside an unquoted field (5" PIPE) is a character of the field; opening a
        // quoted section there would swallow the following fields, the amount among them.
        field += c;
      }
    } else if (c == separator && !inside) {
      AddField(fields, field);
      field.clear();
      fieldStart = i + 1;
      if (fields.size() >= kMaxCSVFields) return;
    } else {
      field += c;
    }
    if (!IsBlank(c, separator)) {
      anyNonBlank = true;
      lastNonBlank = c;
    }
  }
  if (inside) {
    // The quote of the last field never closed: read that field and the rest of the line
    // as plain text, so the fields after a stray quote still reach their columns.
    field.clear();
    for (qsizetype i = fieldStart; i < n; ++i) {
      const QChar c = t[i];
        if (c == separator) {
        AddField(fields, field);
        field.clear();
        if (fields.size() >= kMaxCSVFields) return;
      } else {
        field += c;
      }
    }
  }
  // A field also ends at the end of the line, so a separator at the very end, or followed
  // only by blanks, leaves one more, empty field.
  AddField(fields, field);
}

QString FieldTypePattern(const QStringList& fields, QChar emptyLetter) {
  QString pattern;
  pattern.reserve(fields.size());
  const QChar decimal = FormatSettings().DecimalSeparator;
  for (const QString& raw : fields) {
    const QString f = Trim(raw);
    if (f.isEmpty()) {
      pattern += emptyLetter;
      continue;
    }
    TDateTime date = 0;
    if (TDateHelper::ConvertDate(f, date, 0)) {
      pattern += u'D';
      continue;
    }
    double value = 0;
    if (TAmountHelper::TryConvertAmount(f, value, true)) {
      const bool decimals = value != std::trunc(value) || f.contains(u'.') || (decimal != u'.' && f.contains(decimal));
      pattern += decimals ? u'F' : u'N';
      continue;
    }
    pattern += u'S';
  }
  return pattern;
}
