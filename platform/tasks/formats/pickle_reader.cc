/*
 * Reads fields by moving one cursor, position_, over the payload. The typed reads take their bytes
 * through Advance, and the first failure clears valid_, which makes later calls of Advance fail as
 * well. The constructor cuts the payload to the size in the header, so bytes after it are ignored.
 */
#include "platform/tasks/formats/pickle_reader.h"

#include "platform/tasks/formats/pickle.h"

namespace tasks {

namespace {

uint32_t LoadLittleEndian32(const char* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // Without the unsigned char cast, a byte such as 0xff could sign-extend and set the higher
    // bits too.
    value |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  }
  return value;
}

}  // namespace

PickleReader::PickleReader(std::string_view record) {
  if (record.size() < Pickle::kHeaderSize) {
    return;
  }
  const uint32_t payload_size = LoadLittleEndian32(record.data());
  if (payload_size > record.size() - Pickle::kHeaderSize) {
    return;
  }
  payload_ = record.substr(Pickle::kHeaderSize, payload_size);
  valid_ = true;
}

const char* PickleReader::Advance(size_t size) {
  // position_ never passes the payload's end, so the subtraction cannot wrap.
  if (!valid_ || size > payload_.size() - position_) {
    valid_ = false;
    return nullptr;
  }
  const char* start = payload_.data() + position_;
  const size_t padded =
      size + (Pickle::kAlignment - size % Pickle::kAlignment) % Pickle::kAlignment;
  // The final field's padding may be missing from a record cut right after it.
  position_ = padded > payload_.size() - position_ ? payload_.size() : position_ + padded;
  return start;
}

bool PickleReader::ReadUInt32(uint32_t* value) {
  const char* bytes = Advance(4);
  if (bytes == nullptr) {
    return false;
  }
  *value = LoadLittleEndian32(bytes);
  return true;
}

bool PickleReader::ReadInt(int32_t* value) {
  uint32_t raw = 0;
  if (!ReadUInt32(&raw)) {
    return false;
  }
  *value = static_cast<int32_t>(raw);
  return true;
}

bool PickleReader::ReadUInt64(uint64_t* value) {
  const char* bytes = Advance(8);
  if (bytes == nullptr) {
    return false;
  }
  *value = LoadLittleEndian32(bytes) | (uint64_t{LoadLittleEndian32(bytes + 4)} << 32);
  return true;
}

bool PickleReader::ReadBool(bool* value) {
  int32_t raw = 0;
  if (!ReadInt(&raw) || (raw != 0 && raw != 1)) {
    // A 2, for example, is read successfully as an integer, so the reader must be invalidated
    // here.
    valid_ = false;
    return false;
  }
  *value = raw == 1;
  return true;
}

bool PickleReader::ReadStringView(std::string_view* value) {
  int32_t length = 0;
  // A negative length is refused before the cast to size_t, which would turn -1 into a huge size.
  if (!ReadInt(&length) || length < 0) {
    valid_ = false;
    return false;
  }
  const char* bytes = Advance(static_cast<size_t>(length));
  if (bytes == nullptr) {
    return false;
  }
  *value = std::string_view(bytes, static_cast<size_t>(length));
  return true;
}

bool PickleReader::ReadString(std::string* value) {
  std::string_view view;
  if (!ReadStringView(&view)) {
    return false;
  }
  value->assign(view);
  return true;
}

}  // namespace tasks
