#pragma once
// What the program checks before the toolkit starts: that every argument is a name this
// system can spell, and that a window has a display to open on. The toolkit never sees the
// command line, so an input file named "-platform" stays a file name.

#include <QString>
#include <QStringList>

class TStartCheck {
 public:
  TStartCheck() = delete;

  // The arguments after the program's name as texts. False, with error set to one line,
  // when an argument is not valid UTF-8: such a name cannot be opened again once it has
  // become a text, and the file would be reported missing or written under another name.
  static bool DecodeArguments(int argc, char** argv, QStringList& args, QString& error);
  // Whether a display is named in the environment (or a toolkit platform is chosen).
  static bool DisplayAvailable();
  // The line said when a window is asked for without a display.
  static QString NoDisplayMessage();
  // Until the toolkit has started, a fatal toolkit message (a display that cannot be
  // opened) ends the program with that one line and exit status 1 instead of an abort.
  static void CatchFatalStartMessages();
  static void EndStartMessageCatch();
  // The text as one line for standard error: line breaks, tabs and every other control
  // character (as a file's name may hold them) shown escaped (\n, \r, \t, \xHH, \uHHHH),
  // so no part of a name can start a line of its own; bidirectional controls too, so none
  // can make a name show as another.
  static QString OneLine(const QString& text);
};

// While it lives, a core application made for a run without a window waits on the
// toolkit's own event loop instead of the GLib main context, whose tables and event
// source it would make and never use: about ten of the five hundred memory pages a
// one-row conversion touches. Only an environment that does not name a loop itself is
// changed, and it is as it was again when the scope ends, so nothing the run starts
// inherits the choice.
class TPlainEventLoopScope {
 public:
  TPlainEventLoopScope();
  ~TPlainEventLoopScope();
  TPlainEventLoopScope(const TPlainEventLoopScope&) = delete;
  TPlainEventLoopScope& operator=(const TPlainEventLoopScope&) = delete;

 private:
  bool set_ = false;
};
