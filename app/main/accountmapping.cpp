/*
 * Gives each account of a loaded file a row with the type and id it will be written with, and
 * remembers the user's changes for later files. UpdateAccountMapping joins accounts of the same
 * label and adds the missing rows; AddAccountMapping proposes their values from the statement, the
 * memory and a CSV profile. The change methods then update row, account and memory together, and
 * AccountIDProblem checks the ids of what is to be written. SetMemorized has to come before the
 * rows are added, since the memory is read only at that point.
 */
#include "app/main/accountmapping.h"

#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// Keys end at the first "=" of a name=value line.
QString KeyText(const QString& s) { return QString(s).replace(u'=', u'_'); }
}  // namespace

// The list runs from newest to oldest, so what is cut beyond the limit is the oldest. The mapping
// lines are kept whole.
void TAccountMapping::SetMemorized(const QStringList& accounts, const QStringList& mapping) {
  FMemorizedAccounts = accounts;
  while (FMemorizedAccounts.size() > kMemorizedLimit) FMemorizedAccounts.removeLast();
  FMemorizedAccountMapping = mapping;
}

// Filled once. A row's TypeIndex is a position in this list, so its order must stay fixed while
// rows exist.
const QStringList& TAccountMapping::AccountTypes() {
  static const QStringList types = [] {
    QStringList t;
    TOFXParser::FillAccountTypes(t);
    return t;
  }();
  return types;
}

// Both go together: an account left in FRowAccounts would be refused by AddAccountMapping though
// it has no row. The memorized choices stay.
void TAccountMapping::Clear() {
  FRows.clear();
  FRowAccounts.clear();
}

// Type and label together, so accounts with one label but different types remember separate ids.
// For raw type X and label "a=b" the key is "AX@a_b".
QString TAccountMapping::IDKey(const TParsedAccount& A) {
  return u'A' + TParsedAccount::GetAccountRawType(A.AccountType()) + u'@' + KeyText(A.AccountLabel());
}

// Leaves the type out, as the type is what is being looked up.
QString TAccountMapping::TypeKey(const TParsedAccount& A) {
  return QStringLiteral("T@") + KeyText(A.AccountLabel());
}

QString TAccountMapping::Memorized(const QString& key) const {
  for (const QString& line : FMemorizedAccountMapping) {
    // Split at the first "=", so a value may hold further ones; a line without any is passed over.
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq) == key) return line.mid(eq + 1);
  }
  return QString();
}

// Keeps one line for a key: a new value replaces the old in its place, and an empty value removes
// the line or, if there is none, adds nothing.
void TAccountMapping::Memorize(const QString& key, const QString& value) {
  for (qsizetype i = 0; i < FMemorizedAccountMapping.size(); ++i) {
    const QString& line = FMemorizedAccountMapping[i];
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq) == key) {
      if (value.isEmpty()) {
        FMemorizedAccountMapping.removeAt(i);
      } else {
        FMemorizedAccountMapping[i] = key + u'=' + value;
      }
      return;
    }
  }
  if (!value.isEmpty()) FMemorizedAccountMapping.append(key + u'=' + value);
}

// The first account of a label wins: if "Main" is followed by another account "MAIN", the second
// one's transactions are moved to the first and only one row is made. Labels are compared within
// one call only; accounts with a row from an earlier call are recognised by address. Returns the
// number of rows added.
int TAccountMapping::UpdateAccountMapping(const std::vector<TParsedTransaction*>& transactions,
                                          const TCSVProfileOutputs* profile) {
  // A file may hold 100,000 accounts: labels and accounts are looked up by hash, never by
  // a walk over the ones seen so far.
  std::vector<TParsedAccount*> noted;          // first account of each label, in order
  QHash<QString, TParsedAccount*> byLabel;     // upper-cased label, first account
  TParsedAccount* last = nullptr;              // the previous transaction's account, kept
  for (TParsedTransaction* t : transactions) {
    if (!t || !t->Account()) continue;
    // A run of transactions of one kept account skips the upper-casing and the lookup.
    if (t->Account() == last) continue;
    const QString label = AnsiUpperCase(t->Account()->AccountLabel());
    auto it = byLabel.constFind(label);
    if (it == byLabel.constEnd()) {
      byLabel.insert(label, t->Account());
      noted.push_back(t->Account());
      last = t->Account();
    } else if (it.value() != t->Account()) {
      t->SwitchAccount(it.value());
    } else {
      last = t->Account();
    }
  }
  int added = 0;
  for (TParsedAccount* a : noted) added += AddAccountMapping(a, profile) ? 1 : 0;
  return added;
}

bool TAccountMapping::AddAccountMapping(TParsedAccount* A, const TCSVProfileOutputs* profile) {
  if (!A) return false;
  if (FRowAccounts.contains(A)) return false;
  const int n = static_cast<int>(FRows.size());
  A->SetOrderID(n);
  TAccountMappingRow row;
  row.Account = A;
  row.Label = A->AccountLabel();

  const QStringList& types = AccountTypes();
  // The type the readers decided (a card statement, a card account name) proposes the
  // type, also where the statement gave no type text.
  const QString rawType =
      A->AccountType() != 0 ? TParsedAccount::GetAccountRawType(A->AccountType()) : A->AccountRawType();
  // An unknown type gives -1 and is raised to 0, the first type of the list.
  int sel = std::max<int>(0, static_cast<int>(types.indexOf(TOFXParser::OFXAccountType(rawType))));
  // Index 0 may mean "not recognised", so only then is the remembered type asked; a type
  // recognised further down the list is not overruled by memory.
  if (sel == 0) {
    const qsizetype remembered = types.indexOf(Memorized(TypeKey(*A)));
    if (remembered >= 0) sel = static_cast<int>(remembered);
  }
  // The profile's type is applied last and so wins over both, provided the list knows it.
  if (profile && !profile->OutputAccountOFXType.isEmpty()) {
    const qsizetype p = types.indexOf(profile->OutputAccountOFXType);
    if (p >= 0) sel = static_cast<int>(p);
  }
  row.TypeIndex = sel;
  if (!types.isEmpty()) A->SetTargetAccountRawType(types[sel]);

  QString id = A->AccountID();
  if (id.isEmpty() && profile) id = profile->OutputAccountID;
  // A made-up id by row number: 1000001 for the first row, 1000003 for the third.
  if (id.isEmpty()) id = IntToStr(1000001 + n);
  // A remembered id replaces the statement's own or the made-up one, but gives way to the
  // profile's id on the next line.
  if (const QString remembered = Memorized(IDKey(*A)); !remembered.isEmpty()) id = remembered;
  if (profile && !profile->OutputAccountID.isEmpty()) id = profile->OutputAccountID;
  row.AccountID = id;
  A->SetTargetAccountID(id);
  FRows.push_back(std::move(row));
  FRowAccounts.insert(A);
  return true;
}

// Returns the first problem found, as a sentence for the user, or an empty string when there is
// none. Only accounts with a transaction that will be written are checked, so an unused one cannot
// block the output.
QString TAccountMapping::AccountIDProblem(const std::vector<TParsedTransaction*>& list) {
  QSet<const TParsedAccount*> seen;
  QHash<QString, const TParsedAccount*> written;  // ACCTID, the first account written with it
  for (const TParsedTransaction* t : list) {
    if (!TOFXParser::WritesTransaction(t)) continue;
    // May be null: transactions without an account are treated as one account with an empty label.
    const TParsedAccount* A = t->Account();
    if (seen.contains(A)) continue;
    seen.insert(A);
    const QString label = A ? A->AccountLabel() : QString();
    const QString source = TOFXParser::AccountIDSource(A);
    const QString problem = TOFXParser::AccountIDWriteProblem(source);
    if (!problem.isEmpty())
      return QStringLiteral("The account id \"") + source + QStringLiteral("\" of \"") + label +
             QStringLiteral("\" cannot be written: ") + problem + QStringLiteral(". Give it another id.");
    // Compared in the form that is written, so two ids that differ only before this conversion
    // still count as the same.
    const QString id = TOFXParser::AccountIDText(source);
    if (const auto other = written.constFind(id); other != written.constEnd()) {
      return QStringLiteral("The accounts \"") + (other.value() ? other.value()->AccountLabel() : QString()) +
             QStringLiteral("\" and \"") + label + QStringLiteral("\" would both be written with the account id ") +
             id + QStringLiteral(" and merged on import. Give each account its own id.");
    }
    written.insert(id, A);
  }
  return QString();
}

void TAccountMapping::AccountIDChanged(int n, const QString& text) {
  if (n < 0 || n >= static_cast<int>(FRows.size())) return;
  TAccountMappingRow& row = FRows[static_cast<std::size_t>(n)];
  const QString id = Trim(text);
  // The row keeps the text as typed while account and memory get it trimmed: " 12 " stays in the
  // row and "12" goes to the account. An emptied field also removes the remembered id.
  row.AccountID = text;
  row.Account->SetTargetAccountID(id);
  Memorize(IDKey(*row.Account), id);
}

void TAccountMapping::AccountTypeChanged(int n, const QString& text) {
  if (n < 0 || n >= static_cast<int>(FRows.size())) return;
  TAccountMappingRow& row = FRows[static_cast<std::size_t>(n)];
  const qsizetype index = AccountTypes().indexOf(Trim(text));
  // Text that is not exactly one of the types changes nothing, so TypeIndex stays a valid
  // position.
  if (index < 0) return;
  row.TypeIndex = static_cast<int>(index);
  row.Account->SetTargetAccountRawType(Trim(text));
  Memorize(TypeKey(*row.Account), Trim(text));
}

// Collects the ids that differ from the file's own. Each new one goes to the front, so rows with X
// and then Y give Y, X and then the older ids; one already listed keeps its place.
void TAccountMapping::MemorizeAccountMapping() {
  for (const TAccountMappingRow& row : FRows) {
    const QString& id = row.Account->TargetAccountID();
    if (id.isEmpty() || id == row.Account->AccountID() || FMemorizedAccounts.contains(id)) continue;
    FMemorizedAccounts.prepend(id);
  }
  while (FMemorizedAccounts.size() > kMemorizedLimit) FMemorizedAccounts.removeLast();
}
