/*
 * Copies native records into plain script objects and reads such objects back. Builders fill an
 * empty dictionary through the small Put helpers and close with Finish; nested records, names and
 * rectangles come from converters whose result becomes a single property. Readers first demand an
 * object, then fetch each key on its own, so one bad key does not spoil the others. Frames cross
 * as marked handle objects that hold two identifiers, looked up again on the way back, so a handle
 * neither points at a frame nor keeps it alive.
 */
#include "common/record_conversion.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "binding/script_dictionary_access.h"
#include "binding/script_value_conversion.h"
#include "common/geometry_conversion.h"
#include "common/image_conversion.h"
#include "common/name_conversion.h"
#include "common/record_keys.h"
#include "platform/content/frame_registry.h"
#include "platform/script/class_template_cache.h"
#include "platform/script/script_dictionary.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/ascii_case.h"
#include "platform/ui/display_color_space.h"

namespace host {

namespace {

using script::ScriptDictionary;
using v8::Isolate;
using v8::Local;
using v8::Value;

// A property that cannot be written is skipped.
template <typename T>
void Put(const ScriptDictionary& dictionary, std::string_view key, const T& value) {
  static_cast<void>(ScriptDictionarySetValue(dictionary, key, value));
}

// For values that were converted beforehand. An empty handle means that conversion failed, and the
// property is then left out; script null is not empty and is written. A null frame therefore shows
// up as "frame": null, while a handle that could not be made leaves no "frame" at all.
void PutValue(const ScriptDictionary& dictionary, std::string_view key, Local<Value> value) {
  if (value.IsEmpty()) return;
  static_cast<void>(ScriptDictionarySetValue(dictionary, key, value));
}

Local<Value> Finish(Isolate* isolate, const ScriptDictionary& dictionary) {
  Local<Value> result;
  return DictionaryToScript(&result, isolate, dictionary);
}

Local<Value> UrlText(Isolate* isolate, const tasks::Url& url) {
  return script::StringToScript(isolate, url.spec());
}

// Bit i of `flags` becomes the boolean under keys[i], and each key is written whether its bit is
// set or not. With the edit keys, flags 0x5 gives true for "canUndo" (bit 0) and "canCut" (bit 2)
// and false for the other six. Bits past the end of `keys` are ignored, and the 32-bit shift
// allows at most 32 keys.
Local<Value> FlagsToScript(Isolate* isolate, uint32_t flags,
                           std::span<const std::string_view> keys) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  for (size_t i = 0; i < keys.size(); ++i) Put(dictionary, keys[i], (flags & (1u << i)) != 0);
  return Finish(isolate, dictionary);
}

// The position is the bit number, so the order must follow EditFlag: kCanCopy is 1u << 3 and
// "canCopy" has index 3. Reordering either side alone would report the wrong abilities.
constexpr std::array<std::string_view, 8> kEditFlagKeys = {
    "canUndo",  "canRedo",   "canCut",       "canCopy",
    "canPaste", "canDelete", "canSelectAll", "canEditRichly"};
// Tied to MediaFlag by position in the same way. The names differ in places, so compare indexes
// and not words: kMediaLoop is bit 5 and appears as "isLooping", while kMediaCanLoop is bit 12 and
// appears as "canLoop".
constexpr std::array<std::string_view, 13> kMediaFlagKeys = {"inError",
                                                             "isPaused",
                                                             "isMuted",
                                                             "canSave",
                                                             "hasAudio",
                                                             "isLooping",
                                                             "isControlsVisible",
                                                             "canToggleControls",
                                                             "canPrint",
                                                             "canRotate",
                                                             "canShowPictureInPicture",
                                                             "isShowingPictureInPicture",
                                                             "canLoop"};

// The keys that several records share.
constexpr std::string_view kParentKey = "parent";
// Also the title key of each entry in an option record's "filters".
constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kMessageKey = "message";

// The readers' entry test: when it fails they return false before any field of their output is
// assigned. The filter loop of ConvertScriptObjectToOptionRecord is the exception and carries on
// with an empty dictionary.
bool ToDictionary(Isolate* isolate, Local<Value> value, ScriptDictionary* out) {
  return script::ConvertFromScript(isolate, value, out);
}

// The wrapped native object under `key`, when there is one.
void GetWrapped(const ScriptDictionary& dictionary, std::string_view key, WrappableBase** out) {
  Local<Value> value;
  // An absent key and a value that wraps nothing both leave `*out` as the caller set it. No
  // particular class is asked for here; the result is just the common base pointer.
  if (!ScriptDictionaryGet(dictionary, key, &value)) return;
  if (WrappableBase* object = WrappableBase::FromWrapper(dictionary.isolate(), value))
    *out = object;
}

// Dropping the result is what makes a key optional. The caller's existing value then acts as the
// default, so a record should hold its defaults before it is passed to a reader.
template <typename T>
void GetOptional(const ScriptDictionary& dictionary, std::string_view key, T* out) {
  static_cast<void>(ScriptDictionaryGet(dictionary, key, out));
}

// The frame handle objects: two internal number fields, told apart from every other object
// with two internal fields by a private marker that scripts cannot set.
const script::WrapperTypeInfo kFrameHandleTemplate{"FrameHandle"};
constexpr std::string_view kFrameHandleMarker = "frameHandle";

// ForApi looks the symbol up by name in a registry of the isolate, so the writer and the reader of
// handles get the same one. A symbol from v8::Private::New would be different on each call, and no
// handle would be recognized.
Local<v8::Private> FrameHandleMarker(Isolate* isolate) {
  return v8::Private::ForApi(isolate, script::StringToScript(isolate, kFrameHandleMarker));
}

}  // namespace

Local<Value> EightFlagRecordToScript(Isolate* isolate, uint32_t flags) {
  return FlagsToScript(isolate, flags, kEditFlagKeys);
}

Local<Value> ThirteenFlagRecordToScript(Isolate* isolate, uint32_t flags) {
  return FlagsToScript(isolate, flags, kMediaFlagKeys);
}

// Numeric kinds and policies are turned into names, and both flag words into nested objects of
// booleans, so scripts see no native numbering. A nested conversion that yields an empty handle
// costs only its own property.
Local<Value> PrincipalEventRecordToScript(Isolate* isolate, const PrincipalEventRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  // The record's frame pointer is used only during this call; the script object keeps the frame's
  // identifiers instead.
  PutValue(dictionary, "frame", FrameToScriptHandle(isolate, record.frame));
  Put(dictionary, record_keys::kX, record.x);
  Put(dictionary, record_keys::kY, record.y);
  PutValue(dictionary, "linkURL", UrlText(isolate, record.link_url));
  Put(dictionary, "linkText", record.link_text);
  PutValue(dictionary, "pageURL", UrlText(isolate, record.page_url));
  PutValue(dictionary, "frameURL", UrlText(isolate, record.frame_url));
  PutValue(dictionary, "srcURL", UrlText(isolate, record.src_url));
  PutValue(dictionary, "mediaType",
           PrincipalEventRecordMediaKindToName(isolate, record.media_kind));
  PutValue(dictionary, "mediaFlags", ThirteenFlagRecordToScript(isolate, record.media_flags));
  Put(dictionary, "hasImageContents", record.has_image_contents);
  Put(dictionary, "isEditable", record.is_editable);
  PutValue(dictionary, "editFlags", EightFlagRecordToScript(isolate, record.edit_flags));
  Put(dictionary, "selectionText", record.selection_text);
  Put(dictionary, "titleText", record.title_text);
  Put(dictionary, "altText", record.alt_text);
  Put(dictionary, "suggestedFilename", record.suggested_filename);
  Put(dictionary, "misspelledWord", record.misspelled_word);
  PutValue(dictionary, "selectionRect", RectToScript(isolate, record.selection_rect));
  PutValue(dictionary, "dictionarySuggestions",
           WideStringVectorToScript(isolate, record.dictionary_suggestions));
  Put(dictionary, "spellcheckEnabled", record.spellcheck_enabled);
  Put(dictionary, "frameCharset", record.frame_charset);
  // The same name converter serves UrlPolicyToScript, so a policy reads alike in both objects.
  PutValue(dictionary, "referrerPolicy", UrlPolicyToName(isolate, record.url_policy));
  PutValue(dictionary, "activationKind",
           PrincipalEventRecordSourceKindToName(isolate, record.source_kind));
  PutValue(dictionary, "menuSourceType",
           PrincipalEventRecordInputKindToName(isolate, record.input_kind));
  return Finish(isolate, dictionary);
}

Local<Value> CounterRecordToScript(Isolate* isolate, const CounterRecord& counter) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  Put(dictionary, "count", counter.count);
  Put(dictionary, "size", counter.size);
  Put(dictionary, "liveSize", counter.live_size);
  return Finish(isolate, dictionary);
}

// Each category is a nested object with the three properties that CounterRecordToScript writes, so
// a field added there appears in all six.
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

Local<Value> UrlPolicyToScript(Isolate* isolate, const UrlPolicyRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  PutValue(dictionary, "url", UrlText(isolate, record.url));
  PutValue(dictionary, "policy", UrlPolicyToName(isolate, record.policy));
  return Finish(isolate, dictionary);
}

Local<Value> ScreenRecordToScript(Isolate* isolate, const ScreenRecord& screen) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  // The marker is set as a private property, apart from the named ones, so it does not turn up
  // when a script lists the keys of the screen object.
  static_cast<void>(ScriptDictionarySetPrivateBool(dictionary, record_keys::kGeometryMarker.data(),
                                                   record_keys::kGeometryMarker.size(), true));
  Put(dictionary, "id", screen.id);
  PutValue(dictionary, "bounds", RectToScript(isolate, screen.bounds));
  PutValue(dictionary, "workArea", RectToScript(isolate, screen.work_area));
  PutValue(dictionary, "accelerometerSupport",
           ScreenRecordKindAToName(isolate, screen.accelerometer_support));
  Put(dictionary, "monochrome", screen.monochrome);
  Put(dictionary, "colorDepth", screen.color_depth);
  // Primaries and transfer are two native fields but reach scripts as one text.
  Put(dictionary, "colorSpace",
      ui::DisplayColorSpaceName(screen.color_primaries, screen.color_transfer));
  Put(dictionary, "depthPerComponent", screen.depth_per_component);
  PutValue(dictionary, "size", SizeToScript(isolate, screen.size));
  Put(dictionary, "displayFrequency", screen.display_frequency);
  PutValue(dictionary, "workAreaSize", SizeToScript(isolate, screen.work_area_size));
  Put(dictionary, "scaleFactor", screen.scale_factor);
  // Scripts get the rotation in degrees, not the stored value.
  Put(dictionary, "rotation", ui::DisplayRotationDegrees(screen.rotation));
  Put(dictionary, "internal", screen.internal);
  PutValue(dictionary, "touchSupport", ScreenRecordKindBToName(isolate, screen.touch_support));
  return Finish(isolate, dictionary);
}

Local<Value> OptionRecordToScript(Isolate* isolate, const OptionRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  // No parent means no "parent" property at all, not a null one. GetWrapped treats the missing key
  // as nothing to read, so the field keeps its value on the way back.
  if (record.parent != nullptr) PutValue(dictionary, kParentKey, record.parent->GetWrapper());
  Put(dictionary, kTitleKey, record.title);
  Put(dictionary, kMessageKey, record.message);
  Put(dictionary, "detailLabel", record.detail_label);
  Put(dictionary, "confirmationId", record.confirmation_id);
  PutValue(dictionary, "defaultPath", script::StringToScript(isolate, record.default_path.value()));
  const Local<v8::Context> context = isolate->GetCurrentContext();
  // The array gets its full length at once and each filter is set at its own index. If one cannot
  // be set, its slot stays a hole and the later filters keep their positions.
  const Local<v8::Array> filters = v8::Array::New(isolate, static_cast<int>(record.filters.size()));
  for (size_t i = 0; i < record.filters.size(); ++i) {
    const ScriptDictionary filter = ScriptDictionary::CreateEmpty(isolate);
    Put(filter, kTitleKey, record.filters[i].title);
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

bool ConvertScriptObjectToUrlPolicy(Isolate* isolate, Local<Value> value, UrlPolicyRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetOptional(dictionary, "url", &out->url);
  Local<Value> policy;
  // The policy is fetched as a raw value because it is parsed by name. A name that does not parse
  // is ignored here, and the reader still succeeds with the URL it has read.
  if (ScriptDictionaryGet(dictionary, "policy", &policy)) {
    static_cast<void>(ParseUrlPolicyName(isolate, policy, &out->policy));
  }
  return true;
}

bool ConvertScriptObjectToEmulationParams(Isolate* isolate, Local<Value> value,
                                          EmulationParams* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  std::string position;
  if (ScriptDictionaryGet(dictionary, "screenPosition", &position)) {
    // Lower-casing makes the match ignore ASCII case: "Mobile" and "MOBILE" both select kMobile.
    // Other texts, such as "tablet", match neither test and leave the position unchanged without
    // failing the reader.
    const std::string lower = tasks::ToLowerAscii(position);
    if (lower == "mobile") out->position = EmulationParams::Position::kMobile;
    if (lower == "desktop") out->position = EmulationParams::Position::kDesktop;
  }
  GetOptional(dictionary, "screenSize", &out->screen_size);
  GetOptional(dictionary, "viewPosition", &out->view_position);
  GetOptional(dictionary, "deviceScaleFactor", &out->device_scale_factor);
  GetOptional(dictionary, "viewSize", &out->view_size);
  GetOptional(dictionary, "scale", &out->scale);
  return true;
}

bool ConvertScriptObjectToOptionRecord(Isolate* isolate, Local<Value> value, OptionRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetWrapped(dictionary, kParentKey, &out->parent);
  GetOptional(dictionary, kTitleKey, &out->title);
  GetOptional(dictionary, kMessageKey, &out->message);
  GetOptional(dictionary, "detailLabel", &out->detail_label);
  GetOptional(dictionary, "confirmationId", &out->confirmation_id);
  GetOptional(dictionary, "defaultPath", &out->default_path);
  std::vector<Local<Value>> filters;
  if (ScriptDictionaryGet(dictionary, "filters", &filters)) {
    // A list that was read replaces the old filters as a whole, so an empty script array clears
    // them. When the key is missing or does not convert, this block is skipped and the old filters
    // stay.
    out->filters.clear();
    for (const Local<Value>& value : filters) {
      ScriptDictionary filter(isolate);
      // A fresh entry for each element keeps one filter's texts from carrying over into the next
      // when a key is missing. Each element adds exactly one entry, so native and script indexes
      // agree.
      OptionFilter entry;
      // A filter that is no object has empty texts.
      static_cast<void>(ToDictionary(isolate, value, &filter));
      GetOptional(filter, kTitleKey, &entry.title);
      GetOptional(filter, "extensions", &entry.extensions);
      out->filters.push_back(std::move(entry));
    }
  }
  GetOptional(dictionary, "maxEntries", &out->max_entries);
  GetOptional(dictionary, "allowMultiple", &out->allow_multiple);
  GetOptional(dictionary, "modal", &out->modal);
  return true;
}

// Only a value that is not an object makes this fail. Each key is fetched independently, so a
// wrong type under "actions", for example, leaves that field alone and the keys after it are still
// read.
bool ConvertScriptObjectToNotificationLikeRecord(Isolate* isolate, Local<Value> value,
                                                 NotificationLikeRecord* out) {
  ScriptDictionary dictionary(isolate);
  if (!ToDictionary(isolate, value, &dictionary)) return false;
  GetWrapped(dictionary, kParentKey, &out->parent);
  GetOptional(dictionary, "timeoutSeconds", &out->timeout_seconds);
  GetOptional(dictionary, "actions", &out->actions);
  GetOptional(dictionary, "tag", &out->tag);
  GetOptional(dictionary, "badgeSize", &out->badge_size);
  GetOptional(dictionary, "priority", &out->priority);
  GetOptional(dictionary, kTitleKey, &out->title);
  GetOptional(dictionary, kMessageKey, &out->message);
  GetOptional(dictionary, "source", &out->source);
  GetOptional(dictionary, "timeoutAction", &out->timeout_action);
  GetOptional(dictionary, "silent", &out->silent);
  GetOptional(dictionary, "requireResponse", &out->require_response);
  GetOptional(dictionary, "icon", &out->icon);
  GetOptional(dictionary, "iconWidth", &out->icon_width);
  return true;
}

// Storing identifiers instead of the pointer lets a script hold the handle after the frame has
// gone: ScriptHandleToFrame then looks up a frame that no longer exists and never follows an old
// address.
Local<Value> FrameToScriptHandle(Isolate* isolate, const content::Frame* frame) {
  if (frame == nullptr) return v8::Null(isolate);
  // One template per isolate, dropped with the isolate's other class templates.
  Local<v8::ObjectTemplate> templ = script::ClassTemplateCache::Get(isolate, &kFrameHandleTemplate);
  if (templ.IsEmpty()) {
    templ = v8::ObjectTemplate::New(isolate);
    // Instances take their field count from the template, so it must be set before the first
    // NewInstance. It must also equal the count that ScriptHandleToFrame tests, or that function
    // would refuse each handle made here.
    templ->SetInternalFieldCount(2);
    script::ClassTemplateCache::Set(isolate, &kFrameHandleTemplate, templ);
  }
  const Local<v8::Context> context = isolate->GetCurrentContext();
  Local<v8::Object> handle;
  // An empty result tells PutValue to leave the property out.
  if (!templ->NewInstance(context).ToLocal(&handle)) return {};
  // Process first, routing second: ScriptHandleToFrame reads the fields by these indexes.
  handle->SetInternalField(0, v8::Integer::New(isolate, frame->GetProcessId()));
  handle->SetInternalField(1, v8::Integer::New(isolate, frame->GetRoutingId()));
  // An unmarked object would be refused on the way back, so failing to set the marker counts as
  // failing to make the handle.
  if (!handle->SetPrivate(context, FrameHandleMarker(isolate), v8::True(isolate)).FromMaybe(false))
    return {};
  return handle;
}

bool ScriptHandleToFrame(Isolate* isolate, Local<Value> value, content::Frame** out) {
  if (value.IsEmpty() || !value->IsObject()) return false;
  const Local<v8::Object> handle = value.As<v8::Object>();
  // Only after the marker is found may the fields be read as values: other objects keep
  // native pointers in theirs.
  if (handle->InternalFieldCount() != 2 ||
      !handle->HasPrivate(isolate->GetCurrentContext(), FrameHandleMarker(isolate))
           .FromMaybe(false)) {
    return false;
  }
  // Index 0 is the process identifier and index 1 the routing identifier, as FrameToScriptHandle
  // stored them; swapping them would look up a different frame.
  const Local<Value> process_id = handle->GetInternalField(0);
  const Local<Value> routing_id = handle->GetInternalField(1);
  // The casts to v8::Int32 below do no conversion, so the type has to be established first.
  if (!process_id->IsInt32() || !routing_id->IsInt32()) return false;
  *out = content::FrameRegistry::Find(process_id.As<v8::Int32>()->Value(),
                                      routing_id.As<v8::Int32>()->Value());
  return true;
}

}  // namespace host
