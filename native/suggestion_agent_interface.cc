#include "native/suggestion_agent_interface.h"

#include <cstdint>

#include "native/suggestion_message_coding.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/formats/pickle_reader.h"

namespace host {

namespace {

constexpr uint32_t kAcceptSuggestion = 0;

}  // namespace

bool SuggestionAgentInterface::Stub::Accept(SuggestionAgentInterface* implementation,
                                            content::PipeMessage* message) {
  tasks::PickleReader reader = MessageReader(*message);
  uint32_t method = 0;
  std::u16string value;
  // The checks stop at the first failure, so the string is decoded only after the method number
  // has matched.
  if (!reader.ReadUInt32(&method) || method != kAcceptSuggestion ||
      !ReadString16(&reader, &value)) {
    return false;
  }
  implementation->AcceptSuggestion(value);
  return true;
}

void SuggestionAgentInterface::Proxy::AcceptSuggestion(const std::u16string& value) {
  tasks::Pickle pickle;
  pickle.WriteUInt32(kAcceptSuggestion);
  if (!WriteString16(&pickle, value)) return;
  content::PipeMessage message = PickleToMessage(pickle);
  // The result is dropped, so the caller never learns whether the connector took the message.
  static_cast<void>(connector_->Accept(&message));
}

}  // namespace host
