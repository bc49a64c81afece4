#pragma once
// Detection of the layout of a delimited statement: the header line, the first data line,
// and the role of each column, first by its title and then by its values.

#include "statement/csv/csvconfig.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The 0-based index of the header line, or of the first data line when there is no header;
// 0 when nothing better is found (always 0 with the no-body flag set).
int FindHeaderLine(const QStringList& lines, QChar separator);
// A header of two lines, as a workbook's merged cells leave one: a group title over two
// or more columns ("Amount" over "Debit" and "Credit"), the columns' own titles on the line
// under it, the other titles standing above alone. Where the line under the header holds
// only column titles and at least one of them stands under an empty field right of a title,
// the header takes the lower line's titles in their columns and the lower line is left
// empty; true when it did.
bool JoinGroupedTitles(QStringList& lines, QChar separator);
// Whether the 1-based line n holds column titles rather than values.
bool IsHeaderLine(const QStringList& lines, QChar separator, int n);
// The whole detection: separator, start line, header flag and column roles.
void DetectCSVConfig(const QStringList& lines, const QString& dateFormat, TCSVConfig& config);
// Assigns columns by their titles; only the layout of config survives.
void MatchColumnsByHeader(const QStringList& lines, TCSVConfig& config);
// Assigns the columns left by their values; true when every column got a role.
bool DetectColumnsByContent(const QStringList& lines, TCSVConfig& config);
// Whether a value names an account by its number: digits, in groups or not, or an IBAN, with
// four digits at least ("0532013000", "0049 1500 05", "PL61 1090 1014 ..."); upper case.
bool IsOwnAccountNumber(const QString& value);
