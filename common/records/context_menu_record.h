// ContextMenuRecord: what the script class of pages tells scripts about a context-menu
// request on a page: where it happened, what is under it and what can be done there. A plain
// value of the main thread (it points at a frame of the page layer, not owned).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/pages/frame.h"
#include "platform/tasks/formats/url.h"
#include "platform/ui/geometry/rect.h"

namespace host {

// Flags of ContextMenuRecord::media_flags, in the order of their properties.
enum MediaFlag : uint32_t {
  kMediaInError = 1u << 0,
  kMediaPaused = 1u << 1,
  kMediaMuted = 1u << 2,
  kMediaCanSave = 1u << 3,
  kMediaHasAudio = 1u << 4,
  kMediaLoop = 1u << 5,
  kMediaControls = 1u << 6,
  kMediaCanToggleControls = 1u << 7,
  kMediaCanPrint = 1u << 8,
  kMediaCanRotate = 1u << 9,
  kMediaCanPictureInPicture = 1u << 10,
  kMediaPictureInPicture = 1u << 11,
  kMediaCanLoop = 1u << 12,
};

// Flags of ContextMenuRecord::edit_flags, in the order of their properties.
enum EditFlag : uint32_t {
  kCanUndo = 1u << 0,
  kCanRedo = 1u << 1,
  kCanCut = 1u << 2,
  kCanCopy = 1u << 3,
  kCanPaste = 1u << 4,
  kCanDelete = 1u << 5,
  kCanSelectAll = 1u << 6,
  kCanEditRichly = 1u << 7,
};

struct ContextMenuRecord {
  const content::Frame* frame = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  tasks::Url link_url;
  std::u16string link_text;
  tasks::Url page_url;
  tasks::Url frame_url;
  tasks::Url src_url;
  int32_t media_kind = 0;
  uint32_t media_flags = 0;
  bool has_image_contents = false;
  bool is_editable = false;
  uint32_t edit_flags = 0;
  std::u16string selection_text;
  std::u16string title_text;
  std::u16string alt_text;
  std::u16string suggested_filename;
  std::u16string misspelled_word;
  ui::Rect selection_rect;
  std::vector<std::u16string> dictionary_suggestions;
  bool spellcheck_enabled = false;
  std::string frame_charset;
  int32_t url_policy = 0;
  int32_t source_kind = 0;
  int32_t input_kind = 0;
};

}  // namespace host
