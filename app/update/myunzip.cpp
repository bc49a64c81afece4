#include "app/update/myunzip.h"

#include "app/main/windowmodule.h"
#include "app/update/ziparchive.h"
#include "excel/model/rtlexceptions.h"
#include "pdf/page/pdfmodules.h"
#include "platform/http/httpmodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>
#include <algorithm>
#include <memory>

namespace {

// The copy goes through a buffer of this size whatever the entry declares.
constexpr std::int64_t kCopyBufferBytes = 64 * 1024;

#ifdef Q_OS_WIN
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr const char* kExecutableSuffix = "";
#endif

}  // namespace

QString SetupEntryName(const QString& zipFileName) {
  return QFileInfo(zipFileName).completeBaseName() + QString::fromLatin1(kExecutableSuffix);
}

namespace {

// Extracts entryName from the archive's root into target, a path in a folder private to this
// process; throws with the reason. A partial file is removed.
void ExtractEntry(TZipArchive& archive, const QString& entryName, const QString& target, std::int64_t maxBytes) {
  const TZipEntry* entry = archive.ZipEntries().Find(entryName);
  // At the root only: the key of "x/Tallyvane" is "x/tallyvane".
  if (!entry) throw xls::Exception(QStringLiteral("The update archive does not hold %1").arg(entryName));
  // A link would make the copy put something else than the archive's bytes in place.
  if (entry->FCdFile.IsSymLink())
    throw xls::Exception(QStringLiteral("%1 in the update archive is a link, not a file").arg(entryName));
  const std::int64_t size = entry->FCdFile.UnCompressedSize();
  if (size > maxBytes)
    throw xls::Exception(
        QStringLiteral("%1 in the update archive is larger than %2 bytes").arg(entryName).arg(maxBytes));
  std::unique_ptr<xls::TStream> in = archive.OpenFile(entryName);
  QFile out(target);
  // NewOnly: never through a file or link that is already there.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    throw xls::Exception(QStringLiteral("Cannot create %1: %2").arg(target, out.errorString()));
  try {
    std::unique_ptr<char[]> buffer(new char[kCopyBufferBytes]);
    uLong crc = crc32(0L, Z_NULL, 0);
    std::int64_t left = size;
    while (left > 0) {
      const std::int64_t n = in->Read(buffer.get(), std::min(left, kCopyBufferBytes));
      if (n <= 0)
        throw xls::Exception(QStringLiteral("%1 in the update archive is cut short").arg(entryName));
      crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.get()), static_cast<uInt>(n));
      if (out.write(buffer.get(), n) != n)
        throw xls::Exception(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
      left -= n;
    }
    // A stored entry must end where its window ends, a deflated one where its data ends.
    char extra;
    if (in->Read(&extra, 1) != 0)
      throw xls::Exception(
          QStringLiteral("%1 in the update archive holds more than its declared size").arg(entryName));
    if (crc != entry->FCdFile.Crc32())
      throw xls::Exception(QStringLiteral("%1 in the update archive fails its CRC check").arg(entryName));
    if (!out.flush())
      throw xls::Exception(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
  } catch (...) {
    out.close();
    out.remove();
    throw;
  }
  out.close();
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

QString ExtractSetupFromZip(const QString& zipFileName, const QString& targetFolder, std::int64_t maxBytes,
                            QString* error) {
  const QString entryName = SetupEntryName(zipFileName);
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return QString();
  };
  if (entryName.isEmpty() || targetFolder.isEmpty())
    return fail(QStringLiteral("No name for the program file"));
  const QString target = QDir(targetFolder).filePath(entryName);
  try {
    TZipArchive archive;
    archive.OpenArchive(zipFileName);
    ExtractEntry(archive, entryName, target, maxBytes);
    if (error) error->clear();
    return target;
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

QStringList ProgramModuleNames() {
  return {QString::fromLatin1(kWindowModuleFileName), QString::fromLatin1(kHttpModuleFileName),
          TPDFModules::CharModuleFileName(), TPDFModules::BlockModuleFileName()};
}

bool ExtractModulesFromZip(const QString& zipFileName, const QString& targetFolder, std::int64_t maxBytes,
                           QString* error) {
  if (targetFolder.isEmpty()) {
    if (error) *error = QStringLiteral("No folder for the program's modules");
    return false;
  }
  QStringList written;
  try {
    TZipArchive archive;
    archive.OpenArchive(zipFileName);
    for (const QString& name : ProgramModuleNames()) {
      const QString target = QDir(targetFolder).filePath(name);
      ExtractEntry(archive, name, target, maxBytes);
      written.append(target);
    }
  } catch (const std::exception& e) {
    for (const QString& path : written) QFile::remove(path);
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  if (error) error->clear();
  return true;
}
