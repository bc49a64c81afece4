/*
 * Hands out the installed shell service, or a shared do-nothing one while none is set.
 */
#include "platform/shell.h"

namespace {
TShellService* g_service = nullptr;
}

TShellService& ShellService() {
  static TNullShellService none;
  return g_service ? *g_service : none;
}

void SetShellService(TShellService* service) { g_service = service; }
