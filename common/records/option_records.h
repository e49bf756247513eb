// The option records that service modules read from scripts (and write back): a dialog-like
// option record, a notification-like record, the URL with its referrer policy and the
// parameters of screen emulation. Plain values of the isolate's thread (the attached object
// is a wrapped native object, not owned).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "binding/wrappable_base.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/formats/url.h"
#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/size.h"
#include "platform/ui/images/image_rep.h"

namespace host {

struct OptionFilter {
  std::string title;
  std::string extensions;
};

struct OptionRecord {
  WrappableBase* parent = nullptr;
  std::string title;
  std::string message;
  std::string detail_label;
  std::string confirmation_id;
  tasks::FilePath default_path;
  std::vector<OptionFilter> filters;
  int32_t max_entries = 0;
  bool allow_multiple = false;
  bool modal = false;
};

struct NotificationLikeRecord {
  WrappableBase* parent = nullptr;
  int32_t timeout_seconds = 0;
  std::vector<std::string> actions;
  std::string tag;
  int32_t badge_size = 0;
  int32_t priority = 0;
  std::string title;
  std::string message;
  std::string source;
  std::string timeout_action;
  bool silent = false;
  bool require_response = false;
  ui::ImageRep icon;
  int32_t icon_width = 0;
};

struct UrlPolicyRecord {
  tasks::Url url;
  int32_t policy = 1;  // the default referrer policy
};

struct EmulationParams {
  enum class Position { kMobile, kDesktop };
  Position position = Position::kDesktop;
  ui::Size screen_size;
  ui::Point view_position;
  double device_scale_factor = 0;
  ui::Size view_size;
  double scale = 1;
};

}  // namespace host
