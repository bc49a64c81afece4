/*
 * Turns message-box flags into button lists and default answers, and routes calls to whichever
 * service is installed. Both services here fall back on DefaultMessageButton, which indexes the
 * list from MessageButtons, so the order of each list matters. The installed service is a plain
 * global pointer without locking.
 */
#include "platform/messagebox.h"

#include <cstdio>

std::vector<int> MessageButtons(unsigned flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int DefaultMessageButton(unsigned flags) {
  const std::vector<int> buttons = MessageButtons(flags);
  // The default-button bits hold a 0-based index: MB_DEFBUTTON2 is 0x100, giving 1. MB_YESNO with
  // MB_DEFBUTTON3 gives 2, past its two buttons, so IDYES is returned.
  const size_t index = (flags & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int TConsoleMessageService::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  const QByteArray line = (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text).toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
  return DefaultMessageButton(flags);
}

bool TConsoleMessageService::InputQuery(const QString& caption, const QString& prompt, bool masked,
                                        QString& value) {
  return false;
}

int TFakeMessageService::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  Messages.push_back({text, caption, flags});
  if (Answers.empty()) return DefaultMessageButton(flags);
  const int answer = Answers.front();
  Answers.pop_front();
  return answer;
}

bool TFakeMessageService::InputQuery(const QString& caption, const QString& prompt, bool masked,
                                     QString& value) {
  Prompts.push_back({caption, prompt, masked});
  if (Inputs.empty()) return false;
  // Copied before pop_front destroys the element; a nullopt is used up too, and leaves value
  // untouched.
  const std::optional<QString> input = Inputs.front();
  Inputs.pop_front();
  if (!input) return false;
  value = *input;
  return true;
}

namespace {
TMessageService* g_service = nullptr;
}

TMessageService& MessageService() {
  // Built on the first call, so it doesn't depend on the initialization order of other globals.
  static TConsoleMessageService console;
  return g_service ? *g_service : console;
}

// The service must outlive its installation, since only its address is kept.
void SetMessageService(TMessageService* service) { g_service = service; }
