#include "common/records/name_conversion.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/script/string_conversion.h"
#include "platform/script/value_converter.h"
#include "platform/tasks/strings/ascii_case.h"

namespace host {

namespace {

using v8::Isolate;
using v8::Local;
using v8::Value;

// Names of the consecutive values from `first` on; every other value gives `fallback`.
Local<v8::String> NameFromTable(Isolate* isolate, int32_t value, int32_t first,
                                std::span<const std::string_view> names,
                                std::string_view fallback) {
  const int64_t index = static_cast<int64_t>(value) - first;
  const std::string_view name =
      index >= 0 && index < static_cast<int64_t>(names.size()) ? names[index] : fallback;
  return script::StringToScript(isolate, name);
}

constexpr std::array<std::string_view, 6> kMediaKinds = {"image",  "video", "audio",
                                                         "canvas", "file",  "plugin"};
constexpr std::array<std::string_view, 10> kInputKinds = {
    "mouse",   "keyboard",    "touch",  "touchMenu",       "longPress",
    "longTap", "touchHandle", "stylus", "adjustSelection", "adjustSelectionReset"};
constexpr std::array<std::string_view, 9> kUrlPolicies = {
    "unsafe-url",   "no-referrer-when-downgrade", "no-referrer-when-downgrade",      "no-referrer",
    "origin",       "origin-when-cross-origin",   "strict-origin-when-cross-origin", "same-origin",
    "strict-origin"};
// Several values share a name where they differ only in how the host asks.
constexpr std::array<std::string_view, 38> kWideEnumNames = {"clipboard-read",
                                                             "clipboard-sanitized-write",
                                                             "geolocation",
                                                             "notifications",
                                                             "media",
                                                             "media",
                                                             "midi",
                                                             "midiSysex",
                                                             "background-sync",
                                                             "persistent-storage",
                                                             "protected-media",
                                                             "sensors",
                                                             "sensors",
                                                             "sensors",
                                                             "payment-handler",
                                                             "idle-detection",
                                                             "window-management",
                                                             "window-management",
                                                             "local-fonts",
                                                             "display-capture",
                                                             "display-capture",
                                                             "storage-access",
                                                             "top-level-storage-access",
                                                             "file-system",
                                                             "file-system",
                                                             "hid",
                                                             "serial",
                                                             "usb",
                                                             "bluetooth",
                                                             "nfc",
                                                             "wake-lock",
                                                             "wake-lock",
                                                             "vr",
                                                             "ar",
                                                             "camera-pan-tilt-zoom",
                                                             "keyboard-lock",
                                                             "pointer-lock",
                                                             "fullscreen"};
constexpr std::array<std::string_view, 3> kSupport = {"available", "unavailable", "unknown"};
constexpr std::array<std::string_view, 8> kWindowKinds = {"normal", "desktop", "dock",   "toolbar",
                                                          "menu",   "utility", "splash", "dialog"};

struct NamedValue {
  std::string_view name;
  int32_t value;
};

// Tried in this order.
constexpr std::array<NamedValue, 8> kUrlPolicyNames = {{
    {"default", 1},
    {"unsafe-url", 0},
    {"no-referrer-when-downgrade", 2},
    {"no-referrer", 3},
    {"origin", 4},
    {"strict-origin-when-cross-origin", 6},
    {"same-origin", 7},
    {"strict-origin", 8},
}};

constexpr std::array<NamedValue, 3> kThreeWayNames = {{
    {"inheritDefault", 0},
    {"enabledAlways", 1},
    {"enabledOnlyByUser", 2},
}};

bool FindName(std::span<const NamedValue> names, std::string_view text, int32_t* out) {
  for (const NamedValue& entry : names) {
    if (entry.name.size() == text.size() && entry.name == text) {
      *out = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace

Local<v8::String> ContextMenuMediaKindToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 1, kMediaKinds, "none");
}

Local<v8::String> ContextMenuSourceKindToName(Isolate* isolate, int32_t value) {
  std::string_view name = "none";
  if (value == 1) name = "mouse";
  if (value == 2) name = "keyboard";
  if (value == 5) name = "touch";
  return script::StringToScript(isolate, name);
}

Local<v8::String> ContextMenuInputKindToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 1, kInputKinds, "none");
}

Local<v8::String> UrlPolicyToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 0, kUrlPolicies, "default");
}

Local<v8::String> WideEnumToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 1, kWideEnumNames, "unknown");
}

Local<v8::String> ScreenRecordKindAToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 1, std::span(kSupport).first(2), kSupport[2]);
}

Local<v8::String> ScreenRecordKindBToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 1, std::span(kSupport).first(2), kSupport[2]);
}

Local<v8::String> WindowEnumToName(Isolate* isolate, int32_t value) {
  return NameFromTable(isolate, value, 0, kWindowKinds, "unknown");
}

bool ParseUrlPolicyName(Isolate* isolate, Local<Value> value, int32_t* out) {
  std::string text;
  if (!script::ConvertFromScript(isolate, value, &text)) return false;
  return FindName(kUrlPolicyNames, tasks::ToLowerAscii(text), out);
}

bool ParseThreeWayName(Isolate* isolate, Local<Value> value, int32_t* out) {
  std::string text;
  if (!script::ConvertFromScript(isolate, value, &text)) return false;
  *out = 0;
  return FindName(kThreeWayNames, text, out);
}

bool ConvertScriptBoolToInvertedFlag(Isolate* isolate, Local<Value> value, int32_t* out) {
  bool flag = false;
  if (!script::ConvertFromScript(isolate, value, &flag)) return false;
  *out = flag ? 0 : 1;
  return true;
}

}  // namespace host
