/*
 * Checks a binary record and its reader. The record starts with a 4-byte payload size, followed by
 * fields padded to 4 bytes, with a length in front of strings and data. The fields carry no type,
 * so they have to be read in the order in which they were written. The reader must refuse cut or
 * false records and stay within the size that the header claims, even if more bytes follow.
 */
#include "platform/tasks/formats/pickle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tasks/formats/pickle_reader.h"

namespace tasks {
namespace {

TEST(PickleTest, RoundTripsAlignedFields) {
  Pickle pickle;
  pickle.WriteUInt32(0xdeadbeef);
  pickle.WriteInt(-7);
  ASSERT_TRUE(pickle.WriteString("abcde"));
  pickle.WriteUInt64(0x0102030405060708ull);
  pickle.WriteBool(true);
  // The length is passed because the data begins with a zero byte.
  ASSERT_TRUE(pickle.WriteData("\0\1", 2));
  ASSERT_TRUE(pickle.WriteString(""));
  // 4 + 4 + (4 + 8) + 8 + 4 + (4 + 4) + 4: every field padded to 4 bytes.
  EXPECT_EQ(pickle.payload_size(), 44u);
  EXPECT_EQ(pickle.size() % 4, 0u);
  // The size 44 stands in the first header byte, so the low-order byte is stored first.
  EXPECT_EQ(static_cast<unsigned char>(pickle.data()[0]), 44);

  PickleReader reader(pickle.data());
  uint32_t u32 = 0;
  int32_t i32 = 0;
  std::string text;
  uint64_t u64 = 0;
  bool flag = false;
  // A view owns nothing, so it may be used only while the bytes it points to exist.
  std::string_view bytes;
  ASSERT_TRUE(reader.ReadUInt32(&u32));
  ASSERT_TRUE(reader.ReadInt(&i32));
  ASSERT_TRUE(reader.ReadString(&text));
  ASSERT_TRUE(reader.ReadUInt64(&u64));
  ASSERT_TRUE(reader.ReadBool(&flag));
  ASSERT_TRUE(reader.ReadData(&bytes));
  EXPECT_EQ(u32, 0xdeadbeef);
  EXPECT_EQ(i32, -7);
  EXPECT_EQ(text, "abcde");
  EXPECT_EQ(u64, 0x0102030405060708ull);
  EXPECT_TRUE(flag);
  EXPECT_EQ(bytes, std::string_view("\0\1", 2));
  ASSERT_TRUE(reader.ReadString(&text));
  EXPECT_EQ(text, "");
  // All seven fields have been read, so nothing is left in the payload.
  EXPECT_FALSE(reader.ReadUInt32(&u32));
}

TEST(PickleTest, ReaderFailsOnTruncatedOrMalformedRecords) {
  Pickle pickle;
  ASSERT_TRUE(pickle.WriteString("header text"));
  const std::string whole = pickle.data();

  // Every cut of the record fails: the header then claims more than is there.
  for (size_t length = 0; length < whole.size(); ++length) {
    PickleReader reader(std::string_view(whole).substr(0, length));
    std::string text = "untouched";
    EXPECT_FALSE(reader.ReadString(&text)) << length;
    // A failed read must leave the output as it was.
    EXPECT_EQ(text, "untouched");
  }

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first four bytes claim the payload size, the next four the string length: in the first
  // case 8 and 9, though only 4 bytes follow the length. The sizes given to std::string keep the
  // embedded zeros, and "abcd" is a separate literal after \xff and \x7f because the hex escape
  // would otherwise take in its letters.
  const Case cases[] = {
      {"length past the payload", std::string("\x08\0\0\0\x09\0\0\0abcd", 12)},
      {"negative length", std::string("\x08\0\0\0\xff\xff\xff\xff"
                                      "abcd",
                                      12)},
      {"huge length", std::string("\x08\0\0\0\xff\xff\xff\x7f"
                                  "abcd",
                                  12)},
      {"header past the end", std::string("\xff\xff\xff\xff"
                                          "abcd",
                                          8)},
      {"payload too short for a length", std::string("\x02\0\0\0\x01\0", 6)},
  };
  for (const Case& c : cases) {
    PickleReader reader(c.bytes);
    std::string text;
    EXPECT_FALSE(reader.ReadString(&text)) << c.name;
    uint32_t value = 0;
    // One failed read must stop the reader for good. In the first case the length field alone
    // would otherwise pass as a valid number.
    EXPECT_FALSE(reader.ReadUInt32(&value)) << c.name;
  }
}

TEST(PickleTest, ReadsFieldsOnlyWithinTheClaimedPayload) {
  Pickle pickle;
  pickle.WriteUInt32(1);
  // The header still claims 4 bytes while 8 follow it, so the added value 2 must stay out of
  // reach.
  std::string bytes = pickle.data() + std::string("\2\0\0\0", 4);
  PickleReader reader(bytes);
  uint32_t value = 0;
  ASSERT_TRUE(reader.ReadUInt32(&value));
  EXPECT_EQ(value, 1u);
  EXPECT_FALSE(reader.ReadUInt32(&value));

  bool flag = false;
  Pickle not_bool;
  not_bool.WriteInt(2);
  PickleReader bool_reader(not_bool.data());
  // A bool takes 4 bytes like an int, but only 0 and 1 are valid, so 2 is refused.
  EXPECT_FALSE(bool_reader.ReadBool(&flag));
}

}  // namespace
}  // namespace tasks
