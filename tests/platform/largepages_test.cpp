#include "platform/largepages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The mapping found for an address holds it, whatever kind of memory it is; an address no
// mapping holds is not found.
TEST(LargePages, TheMappingHoldingAnAddressIsFound) {
  const int onStack = 1;
  static const int kStatic = 2;
  const std::unique_ptr<char[]> heap(new char[64]);
  const std::size_t largeBytes = 3 * platform::kLargePageSize;
  void* large = platform::AllocateLargeBlock(largeBytes);
  ASSERT_NE(large, nullptr);
  struct TCase {
    const char* Name;
    const void* Address;
    std::size_t Bytes;
  };
  const TCase cases[] = {
      {"a stack variable", &onStack, sizeof onStack},
      {"a static", &kStatic, sizeof kStatic},
      {"a heap block", heap.get(), 64},
      {"a large block", large, largeBytes},
      {"code", reinterpret_cast<const void*>(&platform::FindMapping), 1},
  };
  for (const TCase& c : cases) {
    std::uintptr_t begin = 0, end = 0;
    ASSERT_TRUE(platform::FindMapping(c.Address, begin, end)) << c.Name;
    const auto at = reinterpret_cast<std::uintptr_t>(c.Address);
    EXPECT_LE(begin, at) << c.Name;
    EXPECT_GE(end, at + c.Bytes) << c.Name;
    EXPECT_EQ(begin % 4096, 0u) << c.Name;
  }
  platform::FreeLargeBlock(large, largeBytes);
  std::uintptr_t begin = 0, end = 0;
  EXPECT_FALSE(platform::FindMapping(large, begin, end)) << "a block given back";
  EXPECT_FALSE(platform::FindMapping(nullptr, begin, end)) << "the null address";
}

}  // namespace
