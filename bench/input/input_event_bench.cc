// Times, in one embedded runtime, a script loop that converts a keyboard event object to the
// content engine's keyboard record and back to a new object (ConvertScriptObjectToKeyboardEvent
// then KeyboardEventToScript), against the same loop calling a bare engine callback that reads
// the same fields (type, modifiers, keyCode) and builds an object of the same properties, with
// its property names made once and kept. The two loops alternate round by round; prints
// conversions per second of each (medians) and the median of the rounds' time ratios, with min
// and max, beside the goal, and exits with 1 when it is missed.
// Usage: input_event_bench [conversions per loop] [rounds]
#include <node.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/support/paired_stats.h"
#include "common/keyboard/input_event_converters.h"
#include "platform/script/string_conversion.h"
#include "tests/support/script_test_engine.h"

namespace {

using v8::Local;
using v8::Value;

constexpr double kGoal = 1.3;

constexpr char kEvent[] =
    "({type: 'keyDown', keyCode: 'A', modifiers: ['shift', 'control', 'isAutoRepeat']})";

void RoundTrip(const v8::FunctionCallbackInfo<Value>& info) {
  v8::Isolate* const isolate = info.GetIsolate();
  content::KeyboardEvent event;
  if (!host::ConvertScriptObjectToKeyboardEvent(isolate, info[0], &event)) return;
  info.GetReturnValue().Set(host::KeyboardEventToScript(isolate, event));
}

// The anchor: what a hand-written engine callback does for the same object, its names made
// once. The names of the modifier list's flags, bit by bit.
constexpr std::array<std::string_view, 6> kFlagNames = {"shift", "control",  "alt",
                                                        "meta",  "iskeypad", "isautorepeat"};
enum Name {
  kTypeName,
  kModifiersName,
  kKeyCodeName,
  kKeyName,
  kCodeName,
  kIsAutoRepeatName,
  kIsComposingName,
  kShiftName,
  kControlName,
  kAltName,
  kMetaName,
  kLocationName,
  kInputFlagsName,
  kKeyDownName,
  kNameCount
};
constexpr std::array<const char*, kNameCount> kNameTexts = {
    "type",  "modifiers", "keyCode", "key",  "code",     "isAutoRepeat", "isComposing",
    "shift", "control",   "alt",     "meta", "location", "inputFlags",   "keyDown"};
v8::Eternal<v8::String> g_names[kNameCount];

Local<v8::String> CachedName(v8::Isolate* isolate, Name name) { return g_names[name].Get(isolate); }

bool LowerText(v8::Isolate* isolate, Local<Value> value, char (&out)[32]) {
  if (!value->IsString()) return false;
  const Local<v8::String> text = value.As<v8::String>();
  const int length =
      text->WriteUtf8(isolate, out, sizeof out - 1, nullptr, v8::String::NO_NULL_TERMINATION);
  out[length] = '\0';
  for (int i = 0; i < length; ++i) out[i] = static_cast<char>(std::tolower(out[i]));
  return true;
}

void BareRoundTrip(const v8::FunctionCallbackInfo<Value>& info) {
  v8::Isolate* const isolate = info.GetIsolate();
  const Local<v8::Context> context = isolate->GetCurrentContext();
  if (!info[0]->IsObject()) return;
  const Local<v8::Object> in = info[0].As<v8::Object>();
  Local<Value> type;
  Local<Value> modifiers;
  Local<Value> key_code;
  if (!in->Get(context, CachedName(isolate, kTypeName)).ToLocal(&type) ||
      !in->Get(context, CachedName(isolate, kModifiersName)).ToLocal(&modifiers) ||
      !in->Get(context, CachedName(isolate, kKeyCodeName)).ToLocal(&key_code)) {
    return;
  }
  char text[32];
  const bool key_down = LowerText(isolate, type, text) && std::strcmp(text, "keydown") == 0;
  int32_t flags = 0;
  if (modifiers->IsArray()) {
    const Local<v8::Array> list = modifiers.As<v8::Array>();
    for (uint32_t i = 0; i < list->Length(); ++i) {
      Local<Value> element;
      if (!list->Get(context, i).ToLocal(&element)) return;
      if (!LowerText(isolate, element, text)) continue;
      for (size_t bit = 0; bit < kFlagNames.size(); ++bit) {
        if (kFlagNames[bit] == text) flags |= 1 << bit;
      }
    }
  }
  char key[32];
  if (!key_code->IsString()) return;
  const int key_length = key_code.As<v8::String>()->WriteUtf8(isolate, key, sizeof key - 1, nullptr,
                                                              v8::String::NO_NULL_TERMINATION);
  const std::string code = std::string("Key") + std::string(key, key_length);
  const Local<v8::Object> out = v8::Object::New(isolate);
  const auto set = [&](Name name, Local<Value> value) {
    out->CreateDataProperty(context, CachedName(isolate, name), value).Check();
  };
  if (key_down) set(kTypeName, CachedName(isolate, kKeyDownName));
  set(kKeyName, v8::String::NewFromUtf8(isolate, key, v8::NewStringType::kNormal, key_length)
                    .ToLocalChecked());
  set(kCodeName, v8::String::NewFromUtf8(isolate, code.data(), v8::NewStringType::kNormal,
                                         static_cast<int>(code.size()))
                     .ToLocalChecked());
  set(kIsAutoRepeatName, v8::Boolean::New(isolate, (flags & (1 << 5)) != 0));
  set(kIsComposingName, v8::False(isolate));
  for (int bit = 0; bit < 4; ++bit) {
    set(static_cast<Name>(kShiftName + bit), v8::Boolean::New(isolate, (flags & (1 << bit)) != 0));
  }
  set(kLocationName, v8::Integer::New(isolate, 0));
  set(kInputFlagsName, v8::Integer::New(isolate, flags));
  const Local<v8::Array> names = v8::Array::New(isolate);
  uint32_t count = 0;
  for (size_t bit = 0; bit < kFlagNames.size(); ++bit) {
    if ((flags & (1 << bit)) == 0) continue;
    names
        ->CreateDataProperty(context, count++,
                             v8::String::NewFromUtf8(isolate, kFlagNames[bit].data(),
                                                     v8::NewStringType::kInternalized,
                                                     static_cast<int>(kFlagNames[bit].size()))
                                 .ToLocalChecked())
        .Check();
  }
  set(kModifiersName, names);
  info.GetReturnValue().Set(out);
}

Local<Value> Evaluate(Local<v8::Context> context, const std::string& source) {
  return v8::Script::Compile(context, script::StringToScript(context->GetIsolate(), source))
      .ToLocalChecked()
      ->Run(context)
      .ToLocalChecked();
}

// A script loop of conversions through one callback; each call site sees one callee.
class Loop {
 public:
  Loop(Local<v8::Context> context, Local<Value> convert) : context_(context), convert_(convert) {
    loop_ = Evaluate(context, std::string("(function (convert, n) { const e = ") + kEvent +
                                  "; let last; for (let i = 0; i < n; i++) last = convert(e);"
                                  " return last.key === 'A' ? 1 : 0; })")
                .As<v8::Function>();
  }

  // Seconds for `conversions` conversions.
  double Time(long conversions) {
    Local<Value> args[] = {
        convert_, v8::Number::New(context_->GetIsolate(), static_cast<double>(conversions))};
    const auto start = std::chrono::steady_clock::now();
    const Local<Value> ok = loop_->Call(context_, context_->Global(), 2, args).ToLocalChecked();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (ok.As<v8::Number>()->Value() != 1) {
      std::fprintf(stderr, "wrong conversion result\n");
      std::exit(1);
    }
    return elapsed.count();
  }

 private:
  Local<v8::Context> context_;
  Local<Value> convert_;
  Local<v8::Function> loop_;
};

}  // namespace

int main(int argc, char** argv) {
  const long conversions = argc > 1 ? std::max(10L, std::atol(argv[1])) : 200'000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  // The test engine: one runtime environment whose isolate lock is held for the whole run.
  host::testing::ScriptTestEngine& engine =
      host::testing::ScriptTestEngine::Get(host::testing::EngineLocking::kLocked);
  v8::Isolate* const isolate = engine.isolate();
  const v8::HandleScope handle_scope(isolate);
  const Local<v8::Context> context = engine.context();
  const v8::Context::Scope context_scope(context);
  for (int name = 0; name < kNameCount; ++name) {
    g_names[name].Set(isolate, v8::String::NewFromUtf8(isolate, kNameTexts[name],
                                                       v8::NewStringType::kInternalized)
                                   .ToLocalChecked());
  }
  Loop ours(context,
            v8::FunctionTemplate::New(isolate, &RoundTrip)->GetFunction(context).ToLocalChecked());
  Loop bare(
      context,
      v8::FunctionTemplate::New(isolate, &BareRoundTrip)->GetFunction(context).ToLocalChecked());
  static_cast<void>(ours.Time(conversions / 10));  // warm-up
  static_cast<void>(bare.Time(conversions / 10));
  bench::PairedRatios times;
  for (int round = 0; round < rounds; ++round) {
    // Which one runs first alternates, so that neither always follows the other.
    if (round % 2 == 0) {
      const double a = ours.Time(conversions);
      times.Add(a, bare.Time(conversions));
    } else {
      const double b = bare.Time(conversions);
      times.Add(ours.Time(conversions), b);
    }
  }
  std::printf("conversions per loop %ld, %d rounds; medians:\n", conversions, rounds);
  std::printf("to record and back            %12.0f /s\n", conversions / times.ours()->median);
  std::printf("bare engine callback          %12.0f /s\n", conversions / times.anchor()->median);
  return times.Print("time ratio (record / bare)   ", bench::Goal::kAtMost, kGoal) ? 0 : 1;
}
