#include "statement/view/parsedtransactioncolumnnames.h"

TParsedTransactionColumnNames& ColumnNames() {
  static TParsedTransactionColumnNames names;
  return names;
}
