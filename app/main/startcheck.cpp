/*
 * Covers the steps around the program's start that can fail before a window exists: decoding the
 * raw arguments, looking for a display and reporting Qt's fatal messages. A bad argument comes
 * back to the caller as text, whereas a fatal message ends the process at once. The message catch
 * is a pair of calls that share g_previous, and the event-loop setting is undone by its scope
 * object.
 */
#include "app/main/startcheck.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace {

// The handler that was active before the catch. Starting the catch twice without ending it would
// store StartMessages here, which would then call itself without end.
QtMessageHandler g_previous = nullptr;

void StartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const QString first = message.section(u'\n', 0, 0).trimmed();
    std::fprintf(stderr, "tallyvane: cannot start: %s\n", first.toUtf8().constData());
    std::fflush(stderr);
    // Returning from a fatal message would let Qt abort the process; _Exit gives exit code 1
    // instead and runs no destructors or exit handlers.
    std::_Exit(1);
  }
  if (g_previous)
    g_previous(type, context, message);
  else
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// The name with each byte that is not part of valid UTF-8 shown as \xHH.
QString Printable(const QByteArray& bytes) {
  QString shown;
  qsizetype i = 0;
  while (i < bytes.size()) {
    // The longest valid prefix is decoded at once; the byte after it is shown escaped.
    qsizetype end = i + 1;
    // A UTF-8 character takes at most four bytes, so longer pieces needn't be tried. For the bytes
    // 'a', FF, 'b' the passes add "a", then "\xff", then "b".
    for (qsizetype n = 4; n >= 1; --n) {
      if (i + n > bytes.size()) continue;
      QStringDecoder probe(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      const QString part = probe(bytes.mid(i, n));
      if (!probe.hasError() && !part.isEmpty()) {
        shown += part;
        end = i + n;
        break;
      }
      if (n == 1)
        shown += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QChar(u'0'));
    }
    i = end;
  }
  return shown;
}

}  // namespace

bool TStartCheck::DecodeArguments(int argc, char** argv, QStringList& args, QString& error) {
  args.clear();
  error.clear();
  args.reserve(argc > 1 ? argc - 1 : 0);
  for (int i = 1; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    // Stateless makes a sequence cut off at the end of the name an error, instead of being held
    // back for more input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so the type must stay written
    // out for hasError to be valid below.
    QString text = decoder(bytes);
    if (decoder.hasError()) {
      error = QStringLiteral("the name ") + Printable(bytes) +
              QStringLiteral(" is not valid UTF-8; rename the file and try again");
      args.clear();
      return false;
    }
    args.append(std::move(text));
  }
  return true;
}

TPlainEventLoopScope::TPlainEventLoopScope() {
  // A value that is already set, even an empty one, is left alone, and set_ stays false so the
  // destructor doesn't remove it. Qt reads the variable when it creates the event dispatcher, so
  // the scope must be alive at that point.
  if (qEnvironmentVariableIsSet("QT_NO_GLIB")) return;
  set_ = qputenv("QT_NO_GLIB", "1");
}

TPlainEventLoopScope::~TPlainEventLoopScope() {
  if (set_) qunsetenv("QT_NO_GLIB");
}

bool TStartCheck::DisplayAvailable() {
  // Only the variables are looked at and no connection is tried. QT_QPA_PLATFORM counts because it
  // can name a platform that needs no display, such as offscreen.
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString TStartCheck::NoDisplayMessage() {
  return QStringLiteral(
      "no display: the window needs a graphical session (DISPLAY or WAYLAND_DISPLAY); to convert without a "
      "window, run tallyvane [profile] input... output.qbo");
}

void TStartCheck::CatchFatalStartMessages() { g_previous = qInstallMessageHandler(StartMessages); }

void TStartCheck::EndStartMessageCatch() {
  // The old handler goes back before the pointer is cleared; the other way round, null would
  // install Qt's default handler.
  qInstallMessageHandler(g_previous);
  g_previous = nullptr;
}

QString TStartCheck::OneLine(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n') {
      shown += QStringLiteral("\\n");
    } else if (u == u'\r') {
      shown += QStringLiteral("\\r");
    } else if (u == u'\t') {
      shown += QStringLiteral("\\t");
    } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
      // The remaining C0 controls, DEL and the C1 range: an escape character, 0x1B, becomes "\x1b"
      // and cannot start a terminal sequence.
      shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
    } else if (u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
               u == 0x200E || u == 0x200F || u == 0x061C) {
      // Bidirectional controls reorder what follows them on a terminal: a name holding one
      // would show as another name ("invoice<U+202E>fdp.csv" as "invoicevsc.pdf").
      shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    } else {
      // Surrogate halves pass through one after the other, so characters beyond U+FFFF stay whole.
      // A backslash is not doubled, so the result is for display and cannot be turned back.
      shown += c;
    }
  }
  return shown;
}
