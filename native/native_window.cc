#include "native/native_window.h"

#include <algorithm>
#include <vector>

#include "binding/script_dictionary_access.h"
#include "core/window_list.h"
#include "platform/tasks/strings/utf_conversion.h"
#include "platform/ui/geometry/bounded_rect.h"

namespace host {
namespace {

// The number of windows constructed so far.
uint32_t g_window_counter = 0;

// Every live native window, so that a listed window can be known for one without a cast.
std::vector<NativeWindow*>& LiveWindows() {
  // Allocated once and not freed, so a window destroyed late during exit can still remove itself
  // from the list.
  static auto* const windows = new std::vector<NativeWindow*>();
  return *windows;
}

constexpr char kHiddenTitleBarStyle[] = "hidden";
// The smallest largest size of a transparent window on screen, in layout pixels.
constexpr ui::Size kTransparentMinimumMaximum{64, 64};

// Lets a bare size go through the rectangle conversions. At the origin the right and bottom edges
// equal the width and height, so even kNoLimit stays within int32_t.
ui::Rect AtOrigin(ui::Size size) { return ui::BoundedRect(ui::Point{}, size); }

}  // namespace

NativeWindow::NativeWindow(const script::ScriptDictionary& options, NativeWindow* parent)
    : widget_(std::make_unique<ui::Widget>()), parent_(parent) {
  static_cast<void>(ScriptDictionaryGet(options, "frame", &has_frame_));
  static_cast<void>(ScriptDictionaryGet(options, "transparent", &transparent_));
  static_cast<void>(ScriptDictionaryGet(options, "enableLargerThanScreen", &unbounded_size_));
  std::string style;
  if (ScriptDictionaryGet(options, "titleBarStyle", &style) && style == kHiddenTitleBarStyle) {
    title_bar_style_ = TitleBarStyle::kHidden;
  }
  v8::Local<v8::Value> overlay;
  if (ScriptDictionaryGet(options, "titleBarOverlay", &overlay)) {
    if (overlay->IsBoolean()) {
      overlay_enabled_ = overlay.As<v8::Boolean>()->Value();
    } else if (overlay->IsObject()) {
      overlay_enabled_ = true;
    }
  }
  if (parent != nullptr) static_cast<void>(ScriptDictionaryGet(options, "modal", &modal_));
  id_ = ++g_window_counter;
  LiveWindows().push_back(this);
  WindowList::AddWindow(this);
}

// Closing the widget may already have led to NotifyClosed; the call here covers the case where it
// did not, and closed_ keeps it from happening twice. The live list is cleared last, so observers
// of OnClosed can still find the window through FromListedWindow.
NativeWindow::~NativeWindow() {
  if (widget_->HasNativeWidget()) widget_->Close();
  NotifyClosed();
  std::erase(LiveWindows(), this);
}

// Compares addresses and does not read through `window`, so null or a pointer to another kind of
// window gives null. The live pointer is converted to its ListedWindow base first, because that
// base may lie at another address than the object itself.
NativeWindow* NativeWindow::FromListedWindow(const ListedWindow* window) {
  for (NativeWindow* live : LiveWindows()) {
    if (static_cast<const ListedWindow*>(live) == window) return live;
  }
  return nullptr;
}

uint32_t NativeWindow::LastCreatedWindowNumber() { return g_window_counter; }

void NativeWindow::AddObserver(NativeWindowObserver* observer) {
  ObserverListAdd(observers_, observer);
}

void NativeWindow::RemoveObserver(NativeWindowObserver* observer) {
  ObserverListRemove(observers_, observer);
}

// Arguments are taken by value and passed to the observers in turn. A result such as `prevent`
// therefore travels as a pointer: all observers share the one variable, and a later one sees, and
// can change, what an earlier one wrote.
template <typename Method, typename... Arguments>
void NativeWindow::Notify(Method method, Arguments... arguments) {
  for (NativeWindowObserver& observer : observers_) (observer.*method)(arguments...);
}

// Asks the observers in two rounds that share one flag. A refusal in the first round is reported
// to WindowList and ends the attempt, so OnClosing is not sent. The window is closed only if the
// flag is still false after the second round.
void NativeWindow::NotifyCloseRequested() {
  bool prevent = false;
  Notify(&NativeWindowObserver::OnCloseRequested, &prevent);
  if (prevent) {
    WindowList::WindowCloseCancelled(this);
    return;
  }
  Notify(&NativeWindowObserver::OnClosing, &prevent);
  if (!prevent) CloseImmediately();
}

void NativeWindow::NotifyClosed() {
  // Set before the observers are told, so a call made from within OnClosed, or later from the
  // destructor, returns at once. The window leaves WindowList after the observers have run, so
  // they still find it listed.
  if (closed_) return;
  closed_ = true;
  Notify(&NativeWindowObserver::OnClosed);
  WindowList::RemoveWindow(this);
}

void NativeWindow::NotifySessionEnd() { Notify(&NativeWindowObserver::OnSessionEnd); }
void NativeWindow::NotifyBlur() { Notify(&NativeWindowObserver::OnBlur); }
void NativeWindow::NotifyFocus() { Notify(&NativeWindowObserver::OnFocus); }
void NativeWindow::NotifyShow() { Notify(&NativeWindowObserver::OnShow); }
void NativeWindow::NotifyHide() { Notify(&NativeWindowObserver::OnHide); }
void NativeWindow::NotifyMaximize() { Notify(&NativeWindowObserver::OnMaximize); }
void NativeWindow::NotifyUnmaximize() { Notify(&NativeWindowObserver::OnUnmaximize); }
void NativeWindow::NotifyMinimize() { Notify(&NativeWindowObserver::OnMinimize); }
void NativeWindow::NotifyRestore() { Notify(&NativeWindowObserver::OnRestore); }

// Observers may change the proposed bounds and edge through the pointers, or set `prevent`; the
// caller reads the outcome from its own variables.
void NativeWindow::NotifyWillResize(ui::Rect* new_bounds, ResizeEdge* edge, bool* prevent) {
  Notify(&NativeWindowObserver::OnWillResize, new_bounds, edge, prevent);
}

// The overlay's rectangle is reported first, so observers have it by the time they handle
// OnResize.
void NativeWindow::NotifyResize() {
  NotifyOverlayRectChanged();
  Notify(&NativeWindowObserver::OnResize);
}

void NativeWindow::NotifyResized() { Notify(&NativeWindowObserver::OnResized); }

void NativeWindow::NotifyWillMove(ui::Rect* new_bounds, bool* prevent) {
  Notify(&NativeWindowObserver::OnWillMove, new_bounds, prevent);
}

void NativeWindow::NotifyMove() { Notify(&NativeWindowObserver::OnMove); }
void NativeWindow::NotifyMoved() { Notify(&NativeWindowObserver::OnMoved); }
void NativeWindow::NotifyEnterFullScreen() { Notify(&NativeWindowObserver::OnEnterFullScreen); }
void NativeWindow::NotifyLeaveFullScreen() { Notify(&NativeWindowObserver::OnLeaveFullScreen); }

void NativeWindow::NotifyContentEnterFullScreen() {
  Notify(&NativeWindowObserver::OnContentEnterFullScreen);
}

void NativeWindow::NotifyContentLeaveFullScreen() {
  Notify(&NativeWindowObserver::OnContentLeaveFullScreen);
}

void NativeWindow::NotifyAlwaysOnTopChanged() {
  Notify(&NativeWindowObserver::OnAlwaysOnTopChanged);
}

void NativeWindow::NotifySystemContextMenu(int32_t x, int32_t y, bool* prevent) {
  Notify(&NativeWindowObserver::OnSystemContextMenu, x, y, prevent);
}

void NativeWindow::NotifyWindowMessage(uint32_t message, uint32_t first, uint32_t second) {
  Notify(&NativeWindowObserver::OnWindowMessage, message, first, second);
}

void NativeWindow::NotifyAppCommand(const std::string& command) {
  Notify(&NativeWindowObserver::OnAppCommand, command);
}

void NativeWindow::NotifyOverlayRectChanged() {
  // An empty rectangle means there is no overlay area to report, so observers are not called.
  if (overlay_rect_.width == 0 || overlay_rect_.height == 0) return;
  const ui::Rect* const overlay = &overlay_rect_;
  Notify(&NativeWindowObserver::OnOverlayRectChanged, overlay);
}

ui::Size NativeWindow::GetSize() const { return GetBounds().size(); }

void NativeWindow::SetSize(ui::Size size, BoundsAnimation animation) {
  SetBounds(ui::BoundedRect(GetPosition(), size), animation);
}

ui::Point NativeWindow::GetPosition() const { return GetBounds().origin(); }

void NativeWindow::SetPosition(ui::Point position, BoundsAnimation animation) {
  SetBounds(ui::BoundedRect(position, GetSize()), animation);
}

ui::Size NativeWindow::GetContentSize() const { return GetContentBounds().size(); }

void NativeWindow::SetContentSize(ui::Size size, BoundsAnimation animation) {
  SetSize(ContentBoundsToWindowBounds(AtOrigin(size)).size(), animation);
}

void NativeWindow::SetContentBounds(const ui::Rect& bounds, BoundsAnimation animation) {
  SetBounds(ContentBoundsToWindowBounds(bounds), animation);
}

bool NativeWindow::IsNormal() const { return !IsMaximized() && !IsMinimized() && !IsFullScreen(); }

// Passes on a minimum alone. SetSizeConstraints leaves a missing limit as it was, so a maximum set
// earlier survives; SetMaximumSize works the same way round.
void NativeWindow::SetMinimumSize(ui::Size size) {
  ui::SizeConstraints constraints;
  constraints.set_minimum_size(size);
  SetSizeConstraints(constraints);
}

void NativeWindow::SetMaximumSize(ui::Size size) {
  ui::SizeConstraints constraints;
  constraints.set_maximum_size(size);
  SetSizeConstraints(constraints);
}

ui::Size NativeWindow::GetMinimumSize() const { return GetSizeConstraints().GetMinimumSize(); }
ui::Size NativeWindow::GetMaximumSize() const { return GetSizeConstraints().GetMaximumSize(); }

ui::Size NativeWindow::GetContentMinimumSize() const {
  return content_size_constraints_.GetMinimumSize();
}

// A transparent window drawn smaller than this on screen loses its surface on some
// compositors, so its largest size is never below it.
ui::Size NativeWindow::GetContentMaximumSize() const {
  ui::Size maximum = content_size_constraints_.GetMaximumSize();
  const ui::PlatformWindow* const handle = GetNativeWindowHandle();
  // The floor applies just to a transparent window that has a maximum and a platform handle, which
  // is needed for the conversion to device pixels.
  if (!content_size_constraints_.HasMaximumSize() || !transparent_ || handle == nullptr) {
    return maximum;
  }
  // Each side is raised on its own. If the 64 by 64 layout pixels come to 96 by 96 on this screen,
  // a maximum of 80 by 300 becomes 96 by 300. The 0 keeps a negative side from getting through.
  const ui::Size least = handle->ToDevicePixels(kTransparentMinimumMaximum);
  maximum.width = std::max({maximum.width, least.width, 0});
  maximum.height = std::max({maximum.height, least.height, 0});
  return maximum;
}

void NativeWindow::SetValuePair(double first, double second) {
  value_a_ = first;
  value_b_ = second;
}

// Only stores the values; the current size is not adjusted to the new ratio here.
void NativeWindow::SetAspectRatio(double ratio, ui::Size extra_size) {
  aspect_ratio_ = ratio;
  aspect_extra_size_ = extra_size;
}

// Kept as UTF-16, the form GetWindowTitle returns. An empty title takes the override away again.
void NativeWindow::SetAccessibleTitle(const std::string& title) {
  std::u16string converted;
  static_cast<void>(tasks::Utf8ToUtf16(title, &converted));
  accessible_title_ = std::move(converted);
}

std::string NativeWindow::GetAccessibleTitle() const {
  std::string converted;
  static_cast<void>(tasks::Utf16ToUtf8(accessible_title_, &converted));
  return converted;
}

ui::Rect NativeWindow::GetContentBounds() const { return WindowBoundsToContentBounds(GetBounds()); }

// Window limits are converted to content limits before they are stored. Since the start is the
// present content limits, a limit missing from `window_constraints` stays in force, so this method
// can replace a limit but not remove one. SetContentSizeConstraints replaces both.
void NativeWindow::SetSizeConstraints(const ui::SizeConstraints& window_constraints) {
  ui::SizeConstraints content = GetContentSizeConstraints();
  if (window_constraints.HasMaximumSize()) {
    content.set_maximum_size(
        WindowBoundsToContentBounds(AtOrigin(window_constraints.GetMaximumSize())).size());
  }
  if (window_constraints.HasMinimumSize()) {
    content.set_minimum_size(
        WindowBoundsToContentBounds(AtOrigin(window_constraints.GetMinimumSize())).size());
  }
  SetContentSizeConstraints(content);
}

// The reverse of SetSizeConstraints, worked out at each call, so the result follows the present
// difference between window and content. A limit that is not set stays unset instead of becoming a
// converted default.
ui::SizeConstraints NativeWindow::GetSizeConstraints() const {
  const ui::SizeConstraints content = GetContentSizeConstraints();
  ui::SizeConstraints window;
  if (content.HasMaximumSize()) {
    window.set_maximum_size(ContentBoundsToWindowBounds(AtOrigin(content.GetMaximumSize())).size());
  }
  if (content.HasMinimumSize()) {
    window.set_minimum_size(ContentBoundsToWindowBounds(AtOrigin(content.GetMinimumSize())).size());
  }
  return window;
}

// Both setters of limits end here, which makes this the one place where the stored limits change.
void NativeWindow::SetContentSizeConstraints(const ui::SizeConstraints& constraints) {
  content_size_constraints_ = constraints;
}

ui::SizeConstraints NativeWindow::GetContentSizeConstraints() const {
  return content_size_constraints_;
}

void NativeWindow::SetTouchBarItems(std::vector<PersistentHandle> /*items*/) {}

void NativeWindow::SetTouchBarEscapeItem(PersistentHandle /*item*/) {}

bool NativeWindow::AddTab(NativeWindow* /*window*/) { return true; }

// The accessible title, when there is one, takes the place of the widget's own title.
std::u16string NativeWindow::GetWindowTitle() const {
  return accessible_title_.empty() ? ui::WidgetDelegate::GetWindowTitle() : accessible_title_;
}

}  // namespace host
