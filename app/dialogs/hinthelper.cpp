/*
 * Keeps one table of help texts for the whole process and looks texts up in it by control name.
 * GetHint walks the table from the top and copies out the text of the first entry that matches,
 * while SetTranslatedText overwrites texts in that same table by number. A translation therefore
 * shows in lookups made after it, and hints already handed out keep their old wording. Nothing
 * here locks the table, so translating and looking up must not run at the same time on different
 * threads.
 */
#include "app/dialogs/hinthelper.h"

#include "statement/text/matchhelper.h"

// This text lives outside the table, so SetTranslatedText returns false for its key 10461, and a
// translation has to be assigned to this variable directly.
QString sHelpPanelDefault = QStringLiteral(
    "Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how "
    "the "
    "process works");

// The table is built on the first call and then lives until the program ends, so it is ready even
// for a caller that runs during static initialisation. Callers get the table itself, not a copy: a
// change made through the reference is seen by later lookups, and adding or removing entries can
// invalidate references and iterators held elsewhere.
std::vector<THintEntry>& THintHelper::Entries() {
  // Order decides between entries when a name contains several keywords: one holding both BankID
  // and Currency gets the BankID text, because that entry stands earlier. Put a new entry with a
  // more specific keyword above a broader one that it contains. The quotes inside each key belong
  // to the keyword list syntax and must stay. Each nonzero number appears once.
  static std::vector<THintEntry> entries = {
      {QStringLiteral("\"AmountSign\""), 10439,
       QStringLiteral(
           "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with "
           "positive amounts for expenses")},
      {QStringLiteral("\"AccountType\""), 10440,
       QStringLiteral(
           "Account Type is important as the account type from your file is used to show you existing "
           "accounts")},
      {QStringLiteral("\"AccountNumber\""), 10441,
       QStringLiteral("Account ID(#,number) is important for multiple accounts. Use different number for "
                      "different accounts.")},
      {QStringLiteral("\"AccountName\""), 10442,
       QStringLiteral(
           "Account Name on the QIF file must match the account name in the accounting software. Check "
           "the tutorial for all details.")},
      {QStringLiteral("\"Balance\""), 10443,
       QStringLiteral("Balance is not important as you are importing transactions, buy you can set it your "
                      "software uses it.")},
      {QStringLiteral("\"BankID\""), 10444,
       QStringLiteral("Bank ID can be any number, unless you specifically want to set it.")},
      {QStringLiteral("\"BranchID\""), 10445,
       QStringLiteral("Branch ID is optional in most cases, and you can set it if needed by your accounting "
                      "software.")},
      {QStringLiteral("\"Currency\""), 10446,
       QStringLiteral("Currency should USD even for non-USD accounts for QB USA edition. For Canadian and UK "
                      "editions, currency is not important.")},
      {QStringLiteral("\"Cleared\""), 10447,
       QStringLiteral("To set imported transactions as cleared, use the \"Mark transactions as cleared\" "
                      "checkbox.")},
      {QStringLiteral("\"DateFormat\""), 10450,
       QStringLiteral(
           "Check with your accounting software for expected format, in many cases it has to be the "
           "system where you import data, expect for Quicken and Quickbooks.")},
      {QStringLiteral("\"DeterministicReference\""), 10451,
       QStringLiteral(
           "Unless assigned from your file, references are generated to be unique to guarantee "
           "import. When files overlap, try to set the \"Generate the reference from date, amount, "
           "payee, check\".")},
      {QStringLiteral("\"DetectCreditCard\""), 10452,
       QStringLiteral("Some credit card files have expenses as positive amounts. For some cases this can be "
                      "detected and reversed. Use \"Change +/-\" to make expenses negative.")},
      {QStringLiteral("\"Duplicate\""), 10453,
       QStringLiteral(
           "When payee or memo is missing, fill payee or memo from each other. This helps as different "
           "software may show only payee or memo during import.")},
      {QStringLiteral("\"Encoding\""), 10454,
       QStringLiteral(
           "For non-lating characters, use Encoding to read or save the file in expected codepage.")},
      {QStringLiteral("\"FieldSeparator\""), 10455,
       QStringLiteral(
           "CSV files separate fields with coma, semicolon or tab. If the converter does not detect it "
           "correctly, set it manually.")},
      {QStringLiteral("\"INTUBID\""), 10456,
       QStringLiteral(
           "INTU.BID defines bank label shown during import. Keep default value if your bank is not "
           "listed.")},
      {QStringLiteral("\"LimitMemo\""), 10457,
       QStringLiteral("Some software does not import long memos, for example, Quicken limits memo to 63 "
                      "characters.")},
      {QStringLiteral("\"NoBodyDetection\""), 10458,
       QStringLiteral(
           "Some CSV files have additional info that is skipped. If actual transactions are skipped set "
           "\"Parse as is\" checkbox.")},
      {QStringLiteral("\"OpenAfter\""), 10459,
       QStringLiteral(
           "Set \"Open After Save\" to open application handling converted files to start import right "
           "after the conversion.")},
      {QStringLiteral("\"PDFLIBRARY\""), 0,
       QStringLiteral(
           "Try a different library if your PDF file is not parsed correctly by selected library.")},
      {QStringLiteral("\"EMPTYNAME\""), 0,
       QStringLiteral(
           "QBO/QFX/OFX files require name to be present for transactions. Quickbooks, Quicken and "
           "other software may not import created file if name is not present. Leave unchecked unless "
           "you know it is what you want.")},
      {QStringLiteral("\"CREDITCARDSWITCH\""), 0,
       QStringLiteral(
           "Expenses must be negative and payments to the account must be positive. Your credit card "
           "file may have expenses positive.")},
      {QStringLiteral("\"Target\""), 10460,
       QStringLiteral("Accounting software has different expectactions for the same format. Choose correct "
                      "application before converting.")},
  };
  return entries;
}

bool THintHelper::SetTranslatedText(int translationKey, const QString& text) {
  // Zero is shared by the entries without a translation. Let through, it would match the first of
  // them, PDFLIBRARY, and overwrite that text.
  if (translationKey == 0) return false;
  for (THintEntry& e : Entries()) {
    if (e.TranslationKey == translationKey) {
      e.Text = text;
      // The search stops at the first entry with the number, so a second entry given the same
      // number would keep its built-in text.
      return true;
    }
  }
  return false;
}

THintPackage THintHelper::GetHint(const QString& s, const QString& product) {
  THintPackage result;
  // An empty name gets no hint whatever the matcher would make of empty text.
  if (s.isEmpty()) return result;
  for (const THintEntry& e : Entries()) {
    // For edINTUBID the entries from AmountSign to FieldSeparator are passed over, as the name
    // contains none of their keywords, and the INTUBID entry supplies the text.
    if (TMatchHelper::Match(s, e.Keys, false, false, QString())) {
      result.Hint = e.Text;
      break;
    }
  }
  // The default panel text is not filled in here; an empty Hint tells the caller that nothing
  // matched.
  return result;
}
