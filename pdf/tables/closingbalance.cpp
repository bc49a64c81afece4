#include "pdf/tables/closingbalance.h"

#include <cstdlib>

#include "pdf/tables/tablelists.h"
#include "statement/text/amounthelper.h"

namespace {

// The phrases that name the balance at the end of the statement period, in the languages
// the program ships.
const QString& ClosingBalancePhrases() {
  return TV_KEYWORDS(u"NEW BALANCE", u"CLOSING BALANCE", u"ENDING BALANCE", u"STATEMENT BALANCE",
        u"NEUER KONTOSTAND", u"NEUER SALDO", u"ENDSALDO", u"NOUVEAU SOLDE", u"SOLDE FINAL", u"SALDO FINAL",
        u"SALDO FINALE", u"SALDO DI CHIUSURA", u"NIEUW SALDO", u"EINDSALDO", u"SALDO KOŃCOWE",
        u"SALDO KONCOWE", u"SALDO ATUAL", u"ИСХОДЯЩИЙ ОСТАТОК", u"ВИХІДНИЙ ЗАЛИШОК");
}

bool ThousandsGroup(const QString& w) {
  if (w.isEmpty() || w.size() > 3) return false;
  for (QChar c : w)
    if (!c.isDigit()) return false;
  return true;
}

// The last blank-separated word of s that reads as an amount, with the groups of digits
// before it where thousands are set apart by blanks (2 356,54).
bool LastAmount(const QString& s, double& value) {
  const QStringList words = s.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype k = words.size() - 1; k > 0; --k) {
    if (!TAmountHelper::isThisAmount(words[k])) continue;
    QString amount = words[k];
    for (qsizetype g = k - 1; g > 0 && ThousandsGroup(words[g]); --g) amount = words[g] + amount;
    return TAmountHelper::TryConvertAmount(amount, value);
  }
  return false;
}

const QString& OpeningBalancePhrases() {
  return TV_KEYWORDS(u"BEGINNING BALANCE", u"OPENING BALANCE", u"PREVIOUS BALANCE", u"BALANCE FORWARD",
                     u"ALTER KONTOSTAND", u"ALTER SALDO", u"ANCIEN SOLDE", u"SALDO ANTERIOR", u"SALDO INICIAL",
                     u"SALDO INIZIALE", u"OUD SALDO", u"BEGINSALDO", u"SALDO POCZATKOWE", u"ВХОДЯЩИЙ ОСТАТОК",
                     u"ВХІДНИЙ ЗАЛИШОК");
}

}  // namespace


static bool FindBalance(const TPage& page, const QString& phrases, double& balance) {
  {
    const auto& texts = page.Texts;
    for (size_t k = 0; k < texts.size(); ++k) {
      const TTextElement& e = *texts[k];
      if (!e.isText() || !MatchStarts(e.Value(), phrases)) continue;
      if (LastAmount(e.Value(), balance)) return true;
      if (k + 1 < texts.size()) {
        const TTextElement& n = *texts[k + 1];
        if (n.isAmount() && std::abs(n.Top - e.Top) * 2 < std::max(e.Height, 1) &&
            TAmountHelper::TryConvertAmount(n.Value(), balance))
          return true;
      }
    }
  }
  return false;
}

bool FindClosingBalance(const TPage& page, double& balance) {
  return FindBalance(page, ClosingBalancePhrases(), balance);
}

bool FindOpeningBalance(const TPage& page, double& balance) {
  return FindBalance(page, OpeningBalancePhrases(), balance);
}
