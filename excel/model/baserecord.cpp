#include "excel/model/baserecord.h"

#include "excel/model/engineerrors.h"

namespace xls {

void TBaseRecord::WriteBiff(TBytes&) const { RaiseCoreError(0); }

std::int64_t TBaseRecord::SizeWithHeaders() const { RaiseCoreError(0); }

std::int64_t TBaseRecord::SizeWithoutHeaders() const { RaiseCoreError(0); }

}  // namespace xls
