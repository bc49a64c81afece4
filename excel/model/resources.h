#pragma once
// Raw data compiled into the program (Qt resources under ":/rcdata/") and file removal.

#include "excel/model/stream.h"

#include <QString>
#include <memory>

namespace xls {

// Opens the raw-data resource whose name is the given one with every "." made "_"
// ("EmptyFiles.zip" and "EmptyFiles_zip" both find ":/rcdata/EmptyFiles_zip"); letter case
// does not matter. A missing resource raises EResNotFound.
std::unique_ptr<TMemoryStream> OpenEmbeddedResource(const QString& name);
// False (no error) when the file does not exist or cannot be deleted.
bool TryDeleteFile(const QString& fileName);

}  // namespace xls
