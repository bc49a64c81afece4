/*
 * Keeps one tracing switch and one listener for the process and passes error reports to that
 * listener.
 */
#include "excel/model/enginetrace.h"

namespace xls {

namespace {

struct TTraceState {
  bool tracing = true;
  TEngineTraceListener listener;
};

TTraceState& State() {
  static TTraceState state;
  return state;
}

}  // namespace

bool IsTracing() { return State().tracing; }
void SetTracing(bool on) { State().tracing = on; }
void SetTraceListener(TEngineTraceListener listener) { State().listener = std::move(listener); }
bool HasTraceListeners() { return State().tracing && static_cast<bool>(State().listener); }

void TraceError(std::unique_ptr<TEngineErrorInfo> report) {
  // The check comes first because calling an empty std::function throws.
  if (report && HasTraceListeners()) State().listener(*report);
}

}  // namespace xls
