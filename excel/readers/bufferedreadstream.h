#pragma once
// A stream wrapper that remembers position and size, so readers that ask for them on every
// sector or entry do not reach the wrapped stream each time. It caches no data.

#include "excel/model/stream.h"

namespace xls {

class TBufferedReadStream : public TStream {
public:
    // stream is borrowed and must outlive the wrapper.
    explicit TBufferedReadStream(TStream* stream);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t newSize) override;

private:
    TStream* FStream;
    std::int64_t FSize;
    std::int64_t FPosition;
};

}  // namespace xls
