/*
 * Holds the default English wording of the window's texts as changeable strings, which a
 * translation replaces by assignment. Code that copied a text earlier keeps the old wording, so
 * the replacing has to come before the controls are filled. Being globals, they must not be read
 * by the initialisers of globals in other source files, whose order is not fixed.
 */
#include "app/dialogs/windowtexts.h"

QString sMapAccounts = QStringLiteral("Map Accounts:");
QString sMapAccountID = QStringLiteral("Account ID:");
QString sMapAccountType = QStringLiteral("Account Type:");
QString sDefaultAccountTitle = QStringLiteral("Default");
// A replacement text has to keep the %d, or the count has no place to go.
QString sTransactionCount = QStringLiteral("%d transactions");
QString sLookedForFiDirIn = QStringLiteral("Looked for fidir.txt in:");
QString sChooseFiDirFile = QStringLiteral("Do you have the directory file elsewhere and want to choose it?");
// The file name is written out both here and in sLookedForFiDirIn, so renaming the file means
// changing the two together.
QString sSelectFiDirTitle = QStringLiteral("Select the bank ID directory (fidir.txt)");
QString sFiDirFilterName = QStringLiteral("Bank ID directory");

QString sCSVMapperTitle = QStringLiteral("CSV Mapper");
QString sDoNotUse = QStringLiteral("Do not use");
QString sEnterProfileName = QStringLiteral("Enter profile name here");
QString sOutputAccountType = QStringLiteral("Output account Type:");
QString sOutputAccountID = QStringLiteral("Output Account ID:");
QString sOutputBankID = QStringLiteral("Output Bank ID:");
QString sOutputBranchID = QStringLiteral("Output Branch ID:");
QString sOutputCurrency = QStringLiteral("Output currency:");
QString sCSVMapperSave = QStringLiteral("Save");
QString sCSVMapperCancel = QStringLiteral("Cancel");

QString sNoticeImportant = QStringLiteral("IMPORTANT! Please read below.");
QString sNoticeCSVFiles = QStringLiteral("When converting CSV or Excel files:");
// Adjacent literals are joined as they stand, so the space before the closing quote matters:
// without it the text would read "asoutput".
QString sNoticeCheckDates = QStringLiteral(
    "Check dates - You can choose how dates are shown after parsing, you can adjust input date format as "
    "output date format if applicable");
QString sNoticeSigns =
    QStringLiteral("Expenses must be negative and payments to the account positive, use Change +/- once per file");
// "Review Mapping" is quoted in this text and in the two about categories and account columns; a
// new wording has to be the same in all three.
QString sNoticeReviewMapping =
    QStringLiteral("Transactions tab shows data after parsing, click the Review Mapping button to reassign columns");
QString sNoticeNoCategories = QStringLiteral(
    "OFX/QBO/QFX files do not carry categories (expense/income account names), you can map the category "
    "column as memo in Review Mapping");
QString sNoticeAccountColumns = QStringLiteral(
    "Use Account Name, Account Type columns in Review Mapping for multiple accounts on the same CSV/Excel file "
    "only");
QString sNoticePDFFiles = QStringLiteral("When converting PDF files:");
QString sNoticePDFLibrary = QStringLiteral("Try different PDF library setting MuPDF vs poppler");
QString sNoticeDoubleClick = QStringLiteral("Double click individual amount to adjust the sign of specific amount");
QString sNoticeQIFFiles = QStringLiteral("When converting QIF files:");
QString sNoticeBeforeConverting = QStringLiteral("Before converting, make sure to set the following:");
QString sNoticeAccountType =
    QStringLiteral("Account Type - Checking or Credit Card, make sure to select it before converting");
QString sNoticeAccountNumber =
    QStringLiteral("Account # - Enter actual account number, change for different accounts");
// The default value is plain text here and does not follow a change made elsewhere.
QString sNoticeINTUBID = QStringLiteral(
    "INTU.BID - Click the Look Up button to locate your bank or keep default value 3000 (Wells Fargo).");
QString sNoticeBankID = QStringLiteral("Bank ID - Leave empty unless you know you need to set it");
QString sNoticeBackup = QStringLiteral("Backup your Quickbooks company file before importing");
QString sNoticeOpenGuide = QStringLiteral("Open guide");
QString sNoticeOk = QStringLiteral("Ok");
QString sNoticeTitle = QStringLiteral("Before you start");

QString sAboutTitle = QStringLiteral("About");
QString sAboutVersion = QStringLiteral("Version");
