#include "common/records/notification_options_conversion.h"

#include "common/records/image_conversion.h"
#include "common/records/record_keys.h"
#include "common/records/record_writing.h"

namespace host {

using namespace records;

bool ConvertScriptObjectToNotificationLikeRecord(Isolate* isolate, Local<Value> value,
                                                 NotificationLikeRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetWrapped(dictionary, record_keys::kParent, &out->parent);
  GetOptional(dictionary, "timeoutSeconds", &out->timeout_seconds);
  GetOptional(dictionary, "actions", &out->actions);
  GetOptional(dictionary, "tag", &out->tag);
  GetOptional(dictionary, "badgeSize", &out->badge_size);
  GetOptional(dictionary, "priority", &out->priority);
  GetOptional(dictionary, record_keys::kTitle, &out->title);
  GetOptional(dictionary, record_keys::kMessage, &out->message);
  GetOptional(dictionary, "source", &out->source);
  GetOptional(dictionary, "timeoutAction", &out->timeout_action);
  GetOptional(dictionary, "silent", &out->silent);
  GetOptional(dictionary, "requireResponse", &out->require_response);
  GetOptional(dictionary, "icon", &out->icon);
  GetOptional(dictionary, "iconWidth", &out->icon_width);
  return true;
}

}  // namespace host
