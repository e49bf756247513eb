#include "common/records/url_policy_conversion.h"

#include "common/records/name_conversion.h"
#include "common/records/record_writing.h"

namespace host {

using namespace records;

Local<Value> UrlPolicyToScript(Isolate* isolate, const UrlPolicyRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  PutValue(dictionary, "url", UrlText(isolate, record.url));
  PutValue(dictionary, "policy", UrlPolicyToName(isolate, record.policy));
  return Finish(isolate, dictionary);
}

bool ConvertScriptObjectToUrlPolicy(Isolate* isolate, Local<Value> value, UrlPolicyRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetOptional(dictionary, "url", &out->url);
  Local<Value> policy;
  if (ScriptDictionaryGet(dictionary, "policy", &policy)) {
    static_cast<void>(ParseUrlPolicyName(isolate, policy, &out->policy));
  }
  return true;
}

}  // namespace host
