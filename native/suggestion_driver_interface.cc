#include "native/suggestion_driver_interface.h"

#include <cstdint>

#include "native/suggestion_message_coding.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/formats/pickle_reader.h"

namespace host {

namespace {

enum Method : uint32_t {
  kShowSuggestions = 0,
  kHideSuggestions = 1,
};

}  // namespace

bool SuggestionDriverInterface::Stub::Accept(SuggestionDriverInterface* implementation,
                                             content::PipeMessage* message) {
  tasks::PickleReader reader = MessageReader(*message);
  uint32_t method = 0;
  if (!reader.ReadUInt32(&method)) return false;
  switch (method) {
    case kShowSuggestions: {
      ui::RectF bounds;
      std::vector<std::u16string> values;
      std::vector<std::u16string> labels;
      // Everything is decoded into locals before the call, so a record cut short in its labels
      // runs nothing even though its rectangle and values were readable.
      if (!ReadRectF(&reader, &bounds) || !ReadString16List(&reader, &values) ||
          !ReadString16List(&reader, &labels)) {
        return false;
      }
      implementation->ShowSuggestions(bounds, values, labels);
      return true;
    }
    case kHideSuggestions:
      implementation->HideSuggestions();
      return true;
    default:
      return false;
  }
}

void SuggestionDriverInterface::Proxy::ShowSuggestions(const ui::RectF& bounds,
                                                       const std::vector<std::u16string>& values,
                                                       const std::vector<std::u16string>& labels) {
  tasks::Pickle pickle;
  pickle.WriteUInt32(kShowSuggestions);
  WriteRectF(&pickle, bounds);
  // Leaving here discards the half-written pickle; the connector has seen nothing of it yet.
  if (!WriteString16List(&pickle, values) || !WriteString16List(&pickle, labels)) return;
  content::PipeMessage message = PickleToMessage(pickle);
  static_cast<void>(connector_->Accept(&message));
}

void SuggestionDriverInterface::Proxy::HideSuggestions() {
  tasks::Pickle pickle;
  pickle.WriteUInt32(kHideSuggestions);
  content::PipeMessage message = PickleToMessage(pickle);
  // The interface's calls return nothing, so a failed send stays unknown to the caller.
  static_cast<void>(connector_->Accept(&message));
}

}  // namespace host
