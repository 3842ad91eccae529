#include "large_array.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace lorvik::twe {

void LargeBlockFree::operator()(void* block) const { std::free(block); }

LargeBlock allocate_large_block(size_t bytes, HugePages hugePages) {
  if (bytes == 0) return nullptr;
  // No block this large can exist; refusing it also keeps the rounding below from wrapping.
  if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
  void* block = nullptr;
  if (hugePages == HugePages::kTry && bytes >= kHugePageBytes) {
    // aligned_alloc wants a multiple of the alignment; the rounding is at most one page.
    const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block) {
      // Advice only: a system without transparent huge pages refuses it and keeps ordinary pages.
      (void)madvise(block, rounded, MADV_HUGEPAGE);
      bytes = rounded;
    }
  }
  if (!block) block = std::malloc(bytes);
  if (!block) throw std::bad_alloc();
  std::memset(block, 0, bytes);
  return LargeBlock(block);
}

}  // namespace lorvik::twe
