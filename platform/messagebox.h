#pragma once
// The seam through which every message box and one-line prompt of the program passes. The
// program installs a window-based service when it has a display; the default writes the
// message to standard error and answers at once, so a run on a server never waits for a
// click, and tests install TFakeMessageService to script the answers.

#include <QString>
#include <deque>
#include <optional>
#include <vector>

// Button sets, icons and default buttons, combined with "|", with the platform's values.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// The button pressed.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons of a style, in the order they are shown.
std::vector<int> MessageButtons(unsigned flags);
// The button that Enter presses for a style.
int DefaultMessageButton(unsigned flags);

class TMessageService {
 public:
  virtual ~TMessageService() = default;
  // Shows text with the caption and the buttons and icon of flags; the button pressed.
  virtual int MessageBox(const QString& text, const QString& caption, unsigned flags) = 0;
  // Asks for one line; masked hides the typed characters. False when cancelled.
  virtual bool InputQuery(const QString& caption, const QString& prompt, bool masked, QString& value) = 0;
};

// Writes "caption: text" to standard error and answers with the default button; prompts
// are answered with Cancel.
class TConsoleMessageService : public TMessageService {
 public:
  int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
  bool InputQuery(const QString& caption, const QString& prompt, bool masked, QString& value) override;
};

// Records every call; answers from the queues, then with the default button or Cancel.
class TFakeMessageService : public TMessageService {
 public:
  struct TMessage {
    QString Text;
    QString Caption;
    unsigned Flags = 0;
  };
  struct TPrompt {
    QString Caption;
    QString Prompt;
    bool Masked = false;
  };
  int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
  bool InputQuery(const QString& caption, const QString& prompt, bool masked, QString& value) override;

  std::vector<TMessage> Messages;
  std::vector<TPrompt> Prompts;
  std::deque<int> Answers;                    // buttons to press, first first
  std::deque<std::optional<QString>> Inputs;  // texts to type; nullopt presses Cancel
};

// The process's service; SetMessageService does not take ownership, nullptr restores the
// console default.
TMessageService& MessageService();
void SetMessageService(TMessageService* service);

class MessageServiceScope {
 public:
  explicit MessageServiceScope(TMessageService& service) : saved_(&MessageService()) {
    SetMessageService(&service);
  }
  ~MessageServiceScope() { SetMessageService(saved_); }
  MessageServiceScope(const MessageServiceScope&) = delete;
  MessageServiceScope& operator=(const MessageServiceScope&) = delete;

 private:
  TMessageService* saved_;
};
