// The platform-independent half of a native window against a window that records the calls
// of its showing half: the order and defaults of the window options, the construction
// options, the close request with its vetoes as the window list hears of it, geometry and
// size constraints, and the overlay notice.
#include "native/native_window.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/application_services.h"
#include "core/window_list.h"
#include "core/window_list_observer.h"
#include "native/window_relay.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/callbacks/user_data_host.h"
#include "tests/native/recording_window.h"
#include "tests/support/script_test_engine.h"
#include "win/runtime_integration_linux.h"

namespace host {
namespace {

using testing::RecordingWindow;

class NativeWindowTest : public testing::ScriptTest {
 protected:
  // Evaluates the source as an expression. The added parentheses matter: without them a leading
  // brace would open a block statement, and "{}" would yield no object.
  script::ScriptDictionary Options(const std::string& source) {
    v8::Local<v8::Value> value;
    if (!Run("(" + source + ")").ToLocal(&value) || !value->IsObject()) {
      // A non-fatal failure, because the helper must still return a value. The empty dictionary
      // lets the test go on, and the message names the source at fault.
      ADD_FAILURE() << "not an object: " << source;
      return script::ScriptDictionary::CreateEmpty(isolate());
    }
    return script::ScriptDictionary(isolate(), value.As<v8::Object>());
  }
};

// What ReadWindowOptions adds to every list when nothing asks otherwise.
const char kDefaultConstraints[] = "SetContentSizeConstraints(0x0,0x0)";
const char kFullScreenable[] = "SetFullScreenable(1)";
// Also what the unreadable colour 'red' yields in the table below, whereas '#8abc' has each digit
// doubled in place, giving 88aabbcc.
const char kOpaque[] = "SetBackgroundColor(ffffffff)";
const char kUntitled[] = "SetTitle()";

// Compares whole call lists, so an extra, missing or reordered call fails the case. The order is
// part of the contract: full-screen permission is set before full screen is entered, and Show
// comes last, once the window has its colour and title. Adding an option to ReadWindowOptions
// means placing its call in these lists.
TEST_F(NativeWindowTest, ReadsOptionsInOrderWithDefaults) {
  const struct {
    const char* options;
    // Expected calls in order, defaults included. For size limits, giving one maximum makes the
    // other 2147483647, while giving none leaves the maximum at 0x0. A window minimum of 104x122
    // turns into 100x100 for the content, because the recording window's frame takes 4 of the
    // width and 22 of the height. The value 2**31 is one above the largest 32-bit integer, so that
    // key counts as absent.
    std::vector<std::string> calls;
  } cases[] = {
      {"{}", {kDefaultConstraints, kFullScreenable, kOpaque, kUntitled, "Show"}},
      // Both position keys: placed twice, and the centre key is not read.
      {"{x: 10, y: -20, center: true, show: false}",
       {"SetBounds(10,-20,800x600)", "SetBounds(10,-20,800x600)", kDefaultConstraints,
        kFullScreenable, kOpaque, kUntitled}},
      {"{x: 10, center: true, show: false}",
       {"Center", kDefaultConstraints, kFullScreenable, kOpaque, kUntitled}},
      {"{x: 1.5, y: 2, center: false, show: false}",
       {kDefaultConstraints, kFullScreenable, kOpaque, kUntitled}},
      // Content constraints as given; absent lengths are 0 below and unlimited above,
      // negative ones 0.
      {"{useContentSize: true, minWidth: 100, show: false}",
       {"SetContentSizeConstraints(100x0,0x0)", kFullScreenable, kOpaque, kUntitled}},
      {"{useContentSize: true, maxHeight: 300, show: false}",
       {"SetContentSizeConstraints(0x0,2147483647x300)", kFullScreenable, kOpaque, kUntitled}},
      {"{useContentSize: true, minWidth: -5, minHeight: 7, maxWidth: -1, show: false}",
       {"SetContentSizeConstraints(0x7,0x2147483647)", kFullScreenable, kOpaque, kUntitled}},
      // Window constraints become content constraints without the frame.
      {"{minWidth: 104, minHeight: 122, maxWidth: 504, maxHeight: 422, show: false}",
       {"SetContentSizeConstraints(100x100,500x400)", kFullScreenable, kOpaque, kUntitled}},
      {"{resizable: false, closable: true, movable: false, focusable: true, opacity: 0.5,"
       " alwaysOnTop: true, skipTaskbar: true, kiosk: true, show: false}",
       {kDefaultConstraints, "SetResizable(0)", "SetClosable(1)", "SetMovable(0)",
        "SetFocusable(1)", "SetOpacity(0.50)", "SetAlwaysOnTop(1,floating,0)", kFullScreenable,
        "SetSkipTaskbar(1)", "SetKiosk(1)", kOpaque, kUntitled}},
      {"{alwaysOnTop: false, kiosk: false, show: false}",
       {kDefaultConstraints, kFullScreenable, kOpaque, kUntitled}},
      {"{fullscreen: true, show: false}",
       {kDefaultConstraints, kFullScreenable, "SetFullScreen(1)", kOpaque, kUntitled}},
      {"{fullscreen: true, fullscreenable: false, show: false}",
       {kDefaultConstraints, "SetFullScreenable(0)", "SetFullScreen(1)", kOpaque, kUntitled}},
      {"{fullscreen: false, fullscreenable: false, show: false}",
       {kDefaultConstraints, "SetFullScreenable(0)", kOpaque, kUntitled}},
      {"{backgroundColor: '#8abc', show: false}",
       {kDefaultConstraints, kFullScreenable, "SetBackgroundColor(88aabbcc)", kUntitled}},
      {"{backgroundColor: 'red', show: false}",
       {kDefaultConstraints, kFullScreenable, "SetBackgroundColor(ffffffff)", kUntitled}},
      {"{title: 'Main', show: true}",
       {kDefaultConstraints, kFullScreenable, kOpaque, "SetTitle(Main)", "Show"}},
      // Wrong types, NaN and numbers beyond 32 bits are skipped like absent keys.
      {"{x: NaN, y: 1e20, minWidth: '100', maxHeight: 2**31, resizable: 1, opacity: 'x',"
       " backgroundColor: 5, title: 7, fullscreen: 'yes', fullscreenable: null, show: 'no'}",
       {kDefaultConstraints, kFullScreenable, kOpaque, kUntitled, "Show"}},
  };
  for (const auto& c : cases) {
    // A fresh window for each case, built from empty options, so the recorded calls come from
    // ReadWindowOptions and nothing carries over from the case before.
    RecordingWindow window(Options("{}"));
    window.ReadWindowOptions(Options(c.options));
    EXPECT_EQ(window.calls, c.calls) << c.options;
  }
}

// Transparency is taken from the construction options: the dictionaries read afterwards do not
// mention it, yet the default white background is left out. A background colour that is given
// explicitly is still applied.
TEST_F(NativeWindowTest, TransparentWindowGetsNoDefaultBackground) {
  RecordingWindow window(Options("{transparent: true}"));
  window.ReadWindowOptions(Options("{show: false}"));
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{kDefaultConstraints, kFullScreenable, kUntitled}));
  // Without this the index below would point into the first reading, where the third call is the
  // title.
  window.calls.clear();
  window.ReadWindowOptions(Options("{show: false, backgroundColor: '#00000000'}"));
  // Index 2 follows the size constraints and the full-screen permission, the place the default
  // colour has in other windows.
  EXPECT_EQ(window.calls[2], "SetBackgroundColor(00000000)");
}

// The application name stands in for an absent title only. A title that is present but empty is
// kept as it is.
TEST_F(NativeWindowTest, TitleDefaultsToTheApplicationName) {
  // The application whose name is read belongs to these services, so they are created before the
  // window and live until the test ends.
  ApplicationServices services(tasks::BindRepeatable(
      [](RuntimeIntegration::Kind kind) { return CreateRuntimeIntegration(kind, {}); }));
  services.application()->SetName("Recorder");
  RecordingWindow window(Options("{}"));
  window.ReadWindowOptions(Options("{show: false}"));
  EXPECT_EQ(window.calls.back(), "SetTitle(Recorder)");
  window.calls.clear();
  window.ReadWindowOptions(Options("{show: false, title: ''}"));
  EXPECT_EQ(window.calls.back(), "SetTitle()");
  // Sets the name back to empty, which is the state the other tests count on when they expect
  // SetTitle() with no text.
  services.application()->SetName("");
}

// These settings are fixed by the constructor and read back through accessors, without a call to
// ReadWindowOptions.
TEST_F(NativeWindowTest, ConstructionOptions) {
  RecordingWindow plain(Options("{}"));
  EXPECT_TRUE(plain.has_frame());
  EXPECT_FALSE(plain.transparent());
  EXPECT_FALSE(plain.unbounded_size());
  EXPECT_EQ(plain.title_bar_style(), TitleBarStyle::kNormal);
  EXPECT_FALSE(plain.overlay_enabled());
  EXPECT_FALSE(plain.is_modal());

  // The overlay is switched on here by an object, and in the next window by plain true.
  RecordingWindow set(Options(
      "{frame: false, transparent: true, enableLargerThanScreen: true, titleBarStyle: 'hidden',"
      " titleBarOverlay: {color: '#fff'}, modal: true}"));
  EXPECT_FALSE(set.has_frame());
  EXPECT_TRUE(set.transparent());
  EXPECT_TRUE(set.unbounded_size());
  EXPECT_EQ(set.title_bar_style(), TitleBarStyle::kHidden);
  EXPECT_TRUE(set.overlay_enabled());
  EXPECT_FALSE(set.is_modal()) << "modal only counts with a parent";

  // The parent is declared before the child and so is destroyed after it. The style 'Hidden' with
  // a capital is not recognised and falls back to the normal title bar, which shows that the match
  // is case-sensitive.
  RecordingWindow child(Options("{modal: true, titleBarOverlay: true, titleBarStyle: 'Hidden'}"),
                        &plain);
  EXPECT_TRUE(child.is_modal());
  EXPECT_EQ(child.parent(), &plain);
  EXPECT_TRUE(child.overlay_enabled());
  EXPECT_EQ(child.title_bar_style(), TitleBarStyle::kNormal);

  // Truthy values are not enough to enable the overlay. Null is worth its own case because script
  // reports its type as an object.
  for (const char* overlay : {"false", "1", "'yes'", "null"}) {
    RecordingWindow window(Options(std::string("{titleBarOverlay: ") + overlay + "}"));
    EXPECT_FALSE(window.overlay_enabled()) << overlay;
  }
}

// Records, in one list, what the window's observers and the window list's observers hear.
class CloseRecorder : public NativeWindowObserver, public WindowListObserver {
 public:
  // The log is borrowed and must outlive the recorder, so tests declare the vector first.
  explicit CloseRecorder(std::vector<std::string>* log) : log_(log) {}

  // Both flags are read when a notice arrives, so a test may set them after the recorder is
  // registered.
  bool prevent_requested = false;
  bool prevent_closing = false;

  // Sets the flag but does not clear it, so a veto from another observer would stand.
  void OnCloseRequested(bool* prevent) override {
    log_->push_back("requested");
    if (prevent_requested) *prevent = true;
  }
  // Notes the flag as it came in. No test expects "closing(prevented)", so a veto carried over
  // from the first phase into the second would show up as a mismatch.
  void OnClosing(bool* prevent) override {
    log_->push_back(*prevent ? "closing(prevented)" : "closing");
    if (prevent_closing) *prevent = true;
  }
  // Window notices are written bare and list notices with the prefix "list:", which lets one
  // vector prove their relative order.
  void OnClosed() override { log_->push_back("closed"); }
  void OnWindowAdded(ListedWindow*) override { log_->push_back("list:added"); }
  void OnWindowRemoved(ListedWindow*) override { log_->push_back("list:removed"); }
  void OnWindowCloseCancelled(ListedWindow*) override { log_->push_back("list:cancelled"); }
  void OnWindowAllClosed() override { log_->push_back("list:all closed"); }

 private:
  std::vector<std::string>* log_;
};

// Closing asks twice. A veto in the first phase ends the request and the window list hears of the
// cancellation; a veto in the second phase leaves the window open without any notice to the list.
// With no veto, the window's own observers hear "closed" before the list drops it.
TEST_F(NativeWindowTest, CloseRequestWithAndWithoutVetoes) {
  const struct {
    bool prevent_requested;
    bool prevent_closing;
    std::vector<std::string> heard;
    bool listed_after;
  } cases[] = {
      {false, false, {"requested", "closing", "closed", "list:removed", "list:all closed"}, false},
      {true, false, {"requested", "list:cancelled"}, true},
      {false, true, {"requested", "closing"}, true},
      // Two vetoing observers: the second phase never starts.
      {true, true, {"requested", "list:cancelled"}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> heard;
    CloseRecorder recorder(&heard);
    auto window = std::make_unique<RecordingWindow>(Options("{}"));
    window->AddObserver(&recorder);
    // Registered after the window was built, so the "list:added" notice has already passed and is
    // missing from the expected lists.
    WindowList::AddObserver(&recorder);
    recorder.prevent_requested = c.prevent_requested;
    recorder.prevent_closing = c.prevent_closing;
    window->NotifyCloseRequested();
    EXPECT_EQ(heard, c.heard);
    // Closing does not delete the object: the window is still owned here and can be queried after
    // it has left the list.
    EXPECT_EQ(window->IsClosed(), !c.listed_after);
    const std::vector<ListedWindow*> listed = WindowList::GetWindows();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), window.get()) != listed.end(),
              c.listed_after);
    window->RemoveObserver(&recorder);
    // In the vetoed cases the window is still listed, and its destruction is what takes it off.
    // The list recorder may still write to the log at this point, but the log has already been
    // compared.
    window.reset();
    WindowList::RemoveObserver(&recorder);
    EXPECT_TRUE(WindowList::IsEmpty());
  }
}

// Here the list observer is registered before the windows exist, so both lives are recorded from
// "list:added" to "list:all closed".
TEST_F(NativeWindowTest, ClosedOnceAndListedUntilThen) {
  std::vector<std::string> heard;
  CloseRecorder recorder(&heard);
  WindowList::AddObserver(&recorder);
  {
    RecordingWindow window(Options("{}"));
    window.AddObserver(&recorder);
    window.NotifyClosed();
    // The repeat must add nothing: the expected log has one "closed" for this window, and its
    // later destruction leaves no further list notices either.
    window.NotifyClosed();
    EXPECT_TRUE(window.IsClosed());
    window.RemoveObserver(&recorder);
  }
  {
    // Destroyed without a close: the destructor sends the notice.
    RecordingWindow window(Options("{}"));
    // Left registered on purpose, since the notice under test is sent during destruction. The
    // recorder is declared outside this scope and so is still alive then.
    window.AddObserver(&recorder);
  }
  WindowList::RemoveObserver(&recorder);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"list:added", "closed", "list:removed", "list:all closed",
                                      "list:added", "closed", "list:removed", "list:all closed"}));
}

// CloseAllWindows respects a veto and DestroyAllWindows does not. The first window refuses and
// stays listed until it is destroyed; the second closes at once.
TEST_F(NativeWindowTest, WindowListClosesAndDestroysEveryWindow) {
  std::vector<std::string> heard;
  CloseRecorder veto(&heard);
  veto.prevent_requested = true;
  auto first = std::make_unique<RecordingWindow>(Options("{}"));
  auto second = std::make_unique<RecordingWindow>(Options("{}"));
  first->AddObserver(&veto);
  EXPECT_EQ(WindowList::GetWindows(), (std::vector<ListedWindow*>{first.get(), second.get()}));
  WindowList::CloseAllWindows();
  EXPECT_EQ(WindowList::GetWindows(), std::vector<ListedWindow*>{first.get()});
  // For the second window the accepted close request went on to CloseImmediately. The first window
  // reaches the same two calls in two steps, the second coming from DestroyAllWindows.
  EXPECT_EQ(second->calls, (std::vector<std::string>{"Close", "CloseImmediately"}));
  WindowList::DestroyAllWindows();
  EXPECT_TRUE(WindowList::IsEmpty());
  EXPECT_EQ(first->calls, (std::vector<std::string>{"Close", "CloseImmediately"}));
  // One "requested" only: destroying does not ask again. List notices are absent because this
  // recorder observes just the window.
  EXPECT_EQ(heard, (std::vector<std::string>{"requested", "closed"}));
  first->RemoveObserver(&veto);
}

TEST_F(NativeWindowTest, EachWindowKeepsItsOwnNumber) {
  RecordingWindow first(Options("{}"));
  RecordingWindow second(Options("{}"));
  // Compared relative to the first window, because windows made by earlier tests in the same
  // process may have advanced the count.
  EXPECT_EQ(second.id(), first.id() + 1);
  EXPECT_EQ(NativeWindow::LastCreatedWindowNumber(), second.id());
}

TEST_F(NativeWindowTest, GeometryThroughBoundsAndTheRectangleRule) {
  RecordingWindow window(Options("{}"));
  window.bounds = {0x7FFFFFF0, 5, 10, 10};
  window.SetSize({100, 30}, BoundsAnimation::kAnimated);
  EXPECT_EQ(window.calls.back(), "SetBounds(2147483632,5,15x30,animate)");
  window.SetPosition({-50, -60}, BoundsAnimation::kNone);
  EXPECT_EQ(window.calls.back(), "SetBounds(-50,-60,15x30)");
  window.SetSize({-5, 40}, BoundsAnimation::kNone);
  EXPECT_EQ(window.calls.back(), "SetBounds(-50,-60,0x40)");
  window.SetContentSize({100, 100}, BoundsAnimation::kNone);
  EXPECT_EQ(window.calls.back(), "SetBounds(-50,-60,104x122)");
  EXPECT_EQ(window.GetContentSize(), (ui::Size{100, 100}));
  window.SetContentBounds({10, 30, 50, 50}, BoundsAnimation::kNone);
  EXPECT_EQ(window.calls.back(), "SetBounds(8,10,54x72)");
  EXPECT_EQ(window.GetPosition(), (ui::Point{8, 10}));
  EXPECT_TRUE(window.IsNormal());
}

// Limits given for the window are stored without the frame and have it added again when read:
// 304x222 is kept as 300x200 and comes back as 304x222. Setting the maximum passes the stored
// minimum along with it.
TEST_F(NativeWindowTest, SizeConstraintsAreKeptForTheContent) {
  RecordingWindow window(Options("{transparent: true}"));
  window.SetMinimumSize({104, 122});
  window.SetMaximumSize({304, 222});
  EXPECT_EQ(window.calls, (std::vector<std::string>{"SetContentSizeConstraints(100x100,0x0)",
                                                    "SetContentSizeConstraints(100x100,300x200)"}));
  EXPECT_EQ(window.GetMinimumSize(), (ui::Size{104, 122}));
  EXPECT_EQ(window.GetMaximumSize(), (ui::Size{304, 222}));
  EXPECT_EQ(window.GetContentMinimumSize(), (ui::Size{100, 100}));
  EXPECT_EQ(window.GetContentMaximumSize(), (ui::Size{300, 200}));

  // On screen, a transparent window's largest size is at least 64 x 64 device pixels.
  ui::PlatformWindow screen;
  screen.set_scale_factor(4);
  window.native_window = &screen;
  // Without the frame this is 50x500. The width is raised to 256, which is 64 times the scale
  // factor 4; the height is already above that and stays.
  window.SetMaximumSize({54, 522});
  EXPECT_EQ(window.GetContentMaximumSize(), (ui::Size{256, 500}));
  RecordingWindow opaque(Options("{}"));
  opaque.native_window = &screen;
  // Same screen and same limit, but an opaque window keeps its 50.
  opaque.SetMaximumSize({54, 522});
  EXPECT_EQ(opaque.GetContentMaximumSize(), (ui::Size{50, 500}));
}

// Records the overlay by size alone and refuses every move, so a test can see the veto come back
// to the caller.
class OverlayRecorder : public NativeWindowObserver {
 public:
  std::vector<std::string> heard;
  void OnOverlayRectChanged(const ui::Rect* overlay) override {
    heard.push_back("overlay " + testing::SizeText(overlay->size()));
  }
  void OnResize() override { heard.push_back("resize"); }
  void OnWillMove(ui::Rect* bounds, bool* prevent) override {
    heard.push_back("will move " + std::to_string(bounds->x));
    *prevent = true;
  }
};

// A rectangle of 10x0 has no area and is not reported even when the notice is requested directly.
// Once it is 10x20, the resize yields a single overlay notice, ahead of the resize itself.
TEST_F(NativeWindowTest, OverlayIsReportedOnlyWhenNotEmpty) {
  RecordingWindow window(Options("{}"));
  OverlayRecorder recorder;
  window.AddObserver(&recorder);
  window.NotifyResize();
  window.SetOverlayRect({0, 0, 10, 0});
  window.NotifyOverlayRectChanged();
  window.SetOverlayRect({0, 0, 10, 20});
  window.NotifyResize();
  ui::Rect bounds{7, 0, 1, 1};
  bool prevent = false;
  window.NotifyWillMove(&bounds, &prevent);
  EXPECT_TRUE(prevent);
  EXPECT_EQ(recorder.heard,
            (std::vector<std::string>{"resize", "overlay 10x20", "resize", "will move 7"}));
  window.RemoveObserver(&recorder);
}

TEST_F(NativeWindowTest, TitlesAndWidget) {
  RecordingWindow window(Options("{}"));
  EXPECT_EQ(window.GetWindowTitle(), u"");
  // The bytes C3 AA are the UTF-8 form of U+00EA. The accessible title is returned as given, while
  // the window title shows the same text in UTF-16.
  window.SetAccessibleTitle("Fen\xC3\xAAtre");
  EXPECT_EQ(window.GetAccessibleTitle(), "Fen\xC3\xAAtre");
  EXPECT_EQ(window.GetWindowTitle(), u"Fen\u00eatre");
  // The widget exists from construction but has no native widget until Init. The assertion stops
  // the test before a null pointer would be followed.
  ASSERT_NE(window.GetWidget(), nullptr);
  EXPECT_FALSE(window.GetWidget()->HasNativeWidget());
  window.GetWidget()->Init(&window);
  EXPECT_TRUE(window.GetWidget()->HasNativeWidget());
  EXPECT_EQ(window.GetWidget()->GetWindowTitle(), u"Fen\u00eatre");
}

// Features of other desktops: nothing to show, nothing kept, nothing refused.
TEST_F(NativeWindowTest, OtherDesktopsFeaturesKeepNothing) {
  RecordingWindow window(Options("{}"));
  RecordingWindow other(Options("{}"));
  EXPECT_EQ(window.GetRepresentedFile(), "");
  EXPECT_TRUE(window.AddTab(&other));
  v8::Global<v8::Value> list_item;
  v8::Global<v8::Value> escape_item;
  {
    const v8::HandleScope scope(isolate());
    const v8::Local<v8::Value> first = Run("({label: 'first'})").ToLocalChecked();
    const v8::Local<v8::Value> escape = Run("({label: 'escape'})").ToLocalChecked();
    list_item.Reset(isolate(), first);
    escape_item.Reset(isolate(), escape);
    std::vector<PersistentHandle> items;
    items.emplace_back(isolate(), first);
    items.emplace_back(isolate(), Run("[1, 2]").ToLocalChecked());
    window.SetTouchBarItems(std::move(items));
    window.SetTouchBarEscapeItem(PersistentHandle(isolate(), escape));
  }
  list_item.SetWeak();
  escape_item.SetWeak();
  CollectGarbage();
  EXPECT_TRUE(list_item.IsEmpty());
  EXPECT_TRUE(escape_item.IsEmpty());
  EXPECT_TRUE(window.calls.empty());
}

// The relay hangs on the content and refers to the window weakly, so it neither keeps the window
// alive nor disappears with it.
TEST_F(NativeWindowTest, RelayFindsTheWindowWhileItLives) {
  class Content : public tasks::UserDataHost {};
  Content content;
  EXPECT_EQ(WindowRelay::From(&content), nullptr);
  auto first = std::make_unique<RecordingWindow>(Options("{}"));
  RecordingWindow second(Options("{}"));
  WindowRelay::Attach(&content, first->GetWeakPointer());
  // A second attachment does not replace the first: the relay still answers with the first window
  // below.
  WindowRelay::Attach(&content, second.GetWeakPointer());
  ASSERT_NE(WindowRelay::From(&content), nullptr);
  EXPECT_EQ(WindowRelay::From(&content)->window().get(), first.get());
  first.reset();
  // The relay is still found on the content, but its window pointer is now empty, so callers have
  // to test the window as well as the relay.
  EXPECT_FALSE(WindowRelay::From(&content)->window());
}

}  // namespace
}  // namespace host
