// Large arrays with and without huge pages: zero-filled, usable to the last byte, placed on a
// huge-page boundary only where huge pages were asked for and the size calls for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "large_array.h"

namespace lorvik::twe {

TEST(LargeArray, BlocksAreZeroedWritableAndPlacedForHugePagesWhenLargeEnough) {
  const size_t sizes[] = {1, 4095, kHugePageBytes - 1, kHugePageBytes, 3 * kHugePageBytes + 5};
  for (HugePages policy : {HugePages::kTry, HugePages::kNever}) {
    for (size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "size " << size << (policy == HugePages::kTry ? " try" : " never"));
      LargeBlock block = allocate_large_block(size, policy);
      ASSERT_NE(block, nullptr);
      auto* bytes = static_cast<unsigned char*>(block.get());
      EXPECT_TRUE(std::all_of(bytes, bytes + size, [](unsigned char c) { return c == 0; }));
      for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
      EXPECT_EQ(bytes[size - 1], static_cast<unsigned char>((size - 1) * 7));
      if (policy == HugePages::kTry && size >= kHugePageBytes) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % kHugePageBytes, 0u);
      }
    }
  }
  EXPECT_EQ(allocate_large_block(0, HugePages::kTry), nullptr);
  // Sizes no memory holds are refused; rounding them up to whole huge pages must not wrap round.
  for (HugePages policy : {HugePages::kTry, HugePages::kNever}) {
    EXPECT_THROW(allocate_large_block(SIZE_MAX - 1, policy), std::bad_alloc);
  }
}

TEST(LargeArray, HoldsRecordsAndMovesItsBlock) {
  struct Record {
    int32_t a;
    int32_t b;
  };
  LargeArray<Record> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.data(), nullptr);

  const size_t count = kHugePageBytes / sizeof(Record) + 3;
  LargeArray<Record> records(count, HugePages::kTry);
  ASSERT_EQ(records.size(), count);
  EXPECT_EQ(records[count - 1].a, 0);
  records[count - 1] = {5, 6};
  const Record* where = records.data();

  LargeArray<Record> moved = std::move(records);
  EXPECT_EQ(moved.data(), where);
  EXPECT_TRUE(records.empty());  // NOLINT(bugprone-use-after-move): a moved-from array is empty
  EXPECT_EQ(records.data(), nullptr);
  EXPECT_EQ(moved[count - 1].b, 6);
  moved = LargeArray<Record>(2, HugePages::kNever);  // the large block is released
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1].a, 0);
  // A count whose bytes overflow is refused, not wrapped round to a small block.
  EXPECT_THROW(LargeArray<Record>(SIZE_MAX / 4, HugePages::kTry), std::bad_alloc);
}

}  // namespace lorvik::twe
