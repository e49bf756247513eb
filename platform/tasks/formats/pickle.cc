/*
 * Builds the record in a single string. The constructor puts down a zeroed header, and each write
 * goes through AppendAligned, which pads the field and rewrites the header, so the record is
 * complete after every write.
 */
#include "platform/tasks/formats/pickle.h"

#include <cstring>
#include <limits>

namespace tasks {

namespace {

void StoreLittleEndian32(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

}  // namespace

Pickle::Pickle() : buffer_(kHeaderSize, '\0') {}

void Pickle::AppendAligned(const void* data, size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
  // A 5-byte field gets (4 - 1) % 4 = 3 zero bytes; the outer modulo turns 4 into 0 for a size
  // such as 8.
  buffer_.append((kAlignment - size % kAlignment) % kAlignment, '\0');
  StoreLittleEndian32(buffer_.data(), static_cast<uint32_t>(payload_size()));
}

void Pickle::WriteUInt32(uint32_t value) {
  char bytes[4];
  StoreLittleEndian32(bytes, value);
  AppendAligned(bytes, sizeof(bytes));
}

void Pickle::WriteInt(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void Pickle::WriteUInt64(uint64_t value) {
  char bytes[8];
  StoreLittleEndian32(bytes, static_cast<uint32_t>(value));
  StoreLittleEndian32(bytes + 4, static_cast<uint32_t>(value >> 32));
  AppendAligned(bytes, sizeof(bytes));
}

bool Pickle::WriteString(std::string_view value) { return WriteData(value.data(), value.size()); }

bool Pickle::WriteData(const void* data, size_t size) {
  // The payload size must stay representable in the uint32 header as well.
  constexpr size_t kLimit = std::numeric_limits<int32_t>::max();
  // The size is tested alone first because a huge one could wrap the sum. The 4 is the length
  // prefix.
  if (size > kLimit || payload_size() + 4 + size + kAlignment > kLimit) {
    return false;
  }
  WriteInt(static_cast<int32_t>(size));
  AppendAligned(data, size);
  return true;
}

}  // namespace tasks
