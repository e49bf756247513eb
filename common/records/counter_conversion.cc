#include "common/records/counter_conversion.h"

#include "common/records/record_writing.h"

namespace host {

using namespace records;

Local<Value> CounterRecordToScript(Isolate* isolate, const CounterRecord& counter) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  Put(dictionary, "count", counter.count);
  Put(dictionary, "size", counter.size);
  Put(dictionary, "liveSize", counter.live_size);
  return Finish(isolate, dictionary);
}

Local<Value> CategoryCountersToScript(Isolate* isolate, const CategoryCounters& counters) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  PutValue(dictionary, "images", CounterRecordToScript(isolate, counters.images));
  PutValue(dictionary, "scripts", CounterRecordToScript(isolate, counters.scripts));
  PutValue(dictionary, "cssStyleSheets", CounterRecordToScript(isolate, counters.css_style_sheets));
  PutValue(dictionary, "xslStyleSheets", CounterRecordToScript(isolate, counters.xsl_style_sheets));
  PutValue(dictionary, "fonts", CounterRecordToScript(isolate, counters.fonts));
  PutValue(dictionary, "other", CounterRecordToScript(isolate, counters.other));
  return Finish(isolate, dictionary);
}

}  // namespace host
