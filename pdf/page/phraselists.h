#pragma once
// The keyword lists of the PDF import, in comma notation for TMatchHelper. Built on first
// use from the shared column lists, so they are functions rather than globals.

#include <QString>

// Lines that are notices rather than table content ("CONTINUED ON THE NEXT PAGE" ...).
const QString& NoticePhrases();
// Titles a whole header element may equal.
const QString& HeaderTitleMatches();
// Titles that words of a run-together header may form when written together.
const QString& ColumnTitleMatches();
// The shared table's titles of other languages and banks that the lists of the PDF import
// lacked; a header title among them is given the title of its role.
const QString& MoreColumnTitles();
// A currency code as printed after a column title: "(USD)", "CHF".
bool IsCurrencyWord(const QString& word);
// NoticePhrases followed by IgnoredColumnMatches: texts never split into words or titles.
const QString& NoticeAndIgnoredPhrases();
// Column titles of Italian, Polish, Russian and Ukrainian statements that the shared
// column lists lack: amounts, descriptions and balances; a header holding them is a header.
const QString& LocalAmountTitles();
const QString& LocalDescriptionTitles();
const QString& LocalBalanceTitles();
// Debit and credit titles read only as a whole title ("Dare", "Avere"): as parts of other
// words they mean nothing.
const QString& LocalDebitTitles();
const QString& LocalCreditTitles();
