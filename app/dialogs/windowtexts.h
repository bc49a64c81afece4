#pragma once
// Texts of the main window's own controls and of the dialogs it opens (the CSV mapping
// dialog, the first-run notice, the account mapping rows, the status bar) that the older
// key set of the window left out. They are process-wide so that the main window's
// translation replaces them before a dialog is built; their keys are all in one block of
// the window's section, kWindowTextKeyFirst to kWindowTextKeyLast, which no other form or
// text uses. The captions of controls that exist with the window are keyed in the same
// block by control name (fmmaintranslation.cpp).

#include <QString>

#include <cstdint>

inline constexpr std::uint32_t kWindowTextKeyFirst = 10500;
inline constexpr std::uint32_t kWindowTextKeyLast = 10599;

// The account mapping rows of the right column.
extern QString sMapAccounts;        // 10521
extern QString sMapAccountID;       // 10522
extern QString sMapAccountType;     // 10523
// The title of the row of an account without name, id or type; the account keeps its own
// label "Default" underneath, which its memorized choices are filed under.
extern QString sDefaultAccountTitle;  // 10529
// The status bar after a load; %d is the number of transactions.
extern QString sTransactionCount;   // 10524
// Finding the bank-ID directory by hand.
extern QString sLookedForFiDirIn;   // 10525
extern QString sChooseFiDirFile;    // 10526
extern QString sSelectFiDirTitle;   // 10527
extern QString sFiDirFilterName;    // 10528

// The CSV mapping dialog.
extern QString sCSVMapperTitle;          // 10540
extern QString sDoNotUse;                // 10541, the first choice of every target box
extern QString sEnterProfileName;        // 10542, placeholder of the profile box
extern QString sOutputAccountType;       // 10543
extern QString sOutputAccountID;         // 10544
extern QString sOutputBankID;            // 10545
extern QString sOutputBranchID;          // 10546
extern QString sOutputCurrency;          // 10547
extern QString sCSVMapperSave;           // 10548
extern QString sCSVMapperCancel;         // 10549

// The first-run notice: its lines without the markup that lays them out.
extern QString sNoticeImportant;         // 10560
extern QString sNoticeCSVFiles;          // 10561
extern QString sNoticeCheckDates;        // 10562
extern QString sNoticeSigns;             // 10563
extern QString sNoticeReviewMapping;     // 10564
extern QString sNoticeNoCategories;      // 10565
extern QString sNoticeAccountColumns;    // 10566
extern QString sNoticePDFFiles;          // 10567
extern QString sNoticePDFLibrary;        // 10568
extern QString sNoticeDoubleClick;       // 10569
extern QString sNoticeQIFFiles;          // 10570
extern QString sNoticeBeforeConverting;  // 10571
extern QString sNoticeAccountType;       // 10572
extern QString sNoticeAccountNumber;     // 10573
extern QString sNoticeINTUBID;           // 10574
extern QString sNoticeBankID;            // 10575
extern QString sNoticeBackup;            // 10576
extern QString sNoticeOpenGuide;         // 10577
extern QString sNoticeOk;                // 10578
extern QString sNoticeTitle;             // 10650, before the product's caption

// The About box: its caption (the same text as the Help menu's "About") and the word before
// the version.
extern QString sAboutTitle;              // 10039
extern QString sAboutVersion;            // 10580

