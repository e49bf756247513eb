#include "common/process/crash_annotations.h"

#include <node.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "binding/process_method.h"
#include "common/process/crash_annotation.h"
#include "platform/crash/annotation_list.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

constexpr char kPlatformName[] = "linux";
constexpr size_t kPlatformValueSize = 8;
constexpr size_t kProcessKindValueSize = 16;

// Deques: appending never moves the elements, which the crash handler points at.
std::deque<std::string>& Keys() {
  static auto* const keys = new std::deque<std::string>();
  return *keys;
}
std::deque<CrashAnnotation>& Records() {
  static auto* const records = new std::deque<CrashAnnotation>();
  return *records;
}

CrashAnnotationRecord<kPlatformValueSize>& PlatformRecord() {
  static auto* const record = new CrashAnnotationRecord<kPlatformValueSize>(
      kPlatformAnnotationKey, std::strlen(kPlatformAnnotationKey));
  return *record;
}
CrashAnnotationRecord<kProcessKindValueSize>& ProcessKindRecord() {
  static auto* const record = new CrashAnnotationRecord<kProcessKindValueSize>(
      kProcessKindAnnotationKey, std::strlen(kProcessKindAnnotationKey));
  return *record;
}

// The record of the key, or null.
CrashAnnotation* Find(std::string_view key) {
  const std::deque<std::string>& keys = Keys();
  const auto found = std::find(keys.begin(), keys.end(), key);
  return found == keys.end() ? nullptr : &Records()[found - keys.begin()];
}

template <size_t kValueSize>
void Publish(CrashAnnotationRecord<kValueSize>& record, std::string_view value) {
  const size_t size = std::min(value.size(), kValueSize);
  std::memcpy(record.value_area, value.data(), size);
  crash::SetAnnotationSize(&record.record, static_cast<uint32_t>(size));
}

void WarnKeyTooLong(std::string_view key) {
  std::string message = "Crash annotation key \"";
  message.append(key);
  message.append("\" has to be under ");
  message.append(std::to_string(kCrashAnnotationMaxKeySize + 1));
  message.append(" bytes; key ignored.");
  v8::Isolate* const isolate = v8::Isolate::TryGetCurrent();
  node::Environment* environment = nullptr;
  if (isolate != nullptr && isolate->InContext()) {
    const v8::HandleScope handle_scope(isolate);
    environment = node::GetCurrentEnvironment(isolate->GetCurrentContext());
  }
  if (environment == nullptr) {
    TASKS_LOG(kWarning) << message;
    return;
  }
  EmitWarning(environment, message, kCrashAnnotationWarningType);
}

}  // namespace

void SetCrashAnnotation(std::string_view key, std::string_view value) {
  if (key.size() > kCrashAnnotationMaxKeySize) {
    WarnKeyTooLong(key);
    return;
  }
  CrashAnnotation* record = Find(key);
  if (record == nullptr) {
    const std::string& stored = Keys().emplace_back(key);
    record = &Records().emplace_back(stored);
  }
  Publish(*record, value);
}

void ClearCrashAnnotation(std::string_view key) {
  if (CrashAnnotation* const record = Find(key)) crash::ClearAnnotation(&record->record);
}

void GetCrashAnnotations(std::map<std::string, std::string>* out) {
  const std::deque<std::string>& keys = Keys();
  const std::deque<CrashAnnotation>& records = Records();
  for (size_t i = 0; i < keys.size(); ++i) {
    const uint32_t size = records[i].record.size.load(std::memory_order_relaxed);
    if (size != 0) out->emplace(keys[i], std::string(records[i].value_area, size));
  }
}

void SetPlatformAnnotation() { Publish(PlatformRecord(), kPlatformName); }

void SetProcessKindAnnotation(const tasks::CommandLine& command_line) {
  const std::string kind = command_line.GetSwitchValue(kProcessTypeSwitch);
  Publish(ProcessKindRecord(), kind.empty() ? std::string_view(kMainProcessKind) : kind);
}

}  // namespace host
