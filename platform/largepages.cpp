#include "platform/largepages.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace platform {

void AdviseLargePages(void* data, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePageSize - 1) & ~(kLargePageSize - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePageSize - 1);
  if (last <= first) return;
  // Advice only: a kernel without large pages answers with an error and nothing changes.
  (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void* AllocateLargeBlock(std::size_t bytes) {
  const std::size_t size = (bytes + kLargePageSize - 1) & ~(kLargePageSize - 1);
  if (size < bytes) return nullptr;
  void* block = std::aligned_alloc(kLargePageSize, size);
  if (block) AdviseLargePages(block, size);
  return block;
}

void FreeLargeBlock(void* block) { std::free(block); }

}  // namespace platform
