/*
 * Makes the readers a TStatementSelection owns when its constructor is given none.
 */
#include "app/main/statementreaders.h"

std::unique_ptr<TStatementReaders> MakeStatementReaders() {
  return std::make_unique<TUnavailableStatementReaders>();
}
