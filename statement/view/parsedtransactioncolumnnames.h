#pragma once
// Titles of the transaction list columns. They are process-wide texts so that the main
// window's translation handler can replace them from the language file; the CSV mapping
// dialog names some of its target fields with the same texts.

#include <QString>

struct TParsedTransactionColumnNames {
  QString RowNumber = QStringLiteral("Row #");
  QString Checked = QString(QChar(0x2714));
  QString AccountType = QStringLiteral("Account Type");
  QString AccountName = QStringLiteral("Account Name");
  QString AccountNumber = QStringLiteral("Account #");
  QString ParentAccountName = QStringLiteral("Parent Acc. Name");
  QString ParentAccountNumber = QStringLiteral("Parent Acc. #");
  QString Date = QStringLiteral("Date");
  QString SettleDate = QStringLiteral("Settle Date");
  QString TradeDate = QStringLiteral("Trade Date");
  QString SellType = QStringLiteral("Sell Type");
  QString BuyType = QStringLiteral("Buy Type");
  QString Initiated = QStringLiteral("Initiated");
  QString Payee = QStringLiteral("Name (Payee/r)");
  QString NameType = QStringLiteral("Name Type");
  QString Memo = QStringLiteral("Memo");
  QString Description = QStringLiteral("Description");
  QString OriginalDescription = QStringLiteral("Original Description");
  QString EntryNumber = QStringLiteral("Entry No.");
  QString IsAdjustment = QStringLiteral("Is adjustment?");
  QString Billable = QStringLiteral("Billable?");
  QString Split = QStringLiteral("Split");
  QString In = QStringLiteral("In");
  QString Out = QStringLiteral("Out");
  QString Debit = QStringLiteral("Debit");
  QString Credit = QStringLiteral("Credit");
  QString Amount = QStringLiteral("Amount");
  QString Withdrawal = QStringLiteral("Withdrawal");
  QString Deposit = QStringLiteral("Deposit");
  QString Notes = QStringLiteral("Notes");
  QString Balance = QStringLiteral("Balance");
  QString Currency = QStringLiteral("Currency");
  QString CheckNumber = QStringLiteral("Doc/Check #");
  QString UniqueTransactionId = QStringLiteral("Unique Trans. ID");
  QString Reference = QStringLiteral("Reference");
  QString DebitCredit = QStringLiteral("DEBIT/CREDIT");
  QString BankID = QStringLiteral("Bank ID");
  QString BranchID = QStringLiteral("Branch ID");
  QString FileName = QStringLiteral("FileName");
  QString Cleared = QStringLiteral("Cleared");
  QString Address = QStringLiteral("Address");
  QString Address2 = QStringLiteral("Address2");
  QString Category = QStringLiteral("Category");
  QString Tags = QStringLiteral("Tags");
  QString Class = QStringLiteral("Class");
  QString ParentClass = QStringLiteral("Parent Class");
  QString TransType = QStringLiteral("TransType");
  QString Reimburse = QStringLiteral("Reimburse");
  QString InvestmentAction = QStringLiteral("Investment Action");
  QString SecurityName = QStringLiteral("Security Name");
  QString Price = QStringLiteral("Price");
  QString Quantity = QStringLiteral("Quantity of Shares");
  QString Commission = QStringLiteral("Commission");
  QString Transferred = QStringLiteral("Transferred");
  QString FIOrg = QStringLiteral("FI_ORG");
  QString FIId = QStringLiteral("FI_ID");
  QString IntuBID = QStringLiteral("Intu_BID");
  QString InvItem = QStringLiteral("Inv.Item");
  QString Ticker = QStringLiteral("Ticker");
  QString SecurityID = QStringLiteral("Security ID");
  QString Rate = QStringLiteral("Rate");
  QString Splits = QStringLiteral("Splits");
};

// The process-wide titles in force.
TParsedTransactionColumnNames& ColumnNames();
