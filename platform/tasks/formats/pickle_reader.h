// PickleReader: reads the fields of a Pickle record in the order they were written. Every read
// fails cleanly (returns false, leaves its output alone) on a truncated or malformed record;
// after a failure later reads fail too. It views the bytes it is given, which must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tasks {

class PickleReader {
 public:
  // `record` is a whole record, header first. A header that claims more payload than `record`
  // holds makes the reader fail every read.
  explicit PickleReader(std::string_view record);

  [[nodiscard]] bool IsValid() const { return valid_; }

  [[nodiscard]] bool ReadUInt32(uint32_t* value);
  [[nodiscard]] bool ReadInt(int32_t* value);
  [[nodiscard]] bool ReadUInt64(uint64_t* value);
  [[nodiscard]] bool ReadBool(bool* value);
  [[nodiscard]] bool ReadString(std::string* value);
  // A view into the record; valid as long as the record's bytes are.
  [[nodiscard]] bool ReadStringView(std::string_view* value);
  [[nodiscard]] bool ReadData(std::string_view* value) { return ReadStringView(value); }

 private:
  // Returns the next `size` bytes (advancing past their padding), or nullptr.
  const char* Advance(size_t size);

  std::string_view payload_;
  size_t position_ = 0;
  bool valid_ = false;
};

}  // namespace tasks
