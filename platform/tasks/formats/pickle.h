// Pickle: a flat serialisation record. Layout: a little-endian uint32 payload size, then the
// payload, whose fields each start on a 4-byte boundary (padding bytes are zero). Integers are
// stored little-endian; strings and byte runs as an int32 length followed by the bytes. A value
// type that builds the record; read it back with PickleReader. One owner at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tasks {

class Pickle {
 public:
  static constexpr size_t kHeaderSize = sizeof(uint32_t);
  static constexpr size_t kAlignment = 4;

  Pickle();

  void WriteUInt32(uint32_t value);
  void WriteInt(int32_t value);
  void WriteUInt64(uint64_t value);
  void WriteBool(bool value) { WriteInt(value ? 1 : 0); }
  // Length-prefixed; false (nothing written) when the text is longer than int32 can say.
  [[nodiscard]] bool WriteString(std::string_view value);
  [[nodiscard]] bool WriteData(const void* data, size_t size);

  // The whole record, header included.
  [[nodiscard]] const std::string& data() const { return buffer_; }
  [[nodiscard]] size_t size() const { return buffer_.size(); }
  [[nodiscard]] size_t payload_size() const { return buffer_.size() - kHeaderSize; }

 private:
  void AppendAligned(const void* data, size_t size);

  std::string buffer_;
};

}  // namespace tasks
