// NativeWindow: the platform-independent half of a native top-level window. It keeps the
// window's observers and tells them about state changes (a close request in two phases that
// observers can veto), reads the window options of a script options object, expresses the
// geometry operations through the bounds operations of the half that shows the window, and
// keeps the window's content size constraints and small state for that half. A window is in
// the process-wide window list from the end of its construction until its closed
// notification. The half that shows the window derives from it and owns nothing of it; the
// window owns its toolkit widget. UI thread only.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "binding/persistent_handle.h"
#include "common/observers/observer_list.h"
#include "common/records/color_text.h"
#include "core/listed_window.h"
#include "native/native_window_observer.h"
#include "platform/script/script_dictionary.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/ui/geometry/point.h"
#include "platform/ui/geometry/rect.h"
#include "platform/ui/geometry/size.h"
#include "platform/ui/geometry/size_constraints.h"
#include "platform/ui/views/widget.h"
#include "platform/ui/views/widget_delegate.h"

namespace host {

// The level that the always-on-top option asks for.
inline constexpr char kFloatingWindowLevel[] = "floating";
// What the views half gives a window of unbounded size as its largest content size.
inline constexpr int32_t kUnboundedContentLength = 0x0CCCCCCC;

enum class TitleBarStyle : uint32_t { kNormal = 0, kHidden = 1 };
// Whether a change of bounds moves the window at once or animates it there.
enum class BoundsAnimation { kNone, kAnimated };

class NativeWindow : public ui::WidgetDelegate, public ListedWindow {
 public:
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  ~NativeWindow() override;

  // The number of the most recently constructed window; 0 before the first.
  [[nodiscard]] static uint32_t LastCreatedWindowNumber();
  // This window's number: the count of windows constructed up to and including it.
  [[nodiscard]] uint32_t id() const { return id_; }
  // The native window that is `window`, or null when `window` is another kind of window.
  [[nodiscard]] static NativeWindow* FromListedWindow(const ListedWindow* window);

  void AddObserver(NativeWindowObserver* observer);
  void RemoveObserver(NativeWindowObserver* observer);

  // Applies the window options of `options` in a fixed order; absent keys and values that do
  // not convert are skipped.
  void ReadWindowOptions(const script::ScriptDictionary& options);

  // Both phases: observers may prevent either; a close prevented in the first phase is
  // reported to the window list as cancelled. Without a veto the window closes at once.
  void NotifyCloseRequested();
  // Once: the later calls do nothing. Takes the window out of the window list.
  void NotifyClosed();
  void NotifySessionEnd();
  void NotifyBlur();
  void NotifyFocus();
  void NotifyShow();
  void NotifyHide();
  void NotifyMaximize();
  void NotifyUnmaximize();
  void NotifyMinimize();
  void NotifyRestore();
  void NotifyWillResize(ui::Rect* new_bounds, ResizeEdge* edge, bool* prevent);
  // Reports the overlay rectangle again first.
  void NotifyResize();
  void NotifyResized();
  void NotifyWillMove(ui::Rect* new_bounds, bool* prevent);
  void NotifyMove();
  void NotifyMoved();
  void NotifyEnterFullScreen();
  void NotifyLeaveFullScreen();
  void NotifyContentEnterFullScreen();
  void NotifyContentLeaveFullScreen();
  void NotifyAlwaysOnTopChanged();
  void NotifySystemContextMenu(int32_t x, int32_t y, bool* prevent);
  void NotifyWindowMessage(uint32_t message, uint32_t first, uint32_t second);
  void NotifyAppCommand(const std::string& command);
  // Nothing while the overlay rectangle is empty.
  void NotifyOverlayRectChanged();

  // Geometry, through the bounds operations below; bounds are the outer bounds.
  [[nodiscard]] ui::Size GetSize() const;
  void SetSize(ui::Size size, BoundsAnimation animation);
  [[nodiscard]] ui::Point GetPosition() const;
  void SetPosition(ui::Point position, BoundsAnimation animation);
  [[nodiscard]] ui::Size GetContentSize() const;
  void SetContentSize(ui::Size size, BoundsAnimation animation);
  void SetContentBounds(const ui::Rect& bounds, BoundsAnimation animation);
  [[nodiscard]] bool IsNormal() const;
  [[nodiscard]] bool IsClosed() const { return closed_; }
  void SetMinimumSize(ui::Size size);
  void SetMaximumSize(ui::Size size);
  [[nodiscard]] ui::Size GetMinimumSize() const;
  [[nodiscard]] ui::Size GetMaximumSize() const;
  [[nodiscard]] ui::Size GetContentMinimumSize() const;
  // The content maximum; a transparent window on screen gets at least 64 x 64 device pixels.
  [[nodiscard]] ui::Size GetContentMaximumSize() const;

  void SetValuePair(double first, double second);
  void SetAspectRatio(double ratio, ui::Size extra_size);
  [[nodiscard]] double aspect_ratio() const { return aspect_ratio_; }
  [[nodiscard]] ui::Size aspect_extra_size() const { return aspect_extra_size_; }
  void SetParentWindow(NativeWindow* parent) { parent_ = parent; }
  [[nodiscard]] NativeWindow* parent() const { return parent_; }
  [[nodiscard]] bool is_modal() const { return modal_; }
  [[nodiscard]] std::list<NativeWindow*>& child_windows() { return child_windows_; }
  void SetAccessibleTitle(const std::string& title);
  [[nodiscard]] std::string GetAccessibleTitle() const;
  [[nodiscard]] ui::Rect GetOverlayRect() const { return overlay_rect_; }
  void SetOverlayRect(const ui::Rect& rect) { overlay_rect_ = rect; }

  // What the script window class offers on every desktop, for features this one's windows
  // lack: no window represents a file, and touch-bar items are released unused.
  [[nodiscard]] std::string GetRepresentedFile() const { return std::string(); }
  void SetTouchBarItems(std::vector<PersistentHandle> items);
  void SetTouchBarEscapeItem(PersistentHandle item);

  [[nodiscard]] bool has_frame() const { return has_frame_; }
  [[nodiscard]] bool transparent() const { return transparent_; }
  [[nodiscard]] bool unbounded_size() const { return unbounded_size_; }
  [[nodiscard]] bool overlay_enabled() const { return overlay_enabled_; }
  [[nodiscard]] TitleBarStyle title_bar_style() const { return title_bar_style_; }
  [[nodiscard]] ui::Widget* widget() const { return widget_.get(); }
  [[nodiscard]] tasks::WeakPointer<NativeWindow> GetWeakPointer() {
    return weak_factory_.GetWeakPointer();
  }

  // Operations of the half that shows the window.
  // ListedWindow::CloseImmediately closes without asking anyone.
  virtual void Show() = 0;
  [[nodiscard]] virtual bool IsMaximized() const = 0;
  [[nodiscard]] virtual bool IsMinimized() const = 0;
  [[nodiscard]] virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen(bool full_screen) = 0;
  virtual void SetBounds(const ui::Rect& bounds, BoundsAnimation animation) = 0;
  [[nodiscard]] virtual ui::Rect GetBounds() const = 0;
  [[nodiscard]] virtual ui::Rect GetContentBounds() const;
  // The window keeps only content constraints; these convert to and from window sizes.
  virtual void SetSizeConstraints(const ui::SizeConstraints& constraints);
  [[nodiscard]] virtual ui::SizeConstraints GetSizeConstraints() const;
  virtual void SetContentSizeConstraints(const ui::SizeConstraints& constraints);
  [[nodiscard]] virtual ui::SizeConstraints GetContentSizeConstraints() const;
  virtual void SetResizable(bool resizable) = 0;
  virtual void SetMovable(bool movable) = 0;
  virtual void SetFullScreenable(bool full_screenable) = 0;
  virtual void SetClosable(bool closable) = 0;
  virtual void SetAlwaysOnTop(bool on_top, const std::string& level, int32_t relative_level) = 0;
  virtual void Center() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  [[nodiscard]] virtual std::string GetTitle() const = 0;
  virtual void SetSkipTaskbar(bool skip) = 0;
  virtual void SetKiosk(bool kiosk) = 0;
  virtual void SetBackgroundColor(Color color) = 0;
  virtual void SetFocusable(bool focusable) = 0;
  virtual void SetOpacity(double opacity) = 0;
  // The toolkit's native window; null while the window is not on screen.
  [[nodiscard]] virtual ui::PlatformWindow* GetNativeWindow() const = 0;
  // The platform's handle of the window on screen, for size conversions; may be null.
  [[nodiscard]] virtual const ui::PlatformWindow* GetNativeWindowHandle() const = 0;
  [[nodiscard]] virtual ui::Rect ContentBoundsToWindowBounds(const ui::Rect& bounds) const = 0;
  [[nodiscard]] virtual ui::Rect WindowBoundsToContentBounds(const ui::Rect& bounds) const = 0;
  [[nodiscard]] virtual double GetFirstValue() const { return value_a_; }
  [[nodiscard]] virtual double GetSecondValue() const { return value_b_; }
  // Joins `window` to this one as a tab, where the desktop has window tabs; without them
  // there is nothing to refuse, so the default reports success.
  [[nodiscard]] virtual bool AddTab(NativeWindow* window);

  // ui::WidgetDelegate:
  ui::Widget* GetWidget() override { return widget_.get(); }
  // The accessible title, or the toolkit's default while that is empty.
  std::u16string GetWindowTitle() const override;

 protected:
  // Reads the construction options of `options` (the frame, transparency, unbounded size,
  // title-bar style and overlay, and with a parent the modal flag), then joins the window
  // list. `parent` may be null.
  NativeWindow(const script::ScriptDictionary& options, NativeWindow* parent);

 private:
  template <typename Method, typename... Arguments>
  void Notify(Method method, Arguments... arguments);

  // Declared in the reverse of the order of their destruction.
  bool overlay_enabled_ = false;
  TitleBarStyle title_bar_style_ = TitleBarStyle::kNormal;
  std::unique_ptr<ui::Widget> widget_;
  bool has_frame_ = true;
  bool transparent_ = false;
  ui::SizeConstraints content_size_constraints_;
  bool unbounded_size_ = false;
  bool closed_ = false;
  double value_a_ = 0;
  double value_b_ = 0;
  double aspect_ratio_ = 0;
  ui::Size aspect_extra_size_;
  NativeWindow* parent_ = nullptr;
  bool modal_ = false;
  uint32_t id_ = 0;
  std::list<NativeWindow*> child_windows_;
  ObserverList<NativeWindowObserver> observers_;
  std::u16string accessible_title_;
  ui::Rect overlay_rect_;
  tasks::WeakPointerFactory<NativeWindow> weak_factory_{this};
};

}  // namespace host
