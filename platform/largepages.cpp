#include "platform/largepages.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>

#include <mimalloc.h>

// The program links mimalloc; tests and sanitized builds do not, and there these are absent.
#pragma weak mi_option_set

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
  if (size < bytes || size == 0) return nullptr;
  // Mapped apart from the C allocator, so that giving the block back neither leaves it in the
  // heap nor moves the allocator's own threshold for mapping large blocks.
  const std::size_t mapped = size + kLargePageSize;
  void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t aligned = (begin + kLargePageSize - 1) & ~(kLargePageSize - 1);
  if (aligned > begin) munmap(area, aligned - begin);
  const std::uintptr_t end = begin + mapped;
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  AdviseLargePages(reinterpret_cast<void*>(aligned), size);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  const std::size_t size = (bytes + kLargePageSize - 1) & ~(kLargePageSize - 1);
  munmap(block, size);
}

bool FindMapping(const void* address, std::uintptr_t& begin, std::uintptr_t& end) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> maps(std::fopen("/proc/self/maps", "re"), &std::fclose);
  if (!maps) return false;
  char line[512];
  bool lineStart = true;
  while (std::fgets(line, sizeof line, maps.get())) {
    // A line longer than the buffer (a long path) comes in several reads: only its first
    // read starts with the bounds.
    const bool wasStart = lineStart;
    lineStart = std::strchr(line, '\n') != nullptr;
    if (!wasStart) continue;
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line, "%llx-%llx", &from, &to) != 2) continue;
    if (wanted >= from && wanted < to) {
      begin = std::uintptr_t(from);
      end = std::uintptr_t(to);
      return true;
    }
  }
  return false;
}

void KeepFreedMemoryAWhile() {
  if (!&mi_option_set) return;
  // Freed memory is given back to the kernel only after this delay. With the allocator's own
  // delay of some milliseconds, the blocks a load frees and the next step makes again (the
  // lines once read, a record's texts packed anew, a workbook's cells, an OFX file's pieces)
  // came back as fresh pages to be cleared: half the page faults of a million-line CSV, a
  // sixth of a big OFX file's.
  constexpr long kDecommitDelay = 1000;  // milliseconds
  mi_option_set(mi_option_decommit_delay, kDecommitDelay);
}

void AllocateSmallBlocksOnLargePages() {
  if (!&mi_option_set) return;
  // Once is enough: the option stays set, and the mapping advised stays advised. A PDF of
  // some size asked twice, and each time the kernel's list of mappings was read through.
  static std::atomic<bool> asked{false};
  if (asked.exchange(true)) return;
  mi_option_set(mi_option_large_os_pages, 1);
  KeepFreedMemoryAWhile();
  // The option serves the allocator's later mappings. The one it took at start-up, which the
  // small blocks of an ordinary statement fill, is advised as well: its untouched part is then
  // faulted in 2 MB at a time.
  void* probe = std::malloc(64);
  std::uintptr_t begin = 0, end = 0;
  if (probe && FindMapping(probe, begin, end))
    AdviseLargePages(reinterpret_cast<void*>(begin), end - begin);
  std::free(probe);
}

}  // namespace platform
