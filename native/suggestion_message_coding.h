// The field codings that the suggestion interfaces' messages share: 16-bit strings, lists of
// them and float rectangles, written into and read back from a tasks::Pickle record, and the
// record carried as a pipe message. Strings keep their code units as they are, lone
// surrogates included. Readers fail cleanly on short or malformed records. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/pipes/pipe_message.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/formats/pickle_reader.h"
#include "platform/ui/geometry/rect_f.h"

namespace host {

[[nodiscard]] bool WriteString16(tasks::Pickle* pickle, std::u16string_view text);
[[nodiscard]] bool ReadString16(tasks::PickleReader* reader, std::u16string* text);

[[nodiscard]] bool WriteString16List(tasks::Pickle* pickle,
                                     const std::vector<std::u16string>& list);
[[nodiscard]] bool ReadString16List(tasks::PickleReader* reader, std::vector<std::u16string>* list);

// Each coordinate by its bits, so that NaN and infinities arrive as they were sent.
void WriteRectF(tasks::Pickle* pickle, const ui::RectF& rect);
[[nodiscard]] bool ReadRectF(tasks::PickleReader* reader, ui::RectF* rect);

[[nodiscard]] content::PipeMessage PickleToMessage(const tasks::Pickle& pickle);
// A reader over the message's bytes, which must outlive it.
[[nodiscard]] tasks::PickleReader MessageReader(const content::PipeMessage& message);

}  // namespace host
