#include "excel/model/xldatetimeerror.h"

#include "excel/model/engineerrors.h"
#include "excel/model/xldatetime.h"

namespace xls {

void RaiseDateOutOfRange(double value) {
  RaiseCoreError(5, {TVarRec(u"Date"), TVarRec(value), TVarRec(int(XlDateTime::MinDateTime)),
                     TVarRec(int(XlDateTime::MaxDateTime))});
}

}  // namespace xls
