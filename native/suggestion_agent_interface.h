// SuggestionAgentInterface: what the host tells a web frame about its form-suggestion popup:
// the value of the line the user accepted. Implemented by the frame; the host reaches it
// through the frame's remote associated interfaces, a fresh end for each accepted line.
// Proxy encodes calls into messages, Stub decodes them; both run on the end's sequence.
//
// Messages: a tasks::Pickle of the method number (0) and the value (see
// suggestion_message_coding.h).
#pragma once

#include <string>

#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/pipe_message.h"

namespace host {

class SuggestionAgentInterface {
 public:
  static constexpr char kName[] = "apphost.SuggestionAgent";

  class Proxy;
  struct Stub {
    // False for a message that is no call of this interface; nothing runs then.
    [[nodiscard]] static bool Accept(SuggestionAgentInterface* implementation,
                                     content::PipeMessage* message);
  };

  virtual ~SuggestionAgentInterface() = default;

  virtual void AcceptSuggestion(const std::u16string& value) = 0;
};

class SuggestionAgentInterface::Proxy final : public SuggestionAgentInterface {
 public:
  explicit Proxy(content::Connector* connector) : connector_(connector) {}

  // A value too large to encode is not sent.
  void AcceptSuggestion(const std::u16string& value) override;

 private:
  content::Connector* const connector_;
};

}  // namespace host
