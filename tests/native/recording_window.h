// RecordingWindow: a native window whose showing half only records the calls it gets, in
// order, as text ("SetTitle(Main)"), and keeps bounds in memory. The frame adds 2 pixels on
// the left and right, 20 on top and 2 below. Closing at once sends the closed notification,
// as the views half does when its widget goes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "native/native_window.h"
#include "platform/ui/geometry/bounded_rect.h"

namespace host::testing {

// Gives the "800x600" form used inside the recorded texts, so a test comparing entries of calls
// has to spell sizes this way.
inline std::string SizeText(ui::Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class RecordingWindow : public NativeWindow {
 public:
  explicit RecordingWindow(const script::ScriptDictionary& options, NativeWindow* parent = nullptr)
      : NativeWindow(options, parent) {}
  // The notification is sent from this destructor because virtual calls made during it still reach
  // this class's overrides. In the base destructor this part of the object would already be gone.
  ~RecordingWindow() override { NotifyClosed(); }

  std::vector<std::string> calls;
  ui::Rect bounds{0, 0, 800, 600};
  bool veto_listed_close = false;
  // Not owned: the destructor leaves it alone. It is null until a test sets it, and both getters
  // below hand out this same pointer.
  ui::PlatformWindow* native_window = nullptr;

  // ListedWindow:
  void Close() override {
    // Recorded before the notification, so whatever a close handler calls on the window comes
    // later in the list. This path asks for a close and sends no closed notification itself.
    calls.push_back("Close");
    NotifyCloseRequested();
  }
  void CloseImmediately() override {
    calls.push_back("CloseImmediately");
    NotifyClosed();
  }
  bool IsVisible() const override { return true; }
  void Focus(bool focus) override { Record("Focus", focus); }

  // NativeWindow:
  void Show() override { calls.push_back("Show"); }
  bool IsMaximized() const override { return false; }
  bool IsMinimized() const override { return false; }
  bool IsFullScreen() const override { return false; }
  void SetFullScreen(bool full_screen) override { Record("SetFullScreen", full_screen); }
  void SetBounds(const ui::Rect& rect, BoundsAnimation animation) override {
    calls.push_back("SetBounds(" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
                    SizeText(rect.size()) +
                    (animation == BoundsAnimation::kAnimated ? ",animate)" : ")"));
    bounds = rect;
  }
  ui::Rect GetBounds() const override { return bounds; }
  void SetContentSizeConstraints(const ui::SizeConstraints& constraints) override {
    calls.push_back("SetContentSizeConstraints(" + SizeText(constraints.GetMinimumSize()) + "," +
                    SizeText(constraints.GetMaximumSize()) + ")");
    NativeWindow::SetContentSizeConstraints(constraints);
  }
  void SetResizable(bool value) override { Record("SetResizable", value); }
  void SetMovable(bool value) override { Record("SetMovable", value); }
  void SetFullScreenable(bool value) override { Record("SetFullScreenable", value); }
  void SetClosable(bool value) override { Record("SetClosable", value); }
  void SetAlwaysOnTop(bool on_top, const std::string& level, int32_t relative) override {
    calls.push_back("SetAlwaysOnTop(" + std::to_string(on_top) + "," + level + "," +
                    std::to_string(relative) + ")");
  }
  void Center() override { calls.push_back("Center"); }
  void SetTitle(const std::string& title) override {
    calls.push_back("SetTitle(" + title + ")");
    title_ = title;
  }
  std::string GetTitle() const override { return title_; }
  void SetSkipTaskbar(bool value) override { Record("SetSkipTaskbar", value); }
  void SetKiosk(bool value) override { Record("SetKiosk", value); }
  void SetBackgroundColor(Color color) override {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", color);
    calls.push_back(std::string("SetBackgroundColor(") + text + ")");
  }
  void SetFocusable(bool value) override { Record("SetFocusable", value); }
  void SetOpacity(double opacity) override {
    calls.push_back("SetOpacity(" + std::to_string(opacity).substr(0, 4) + ")");
  }
  ui::PlatformWindow* GetNativeWindow() const override { return native_window; }
  const ui::PlatformWindow* GetNativeWindowHandle() const override { return native_window; }
  ui::Rect ContentBoundsToWindowBounds(const ui::Rect& rect) const override {
    return ui::BoundedRect({rect.x - 2, rect.y - 20}, {rect.width + 4, rect.height + 22});
  }
  ui::Rect WindowBoundsToContentBounds(const ui::Rect& rect) const override {
    return ui::BoundedRect({rect.x + 2, rect.y + 20}, {rect.width - 4, rect.height - 22});
  }

 private:
  void Record(const char* name, bool value) {
    calls.push_back(std::string(name) + "(" + (value ? "1" : "0") + ")");
  }

  std::string title_;
};

}  // namespace host::testing
