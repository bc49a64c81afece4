#include "excel/model/resources.h"

#include "excel/model/rtlexceptions.h"

#include <QDir>
#include <QFile>

namespace xls {

namespace {
const QString kResourceFolder = QStringLiteral(":/rcdata");
}

std::unique_ptr<TMemoryStream> OpenEmbeddedResource(const QString& name) {
  QString resourceName = name;
  resourceName.replace(u'.', u'_');
  QString path;
  const QStringList entries = QDir(kResourceFolder).entryList(QDir::Files);
  for (const QString& entry : entries) {
    if (entry.compare(resourceName, Qt::CaseInsensitive) == 0) {
      path = kResourceFolder + u'/' + entry;
      break;
    }
  }
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(resourceName));
  const QByteArray data = file.readAll();
  auto stream = std::make_unique<TMemoryStream>();
  WriteStreamFully(*stream, data.constData(), data.size());
  stream->SetPosition(0);
  return stream;
}

bool TryDeleteFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFile::exists(fileName)) return false;
  return QFile::remove(fileName);
}

}  // namespace xls
