#include "common/keyboard/input_event_converters.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "binding/script_dictionary_access.h"
#include "common/keyboard/key_codes.h"
#include "platform/content/input/us_keyboard_layout.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/strings/ascii_case.h"
#include "platform/tasks/strings/utf_conversion.h"

namespace host {
namespace {

using content::InputEvent;
using v8::Local;
namespace keys = input_event_keys;

struct Name {
  std::string_view text;
  int32_t value;
};

// Tried in order; the first match wins.
constexpr Name kEventTypeNames[] = {
    {"mousedown", InputEvent::kMouseDown},   {"mouseup", InputEvent::kMouseUp},
    {"mousemove", InputEvent::kMouseMove},   {"mouseenter", InputEvent::kMouseEnter},
    {"mouseleave", InputEvent::kMouseLeave}, {"contextmenu", InputEvent::kContextMenu},
    {"mousewheel", InputEvent::kMouseWheel}, {"keydown", InputEvent::kRawKeyDown},
    {"keyup", InputEvent::kKeyUp},           {"char", InputEvent::kChar},
    {"touchstart", InputEvent::kTouchStart}, {"touchmove", InputEvent::kTouchMove},
    {"touchend", InputEvent::kTouchEnd},     {"touchcancel", InputEvent::kTouchCancel},
};

// The name of each flag bit from 0 to 12.
constexpr std::string_view kModifierBitNames[] = {
    "shift",          "control",          "alt",
    "meta",           "iskeypad",         "isautorepeat",
    "leftbuttondown", "middlebuttondown", "rightbuttondown",
    "capslock",       "numlock",          "left",
    "right",
};

constexpr Name kModifierAliases[] = {
    {"ctrl", InputEvent::kControlKey},
    {"command", InputEvent::kMetaKey},
    {"cmd", InputEvent::kMetaKey},
};

constexpr Name kMouseButtonNames[] = {
    {kModifierBitNames[11], content::MouseEvent::kLeft},
    {"middle", content::MouseEvent::kMiddle},
    {kModifierBitNames[12], content::MouseEvent::kRight},
};

constexpr std::string_view kKeyDownTypeText = "keyDown";
constexpr std::string_view kKeyUpTypeText = "keyUp";

// The names that keyboard events read and write most, made once per isolate: the flag bits'
// names (keys and elements of the modifier list alike) come first, by bit.
enum CachedName : size_t {
  kTypeName = std::size(kModifierBitNames),
  kModifiersName,
  kKeyCodeName,
  kKeyName,
  kCodeName,
  kIsAutoRepeatName,
  kIsComposingName,
  kLocationName,
  kInputFlagsName,
  kKeyDownName,
  kKeyUpName,
  kNameCount,
};

constexpr std::string_view kNameTexts[] = {
    kModifierBitNames[0],
    kModifierBitNames[1],
    kModifierBitNames[2],
    kModifierBitNames[3],
    kModifierBitNames[4],
    kModifierBitNames[5],
    kModifierBitNames[6],
    kModifierBitNames[7],
    kModifierBitNames[8],
    kModifierBitNames[9],
    kModifierBitNames[10],
    kModifierBitNames[11],
    kModifierBitNames[12],
    keys::kType,
    keys::kModifiers,
    keys::kKeyCode,
    keys::kKey,
    keys::kCode,
    keys::kIsAutoRepeat,
    keys::kIsComposing,
    keys::kLocation,
    keys::kInputFlags,
    kKeyDownTypeText,
    kKeyUpTypeText,
};
static_assert(std::size(kNameTexts) == kNameCount);

// Names live as long as the isolate, so they are made again only when the thread moves to
// another isolate.
struct Names {
  v8::Isolate* isolate = nullptr;
  v8::Eternal<v8::String> strings[kNameCount];
};

Local<v8::String> GetName(v8::Isolate* isolate, size_t name) {
  thread_local Names names;
  if (names.isolate != isolate) {
    for (size_t i = 0; i < kNameCount; ++i)
      names.strings[i].Set(isolate, script::StringToPropertyName(isolate, kNameTexts[i]));
    names.isolate = isolate;
  }
  return names.strings[name].Get(isolate);
}

// The lower-cased text of a script string; empty for any other value.
std::string LowerCaseText(v8::Isolate* isolate, Local<v8::Value> value) {
  std::string text;
  if (!script::ScriptStringToUtf8(isolate, value, &text)) return std::string();
  return tasks::ToLowerAscii(text);
}

template <size_t N>
std::optional<int32_t> FindName(const Name (&names)[N], std::string_view text) {
  const auto found = std::find_if(std::begin(names), std::end(names),
                                  [&](const Name& name) { return name.text == text; });
  if (found == std::end(names)) return std::nullopt;
  return found->value;
}

std::optional<int32_t> FindModifier(std::string_view text) {
  for (size_t bit = 0; bit < std::size(kModifierBitNames); ++bit) {
    if (kModifierBitNames[bit] == text) return int32_t{1} << bit;
  }
  return FindName(kModifierAliases, text);
}

// The object as a dictionary, then the fields every event shares.
bool ReadCommonFields(v8::Isolate* isolate, Local<v8::Value> value,
                      script::ScriptDictionary* dictionary, InputEvent* out) {
  if (!script::ValueConverter<script::ScriptDictionary>::FromScript(isolate, value, dictionary)) {
    return false;
  }
  Local<v8::Value> type;
  if (!ScriptDictionaryGet(*dictionary, GetName(isolate, kTypeName), &type)) return false;
  ParseInputEventType(isolate, type, &out->type);
  Local<v8::Value> names;
  std::vector<int32_t> flags;
  if (ScriptDictionaryGet(*dictionary, GetName(isolate, kModifiersName), &names) &&
      ParseModifierNameList(isolate, names, &flags)) {
    int32_t modifiers = 0;
    for (const int32_t flag : flags) modifiers |= flag;
    out->modifiers = modifiers;
  }
  out->timestamp = std::chrono::steady_clock::now();
  return true;
}

bool ReadKeyboardFields(v8::Isolate* isolate, Local<v8::Value> value,
                        script::ScriptDictionary* dictionary, content::KeyboardEvent* out) {
  if (!ReadCommonFields(isolate, value, dictionary, out)) return false;
  std::string key_code;
  if (!ScriptDictionaryGet(*dictionary, GetName(isolate, kKeyCodeName), &key_code)) return false;
  std::optional<char16_t> shifted_character;
  out->windows_key_code = KeyCodeFromName(key_code, &shifted_character);
  if (shifted_character.has_value()) out->modifiers |= InputEvent::kShiftKey;
  out->dom_code = content::UsLayoutDomCode(out->windows_key_code);
  content::DomKey dom_key;
  if (content::UsLayoutDomKey(out->dom_code, out->modifiers, &dom_key)) out->dom_key = dom_key;
  if (out->type == InputEvent::kRawKeyDown || out->type == InputEvent::kChar) {
    std::u16string text;
    if (!tasks::Utf8ToUtf16(key_code, &text)) text.clear();
    const size_t length = std::min(text.size(), content::KeyboardEvent::kTextLength - 1);
    std::fill(std::begin(out->text), std::end(out->text), u'\0');
    std::fill(std::begin(out->unmodified_text), std::end(out->unmodified_text), u'\0');
    std::copy_n(text.begin(), length, out->text);
    std::copy_n(text.begin(), length, out->unmodified_text);
  }
  return true;
}

void SetData(Local<v8::Context> context, Local<v8::Object> object, Local<v8::String> key,
             Local<v8::Value> value) {
  // A refused write leaves the property out; the object is still worth handing on.
  [[maybe_unused]] const v8::Maybe<bool> written = object->CreateDataProperty(context, key, value);
}

}  // namespace

std::vector<std::string_view> ModifierFlagsToNames(int32_t modifiers) {
  std::vector<std::string_view> names;
  for (size_t bit = 0; bit < std::size(kModifierBitNames); ++bit) {
    if ((modifiers & (int32_t{1} << bit)) != 0) names.push_back(kModifierBitNames[bit]);
  }
  return names;
}

bool ParseModifierName(v8::Isolate* isolate, Local<v8::Value> value, int32_t* out) {
  if (const std::optional<int32_t> flag = FindModifier(LowerCaseText(isolate, value))) *out = *flag;
  return true;
}

bool ParseModifierNameList(v8::Isolate* isolate, Local<v8::Value> value,
                           std::vector<int32_t>* out) {
  if (value.IsEmpty() || !value->IsArray()) return false;
  const Local<v8::Array> array = value.As<v8::Array>();
  const Local<v8::Context> context = isolate->GetCurrentContext();
  std::vector<int32_t> flags;
  for (uint32_t i = 0; i < array->Length(); ++i) {
    Local<v8::Value> element;
    if (!array->Get(context, i).ToLocal(&element)) return false;
    // Each element starts from no flag, so that an unknown name adds none.
    int32_t flag = 0;
    ParseModifierName(isolate, element, &flag);
    flags.push_back(flag);
  }
  *out = std::move(flags);
  return true;
}

bool ParseInputEventType(v8::Isolate* isolate, Local<v8::Value> value, int32_t* out) {
  if (const std::optional<int32_t> type =
          FindName(kEventTypeNames, LowerCaseText(isolate, value))) {
    *out = *type;
  }
  return true;
}

bool ParseMouseButton(v8::Isolate* isolate, Local<v8::Value> value, int32_t* out) {
  const std::optional<int32_t> button = FindName(kMouseButtonNames, LowerCaseText(isolate, value));
  if (!button.has_value()) return false;
  *out = *button;
  return true;
}

int32_t GetInputEventType(v8::Isolate* isolate, Local<v8::Value> value) {
  script::ScriptDictionary dictionary(isolate);
  int32_t type = InputEvent::kUndefined;
  Local<v8::Value> name;
  if (script::ValueConverter<script::ScriptDictionary>::FromScript(isolate, value, &dictionary) &&
      ScriptDictionaryGet(dictionary, keys::kType, &name)) {
    ParseInputEventType(isolate, name, &type);
  }
  return type;
}

bool ConvertScriptObjectToInputEvent(v8::Isolate* isolate, Local<v8::Value> value,
                                     InputEvent* out) {
  script::ScriptDictionary dictionary(isolate);
  return ReadCommonFields(isolate, value, &dictionary, out);
}

bool ConvertScriptObjectToKeyboardEvent(v8::Isolate* isolate, Local<v8::Value> value,
                                        content::KeyboardEvent* out) {
  script::ScriptDictionary dictionary(isolate);
  return ReadKeyboardFields(isolate, value, &dictionary, out);
}

bool ConvertScriptObjectToNativeKeyboardEvent(v8::Isolate* isolate, Local<v8::Value> value,
                                              content::NativeKeyboardEvent* out) {
  script::ScriptDictionary dictionary(isolate);
  if (!ReadKeyboardFields(isolate, value, &dictionary, &out->event)) return false;
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kSkipShortcuts, &out->skip_in_host));
  return true;
}

bool ConvertScriptObjectToMouseEvent(v8::Isolate* isolate, Local<v8::Value> value,
                                     content::MouseEvent* out) {
  script::ScriptDictionary dictionary(isolate);
  if (!ReadCommonFields(isolate, value, &dictionary, out)) return false;
  float x = 0;
  float y = 0;
  if (!ScriptDictionaryGet(dictionary, keys::kX, &x) ||
      !ScriptDictionaryGet(dictionary, keys::kY, &y)) {
    return false;
  }
  out->position_x = x;
  out->position_y = y;
  Local<v8::Value> button;
  if (!ScriptDictionaryGet(dictionary, keys::kButton, &button) ||
      !ParseMouseButton(isolate, button, &out->button)) {
    out->button = content::MouseEvent::kLeft;
  }
  out->screen_x = 0;
  out->screen_y = 0;
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kGlobalX, &out->screen_x));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kGlobalY, &out->screen_y));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kMovementX, &out->movement_x));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kMovementY, &out->movement_y));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kClickCount, &out->click_count));
  return true;
}

bool ConvertScriptObjectToMouseWheelEvent(v8::Isolate* isolate, Local<v8::Value> value,
                                          content::MouseWheelEvent* out) {
  if (!ConvertScriptObjectToMouseEvent(isolate, value, out)) return false;
  const script::ScriptDictionary dictionary(isolate, value.As<v8::Object>());
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kDeltaX, &out->delta_x));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kDeltaY, &out->delta_y));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kWheelTicksX, &out->wheel_ticks_x));
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kWheelTicksY, &out->wheel_ticks_y));
  static_cast<void>(
      ScriptDictionaryGet(dictionary, keys::kAccelerationRatioX, &out->acceleration_ratio_x));
  static_cast<void>(
      ScriptDictionaryGet(dictionary, keys::kAccelerationRatioY, &out->acceleration_ratio_y));
  bool precise = false;
  static_cast<void>(ScriptDictionaryGet(dictionary, keys::kHasPreciseScrollingDeltas, &precise));
  out->delta_units =
      precise ? content::MouseWheelEvent::kPrecisePixel : content::MouseWheelEvent::kPixel;
  bool can_scroll = true;
  if (ScriptDictionaryGet(dictionary, keys::kCanScroll, &can_scroll) && !can_scroll) {
    out->delta_units = content::MouseWheelEvent::kPage;
    out->modifiers &= ~InputEvent::kControlKey;
  }
  return true;
}

Local<v8::Object> KeyboardEventToScript(v8::Isolate* isolate, const content::KeyboardEvent& event) {
  const Local<v8::Context> context = isolate->GetCurrentContext();
  const Local<v8::Object> object = v8::Object::New(isolate);
  const int32_t modifiers = event.modifiers;
  const auto set = [&](size_t name, Local<v8::Value> value) {
    SetData(context, object, GetName(isolate, name), value);
  };
  if (event.type == InputEvent::kRawKeyDown) {
    set(kTypeName, GetName(isolate, kKeyDownName));
  } else if (event.type == InputEvent::kKeyUp) {
    set(kTypeName, GetName(isolate, kKeyUpName));
  }
  set(kKeyName, script::StringToScript(isolate, event.dom_key.ToText()));
  set(kCodeName, script::StringToScript(isolate, content::DomCodeToText(event.dom_code)));
  const auto flag = [&](int32_t bit) {
    return v8::Boolean::New(isolate, (modifiers & bit) != 0).As<v8::Value>();
  };
  set(kIsAutoRepeatName, flag(InputEvent::kIsAutoRepeat));
  set(kIsComposingName, flag(InputEvent::kIsComposing));
  for (size_t bit = 0; bit < 4; ++bit) set(bit, flag(int32_t{1} << bit));
  int32_t location = 0;
  if ((modifiers & InputEvent::kIsKeyPad) != 0) {
    location = 3;
  } else if ((modifiers & InputEvent::kIsLeft) != 0) {
    location = 1;
  } else if ((modifiers & InputEvent::kIsRight) != 0) {
    location = 2;
  }
  set(kLocationName, v8::Integer::New(isolate, location));
  set(kInputFlagsName, v8::Integer::New(isolate, modifiers));
  // The names of the set flag bits, in ascending bit order, as ModifierFlagsToNames gives them.
  const Local<v8::Array> list = v8::Array::New(isolate);
  uint32_t count = 0;
  for (size_t bit = 0; bit < std::size(kModifierBitNames); ++bit) {
    if ((modifiers & (int32_t{1} << bit)) == 0) continue;
    [[maybe_unused]] const v8::Maybe<bool> written =
        list->CreateDataProperty(context, count++, GetName(isolate, bit));
  }
  set(kModifiersName, list);
  return object;
}

}  // namespace host
