#pragma once
// The diagnostic log of the PDF import. Nothing is written until a sink is set; the calls
// mark the steps of an extraction for debugging.

#include <QString>
#include <QStringList>

// The list that receives the entries, or null (the default) for none. Not owned.
void SetAppLogSink(QStringList* sink);
// True when a sink is set, so callers can skip building entries nobody reads.
bool AppLogEnabled();
// Appends the time of day, ":" and the text.
void AppLog(const QString& s);
// Appends the decimal text of n.
void AppLogInt(long long n);
