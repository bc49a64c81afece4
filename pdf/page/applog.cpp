#include "pdf/page/applog.h"

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/textutil.h"

namespace {
QStringList* gSink = nullptr;

QString TwoDigits(int v) { return (v < 10 ? QStringLiteral("0") : QString()) + IntToStr(v); }
}  // namespace

void SetAppLogSink(QStringList* sink) { gSink = sink; }

bool AppLogEnabled() { return gSink != nullptr; }

void AppLog(const QString& s) {
  if (!gSink) return;
  int h = 0, m = 0, sec = 0, ms = 0;
  DecodeTime(Now(), h, m, sec, ms);
  gSink->append(TwoDigits(h) + u':' + TwoDigits(m) + u':' + TwoDigits(sec) + u':' + s);
}

void AppLogInt(long long n) {
  if (gSink) gSink->append(IntToStr(n));
}
