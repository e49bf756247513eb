#include "common/records/dialog_options_conversion.h"

#include <vector>

#include "common/records/record_keys.h"
#include "common/records/record_writing.h"

namespace host {

using namespace records;

Local<Value> OptionRecordToScript(Isolate* isolate, const OptionRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  if (record.parent != nullptr)
    PutValue(dictionary, record_keys::kParent, record.parent->GetWrapper());
  Put(dictionary, record_keys::kTitle, record.title);
  Put(dictionary, record_keys::kMessage, record.message);
  Put(dictionary, "detailLabel", record.detail_label);
  Put(dictionary, "confirmationId", record.confirmation_id);
  PutValue(dictionary, "defaultPath", script::StringToScript(isolate, record.default_path.value()));
  const Local<v8::Context> context = isolate->GetCurrentContext();
  const Local<v8::Array> filters = v8::Array::New(isolate, static_cast<int>(record.filters.size()));
  for (size_t i = 0; i < record.filters.size(); ++i) {
    const ScriptDictionary filter = ScriptDictionary::CreateEmpty(isolate);
    Put(filter, record_keys::kTitle, record.filters[i].title);
    Put(filter, "extensions", record.filters[i].extensions);
    // A filter that cannot be written is skipped, like any other property.
    const v8::Maybe<bool> set = filters->Set(context, static_cast<uint32_t>(i), filter.GetHandle());
    static_cast<void>(set);
  }
  PutValue(dictionary, "filters", filters);
  Put(dictionary, "allowMultiple", record.allow_multiple);
  Put(dictionary, "modal", record.modal);
  return Finish(isolate, dictionary);
}

bool ConvertScriptObjectToOptionRecord(Isolate* isolate, Local<Value> value, OptionRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetWrapped(dictionary, record_keys::kParent, &out->parent);
  GetOptional(dictionary, record_keys::kTitle, &out->title);
  GetOptional(dictionary, record_keys::kMessage, &out->message);
  GetOptional(dictionary, "detailLabel", &out->detail_label);
  GetOptional(dictionary, "confirmationId", &out->confirmation_id);
  GetOptional(dictionary, "defaultPath", &out->default_path);
  std::vector<Local<Value>> filters;
  if (ScriptDictionaryGet(dictionary, "filters", &filters)) {
    out->filters.clear();
    for (const Local<Value>& value : filters) {
      ScriptDictionary filter(isolate);
      OptionFilter entry;
      // A filter that is no object has empty texts.
      static_cast<void>(ToDictionary(isolate, value, &filter));
      GetOptional(filter, record_keys::kTitle, &entry.title);
      GetOptional(filter, "extensions", &entry.extensions);
      out->filters.push_back(std::move(entry));
    }
  }
  GetOptional(dictionary, "maxEntries", &out->max_entries);
  GetOptional(dictionary, "allowMultiple", &out->allow_multiple);
  GetOptional(dictionary, "modal", &out->modal);
  return true;
}

}  // namespace host
