#include "statement/text/parsercommons.h"

QString NormalizePunctuation(const QString& s) { return s; }
QString ApplyReplacementRules(const QString& s, const QStringList& rules, const QString& defaultText, bool wholeValue) {
  (void)s;
  (void)rules;
  (void)wholeValue;
  return defaultText;
}
QString StripDigitsAndSeparators(const QString& s) { return s; }
QString StripPaymentPhrases(const QString& s) { return s; }
QString CleanPayee(const QString& s) { return s; }
QString StripSpecialCharacters(const QString& s) { return s; }
QString ExtractCheckNumber(const QString& s) {
  (void)s;
  return QString();
}
