/*
 * Turns the readers' failures into thrown exceptions, by throwing directly or forwarding to the
 * engine's raise functions. Where an argument list is passed, the last number is its highest
 * index: -1 for an empty list, 0 for one argument.
 */
#include "excel/readers/readererrors.h"

#include "excel/model/dictionary.h"
#include "excel/model/engineerrors.h"
#include "excel/model/lists.h"

namespace xls {

void RaisePlainError(const QString& text)
{
    throw Exception(text);
}

void RaiseAdapterError(int number)
{
    RaiseXlsAdapterError(number, {}, -1);
}

void RaiseAdapterError(int number, const QString& argument)
{
    RaiseXlsAdapterError(number, {TVarRec(argument)}, 0);
}

void RaiseAdapterError(int number, std::int64_t argument)
{
    RaiseXlsAdapterError(number, {TVarRec(argument)}, 0);
}

void RaisePlainAdapterMessage(int number)
{
    throw Exception(GetXlsAdapterMessage(number, {}, -1));
}

void RaiseEndOfStream(std::int64_t bytesLeft)
{
    throw EReadError(GetCoreMessage(101, {TVarRec(bytesLeft)}, 0));
}

void RaiseIndexError()
{
    RaiseIndexOutOfBounds();
}

void RaiseKeyNotFoundError()
{
    RaiseKeyNotFound();
}

}  // namespace xls
