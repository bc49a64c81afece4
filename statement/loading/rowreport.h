#pragma once
// How a load names the rows it could not read: where a row stands in its file and why it was
// left out, in the words the window and the command line share.

#include <QString>

#include <cstddef>
#include <vector>

class TParsedTransaction;

// " line 12" where the reader kept the row's line (" page 2 line 12" in a paged file), else
// " transaction 3" (its place among the file's transactions).
QString RowPlace(const TParsedTransaction& t);
// Why a transaction marked unreadable is left out: "no date that could be read (...)",
// "no amount (none given)", "unreadable amount ...".
QString UnreadableReason(const TParsedTransaction& t);
// One line naming the first unreadable transaction of transactions from index from on, with
// the count of the others, ending "; nothing written"; empty for none.
QString UnreadableReport(const QString& fileName, const std::vector<TParsedTransaction*>& transactions,
                         std::size_t from);
