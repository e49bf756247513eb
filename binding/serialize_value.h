// SerializeValue and DeserializeValue: the structured clone of script values into and out of a
// message port's TransferableMessage. The bytes are one raw 0xFF, the number 19 in the engine
// serializer's integer encoding, then the engine's own header and the value, so that after
// those two bytes they equal what the runtime's `v8.serialize` writes for plain values. Shared
// array buffers are not copied: their contents travel beside the bytes and both sides share
// them. Isolate's thread only, in the current context, inside a handle scope.
#pragma once

#include <v8.h>

#include <string_view>

#include "platform/content/pipes/transferable_message.h"

namespace host {

inline constexpr std::string_view kCloneErrorMessage = "The value could not be cloned";

// False, with an Error of kCloneErrorMessage thrown and `message` unchanged, when the value
// cannot be cloned (functions, symbols, objects with native fields); when script code run while
// the value is read throws (a getter, a proxy's trap), false with that exception instead.
[[nodiscard]] bool SerializeValue(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                  content::TransferableMessage* message);
// The value, or null (never an exception) when the bytes do not read back as one.
[[nodiscard]] v8::Local<v8::Value> DeserializeValue(v8::Isolate* isolate,
                                                    const content::TransferableMessage& message);

}  // namespace host
