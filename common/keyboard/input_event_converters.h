// Script objects that describe keyboard, mouse and mouse-wheel input, to the content engine's
// input-event records and back, with the name tables of event types, modifiers and mouse
// buttons. Names are read in any ASCII case. Readers report failure as false and throw no
// script exception of their own (an exception from a getter or proxy of the object stays
// pending for the caller); a failure in the middle leaves the fields converted so far.
// Fields whose key is absent keep the record's value, except where a function says otherwise.
// Isolate's thread, inside a handle scope and a context.
#pragma once

#include <v8.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/input/input_event.h"
#include "platform/content/input/keyboard_event.h"
#include "platform/content/input/mouse_event.h"
#include "platform/content/input/mouse_wheel_event.h"
#include "platform/content/input/native_keyboard_event.h"

namespace host {

// The keys of event objects.
namespace input_event_keys {
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kModifiers = "modifiers";
inline constexpr std::string_view kKeyCode = "keyCode";
inline constexpr std::string_view kSkipShortcuts = "skipShortcuts";
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kGlobalX = "globalX";
inline constexpr std::string_view kGlobalY = "globalY";
inline constexpr std::string_view kMovementX = "movementX";
inline constexpr std::string_view kMovementY = "movementY";
inline constexpr std::string_view kClickCount = "clickCount";
inline constexpr std::string_view kDeltaX = "deltaX";
inline constexpr std::string_view kDeltaY = "deltaY";
inline constexpr std::string_view kWheelTicksX = "wheelTicksX";
inline constexpr std::string_view kWheelTicksY = "wheelTicksY";
inline constexpr std::string_view kAccelerationRatioX = "accelerationRatioX";
inline constexpr std::string_view kAccelerationRatioY = "accelerationRatioY";
inline constexpr std::string_view kHasPreciseScrollingDeltas = "hasPreciseScrollingDeltas";
inline constexpr std::string_view kCanScroll = "canScroll";
// Written by KeyboardEventToScript only.
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kIsAutoRepeat = "isAutoRepeat";
inline constexpr std::string_view kIsComposing = "isComposing";
inline constexpr std::string_view kLocation = "location";
inline constexpr std::string_view kInputFlags = "inputFlags";
}  // namespace input_event_keys

// The names of flag bits 0 to 12 that are set, in ascending bit order.
[[nodiscard]] std::vector<std::string_view> ModifierFlagsToNames(int32_t modifiers);

// Always true; sets `out` only for a known name.
bool ParseModifierName(v8::Isolate* isolate, v8::Local<v8::Value> value, int32_t* out);
// False unless the value is an array whose every element can be fetched; an unknown name
// gives flag 0.
[[nodiscard]] bool ParseModifierNameList(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                         std::vector<int32_t>* out);
// Always true; sets `out` only for a known name.
bool ParseInputEventType(v8::Isolate* isolate, v8::Local<v8::Value> value, int32_t* out);
// "left" 0, "middle" 1, "right" 2; false for any other value.
[[nodiscard]] bool ParseMouseButton(v8::Isolate* isolate, v8::Local<v8::Value> value, int32_t* out);

// The type the object names; kUndefined when it is no object or names no known type.
[[nodiscard]] int32_t GetInputEventType(v8::Isolate* isolate, v8::Local<v8::Value> value);

// The type (required, an unknown name leaves the type as it was), the modifiers (replaced
// when a valid list is given) and the time stamp (now).
[[nodiscard]] bool ConvertScriptObjectToInputEvent(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                   content::InputEvent* out);
// With the key code text (required), the key and code of the US layout, and for the raw key
// down and char types the text.
[[nodiscard]] bool ConvertScriptObjectToKeyboardEvent(v8::Isolate* isolate,
                                                      v8::Local<v8::Value> value,
                                                      content::KeyboardEvent* out);
[[nodiscard]] bool ConvertScriptObjectToNativeKeyboardEvent(v8::Isolate* isolate,
                                                            v8::Local<v8::Value> value,
                                                            content::NativeKeyboardEvent* out);
// x and y are required; the button and screen position get their defaults when absent.
[[nodiscard]] bool ConvertScriptObjectToMouseEvent(v8::Isolate* isolate, v8::Local<v8::Value> value,
                                                   content::MouseEvent* out);
[[nodiscard]] bool ConvertScriptObjectToMouseWheelEvent(v8::Isolate* isolate,
                                                        v8::Local<v8::Value> value,
                                                        content::MouseWheelEvent* out);

// A new object describing the event: type, key, code, isAutoRepeat, isComposing, shift,
// control, alt, meta, location, inputFlags and modifiers, in that order.
[[nodiscard]] v8::Local<v8::Object> KeyboardEventToScript(v8::Isolate* isolate,
                                                          const content::KeyboardEvent& event);

}  // namespace host
