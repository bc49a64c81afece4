#pragma once
// TOFXParser: the OFX side of the statement formats, a class of class operations only.
// This header holds the QBO writer's operations (ofxwriter*.cpp) and the reader's
// (ofxreader.cpp).
//
// The writer's options and its counter of generated FITIDs are process-wide: the main
// window sets the options right before each conversion and they stay set until changed.

#include "statement/model/loadcallback.h"

#include "platform/clock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TParsedAccount;
class TParsedTransaction;
class TOFXLineSink;
class TOFXByteSink;
class TSecurityList;

class TOFXParser {
 public:
  TOFXParser() = delete;

  // --- Reading -------------------------------------------------------------------------
  // Reads the lines of an OFX, QFX, QBO, OFC or ASO file (SGML or XML form) into new
  // registry accounts. transactions is emptied, then receives every transaction read,
  // account by account; the accounts own them. Returns the number handed out.
  static int ParseStrings(const QStringList& list, std::vector<TParsedTransaction*>& transactions,
                          const TLoadCallback& LoadCallback);
  // As above, letting go of each line once it is read; list is left empty.
  static int ParseStrings(QStringList&& list, std::vector<TParsedTransaction*>& transactions,
                          const TLoadCallback& LoadCallback);
  // Why the text last read is not a whole statement, in one line: it ends before the
  // closing tags of what it opened (a download that broke off), or a closing balance is no
  // amount. Empty when it is whole; what was read is handed out either way.
  static QString LastReadProblem();
  // An OFX date-time text ("YYYYMMDDHHMMSS.XXX[gmt offset:tz]", any tail may be missing) as
  // the local time it states, the zone ignored; other date forms through the date
  // recogniser. 0 when it cannot be read.
  static TDateTime OFXStrToDate(const QString& s);

  // --- The file ---------------------------------------------------------------------
  // Builds the document and saves it to aFileName in the code page that `encoding` names.
  // True when the file was saved. The file takes the target's place only when it is whole,
  // so a failed or killed save leaves no partial file (and an existing file under that name
  // untouched). OFXTarget, bankid and branchid are accepted
  // and not used: the bank and branch ids written are the kept options.
  static bool CreateOFXFile(const QString& aFileName, const QString& encoding, std::uint8_t OFXTarget,
                            const std::vector<TParsedTransaction*>& Transactionlist, const QString& bankid,
                            const QString& branchid, const QString& intubid, bool DecimalComma,
                            int AmountDecimals, int SharesDecimals);
  // How many names and memos of the last document built had to be written in Latin letters
  // (or with question marks) because its encoding cannot hold them, each text counted once.
  static int LastTransliteratedCount();
  // Why the last CreateOFXFile that failed could not write its file, with the path and the
  // system's reason; empty after one that succeeded.
  static QString LastWriteError();
  // True when t puts at least one STMTTRN into the document: a transaction without an
  // amount (and without split lines that have one) is left out.
  static bool WritesTransaction(const TParsedTransaction* t);
  // Appends the whole document to lines.
  static void CreateOFX(std::uint8_t OFXTarget, const std::vector<TParsedTransaction*>& Transactionlist,
                        QStringList& lines, const QString& bankid, const QString& branchid,
                        const QString& intubid, bool DecimalComma, int AmountDecimals, int SharesDecimals);

  // --- Pieces of the document --------------------------------------------------------
  // A is the statement's account; none stands for transactions that belong to no account
  // and get the default account settings.
  static void AddOFXHeader(QStringList& OFXLines, const QString& INTUBID);
  static void AddOFXFooter(QStringList& OFXLines);
  static void AddAccountTypeHeader(QStringList& OFXLines, const TParsedAccount* A);
  static void AddAccountTypeFooter(QStringList& OFXLines, const TParsedAccount* A);
  static void AddAccountHeader(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                               const QString& SharesFormat);
  static void AddAccountFooter(QStringList& OFXLines, const TParsedAccount* A, const QString& AmountFormat,
                               const QString& SharesFormat);
  static void AddTransaction(QStringList& OFXLines, TParsedTransaction* T, const QString& AmountFormat,
                             const QString& SharesFormat);
  static void AddInvestmentTransaction(QStringList& OFXLines, TParsedTransaction* T,
                                       const QString& AmountFormat, const QString& SharesFormat);
  static void AddInvestmentBankTransaction(QStringList& OFXLines, TParsedTransaction* T,
                                           const QString& AmountFormat, const QString& SharesFormat);
  static void OFXSecurities(QStringList& OFXLines, const TSecurityList& LSecurities);

  // One element line "<TAG>value" (with "</TAG>" when asked or when all tags are closed);
  // nothing for an empty (trimmed) value.
  static void AddOFXTag(QStringList& OFXLines, const QString& OFXTag, const QString& value, bool CloseThisTag);
  // As AddOFXTag without closing tag, after removing every "<" and ">" from the value.
  static void TransactionItemToOFX(QStringList& OFXLines, const QString& OFXType, const QString& OFXValue);

  // Edits the lines of an existing OFX document: sets (or inserts) INTU.BID in the sign-on
  // and, when ForceCurrency is on, every CURDEF. True when a sign-on was found.
  static bool InjectIntuitID(QStringList& list, const QString& INTU_BID, bool ForceCurrency,
                             const QString& Currency);

  // --- Texts ---------------------------------------------------------------------------
  // "YYYYMMDDHHNNSS.000[H]" with the local offset from UTC in whole hours at the moment of
  // writing; a non-empty ADateFormat is a date-time picture used instead of the standard
  // form. A date of 0, or one that cannot be formatted, stands for the current moment.
  static QString OFXDateToStr(TDateTime d, const QString& ADateFormat = QString());
  static QString OFXDateToStrShort(TDateTime d);
  static QString CleanAccountID(const QString& s);
  // The ACCTID written for an account id: a number (digits, with dashes or spaces between
  // them) as its digits padded to six; any other id as it stands, without the characters
  // the format cannot carry; "000001" for nothing. padNumbers off leaves out the padding.
  static QString AccountIDText(const QString& id, bool padNumbers = true);
  // The id an account's ACCTID is made from: its target id, else its own, else the default.
  static QString AccountIDSource(const TParsedAccount* A);
  // Why an id cannot be written as it stands (a character, its length); empty when it can.
  static QString AccountIDWriteProblem(const QString& id);
  static QString NormalizeASCII(const QString& s);
  static QString EscapeSGMLText(const QString& s);
  static QString GetInvestmentAction(const QString& action);
  static QString OFXAccountType(const QString& RawAccountType);
  static void FillAccountTypes(QStringList& items);
  static int NextReferenceNumber();

  // --- Options -------------------------------------------------------------------------
  static void SetEncoding(const QString& encoding);
  static void SetLimitMemo(bool value, int limit);
  static void SetBalance(double value);
  static void SetDefaultCurrency(const QString& s);
  static void SetForceCurrency(bool Force, const QString& Currency);
  static void SetDefaultBankID(const QString& s);
  static void SetBranchID(const QString& s);
  static void SetNonNumericChecks(bool value);
  static void SetDeterministicReference(bool value);
  static void SetGenerateUniqueReference(bool value);
  static void MakeSplitTransactionsSeparate(bool value);
  static void SetOFXVersion(int OFXVersion);
  static void SetDefaultBankingINTUBID(const QString& s);
  static void SetDefaultCreditCardINTUBID(const QString& s);
  static void SetDefaultInvestmentINTUBID(const QString& s);
  static void SetAddDescriptionToPayee(bool value);
  static void SetCloseAllTags(bool value);
  static void SetKeepAsInSource(bool value);
  static void SetDefaultAccountID(const QString& s);
  static void SetDefaultAccountType(const QString& s);
  static void SetQFXVersion(int QFXVersion);

  static QString GetDefaultCurrency();
  static QString GetDefaultBankID();
  static QString GetDefaultAccountID();
  static QString GetDefaultAccountType();
  static QString GetDefaultBankingINTUBID();
  static QString GetDefaultCreditCardINTUBID();
  static QString GetDefaultInvestmentINTUBID();

 private:
  struct TWriteRun;
  static void WriteDocument(TOFXLineSink& out, const std::vector<TParsedTransaction*>& Transactionlist,
                            const QString& encoding, const QString& intubid, bool DecimalComma,
                            int AmountDecimals, int SharesDecimals);
  // The ASCII folding of NormalizeASCII, whatever the encoding option says; changed is set
  // when a character had to be transliterated (or became '?').
  static QString FoldToASCII(const QString& s);
  static QString FoldToASCII(const QString& s, bool& changed);
  static void AddOFXHeader(TOFXLineSink& out, const QString& INTUBID, const TWriteRun& run);
  static void AddAccountHeader(TOFXLineSink& out, const TParsedAccount* A, const TWriteRun& run);
  static void AddAccountFooter(TOFXLineSink& out, const TParsedAccount* A, const TWriteRun& run);
  static void AddTransaction(TOFXLineSink& out, TParsedTransaction* T, TWriteRun& run);
  static void AddOneTransaction(TOFXLineSink& out, TParsedTransaction* T, TWriteRun& run);
  // AddOneTransaction for a record whose written texts are all ASCII, straight from their
  // stored bytes; false, with nothing written, for any record or option it leaves to it.
  static bool AddASCIITransaction(TOFXByteSink& out, const TParsedTransaction* T, TWriteRun& run);
  static void AddTag(TOFXLineSink& out, const QString& tag, const QString& value, bool close);
  static void AddItem(TOFXLineSink& out, const QString& tag, const QString& value);
  static QString MakeFITID(const TParsedTransaction* T, const QString& datePosted, const QString& amount,
                           const QString& name, TWriteRun& run);
};
