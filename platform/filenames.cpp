/*
 * Splits file names as text and checks input names against the file system. The splitting
 * functions never touch the disk, while the identity checks resolve links and compare device and
 * inode, falling back to cleaned absolute paths for files that do not exist. The two checks that
 * return text give an empty string when there is nothing to report.
 */
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <climits>

#include <sys/stat.h>

QString ExtractFileExt(const QString& fileName) {
  const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  const qsizetype dot = fileName.lastIndexOf(u'.');
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension. A leading dot
  // does count, so ".profile" is all extension.
  if (dot < 0 || dot < slash) return QString();
  return fileName.mid(dot);
}

QString ExtractFileName(const QString& fileName) {
  const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  // Without a separator slash is -1, so the whole name is returned.
  return fileName.mid(slash + 1);
}

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo fa(a), fb(b);
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  // canonicalFilePath is empty for a missing file. Equal canonical paths settle symbolic links;
  // hard links keep different paths and need the inode comparison.
  if (!ca.isEmpty() && !cb.isEmpty()) {
    if (ca == cb) return true;
    struct stat sa {
    }, sb{};
    return stat(QFile::encodeName(ca).constData(), &sa) == 0 &&
           stat(QFile::encodeName(cb).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
  }
  // Reached when at least one file is missing, so only the spelling of the paths can be compared.
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString PathLengthProblem(const QString& path) {
  // The system refuses such a name before it looks for the file, so "not found" would
  // send the user looking for a file that may well be there.
  const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  const auto shown = [&path] {
    constexpr qsizetype kEnd = 40;  // characters shown of each end of a long name
    // Up to 81 characters are shown whole; a longer path keeps 40 at each end.
    return path.size() <= 2 * kEnd + 1 ? path : path.left(kEnd) + QStringLiteral("...") + path.right(kEnd);
  };
  // The limits apply to encoded bytes, not characters. PATH_MAX includes the closing zero byte, so
  // a length equal to it is already too long; NAME_MAX below does not, hence the plain
  // greater-than there.
  if (absolute.size() >= PATH_MAX)
    return QStringLiteral("the path is longer than the system allows (%1 bytes, at most %2): ")
               .arg(absolute.size())
               .arg(PATH_MAX - 1) +
           shown();
  for (const QByteArray& part : absolute.split('/'))
    if (part.size() > NAME_MAX)
      return QStringLiteral("a name in the path is longer than the system allows (%1 bytes, at most %2): ")
                 .arg(part.size())
                 .arg(NAME_MAX) +
             shown();
  return QString();
}

QString SameInputTwice(const QStringList& inputs) {
  // One look at each file: by its identity when it exists, else by its absolute path.
  QHash<QString, qsizetype> seen;
  for (qsizetype i = 0; i < inputs.size(); ++i) {
    const QFileInfo info(inputs[i]);
    // The prefixes keep path keys and inode keys from ever colliding. This key stays in force when
    // the file is missing or stat fails.
    QString key = QStringLiteral("path:") + QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    struct stat st {};
    if (!canonical.isEmpty() && stat(QFile::encodeName(canonical).constData(), &st) == 0)
      key = QStringLiteral("file:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    // The stored index recovers the earlier argument as the user typed it, since the key no longer
    // shows it.
    if (const auto it = seen.constFind(key); it != seen.constEnd())
      return QStringLiteral("the same input is given twice: ") + inputs[it.value()] +
             QStringLiteral(" and ") + inputs[i];
    seen.insert(key, i);
  }
  return QString();
}
