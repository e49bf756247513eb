// The options a window reads once its platform half exists: placement, size limits, flags,
// colour, title and whether it shows at once.
#include <algorithm>
#include <string>
#include <string_view>

#include "binding/script_dictionary_access.h"
#include "core/application.h"
#include "core/application_services.h"
#include "native/native_window.h"

namespace host {
namespace {

constexpr int32_t kNoLimit = 0x7FFFFFFF;

template <typename T>
bool Read(const script::ScriptDictionary& options, std::string_view key, T* out) {
  return ScriptDictionaryGet(options, key, out);
}

// An optional size key: `fallback` when absent.
int32_t ReadLength(const script::ScriptDictionary& options, std::string_view key, int32_t fallback,
                   bool* present) {
  int32_t value = fallback;
  if (Read(options, key, &value)) *present = true;
  return value;
}

std::string ApplicationName() {
  ApplicationServices* const services = GetApplicationServices();
  return services != nullptr ? services->application()->GetName() : std::string();
}

}  // namespace

void NativeWindow::ReadWindowOptions(const script::ScriptDictionary& options) {
  int32_t x = 0;
  int32_t y = 0;
  bool center = false;
  if (Read(options, "x", &x) && Read(options, "y", &y)) {
    // Twice on purpose: the first placement can move the window to another screen, whose
    // scale the second one then uses.
    SetPosition(ui::Point{x, y}, BoundsAnimation::kNone);
    SetPosition(ui::Point{x, y}, BoundsAnimation::kNone);
  } else if (Read(options, "center", &center) && center) {
    Center();
  }

  bool use_content_size = false;
  static_cast<void>(Read(options, "useContentSize", &use_content_size));
  ui::SizeConstraints constraints =
      use_content_size ? GetContentSizeConstraints() : GetSizeConstraints();
  bool has_minimum = false;
  const int32_t min_width = ReadLength(options, "minWidth", 0, &has_minimum);
  const int32_t min_height = ReadLength(options, "minHeight", 0, &has_minimum);
  if (has_minimum) {
    constraints.set_minimum_size(ui::Size{std::max(min_width, 0), std::max(min_height, 0)});
  }
  bool has_maximum = false;
  const int32_t max_width = ReadLength(options, "maxWidth", kNoLimit, &has_maximum);
  const int32_t max_height = ReadLength(options, "maxHeight", kNoLimit, &has_maximum);
  if (has_maximum) {
    constraints.set_maximum_size(ui::Size{std::max(max_width, 0), std::max(max_height, 0)});
  }
  if (use_content_size) {
    SetContentSizeConstraints(constraints);
  } else {
    SetSizeConstraints(constraints);
  }

  bool flag = false;
  if (Read(options, "resizable", &flag)) SetResizable(flag);
  if (Read(options, "closable", &flag)) SetClosable(flag);
  if (Read(options, "movable", &flag)) SetMovable(flag);
  if (Read(options, "focusable", &flag)) SetFocusable(flag);
  double opacity = 0;
  if (Read(options, "opacity", &opacity)) SetOpacity(opacity);
  if (Read(options, "alwaysOnTop", &flag) && flag) SetAlwaysOnTop(true, kFloatingWindowLevel, 0);

  bool full_screen = false;
  static_cast<void>(Read(options, "fullscreen", &full_screen));
  bool full_screenable = true;
  static_cast<void>(Read(options, "fullscreenable", &full_screenable));
  SetFullScreenable(full_screenable);
  if (full_screen) SetFullScreen(true);

  if (Read(options, "skipTaskbar", &flag)) SetSkipTaskbar(flag);
  if (Read(options, "kiosk", &flag) && flag) SetKiosk(true);

  std::string color;
  if (Read(options, "backgroundColor", &color)) {
    SetBackgroundColor(ParseHexColor(color));
  } else if (!transparent_) {
    SetBackgroundColor(kInvalidColor);
  }

  std::string title = ApplicationName();
  static_cast<void>(Read(options, "title", &title));
  SetTitle(title);

  bool show = true;
  static_cast<void>(Read(options, "show", &show));
  if (show) Show();
}

}  // namespace host
