#pragma once
// Large blocks that are filled soon after they are made (the cells of a big sheet, the text
// of its export) are backed by the kernel's 2 MB pages where it offers them: one page fault
// then stands for 512, and on a virtual machine each fault is dear. Contents and sizes are
// unchanged; where the kernel offers no large pages nothing happens.

#include <cstddef>
#include <cstdint>

namespace platform {

// The size of one large page, and the alignment AllocateLargeBlock gives.
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Asks for large pages over the whole 2 MB pages inside [data, data + bytes).
void AdviseLargePages(void* data, std::size_t bytes);

// A block of bytes (rounded up to whole large pages) aligned to a large page, advised as
// above, zero-filled; null when memory runs out. Given back with FreeLargeBlock and the same
// byte count.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes);

// From here on the program's allocator keeps memory freed for a second before it gives it
// back to the kernel, so that what one step of a conversion frees and the next makes again is
// not cleared anew. Nothing happens without the program's own allocator.
void KeepFreedMemoryAWhile();

// From here on the program's allocator takes new memory for its small blocks in large pages
// too. A delimited statement of a million lines is a million records of a few small blocks
// each, made in one sweep and alive until the end, whose first touches were about a quarter
// of the run's time; a PDF statement's pages are read and typed the same way. Memory in large
// pages stays with the process once freed and is reserved and cleared 2 MB at a time, so the
// loader asks for them only for a file of some size (and for every PDF); a small statement keeps
// ordinary pages. The allocator's memory mapped before the call (its first region, which a
// statement of some thousand lines fills) is advised too. Nothing happens without the
// program's own allocator.
void AllocateSmallBlocksOnLargePages();

// The bounds [begin, end) of the memory mapping of this process that holds address, from the
// kernel's list of mappings; false when no mapping holds it or the list cannot be read.
bool FindMapping(const void* address, std::uintptr_t& begin, std::uintptr_t& end);

}  // namespace platform
