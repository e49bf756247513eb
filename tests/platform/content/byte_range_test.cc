/*
 * Checks the parsing and the resolving of byte ranges with two tables. The first feeds header text
 * to ParseByteRangeHeader and compares the whole list of parsed ranges, in header order. The
 * second gives ComputeBounds a range and an entity size and compares the resulting first and last
 * positions, which are both inclusive.
 */
#include "platform/content/loading/byte_range.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace content {
namespace {

TEST(ByteRangeTest, ParsesHeaderValues) {
  struct Case {
    std::string_view header;
    std::vector<ByteRange> ranges;  // Empty: the header is refused.
  };
  const Case cases[] = {
      {"bytes=0-0", {ByteRange::Bounded(0, 0)}},
      {"bytes=10-", {ByteRange::From(10)}},
      {"bytes=-5", {ByteRange::Suffix(5)}},
      {" Bytes = 1 - 2 ,, -3 ", {ByteRange::Bounded(1, 2), ByteRange::Suffix(3)}},
      {"bytes=9223372036854775807-", {ByteRange::From(9223372036854775807)}},
      {"bytes=0-1,4-", {ByteRange::Bounded(0, 1), ByteRange::From(4)}},
      {"", {}},
      {"bytes", {}},
      {"bytes=", {}},
      {"bytes=,", {}},
      {"items=0-1", {}},
      {"bytes=5", {}},
      {"bytes=-", {}},
      {"bytes=3-2", {}},
      {"bytes=+1-2", {}},
      {"bytes=-+2", {}},
      {"bytes=1 2-3", {}},
      {"bytes=0x1-2", {}},
      {"bytes=1-2x", {}},
      {"bytes=0-1,x", {}},
      {"bytes=9223372036854775808-", {}},
      {"bytes=--1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    std::vector<ByteRange> ranges;
    // An empty expected list stands for refusal, so it also gives the expected return value, and a
    // refused header must leave the output list empty.
    EXPECT_EQ(ParseByteRangeHeader(c.header, &ranges), !c.ranges.empty());
    EXPECT_EQ(ranges, c.ranges);
  }
}

TEST(ByteRangeTest, ResolvesAgainstTheSize) {
  struct Case {
    ByteRange range;
    int64_t size;
    std::optional<std::pair<int64_t, int64_t>> bounds;
  };
  // With 10 bytes, Bounded(9, 100) is cut to end at 9, Suffix(3) starts at 10 - 3 = 7, and
  // Suffix(30) covers the whole entity from 0.
  const Case cases[] = {
      {ByteRange::Bounded(0, 0), 10, {{0, 0}}},
      {ByteRange::Bounded(9, 100), 10, {{9, 9}}},
      {ByteRange::Bounded(10, 11), 10, std::nullopt},
      {ByteRange::From(3), 10, {{3, 9}}},
      {ByteRange::From(0), 0, std::nullopt},
      {ByteRange::Suffix(3), 10, {{7, 9}}},
      {ByteRange::Suffix(30), 10, {{0, 9}}},
      {ByteRange::Suffix(0), 10, std::nullopt},
      {ByteRange::Suffix(1), 0, std::nullopt},
      {ByteRange::From(9223372036854775806),
       9223372036854775807,
       {{9223372036854775806, 9223372036854775806}}},
  };
  for (const Case& c : cases) {
    // ComputeBounds writes the resolved positions into the range itself, so it needs a copy of the
    // const case.
    ByteRange range = c.range;
    SCOPED_TRACE(testing::Message() << range.first() << "," << range.last() << ","
                                    << range.suffix_length() << " of " << c.size);
    ASSERT_EQ(range.ComputeBounds(c.size), c.bounds.has_value());
    if (c.bounds) {
      EXPECT_EQ(std::make_pair(range.first(), range.last()), *c.bounds);
    }
  }
}

}  // namespace
}  // namespace content
