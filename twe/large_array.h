// Fixed-size arrays for the dictionary's large read-only tables. Arrays of 2 MB and more are
// placed on 2 MB boundaries and the system is asked to back them with transparent huge pages, so
// that random reads across them do not miss the address-translation cache on every step. Where the
// system refuses (no huge pages, or not allowed), the array works the same in ordinary pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace lorvik::twe {

enum class HugePages { kTry, kNever };

inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// Zero-filled memory of at least bytes (null for 0 bytes; std::bad_alloc where there is none).
// With kTry and at least kHugePageBytes, the block starts on a huge-page boundary and huge pages
// were asked for.
struct LargeBlockFree {
  void operator()(void* block) const;
};
using LargeBlock = std::unique_ptr<void, LargeBlockFree>;
LargeBlock allocate_large_block(size_t bytes, HugePages hugePages);

template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "the array holds plain records only");

 public:
  LargeArray() = default;
  // count elements, all bytes zero; std::bad_alloc where count elements do not fit in memory.
  LargeArray(size_t count, HugePages hugePages)
      : block_(allocate_large_block(byte_size(count), hugePages)), size_(count) {}
  // A moved-from array is empty.
  LargeArray(LargeArray&& other) noexcept
      : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}
  LargeArray& operator=(LargeArray&& other) noexcept {
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  T* data() { return static_cast<T*>(block_.get()); }
  const T* data() const { return static_cast<const T*>(block_.get()); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }

 private:
  static size_t byte_size(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return count * sizeof(T);
  }

  LargeBlock block_;
  size_t size_ = 0;
};

}  // namespace lorvik::twe
