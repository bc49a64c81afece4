#include "app/main/logsearch.h"

#include "platform/textutil.h"

#include <algorithm>

int TLogSearch::NextLine(const QStringList& lines, int selected, const QString& text) {
  const QString wanted = UpperCase(text);
  for (int i = std::max(selected + 1, 0); i < lines.size(); ++i)
    if (UpperCase(lines[i]).contains(wanted)) return i;
  return -1;
}
