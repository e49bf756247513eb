/*
 * Encodes and decodes the fields of suggestion messages. A string is a block of raw code units, a
 * list is a 32-bit count followed by its strings, and a rectangle is four 32-bit words. Each Read
 * function builds its result in locals and assigns the output only after the last read succeeded,
 * so a failure leaves the caller's variable as it was.
 */
#include "native/suggestion_message_coding.h"

#include <bit>
#include <cstring>

namespace host {

bool WriteString16(tasks::Pickle* pickle, std::u16string_view text) {
  return pickle->WriteData(text.data(), text.size() * sizeof(char16_t));
}

bool ReadString16(tasks::PickleReader* reader, std::u16string* text) {
  std::string_view bytes;
  // An odd byte count can't be whole code units. Six bytes give three units, and the copy below
  // then fills the string exactly.
  if (!reader->ReadData(&bytes) || bytes.size() % sizeof(char16_t) != 0) return false;
  std::u16string read(bytes.size() / sizeof(char16_t), u'\0');
  // Copied bytewise because the record's bytes need not be aligned for char16_t.
  std::memcpy(read.data(), bytes.data(), bytes.size());
  *text = std::move(read);
  return true;
}

bool WriteString16List(tasks::Pickle* pickle, const std::vector<std::u16string>& list) {
  // The count travels in 32 bits; the cast below would silently shorten a larger one.
  if (list.size() > UINT32_MAX) return false;
  pickle->WriteUInt32(static_cast<uint32_t>(list.size()));
  for (const std::u16string& text : list) {
    // The count and the earlier strings are already in the pickle at this point, so a caller that
    // gets false must discard the record.
    if (!WriteString16(pickle, text)) return false;
  }
  return true;
}

bool ReadString16List(tasks::PickleReader* reader, std::vector<std::u16string>* list) {
  uint32_t count = 0;
  if (!reader->ReadUInt32(&count)) return false;
  // No reserve from the count: a record that claims more entries than it holds fails below
  // without having allocated for them.
  std::vector<std::u16string> read;
  for (uint32_t i = 0; i < count; ++i) {
    std::u16string text;
    if (!ReadString16(reader, &text)) return false;
    read.push_back(std::move(text));
  }
  *list = std::move(read);
  return true;
}

void WriteRectF(tasks::Pickle* pickle, const ui::RectF& rect) {
  for (const float value : {rect.x, rect.y, rect.width, rect.height}) {
    // For example, 1.0f travels as 0x3F800000.
    pickle->WriteUInt32(std::bit_cast<uint32_t>(value));
  }
}

bool ReadRectF(tasks::PickleReader* reader, ui::RectF* rect) {
  uint32_t bits[4];
  for (uint32_t& value : bits) {
    if (!reader->ReadUInt32(&value)) return false;
  }
  *rect = ui::RectF{std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]),
                    std::bit_cast<float>(bits[2]), std::bit_cast<float>(bits[3])};
  return true;
}

content::PipeMessage PickleToMessage(const tasks::Pickle& pickle) {
  content::PipeMessage message;
  message.payload.assign(pickle.data().begin(), pickle.data().end());
  return message;
}

tasks::PickleReader MessageReader(const content::PipeMessage& message) {
  return tasks::PickleReader(std::string_view(reinterpret_cast<const char*>(message.payload.data()),
                                              message.payload.size()));
}

}  // namespace host
