#include "platform/largepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A large block is aligned to a large page and holds every byte asked for; advice over any
// range, however small or unaligned, changes no byte.
TEST(LargePages, BlocksAreAlignedAndHoldWhatWasAskedFor) {
  const std::size_t sizes[] = {1, platform::kLargePageSize - 1, platform::kLargePageSize,
                               platform::kLargePageSize + 1, 5 * platform::kLargePageSize / 2};
  for (const std::size_t bytes : sizes) {
    void* block = platform::AllocateLargeBlock(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kLargePageSize, 0u) << bytes;
    std::memset(block, 0xA5, bytes);
    const auto* p = static_cast<const unsigned char*>(block);
    EXPECT_EQ(p[0], 0xA5);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    platform::FreeLargeBlock(block, bytes);
  }
  std::vector<unsigned char> small(3 * platform::kLargePageSize, 7);
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4095}})
    platform::AdviseLargePages(small.data() + offset, small.size() - offset);
  platform::AdviseLargePages(small.data(), 0);
  EXPECT_EQ(small.front(), 7);
  EXPECT_EQ(small.back(), 7);
}

}  // namespace
