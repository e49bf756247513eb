#include "platform/script/class_template_cache.h"

#include <node.h>

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace script {

namespace {

using Key = std::pair<v8::Isolate*, const WrapperTypeInfo*>;

// Isolates of several threads share the table, each touching only its own entries.
struct Table {
  std::mutex lock;
  std::map<Key, v8::Global<v8::ObjectTemplate>> templates;  // guarded by lock
  // Isolates whose runtime environment clears their entries when it is freed; guarded by lock.
  std::set<v8::Isolate*> hooked;
};

Table& GetTable() {
  static Table* const table = new Table;
  return *table;
}

// Isolates that have no holder (those of the runtime's workers) end with their runtime
// environment. Their entries must go before the isolate does: a later isolate may take the
// same address and would otherwise find templates of the dead one.
void ClearOnEnvironmentCleanup(void* isolate) {
  ClassTemplateCache::Clear(static_cast<v8::Isolate*>(isolate));
}

}  // namespace

v8::Local<v8::ObjectTemplate> ClassTemplateCache::Get(v8::Isolate* isolate,
                                                      const WrapperTypeInfo* info) {
  Table& table = GetTable();
  const std::lock_guard<std::mutex> hold(table.lock);
  const auto found = table.templates.find({isolate, info});
  if (found == table.templates.end()) return {};
  return found->second.Get(isolate);
}

void ClassTemplateCache::Set(v8::Isolate* isolate, const WrapperTypeInfo* info,
                             v8::Local<v8::ObjectTemplate> templ) {
  Table& table = GetTable();
  const std::lock_guard<std::mutex> hold(table.lock);
  table.templates[{isolate, info}].Reset(isolate, templ);
  if (table.hooked.contains(isolate)) return;
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (context.IsEmpty() || node::GetCurrentEnvironment(context) == nullptr) return;
  node::AddEnvironmentCleanupHook(isolate, &ClearOnEnvironmentCleanup, isolate);
  table.hooked.insert(isolate);
}

void ClassTemplateCache::Clear(v8::Isolate* isolate) {
  Table& table = GetTable();
  const std::lock_guard<std::mutex> hold(table.lock);
  for (auto it = table.templates.begin(); it != table.templates.end();) {
    it = it->first.first == isolate ? table.templates.erase(it) : std::next(it);
  }
  table.hooked.erase(isolate);
}

}  // namespace script
