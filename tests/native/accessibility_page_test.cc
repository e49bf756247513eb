// The accessibility page through the internal-page layer, the way its script reaches it: the
// page's documents and its page data from the data source, and its messages delivered to the
// registered callbacks, with the replies it gets as calls of its script functions.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_identifiers.h"
#include "core/window_list.h"
#include "native/accessibility_page_data.h"
#include "native/accessibility_page_texts.h"
#include "native/accessibility_tree_dump.h"
#include "native/internal_page_factory.h"
#include "platform/content/internal_pages/accessibility_state.h"
#include "platform/content/internal_pages/internal_page.h"
#include "platform/content/internal_pages/scheme_registry.h"
#include "platform/content/pages/browsing_context.h"
#include "platform/content/pages/data_source.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_delegate.h"
#include "platform/content/pages/page_view_host.h"
#include "platform/content/pages/render_process.h"
#include "platform/content/pages/widget_host.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/ui/views/accessibility_node.h"
#include "tests/native/data_source_fetch.h"
#include "tests/native/recording_window.h"
#include "tests/support/script_test_engine.h"
#include "tests/support/test_accessibility_node.h"

namespace host {
namespace {

namespace page = accessibility_page;
using content::AccessibilityState;
using tasks::Value;
using testing::RecordingWindow;
using Json = nlohmann::json;

using TestNode = testing::TestAccessibilityNode;

// Treats exactly one page as a background page. While the pointer is null, no real page matches.
class Delegate : public content::PageDelegate {
 public:
  bool IsBackgroundPage(const content::Page* page) const override { return page == background; }
  const content::Page* background = nullptr;
};

// Pages in two browsing contexts and a window with a small tree:
//   window: id=1 role=window name=Main description=""
//     button (OK), a stale handle, text (Hello world, description="")
//       link (More)
class AccessibilityPageTest : public testing::ScriptTest {
 protected:
  // The factory, the scheme and the accessibility state are process-wide, so the state is reset
  // here and the destructor undoes the registration and resets it again.
  AccessibilityPageTest() {
    content::InternalPageControllerFactory::Register(&InterfaceObjectSingleton());
    content::SchemeRegistry::Get().RegisterInternalScheme(content::kInternalPageScheme);
    AccessibilityState::Get().Reset();
    // Two processes get a handle and so count as running. dead_process_ gets none, and its page
    // must not be listed.
    alive_.set_handle(4242);
    other_process_.set_handle(4343);
    // undelegated_ is left out on purpose, to cover a page that has no delegate.
    for (content::Page* each : {&start_, &background_, &other_, &dead_}) {
      each->set_delegate(&delegate_);
    }
    delegate_.background = &background_;
    start_.set_url("https://example.test/");
    start_.set_title(u"Start \u00e9");
    // The icon's bytes are the three letters PNG, which the page data shows in base64 as UE5H.
    start_.set_current_entry({"https://example.test/", {true, content::IconImage("PNG")}});
    background_.set_url("https://example.test/background");
    other_.set_url("https://other.test/");
    dead_.set_url("https://example.test/dead");
    undelegated_.set_url("https://example.test/undelegated");

    // Must come after the registrations above, which decide whether the address yields a page. An
    // ASSERT cannot be used in a constructor, so a null result is passed over here and checked by
    // the first test.
    internal_page_ =
        content::InternalPage::CreateForPage(&page_of_internal_page_, "apphost://accessibility/");
    if (internal_page_) {
      // Records each call that the host makes to the page's script as the function's name and its
      // argument in JSON, in the order made.
      internal_page_->set_script_bridge(tasks::BindRepeatable(
          [](std::vector<std::pair<std::string, std::string>>* calls, const std::string& function,
             const Value& argument) {
            std::string json;
            EXPECT_TRUE(tasks::WriteJson(argument, &json));
            calls->emplace_back(function, json);
          },
          &calls_));
    }

    link_.children = {};
    text_.children = {link_.handle()};
    {
      // The node is destroyed at the end of this block and its handle kept, which gives the tree a
      // child that no longer exists. It stands between the button and the text, and no dump may
      // show a line for it.
      TestNode gone(ui::AccessibilityNodeData{9, "gone", "", {}});
      stale_ = gone.handle();
    }
    root_.children = {button_.handle(), stale_, text_.handle()};
    screen_.set_accessibility_root(root_.handle());
  }

  ~AccessibilityPageTest() override {
    content::InternalPageControllerFactory::Unregister(&InterfaceObjectSingleton());
    AccessibilityState::Get().Reset();
  }

  script::ScriptDictionary NoOptions() { return script::ScriptDictionary::CreateEmpty(isolate()); }

  // The data source's answer for `path`; nullopt when it is not found.
  std::optional<std::string> Fetch(const std::string& path) {
    // A context without this data source gives the same nullopt as a path that the source does not
    // know.
    const content::DataSource* const source = context_.FindDataSource(page::kHost);
    if (source == nullptr) return std::nullopt;
    return testing::Fetch(*source, path);
  }

  Json PageData() {
    const std::optional<std::string> text = Fetch(page::kPageDataPath);
    // Gives a null JSON value, so the caller's check fails instead of the parser throwing.
    if (!text) return Json();
    return Json::parse(*text);
  }

  // Wraps the five fields of a tree request in a dictionary, which is the message's single
  // argument. The malformed requests further down start from this valid one.
  static Value::List TreeRequest(int number, const std::string& type, const std::string& allow,
                                 const std::string& allow_non_empty, const std::string& deny) {
    Value::Dictionary request;
    request.Set(page::kWindowNumberKey, Value(number));
    request.Set(page::kRequestTypeKey, Value(type));
    request.Set(page::kAllowFilterKey, Value(allow));
    request.Set(page::kAllowNonEmptyFilterKey, Value(allow_non_empty));
    request.Set(page::kDenyFilterKey, Value(deny));
    Value::List arguments;
    arguments.Append(Value(std::move(request)));
    return arguments;
  }

  // Sends a tree request and gives the reply function and its argument, or nothing.
  std::optional<std::pair<std::string, Json>> AskTree(const Value::List& arguments) {
    calls_.clear();
    // True means that a handler is registered for the message, not that the request was accepted.
    // A refused request shows itself by the lack of a reply call.
    EXPECT_TRUE(internal_page_->ProcessMessage(page::kRequestWindowTreeMessage, arguments));
    if (calls_.empty()) return std::nullopt;
    EXPECT_EQ(calls_.size(), 1u);
    return std::make_pair(calls_[0].first, Json::parse(calls_[0].second));
  }

  // The order of these members matters: processes point to contexts, views to processes and pages,
  // and hosts to views. Destruction runs in reverse, so what points goes before what it points to.
  content::BrowsingContext context_;
  content::BrowsingContext other_context_;
  content::RenderProcess alive_{1, &context_};
  content::RenderProcess dead_process_{2, &context_};
  content::RenderProcess other_process_{3, &other_context_};
  Delegate delegate_;
  content::Page page_of_internal_page_{&context_};
  content::Page start_{&context_};
  content::Page background_{&context_};
  content::Page other_{&other_context_};
  content::Page dead_{&context_};
  content::Page undelegated_{&context_};
  content::PageViewHost start_view_{&alive_, 10, &start_};
  content::PageViewHost background_view_{&alive_, 11, &background_};
  // Has the same view number as start_view_ but lies in another process, so a view is identified
  // by process and number together.
  content::PageViewHost other_view_{&other_process_, 10, &other_};
  content::PageViewHost dead_view_{&dead_process_, 12, &dead_};
  content::PageViewHost undelegated_view_{&alive_, 13, &undelegated_};
  // A widget without a view, as a popup has, which must not turn up among the pages.
  content::WidgetHost popup_{&alive_, nullptr};
  content::WidgetHost start_host_{&alive_, &start_view_};
  content::WidgetHost background_host_{&alive_, &background_view_};
  content::WidgetHost other_host_{&other_process_, &other_view_};
  content::WidgetHost dead_host_{&dead_process_, &dead_view_};
  content::WidgetHost undelegated_host_{&alive_, &undelegated_view_};
  std::unique_ptr<content::InternalPage> internal_page_;
  std::vector<std::pair<std::string, std::string>> calls_;

  // The description is a text of two quote characters and not an empty string. The dump in mode 1
  // treats it as having no value.
  TestNode root_{{1, "window", "Main", {{"description", "\"\""}}}};
  TestNode button_{{2, "button", "OK", {}}};
  TestNode text_{{3, "text", "Hello world", {{"description", "\"\""}}}};
  TestNode link_{{4, "link", "More", {}}};
  ui::NativeAccessible stale_ = nullptr;
  ui::PlatformWindow screen_;
};

TEST_F(AccessibilityPageTest, ServesItsDocumentsAndOnlyTheExactDataPath) {
  ASSERT_NE(internal_page_, nullptr);
  content::ResourceBundle& bundle = content::ResourceBundle::Shared();
  bundle.Clear();
  ASSERT_TRUE(bundle.AddDataPack(tasks::FilePath(APPHOST_RESOURCES_DIR "/resources.pak")));
  EXPECT_EQ(Fetch(""), std::string(bundle.GetRawResource(kAccessibilityPageDocumentResource)));
  EXPECT_EQ(Fetch(page::kStylePath),
            std::string(bundle.GetRawResource(kAccessibilityPageStyleResource)));
  EXPECT_EQ(Fetch(page::kScriptPath),
            std::string(bundle.GetRawResource(kAccessibilityPageScriptResource)));
  EXPECT_NE(Fetch("").value_or("").find("<html"), std::string::npos);
  EXPECT_TRUE(context_.FindDataSource(page::kHost)->deny_framing());
  // Each path differs from a real one in a single respect: a query, a missing letter, a capital, a
  // leading slash, or a name that does not exist. The match is exact, so none is served.
  for (const char* path : {"a11y-summary.json?x=1", "a11y-summary.jso", "A11y-summary.json",
                           "/a11y-summary.json", "missing.js"}) {
    EXPECT_EQ(Fetch(path), std::nullopt) << path;
  }
  EXPECT_TRUE(IsPageDataPath(page::kPageDataPath));
  // Creating the internal page adds the data source to that page's own context and to no other.
  EXPECT_EQ(other_context_.FindDataSource(page::kHost), nullptr);
  bundle.Clear();

  // Only the two internal hosts are internal pages, and only one of them is built.
  const content::InternalPageControllerFactory& factory = InterfaceObjectSingleton();
  // This host counts as internal although no page object is built for it, as the null result below
  // shows.
  EXPECT_TRUE(factory.UsesInternalPage(&context_, "apphost://about/"));
  EXPECT_FALSE(factory.UsesInternalPage(&context_, "apphost://accessibilityx/"));
  EXPECT_FALSE(factory.UsesInternalPage(&context_, "https://example.test/"));
  EXPECT_EQ(content::InternalPage::CreateForPage(&start_, "apphost://about/"), nullptr);
  // Only pages of the internal scheme become internal pages, whatever their host.
  EXPECT_EQ(content::InternalPage::CreateForPage(&start_, "https://accessibility/"), nullptr);
  EXPECT_EQ(content::InternalPage::CreateForPage(&start_, "file://accessibility/"), nullptr);
  // The scheme is matched without regard to case.
  EXPECT_NE(content::InternalPage::CreateForPage(&start_, "APPHOST://accessibility/"), nullptr);
}

TEST_F(AccessibilityPageTest, PageDataListsThePagesOfItsContextAndEveryWindow) {
  // A window is found through the window list while it lives, with no further registration here.
  RecordingWindow main(NoOptions());
  RecordingWindow other(NoOptions());
  main.SetTitle("Main");
  // The three bytes are the UTF-8 form of U+2713, which the expected JSON below writes as an
  // escape.
  other.SetTitle("Other \xE2\x9C\x93");
  AccessibilityState::Get().AddModeFlags(AccessibilityState::kNativeTrees |
                                         AccessibilityState::kPageTrees);
  start_.set_accessibility_mode(6);

  const Json data = PageData();
  ASSERT_TRUE(data.is_object());
  // Only start_ is left. The others drop out as a background page, a page of another context, a
  // page whose process has no handle, a page without a delegate, and a widget without a view.
  ASSERT_EQ(data["pages"].size(), 1u) << data.dump();
  const Json& listed = data["pages"][0];
  // pageMode repeats the page's own mode of 6. The three booleans come from the global state,
  // where page trees were switched on above.
  EXPECT_EQ(listed, Json::parse(R"({"processId": 1, "viewIdent": 10,
      "url": "https://example.test/", "name": "Start \u00e9", "pid": 0,
      "faviconUrl": "data:image/png;base64,UE5H", "pageMode": 6, "type": "page",
      "native": true, "doc": true, "unsupported": true})"));
  // Both windows are listed in the order they were made, although neither has a native window.
  EXPECT_EQ(data["desktops"],
            Json::parse("[{\"windowNum\": " + std::to_string(main.id()) +
                        ", \"name\": \"Main\", \"type\": "
                        "\"desktop\"}, {\"windowNum\": " +
                        std::to_string(other.id()) +
                        ", \"name\": \"Other \\u2713\", \"type\": \"desktop\"}]"));
}

TEST_F(AccessibilityPageTest, StateTextsFollowTheFlagsAndAvailability) {
  // Without availability the first six texts are "disabled" whatever the mode. With it, bit 0x01
  // drives "native" and 0x02 drives "doc", and text, readerDetect and tags need 0x02 before their
  // own bits count. So 0x01 | 0x04 leaves "text" disabled, while 0x02 | 0x08 gives "readerDetect"
  // on and "text" off. "unsupported" stays disabled here, and "img" follows the mode even without
  // availability.
  const struct {
    bool available;
    uint32_t mode;
    std::vector<std::string> texts;  // native doc text readerDetect tags unsupported img internal
  } cases[] = {
      {false,
       0xFF,
       {"disabled", "disabled", "disabled", "disabled", "disabled", "disabled", "on", "on"}},
      {false,
       0,
       {"disabled", "disabled", "disabled", "disabled", "disabled", "disabled", "off", "on"}},
      {true,
       0x01 | 0x04,
       {"on", "off", "disabled", "disabled", "disabled", "disabled", "off", "on"}},
      {true, 0x02 | 0x08, {"off", "on", "off", "on", "off", "disabled", "off", "on"}},
      {true, 0xFF, {"on", "on", "on", "on", "on", "disabled", "on", "on"}},
  };
  const char* const keys[] = {"native", "doc",         "text", "readerDetect",
                              "tags",   "unsupported", "img",  "internal"};
  for (const auto& c : cases) {
    // AddModeFlags adds to what is set, so without the reset a case would inherit the flags of the
    // one before.
    AccessibilityState::Get().Reset();
    AccessibilityState::Get().set_available(c.available);
    AccessibilityState::Get().AddModeFlags(c.mode);
    const Json data = PageData();
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(data[keys[i]], c.texts[i]) << keys[i] << " mode " << c.mode;
    }
    // The page descriptor's booleans: available, then page trees usable (twice).
    const Json& listed = data["pages"][0];
    // For the mode 0x01 | 0x04 this is false, as bit 2 is missing. The page's "native" follows
    // availability alone: it is true for 0x02 | 0x08, where the global "native" text is "off".
    const bool page_trees = c.available && (c.mode & 2) != 0;
    EXPECT_EQ(listed["native"], c.available);
    EXPECT_EQ(listed["doc"], page_trees);
    EXPECT_EQ(listed["unsupported"], page_trees);
  }
}

TEST_F(AccessibilityPageTest, TreeDumpsInEveryFilterMode) {
  // Each node has one line, even when no attribute is shown, and two plus signs for each level of
  // depth. The allow texts are applied before the deny text, so in the fourth row name=M* removes
  // Main and More again while OK and Hello world stay. Empty pieces between commas change nothing.
  const struct {
    const char* allow;
    const char* allow_non_empty;
    const char* deny;
    const char* tree;
  } cases[] = {
      {"", "", "", "\n++\n++\n++++\n"},
      {"role=*,name=*", "", "",
       "role=window,name=Main,\n++role=button,name=OK,\n++role=text,name=Hello world,\n"
       "++++role=link,name=More,\n"},
      {"", "*", "",
       "id=1,role=window,name=Main,\n++id=2,role=button,name=OK,\n"
       "++id=3,role=text,name=Hello world,\n++++id=4,role=link,name=More,\n"},
      {"*", "", "id=*,name=M*",
       "role=window,description=\"\",\n++role=button,name=OK,\n"
       "++role=text,name=Hello world,description=\"\",\n++++role=link,\n"},
      // Mode 1 leaves out an attribute without a value; the last matching filter decides.
      {"", "description=*", "", "\n++\n++\n++++\n"},
      {"role=button", "", "role=*", "\n++\n++\n++++\n"},
      {",,role=link,, ", "", "", "\n++\n++\n++++role=link,\n"},
  };
  RecordingWindow window(NoOptions());
  window.native_window = &screen_;
  for (const auto& c : cases) {
    const auto reply = AskTree(TreeRequest(static_cast<int>(window.id()), "refreshWindowTree",
                                           c.allow, c.allow_non_empty, c.deny));
    ASSERT_TRUE(reply.has_value()) << c.allow;
    // The reply function's name is a fixed beginning followed by the request's type.
    EXPECT_EQ(reply->first, "showTreeReply_refreshWindowTree");
    EXPECT_EQ(reply->second["tree"], c.tree)
        << c.allow << "|" << c.allow_non_empty << "|" << c.deny;
    EXPECT_EQ(reply->second["windowNum"], window.id());
    EXPECT_EQ(reply->second["type"], "desktop");
  }

  // Modes beyond the request's three: the order decides, and modes outside 0-3 do nothing.
  std::vector<TreeFilter> filters;
  // Mode 2 denies and mode 0 allows. The later id=1 wins over the earlier id=*, so the root alone
  // shows its id. In the opposite order, id=* would have the last word and hide that one too.
  AddTreeFilters(&filters, "id=*", 2);
  AddTreeFilters(&filters, "id=1,role=*", 0);
  AddTreeFilters(&filters, "role=*", 3);
  AddTreeFilters(&filters, "role=*", -1);
  AddTreeFilters(&filters, "role=*", 4);
  EXPECT_EQ(DumpTreeAsText(root_.node(), 0, filters),
            "id=1,role=window,\n++role=button,\n++role=text,\n++++role=link,\n");
  EXPECT_EQ(DumpTreeAsText(nullptr, 0, filters), "");
  // The depth given applies to the starting node itself, so 2 puts four plus signs before it.
  EXPECT_EQ(DumpTreeAsText(link_.node(), 2, filters), "++++role=link,\n");
  std::vector<TreeFilter> many;
  // None of the patterns x0 to x9998 matches an attribute. The name is shown only if the last of
  // the 10,000 filters is still looked at.
  for (int i = 0; i < 9999; ++i) {
    std::string pattern(1, 'x');
    pattern += std::to_string(i);
    AddTreeFilters(&many, pattern, 0);
  }
  AddTreeFilters(&many, "name=*", 0);
  ASSERT_EQ(many.size(), 10000u);
  EXPECT_EQ(DumpTreeAsText(button_.node(), 0, many), "name=OK,\n");
}

TEST_F(AccessibilityPageTest, TreeRequestsAtTheirLimitsAndTheirFaults) {
  RecordingWindow first(NoOptions());
  RecordingWindow second(NoOptions());
  first.SetTitle("First");
  second.SetTitle("Second");
  second.native_window = &screen_;
  const int number = static_cast<int>(second.id());

  // Each window is found by its own number.
  auto reply = AskTree(TreeRequest(static_cast<int>(first.id()), "copyText", "*", "", ""));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->first, "showTreeReply_copyText");
  EXPECT_EQ(reply->second, Json::parse("{\"windowNum\": " + std::to_string(first.id()) +
                                       ", \"name\": \"First\", \"type\": \"desktop\","
                                       " \"tree\": \"\"}"));
  reply = AskTree(TreeRequest(number, "copyText", "name=*", "", ""));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->second["name"], "Second");
  EXPECT_EQ(reply->second["tree"], "name=Main,\n++name=OK,\n++name=Hello world,\n++++name=More,\n");

  // Filter and type texts up to 4,999 bytes are served; 5,000 are not.
  const std::string served = "name=*" + std::string(4993, ',');
  ASSERT_EQ(served.size(), 4999u);
  reply = AskTree(TreeRequest(number, "refreshWindowTree", "", "", served));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->second["tree"], "\n++\n++\n++++\n");
  const std::string refused = served + ",";
  // The limit holds for each of the three texts by itself, so each one is tried while the other
  // two are empty.
  EXPECT_FALSE(AskTree(TreeRequest(number, "refreshWindowTree", refused, "", "")));
  EXPECT_FALSE(AskTree(TreeRequest(number, "refreshWindowTree", "", refused, "")));
  EXPECT_FALSE(AskTree(TreeRequest(number, "refreshWindowTree", "", "", refused)));
  // A type must also be one of the known names. A long run of letters and the near miss "refresh"
  // get no reply, not even an error.
  EXPECT_FALSE(AskTree(TreeRequest(number, std::string(4999, 'r'), "", "", "")));
  EXPECT_FALSE(AskTree(TreeRequest(number, "refresh", "", "", "")));
  // As many filters as three texts hold: 2,499 single-character patterns each.
  std::string full;
  // Each pattern takes two bytes, so a text comes to 4,998 and stays within the limit. The three
  // together hold 7,497 filters.
  for (int i = 0; i < 2499; ++i) full += "q,";
  reply = AskTree(TreeRequest(number, "refreshWindowTree", full, full, full));
  ASSERT_TRUE(reply);

  // An unknown number, and no window at all: the not-found reply.
  const Json not_found =
      Json::parse(R"({"windowNum": -7, "type": "desktop", "error": "No such window is listed"})");
  // The reply repeats the number that was asked for and carries an error in place of the name and
  // the tree.
  reply = AskTree(TreeRequest(-7, "refreshWindowTree", "", "", ""));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->second, not_found);
}

TEST_F(AccessibilityPageTest, MalformedMessagesChangeNothing) {
  RecordingWindow window(NoOptions());
  const int number = static_cast<int>(window.id());
  std::vector<Value::List> requests;
  requests.emplace_back();
  {
    Value::List list;
    list.Append(Value("not a dictionary"));
    requests.push_back(std::move(list));
  }
  // The field is not removed but given a value of the wrong kind: 1.5 is neither a whole number
  // nor a text, and a list is neither as well. With the two requests above this makes 12.
  for (const char* drop : {page::kWindowNumberKey, page::kRequestTypeKey, page::kAllowFilterKey,
                           page::kAllowNonEmptyFilterKey, page::kDenyFilterKey}) {
    Value::List list = TreeRequest(number, "copyText", "", "", "");
    list[0].GetIfDictionary()->Set(drop, Value(1.5));
    requests.push_back(std::move(list));
    // Built anew, because the first list was moved into the requests.
    list = TreeRequest(number, "copyText", "", "", "");
    list[0].GetIfDictionary()->Set(drop, Value(Value::List()));
    requests.push_back(std::move(list));
  }
  for (const Value::List& request : requests) EXPECT_FALSE(AskTree(request));

  // The engine's own handlers ignore what does not fit them, too.
  const std::vector<std::pair<const char*, std::string>> others = {
      {page::kSwitchPageModeMessage, "[]"},
      {page::kSwitchPageModeMessage, "[1, 10, 3]"},
      {page::kSwitchPageModeMessage, "[1, 99, 4]"},
      {page::kSwitchPageModeMessage, "['1', 10, 4]"},
      {page::kSetGlobalModeMessage, "[2]"},
      {page::kSetGlobalModeMessage, "[32, true]"},
      {page::kSetGlobalModeMessage, "[2, 'yes']"},
      {page::kSwitchEventLoggingMessage, "[1]"},
      {page::kRequestPageTreeMessage, "[{processId: 1}]"},
  };
  // The arguments are written as script literals, evaluated, and turned into values one element at
  // a time, so a row can mix numbers, booleans and texts.
  for (const auto& [name, arguments] : others) {
    Value::List list;
    v8::Local<v8::Value> value;
    ASSERT_TRUE(Run(arguments).ToLocal(&value));
    for (uint32_t i = 0; i < value.As<v8::Array>()->Length(); ++i) {
      v8::Local<v8::Value> element = value.As<v8::Array>()->Get(context(), i).ToLocalChecked();
      if (element->IsInt32()) {
        list.Append(Value(element.As<v8::Int32>()->Value()));
      } else if (element->IsBoolean()) {
        list.Append(Value(element.As<v8::Boolean>()->Value()));
      } else if (element->IsString()) {
        list.Append(Value(testing::ToText(isolate(), element)));
      } else {
        // Stands for the table's one object, which names a process but no view.
        Value::Dictionary partial;
        partial.Set("processId", Value(1));
        list.Append(Value(std::move(partial)));
      }
    }
    calls_.clear();
    // The message is known and so counts as handled, even though its arguments do not fit. An
    // unknown name gives false, as the last check shows.
    EXPECT_TRUE(internal_page_->ProcessMessage(name, list)) << name;
    EXPECT_TRUE(calls_.empty()) << name << arguments;
  }
  // Checked after the whole table, so a single row that took effect would show here. All three
  // values are those that the reset left.
  EXPECT_EQ(start_.accessibility_mode(), 0u);
  EXPECT_EQ(AccessibilityState::Get().mode_flags(), 0u);
  EXPECT_FALSE(AccessibilityState::Get().logs_events());
  EXPECT_FALSE(internal_page_->ProcessMessage("unknownMessage", Value::List()));
}

TEST_F(AccessibilityPageTest, EngineHandlersChangeTheModes) {
  // The list is process-wide. Being empty here means that the windows of earlier tests have taken
  // themselves out of it.
  ASSERT_TRUE(WindowList::IsEmpty());
  const auto none = AskTree(TreeRequest(1, "refreshWindowTree", "*", "", ""));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->second["error"], "No such window is listed");
  auto send = [this](const char* name, Value::List arguments) {
    EXPECT_TRUE(internal_page_->ProcessMessage(name, arguments)) << name;
  };
  // The arguments are the process, the view and the new mode, by position. Process 1 with view 10
  // is start_; the other view numbered 10 belongs to process 3.
  Value::List switch_page;
  switch_page.Append(Value(1));
  switch_page.Append(Value(10));
  switch_page.Append(Value(4));
  send(page::kSwitchPageModeMessage, std::move(switch_page));
  EXPECT_EQ(start_.accessibility_mode(), 4u);
  // Sets flag 2 on. The state was reset to 0, so the result is exactly 2.
  Value::List set_global;
  set_global.Append(Value(2));
  set_global.Append(Value(true));
  send(page::kSetGlobalModeMessage, std::move(set_global));
  EXPECT_EQ(AccessibilityState::Get().mode_flags(), 2u);
  Value::List logging;
  logging.Append(Value(true));
  send(page::kSwitchEventLoggingMessage, std::move(logging));
  EXPECT_TRUE(AccessibilityState::Get().logs_events());
  // Names the page by both numbers. The same message with processId alone is ignored in the test
  // above.
  Value::Dictionary which;
  which.Set("processId", Value(1));
  which.Set("viewId", Value(10));
  Value::List request;
  request.Append(Value(std::move(which)));
  calls_.clear();
  send(page::kRequestPageTreeMessage, std::move(request));
  ASSERT_EQ(calls_.size(), 1u);
  // Page trees are answered through another script function than window trees, and its name does
  // not carry a type.
  EXPECT_EQ(calls_[0].first, "showPageTree");
  EXPECT_EQ(Json::parse(calls_[0].second)["tree"],
            "role=document,name=Start \u00e9,url=https://example.test/\n");
}

}  // namespace
}  // namespace host
