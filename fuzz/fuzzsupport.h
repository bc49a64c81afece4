#pragma once
// What every fuzz target shares: the input as an in-memory stream.

#include "excel/model/rtlexceptions.h"
#include "excel/model/stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>

inline std::unique_ptr<xls::TMemoryStream> FuzzStream(const std::uint8_t* data, std::size_t size)
{
    auto stream = std::make_unique<xls::TMemoryStream>();
    if (size > 0)
        stream->Write(data, static_cast<std::int64_t>(size));
    stream->SetPosition(0);
    return stream;
}

// Reads a stream to its end, as a loader would.
inline void Drain(xls::TStream& stream)
{
    std::uint8_t buffer[16384];
    while (stream.Read(buffer, sizeof buffer) > 0) {
    }
}
