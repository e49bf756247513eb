// Script event objects to input-event records and back: the name tables, which absent fields
// replace and which keep the record's values, and hostile objects.
#include "common/keyboard/input_event_converters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "binding/call_method_with_args.h"
#include "common/keyboard/key_codes.h"
#include "platform/content/input/us_keyboard_layout.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using content::InputEvent;
using v8::Local;

// Js runs a script and hands back its result. ToLocalChecked ends the process when the script
// throws or does not compile, so the hostile sources below return objects that throw later, when a
// converter reads them. Text builds a string without running script.
class InputEventConvertersTest : public testing::ScriptTest {
 protected:
  Local<v8::Value> Js(std::string_view source) { return Run(source).ToLocalChecked(); }
  Local<v8::Value> Text(const char* text) {
    return v8::String::NewFromUtf8(isolate(), text).ToLocalChecked();
  }
};

TEST_F(InputEventConvertersTest, NameTablesReadAnyCase) {
  struct Case {
    const char* name;
    int32_t value;
  };
  for (const Case& c :
       {Case{"mouseDown", 0}, Case{"MOUSEUP", 1}, Case{"mousemove", 2}, Case{"MouseEnter", 3},
        Case{"mouseleave", 4}, Case{"contextMenu", 5}, Case{"mouseWheel", 6}, Case{"keyDown", 7},
        Case{"keyUp", 9}, Case{"Char", 10}, Case{"touchStart", 28}, Case{"touchMove", 29},
        Case{"touchEnd", 30}, Case{"touchCancel", 31}}) {
    // Starts at -1 because 0 is the value of mouseDown; a parser that reports success without
    // writing would otherwise pass that case.
    int32_t type = -1;
    EXPECT_TRUE(ParseInputEventType(isolate(), Text(c.name), &type));
    EXPECT_EQ(type, c.value) << c.name;
  }
  for (const Case& c :
       {Case{"Shift", 0x1}, Case{"control", 0x2}, Case{"CTRL", 0x2}, Case{"alt", 0x4},
        Case{"meta", 0x8}, Case{"Command", 0x8}, Case{"cmd", 0x8}, Case{"isKeypad", 0x10},
        Case{"isAutoRepeat", 0x20}, Case{"leftButtonDown", 0x40}, Case{"middleButtonDown", 0x80},
        Case{"rightButtonDown", 0x100}, Case{"capsLock", 0x200}, Case{"numLock", 0x400},
        Case{"left", 0x800}, Case{"Right", 0x1000}}) {
    int32_t flag = 0;
    EXPECT_TRUE(ParseModifierName(isolate(), Text(c.name), &flag));
    EXPECT_EQ(flag, c.value) << c.name;
  }
  for (const Case& c : {Case{"LEFT", 0}, Case{"middle", 1}, Case{"Right", 2}}) {
    int32_t button = -1;
    EXPECT_TRUE(ParseMouseButton(isolate(), Text(c.name), &button));
    EXPECT_EQ(button, c.value) << c.name;
  }
  // Names are not trimmed, and values that are no text match nothing.
  for (const char* source : {"' keydown'", "'keydown '", "7", "({})", "null", "''"}) {
    // The first two parsers return true even when nothing matches, so their result does not tell a
    // caller that a name was found; the untouched 99 does. ParseMouseButton returns false instead
    // and also leaves the value alone.
    int32_t value = 99;
    EXPECT_TRUE(ParseInputEventType(isolate(), Js(source), &value));
    EXPECT_TRUE(ParseModifierName(isolate(), Js(source), &value));
    EXPECT_FALSE(ParseMouseButton(isolate(), Js(source), &value));
    EXPECT_EQ(value, 99) << source;
  }
  // 0x1FFF holds the thirteen named flags, 0x1 to 0x1000. 0x4000 and 0x8000 have no name and are
  // left out without a placeholder. Names come out in bit order and in small letters, one per
  // flag: 0x2 gives control, not ctrl, and 0x8 gives meta, not command or cmd.
  EXPECT_EQ(ModifierFlagsToNames(0x1FFF | 0x4000 | 0x8000),
            (std::vector<std::string_view>{
                "shift", "control", "alt", "meta", "iskeypad", "isautorepeat", "leftbuttondown",
                "middlebuttondown", "rightbuttondown", "capslock", "numlock", "left", "right"}));
}

// One flag per element, each element read on its own: a known name's flag must not carry over
// to an unknown name after it.
TEST_F(InputEventConvertersTest, ModifierListsGiveOneFlagPerElement) {
  struct Case {
    const char* source;
    std::vector<int32_t> flags;
  } const cases[] = {
      {"['shift', 'hyper']", {0x1, 0}},
      {"['control', 7, 'alt', null]", {0x2, 0, 0x4, 0}},
      {"['meta', 'meta ', 'Meta']", {0x8, 0, 0x8}},
      {"[]", {}},
  };
  for (const Case& c : cases) {
    // The 99 must disappear: the parser replaces the vector's content, even with nothing for an
    // empty array, and keeps one slot per element so that positions match the script's list.
    std::vector<int32_t> flags{99};
    ASSERT_TRUE(ParseModifierNameList(isolate(), Js(c.source), &flags)) << c.source;
    EXPECT_EQ(flags, c.flags) << c.source;
  }
  std::vector<int32_t> kept{99};
  EXPECT_FALSE(ParseModifierNameList(isolate(), Js("'shift'"), &kept));
  EXPECT_EQ(kept, std::vector<int32_t>{99});
}

TEST_F(InputEventConvertersTest, TypeAndModifiers) {
  // -1 stands for three different outcomes here: a value that is a plain string, an object without
  // a type and a type name that is unknown.
  EXPECT_EQ(GetInputEventType(isolate(), Js("'keyDown'")), -1);
  EXPECT_EQ(GetInputEventType(isolate(), Js("({})")), -1);
  EXPECT_EQ(GetInputEventType(isolate(), Js("({type: 'nope'})")), -1);
  EXPECT_EQ(GetInputEventType(isolate(), Js("({type: 'MouseUp'})")), 1);

  // A missing or unreadable type refuses the object, but an unknown type name still converts, with
  // type -1. A modifier array replaces the flags as a whole: shift 0x1, alt 0x4 and right 0x1000
  // give 0x1005, and an empty array gives 0. A string, a proxy around an array or an element whose
  // getter throws leaves the flags at 0x4000.
  struct Case {
    const char* object;
    bool converts;
    int32_t type;
    int32_t modifiers;
  };
  // The record starts with type -1 and modifiers 0x4000.
  const Case cases[] = {
      {"({modifiers: ['shift']})", false, -1, 0x4000},
      {"5", false, -1, 0x4000},
      {"({type: 'unknown'})", true, -1, 0x4000},
      {"({type: 'keyup', modifiers: 'shift'})", true, 9, 0x4000},
      {"({type: 'keyup', modifiers: ['shift', 'Alt', 'right']})", true, 9, 0x1005},
      {"({type: 'keyup', modifiers: []})", true, 9, 0},
      // An unknown name adds no flag, also after a known one.
      {"({type: 'keyup', modifiers: ['meta', 'hyper', 7, null]})", true, 9, 0x8},
      {"({type: 'keyup', modifiers: new Proxy(['shift'], {})})", true, 9, 0x4000},
      {"({type: 'keyup', modifiers: Array(100000).fill('control')})", true, 9, 0x2},
      {"({type: 'keyup', modifiers: Object.defineProperty([], 0, {get() { throw 1; }})})", true, 9,
       0x4000},
      {"({get type() { throw new Error('no'); }})", false, -1, 0x4000},
      {"new Proxy({}, {has() { throw 1; }})", false, -1, 0x4000},
      {"new Proxy({}, {has: () => true, get: (t, k) => k === 'type' ? 'char' : ['alt']})", true, 10,
       0x4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Takes any exception that a getter or proxy trap leaves pending, so it ends with this case
    // and does not reach the script run for the next one.
    const v8::TryCatch try_catch(isolate());
    InputEvent event;
    // 0x4000 has no name in the modifier table, so if it is still there alone, the converter did
    // not write the field.
    event.modifiers = 0x4000;
    EXPECT_EQ(ConvertScriptObjectToInputEvent(isolate(), Js(c.object), &event), c.converts);
    EXPECT_EQ(event.type, c.type);
    EXPECT_EQ(event.modifiers, c.modifiers);
    if (c.converts) {
      EXPECT_NE(event.timestamp, std::chrono::steady_clock::time_point());
    }
  }
}

TEST_F(InputEventConvertersTest, KeyboardObjects) {
  // The key name decides code and key, while the text is the keyCode string itself, cut to three
  // UTF-16 units: Plus gives the key + but the text Plu. The emoji takes two units, so with the x
  // after it the text is exactly full. A string that names no key still converts, with key code 0,
  // and leaves the DOM key alone. A keyCode that is missing or a number refuses the object.
  struct Case {
    const char* object;
    bool converts;
    int32_t key_code;
    int32_t modifiers;
    const char* code;
    const char* key;
    std::u16string text;
  };
  // The record starts with key "Kept" and text "zz".
  const Case cases[] = {
      {"({type: 'keydown'})", false, 0, 0, "", "Kept", u"zz"},
      {"({type: 'keydown', keyCode: 65})", false, 0, 0, "", "Kept", u"zz"},
      {"({type: 'keydown', keyCode: 'a'})", true, 0x41, 0, "KeyA", "a", u"a"},
      {"({type: 'keydown', keyCode: 'A', modifiers: ['shift']})", true, 0x41, 1, "KeyA", "A", u"A"},
      // A character typed with Shift adds the Shift flag.
      {"({type: 'char', keyCode: '!'})", true, 0x31, 1, "Digit1", "!", u"!"},
      {"({type: 'char', keyCode: 'Plus'})", true, 0xBB, 1, "Equal", "+", u"Plu"},
      {"({type: 'keydown', keyCode: 'F24'})", true, 0x87, 0, "F24", "F24", u"F24"},
      {"({type: 'keydown', keyCode: '\\u{1F600}x'})", true, 0, 0, "", "Kept", u"\U0001F600x"},
      {"({type: 'keydown', keyCode: 'x'.repeat(1000)})", true, 0, 0, "", "Kept", u"xxx"},
      // Key up and other types leave the text alone.
      {"({type: 'keyup', keyCode: 'Enter'})", true, 0x0D, 0, "Enter", "Enter", u"zz"},
      {"({type: 'mousedown', keyCode: 'Tab'})", true, 0x09, 0, "Tab", "Tab", u"zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    content::KeyboardEvent event;
    event.dom_key = content::DomKey::Named("Kept");
    // Two units are set in both arrays, so a leftover z shows when a shorter text, such as the
    // single a, is written without its terminator.
    event.text[0] = event.text[1] = u'z';
    event.unmodified_text[0] = event.unmodified_text[1] = u'z';
    EXPECT_EQ(ConvertScriptObjectToKeyboardEvent(isolate(), Js(c.object), &event), c.converts);
    EXPECT_EQ(event.windows_key_code, c.key_code);
    EXPECT_EQ(event.modifiers, c.modifiers);
    EXPECT_EQ(content::DomCodeToText(event.dom_code), c.code);
    EXPECT_EQ(event.dom_key.ToText(), c.key);
    EXPECT_EQ(std::u16string(event.text), c.text);
    EXPECT_EQ(std::u16string(event.unmodified_text), c.text);
    // The last unit must stay zero even for a keyCode of 1000 characters, since reading the array
    // as a string depends on it.
    EXPECT_EQ(event.text[content::KeyboardEvent::kTextLength - 1], u'\0');
  }

  // The boolean true sets the flag; 1 is not coerced, though it counts as true in script.
  for (const auto& [source, flag] :
       {std::pair{"true", true}, std::pair{"1", false}, std::pair{"undefined", false}}) {
    content::NativeKeyboardEvent native;
    EXPECT_TRUE(ConvertScriptObjectToNativeKeyboardEvent(
        isolate(),
        Js(std::string("({type: 'keyup', keyCode: 'a', skipShortcuts: ")
               .append(source)
               .append("})")),
        &native));
    EXPECT_EQ(native.skip_in_host, flag) << source;
    EXPECT_EQ(native.event.windows_key_code, 0x41);
  }
}

// Every key that a key name or character can name has a DOM code and key on the layout.
TEST_F(InputEventConvertersTest, EveryNamedKeyHasACodeAndKey) {
  std::vector<std::string> tokens = {"ctrl",
                                     "control",
                                     "super",
                                     "win",
                                     "windows",
                                     "meta",
                                     "controlorcommand",
                                     "ctrlorcmd",
                                     "alt",
                                     "option",
                                     "shift",
                                     "altgr",
                                     "plus",
                                     "capslock",
                                     "numlock",
                                     "scrolllock",
                                     "tab",
                                     "num0",
                                     "num1",
                                     "num2",
                                     "num3",
                                     "num4",
                                     "num5",
                                     "num6",
                                     "num7",
                                     "num8",
                                     "num9",
                                     "numadd",
                                     "nummult",
                                     "numdec",
                                     "numsub",
                                     "numdiv",
                                     "space",
                                     "backspace",
                                     "delete",
                                     "insert",
                                     "enter",
                                     "return",
                                     "up",
                                     "down",
                                     "left",
                                     "right",
                                     "home",
                                     "end",
                                     "pageup",
                                     "pagedown",
                                     "esc",
                                     "escape",
                                     "volumemute",
                                     "volumeup",
                                     "volumedown",
                                     "medianexttrack",
                                     "mediaprevioustrack",
                                     "mediastop",
                                     "mediaplaypause",
                                     "printscreen"};
  for (int n = 1; n <= 24; ++n) {
    char name[4];
    std::snprintf(name, sizeof name, "F%d", n);
    tokens.emplace_back(name);
  }
  for (int c = 8; c <= 0x7F; ++c) tokens.emplace_back(1, static_cast<char>(c));
  int keys = 0;
  for (const std::string& token : tokens) {
    // Declared inside the loop so that the Shift mark of one token cannot reach the next. It holds
    // a value when the character needs Shift on its key, as ! does on the key of 1.
    std::optional<char16_t> shifted;
    const int32_t key_code = KeyCodeFromName(token, &shifted);
    if (key_code == 0) continue;
    ++keys;
    const content::DomCode code = content::UsLayoutDomCode(key_code);
    EXPECT_FALSE(content::DomCodeToText(code).empty()) << token;
    content::DomKey key;
    EXPECT_TRUE(content::UsLayoutDomKey(code, shifted ? InputEvent::kShiftKey : 0, &key)) << token;
    // Capital letters count as unshifted, so they give the small letter without Shift.
    if (token.size() == 1 && token[0] > ' ' && token[0] < 0x7F && !std::isupper(token[0])) {
      // This closes the circle: ! becomes key code 0x31 with Shift marked, then the DOM code
      // Digit1, and from that the layout must give ! again.
      EXPECT_EQ(key.ToText(), token);
    }
  }
  // Keeps the loop from passing by skipping everything. There are 200 tokens (56 names, 24
  // function keys and 120 single characters), and more than 150 must name a key.
  EXPECT_GT(keys, 150);
}

TEST_F(InputEventConvertersTest, MouseAndWheelObjects) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Fills the fields with values other than 0, so the cases below can tell a field that was kept
  // from one that was reset.
  const auto prefilled = [] {
    content::MouseWheelEvent event;
    event.button = 2;
    event.screen_x = event.screen_y = 9;
    event.movement_x = event.movement_y = event.click_count = 7;
    event.delta_x = event.wheel_ticks_x = 5;
    event.delta_units = 2;
    event.modifiers = 0x2;
    return event;
  };
  {
    // Without y nothing past the common part is read.
    content::MouseWheelEvent event = prefilled();
    EXPECT_FALSE(ConvertScriptObjectToMouseWheelEvent(
        isolate(), Js("({type: 'mousewheel', x: 1, deltaX: 3})"), &event));
    EXPECT_EQ(event.delta_x, 5);
    EXPECT_EQ(event.button, 2);
    // A y given as a string counts as absent: it is not turned into a number.
    EXPECT_FALSE(ConvertScriptObjectToMouseEvent(
        isolate(), Js("({type: 'mousedown', x: 1, y: '2'})"), &event));
  }
  {
    // Absent: the button and screen position get defaults, the rest keeps its values.
    content::MouseWheelEvent event = prefilled();
    ASSERT_TRUE(ConvertScriptObjectToMouseWheelEvent(
        isolate(), Js("({type: 'mousewheel', x: 1.5, y: -2, button: 'thumb', movementX: 1.5})"),
        &event));
    EXPECT_EQ(event.type, InputEvent::kMouseWheel);
    EXPECT_EQ(event.position_x, 1.5f);
    EXPECT_EQ(event.position_y, -2);
    // An unknown button name falls back to 0, the left button, instead of keeping the 2.
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.screen_x, 0);
    EXPECT_EQ(event.screen_y, 0);
    // 1.5 is not a whole number, so it is treated like an absent movementX and is neither rounded
    // nor cut.
    EXPECT_EQ(event.movement_x, 7);
    EXPECT_EQ(event.click_count, 7);
    EXPECT_EQ(event.delta_x, 5);
    EXPECT_EQ(event.wheel_ticks_x, 5);
    // Unlike the deltas, the unit is worked out anew from the object: the 2 set before gives way
    // to pixels when nothing is said about precision.
    EXPECT_EQ(event.delta_units, content::MouseWheelEvent::kPixel);
    EXPECT_EQ(event.modifiers, 0x2);
  }
  {
    content::MouseWheelEvent event = prefilled();
    ASSERT_TRUE(ConvertScriptObjectToMouseWheelEvent(
        isolate(),
        Js("({type: 'mousewheel', x: NaN, y: 1e300, button: 'Middle', globalX: -1e300, globalY: 4,"
           " movementX: -3, movementY: 2147483648, clickCount: 2, deltaX: 0.25, deltaY: -1,"
           " wheelTicksX: 1, wheelTicksY: 2, accelerationRatioX: 3, accelerationRatioY: 4,"
           " hasPreciseScrollingDeltas: true, modifiers: ['control', 'shift']})"),
        &event));
    EXPECT_TRUE(std::isnan(event.position_x));
    // 1e300 is past the range of float and becomes infinity rather than refusing the object. NaN
    // passes through as well, so code that uses positions must expect both.
    EXPECT_EQ(event.position_y, kInfinity);
    EXPECT_EQ(event.button, 1);
    EXPECT_EQ(event.screen_x, -kInfinity);
    EXPECT_EQ(event.screen_y, 4);
    EXPECT_EQ(event.movement_x, -3);
    // 2147483648 is one more than the largest signed 32-bit integer, so the field keeps its 7
    // instead of wrapping to a negative number.
    EXPECT_EQ(event.movement_y, 7);
    EXPECT_EQ(event.click_count, 2);
    EXPECT_EQ(event.delta_x, 0.25f);
    EXPECT_EQ(event.delta_y, -1);
    EXPECT_EQ(event.wheel_ticks_y, 2);
    EXPECT_EQ(event.acceleration_ratio_x, 3);
    EXPECT_EQ(event.acceleration_ratio_y, 4);
    EXPECT_EQ(event.delta_units, content::MouseWheelEvent::kPrecisePixel);
    EXPECT_EQ(event.modifiers, 0x3);
  }
  {
    // A wheel that cannot scroll pages and drops the Control flag.
    content::MouseWheelEvent event = prefilled();
    ASSERT_TRUE(ConvertScriptObjectToMouseWheelEvent(
        isolate(),
        Js("({type: 'mousewheel', x: 0, y: 0, canScroll: false, hasPreciseScrollingDeltas: true,"
           " modifiers: ['control', 'alt']})"),
        &event));
    // canScroll: false outranks hasPreciseScrollingDeltas. The modifier list alone would give 0x2
    // | 0x4 = 0x6; losing Control leaves Alt, 0x4.
    EXPECT_EQ(event.delta_units, content::MouseWheelEvent::kPage);
    EXPECT_EQ(event.modifiers, 0x4);
  }
}

TEST_F(InputEventConvertersTest, KeyboardEventToScriptInItsOrder) {
  content::KeyboardEvent event;
  ASSERT_TRUE(ConvertScriptObjectToKeyboardEvent(
      isolate(),
      Js("({type: 'keydown', keyCode: 'a', modifiers: ['shift', 'isAutoRepeat', 'meta']})"),
      &event));
  // 0x8000 has no name and no property of its own, so it shows only in inputFlags: shift 0x1, meta
  // 0x8 and isAutoRepeat 0x20 make 0x29, and with 0x4000 and 0x8000 the sum is 0xC029, which is
  // 49193.
  event.modifiers |= InputEvent::kIsComposing | 0x8000;
  SetGlobal("event", KeyboardEventToScript(isolate(), event));
  // Comparing the JSON text also fixes the order of the properties, which stringify writes in the
  // order they were added. The key is A although a was given, because Shift is among the
  // modifiers.
  EXPECT_EQ(Eval("JSON.stringify(event)"),
            R"({"type":"keyDown","key":"A","code":"KeyA","isAutoRepeat":true,"isComposing":true,)"
            R"("shift":true,"control":false,"alt":false,"meta":true,"location":0,)"
            R"("inputFlags":49193,"modifiers":["shift","meta","isautorepeat"]})");

  // The keypad flag wins over left and gives location 3; left wins over right and gives 1; right
  // alone gives 2. Type 10, a char event, has no script name here and reads as null or undefined,
  // like the unknown -1.
  struct Case {
    int32_t type;
    int32_t modifiers;
    const char* type_text;
    int location;
  };
  for (const Case& c : {Case{9, 0x10 | 0x800, "keyUp", 3}, Case{10, 0x800 | 0x1000, "none", 1},
                        Case{-1, 0x1000, "none", 2}}) {
    content::KeyboardEvent other;
    other.type = c.type;
    other.modifiers = c.modifiers;
    SetGlobal("other", KeyboardEventToScript(isolate(), other));
    EXPECT_EQ(Eval("other.type ?? 'none'"), c.type_text);
    EXPECT_EQ(Eval("other.location"), std::to_string(c.location));
    EXPECT_EQ(Eval("other.key + '|' + other.code"), "|");
  }
}

// The object reaches a script method as its argument, unchanged.
TEST_F(InputEventConvertersTest, ReachesScriptThroughAMethodCall) {
  // The assignment is also the value of the script, so one run gives both the handle for the call
  // and the global name that Eval reads afterwards.
  const Local<v8::Object> receiver =
      Js("globalThis.receiver = {onKey(name, e) { this.seen = name + ':' + e.code; return 1; }}")
          .As<v8::Object>();
  content::KeyboardEvent event;
  ASSERT_TRUE(ConvertScriptObjectToKeyboardEvent(
      isolate(), Js("({type: 'keyup', keyCode: 'Space'})"), &event));
  Local<v8::Value> arguments[] = {v8::String::NewFromUtf8Literal(isolate(), "keyup"),
                                  KeyboardEventToScript(isolate(), event)};
  // onKey returns 1, so a number proves that the method ran to its end.
  EXPECT_TRUE(CallMethodWithArgs(isolate(), receiver, "onKey", arguments)->IsNumber());
  EXPECT_EQ(Eval("receiver.seen"), "keyup:Space");
}

}  // namespace
}  // namespace host
