#include "common/records/context_menu_conversion.h"

#include <array>
#include <span>

#include "common/records/frame_handle_conversion.h"
#include "common/records/geometry_conversion.h"
#include "common/records/name_conversion.h"
#include "common/records/record_keys.h"
#include "common/records/record_writing.h"

namespace host {

using namespace records;

namespace {

Local<Value> FlagsToScript(Isolate* isolate, uint32_t flags,
                           std::span<const std::string_view> keys) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  for (size_t i = 0; i < keys.size(); ++i) Put(dictionary, keys[i], (flags & (1u << i)) != 0);
  return Finish(isolate, dictionary);
}

constexpr std::array<std::string_view, 8> kEditFlagKeys = {
    "canUndo",  "canRedo",   "canCut",       "canCopy",
    "canPaste", "canDelete", "canSelectAll", "canEditRichly"};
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

}  // namespace

Local<Value> EightFlagRecordToScript(Isolate* isolate, uint32_t flags) {
  return FlagsToScript(isolate, flags, kEditFlagKeys);
}

Local<Value> ThirteenFlagRecordToScript(Isolate* isolate, uint32_t flags) {
  return FlagsToScript(isolate, flags, kMediaFlagKeys);
}

Local<Value> ContextMenuRecordToScript(Isolate* isolate, const ContextMenuRecord& record) {
  const ScriptDictionary dictionary = ScriptDictionary::CreateEmpty(isolate);
  PutValue(dictionary, "frame", FrameToScriptHandle(isolate, record.frame));
  Put(dictionary, record_keys::kX, record.x);
  Put(dictionary, record_keys::kY, record.y);
  PutValue(dictionary, "linkURL", UrlText(isolate, record.link_url));
  Put(dictionary, "linkText", record.link_text);
  PutValue(dictionary, "pageURL", UrlText(isolate, record.page_url));
  PutValue(dictionary, "frameURL", UrlText(isolate, record.frame_url));
  PutValue(dictionary, "srcURL", UrlText(isolate, record.src_url));
  PutValue(dictionary, "mediaType", ContextMenuMediaKindToName(isolate, record.media_kind));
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
  PutValue(dictionary, "referrerPolicy", UrlPolicyToName(isolate, record.url_policy));
  PutValue(dictionary, "activationKind", ContextMenuSourceKindToName(isolate, record.source_kind));
  PutValue(dictionary, "menuSourceType", ContextMenuInputKindToName(isolate, record.input_kind));
  return Finish(isolate, dictionary);
}

}  // namespace host
