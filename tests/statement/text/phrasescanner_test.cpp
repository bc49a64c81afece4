// The phrase scan must report a phrase exactly when a plain search finds it, since the
// clean-up skips every phrase the scan leaves out.

#include "statement/text/phrasescanner.h"

#include "platform/textutil.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(PhraseScanner, ReportsWhatAPlainSearchFinds) {
  // Overlapping phrases, phrases inside others, one-unit phrases, and more phrases than
  // one machine word of flags holds twice over.
  std::vector<std::u16string> phrases = {u"AT ", u"CARD", u"CARD PURCHASE", u"ARD", u"#", u"XXXX", u"XX",
                                         u"Debit Card", u"PURCHASES", u"S", u"^", u" COMPLETED"};
  while (phrases.size() < 200) {
    std::u16string p(3, u'P');
    p[1] = char16_t(u'0' + phrases.size() % 10);
    p[2] = char16_t(u'A' + phrases.size() % 26);
    phrases.push_back(p);
  }
  std::vector<const char16_t*> list;
  for (const std::u16string& p : phrases) list.push_back(p.c_str());
  const TPhraseScanner ascii(list.data(), list.size(), TPhraseScanner::TFold::Ascii);
  const TPhraseScanner ansi(list.data(), list.size(), TPhraseScanner::TFold::Ansi);

  // Letters in both cases, letters that upper-case into ASCII only by the locale's rules
  // (ı, ſ), other letters, digits, blanks and marks.
  const std::u16string units = u"ACDRPSXaecdrpsx \u0131\u017F\u00E9\u0416#^0159TEMOLN";
  std::mt19937 rng(31);
  std::uniform_int_distribution<std::size_t> unit(0, units.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int n = 0; n < 20000; ++n) {
    std::u16string text;
    for (int k = length(rng); k > 0; --k) text += units[unit(rng)];
    const QString t = QString::fromStdU16String(text);
    const TPhraseScanner::TFound byAscii = ascii.Scan(t), byAnsi = ansi.Scan(t);
    for (std::size_t p = 0; p < phrases.size(); ++p) {
      const QString phrase = QString::fromStdU16String(phrases[p]);
      ASSERT_EQ(byAscii.test(p), UpperCase(t).contains(UpperCase(phrase)))
          << t.toStdString() << " / " << phrase.toStdString();
      ASSERT_EQ(byAnsi.test(p), PosText(phrase, t) > 0) << t.toStdString() << " / " << phrase.toStdString();
    }
  }
}

}  // namespace
