#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/objects/page_conversion.h"
#include "common/objects/page_object.h"
#include "common/records/context_menu_conversion.h"
#include "common/records/counter_conversion.h"
#include "common/records/dialog_options_conversion.h"
#include "common/records/emulation_params_conversion.h"
#include "common/records/frame_handle_conversion.h"
#include "common/records/image_conversion.h"
#include "common/records/notification_options_conversion.h"
#include "common/records/screen_conversion.h"
#include "common/records/url_policy_conversion.h"
#include "platform/content/pages/frame_registry.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;

// A frame that can be looked up for exactly as long as it exists, so closing a scope is enough to
// make it vanish.
class FakeFrame : public content::Frame {
 public:
  FakeFrame(int32_t process_id, int32_t routing_id)
      : process_id_(process_id), routing_id_(routing_id) {
    // Both ids are already set here, so the registry may ask for them.
    content::FrameRegistry::Add(this);
  }
  // Runs while the object is still a FakeFrame, so its ids can still be asked for during removal.
  ~FakeFrame() override { content::FrameRegistry::Remove(this); }
  int32_t GetRoutingId() const override { return routing_id_; }
  int32_t GetProcessId() const override { return process_id_; }

 private:
  const int32_t process_id_;
  const int32_t routing_id_;
};

class FakePage : public content::Page {};

class RecordConversionTest : public testing::ScriptTest {
 protected:
  // A source that throws or does not compile has no result, and ToLocalChecked then ends the
  // process instead of failing the test.
  Local<v8::Value> Value(const std::string& source) { return Run(source).ToLocalChecked(); }
};

TEST_F(RecordConversionTest, ContextMenuRecordWritesItsPropertiesInOrder) {
  FakeFrame frame(7, 42);
  ContextMenuRecord record;
  record.frame = &frame;
  record.x = 10;
  record.y = 20;
  record.link_url = tasks::Url::Parse("https://example.com/a");
  record.link_text = u"link";
  record.media_kind = 2;
  record.media_flags = kMediaPaused | kMediaCanLoop;
  record.edit_flags = kCanCopy | kCanEditRichly;
  record.selection_rect = {1, 2, 3, 4};
  record.dictionary_suggestions = {u"one", u"two"};
  record.url_policy = 3;
  record.source_kind = 5;
  record.input_kind = 4;
  SetGlobal("record", ContextMenuRecordToScript(isolate(), record));
  EXPECT_EQ(Eval("Object.keys(record).join()"),
            "frame,x,y,linkURL,linkText,pageURL,frameURL,srcURL,mediaType,mediaFlags,"
            "hasImageContents,isEditable,editFlags,selectionText,titleText,altText,"
            "suggestedFilename,misspelledWord,selectionRect,dictionarySuggestions,"
            "spellcheckEnabled,frameCharset,referrerPolicy,activationKind,menuSourceType");
  EXPECT_EQ(Eval("[record.x, record.y, record.linkURL, record.linkText, record.mediaType,"
                 " record.referrerPolicy, record.activationKind, record.menuSourceType,"
                 " record.dictionarySuggestions, JSON.stringify(record.selectionRect)].join(' ')"),
            "10 20 https://example.com/a link video no-referrer touch touchMenu one,two "
            R"({"x":1,"y":2,"width":3,"height":4})");
  EXPECT_EQ(Eval("Object.entries(record.mediaFlags).filter(([, v]) => v).map(([k]) => k).join()"),
            "isPaused,canLoop");
  EXPECT_EQ(Eval("Object.keys(record.mediaFlags).length"), "13");
  EXPECT_EQ(Eval("Object.entries(record.editFlags).filter(([, v]) => v).map(([k]) => k).join()"),
            "canCopy,canEditRichly");
  content::Frame* found = nullptr;
  ASSERT_TRUE(ScriptHandleToFrame(isolate(), Value("record.frame"), &found));
  EXPECT_EQ(found, &frame);
}

TEST_F(RecordConversionTest, FrameHandlesAreTheOnlyObjectsReadAsFrames) {
  EXPECT_TRUE(FrameToScriptHandle(isolate(), nullptr)->IsNull());
  Local<v8::Value> handle;
  {
    FakeFrame frame(1, 2);
    handle = FrameToScriptHandle(isolate(), &frame);
  }
  // The frame is gone: the handle still reads, and finds nothing.
  FakeFrame other(9, 9);
  content::Frame* found = &other;
  ASSERT_TRUE(ScriptHandleToFrame(isolate(), handle, &found));
  EXPECT_EQ(found, nullptr);
  // Other objects, also those with two internal fields holding native pointers, are refused.
  SetGlobal("image", CreateImageObjectHandle(isolate(), ui::Image()));
  Local<v8::ObjectTemplate> two_fields = v8::ObjectTemplate::New(isolate());
  two_fields->SetInternalFieldCount(2);
  SetGlobal("twoFields", two_fields->NewInstance(context()).ToLocalChecked());
  for (const char* source : {"({})", "image", "twoFields", "42", "Object.create(image)"}) {
    content::Frame* untouched = nullptr;
    EXPECT_FALSE(ScriptHandleToFrame(isolate(), Value(source), &untouched)) << source;
  }
}

TEST_F(RecordConversionTest, ScreenAndCounterRecords) {
  ScreenRecord screen;
  // Too large for 32 bits, yet a script number holds it exactly, as it does every integer up to
  // 2^53.
  screen.id = 1234567890123;
  screen.bounds = {0, 0, 1920, 1080};
  screen.accelerometer_support = 2;
  screen.color_primaries = 0;
  screen.color_transfer = 0;
  screen.size = {1920, 1080};
  screen.scale_factor = 1.25;
  // Counts quarter turns: 3 is written as 270.
  screen.rotation = 3;
  // Has no word of its own and is written as "unknown".
  screen.touch_support = 9;
  SetGlobal("screen", ScreenRecordToScript(isolate(), screen));
  EXPECT_EQ(Eval("Object.keys(screen).join()"),
            "id,bounds,workArea,accelerometerSupport,monochrome,colorDepth,colorSpace,"
            "depthPerComponent,size,displayFrequency,workAreaSize,scaleFactor,rotation,internal,"
            "touchSupport");
  EXPECT_EQ(Eval("[screen.id, screen.accelerometerSupport, screen.colorSpace, screen.scaleFactor,"
                 " screen.rotation, screen.touchSupport, screen.size.width].join(' ')"),
            "1234567890123 unavailable bt709/srgb 1.25 270 unknown 1920");
  CategoryCounters counters;
  // The 1 is widened before the shift, as a 32-bit int cannot be shifted by 40. The result,
  // 1099511627776, must reach the script without being cut to 32 bits.
  counters.fonts = {3, int64_t{1} << 40, 5};
  SetGlobal("counters", CategoryCountersToScript(isolate(), counters));
  EXPECT_EQ(Eval("Object.keys(counters).join() + ' ' + JSON.stringify(counters.fonts)"),
            R"(images,scripts,cssStyleSheets,xslStyleSheets,fonts,other )"
            R"({"count":3,"size":1099511627776,"liveSize":5})");
}

TEST_F(RecordConversionTest, ReadersTakeWhatConvertsAndKeepDefaults) {
  UrlPolicyRecord policy;
  // The policy word is matched whatever its case: 'Same-Origin' reads as 7, which is written back
  // in lower case.
  ASSERT_TRUE(ConvertScriptObjectToUrlPolicy(
      isolate(), Value("({url: 'https://a.test/', policy: 'Same-Origin'})"), &policy));
  EXPECT_EQ(policy.url.spec(), "https://a.test/");
  EXPECT_EQ(policy.policy, 7);
  SetGlobal("written", UrlPolicyToScript(isolate(), policy));
  EXPECT_EQ(Eval("JSON.stringify(written)"), R"({"url":"https://a.test/","policy":"same-origin"})");
  // A bare string is refused even though it holds a valid URL: the reader wants an object.
  EXPECT_FALSE(ConvertScriptObjectToUrlPolicy(isolate(), Value("'https://a.test/'"), &policy));

  EmulationParams params;
  // One bad property does not fail the whole read. The height of -1 becomes 0, x of 1.6 rounds to
  // 2, and viewSize and scale, being of the wrong type, keep their defaults.
  ASSERT_TRUE(ConvertScriptObjectToEmulationParams(
      isolate(),
      Value("({screenPosition: 'MOBILE', screenSize: {width: 360, height: -1},"
            " viewPosition: {x: 1.6, y: 2}, deviceScaleFactor: 3, viewSize: 5, scale: 'x'})"),
      &params));
  EXPECT_EQ(params.position, EmulationParams::Position::kMobile);
  EXPECT_EQ(params.screen_size, (ui::Size{360, 0}));
  EXPECT_EQ(params.view_position, (ui::Point{2, 2}));
  EXPECT_EQ(params.device_scale_factor, 3);
  EXPECT_EQ(params.view_size, (ui::Size{}));
  EXPECT_EQ(params.scale, 1);

  OptionRecord option;
  // Strings are not made from other types, so message: 7 leaves the message empty. An empty filter
  // object still counts as a filter, with empty fields.
  ASSERT_TRUE(ConvertScriptObjectToOptionRecord(
      isolate(),
      Value("({title: 'Open', message: 7, defaultPath: '/tmp/x', maxEntries: 3,"
            " filters: [{title: 'Images', extensions: 'png,jpg'}, {}], allowMultiple: true})"),
      &option));
  EXPECT_EQ(option.title, "Open");
  EXPECT_EQ(option.message, "");
  EXPECT_EQ(option.default_path.value(), "/tmp/x");
  EXPECT_EQ(option.max_entries, 3);
  ASSERT_EQ(option.filters.size(), 2u);
  EXPECT_EQ(option.filters[0].extensions, "png,jpg");
  EXPECT_TRUE(option.allow_multiple);
  SetGlobal("option", OptionRecordToScript(isolate(), option));
  // maxEntries was read as 3 above but is not among the written properties, so this record does
  // not survive a round trip whole.
  EXPECT_EQ(Eval("JSON.stringify(option)"),
            R"({"title":"Open","message":"","detailLabel":"","confirmationId":"",)"
            R"("defaultPath":"/tmp/x","filters":[{"title":"Images","extensions":"png,jpg"},)"
            R"({"title":"","extensions":""}],"allowMultiple":true,"modal":false})");

  NotificationLikeRecord notification;
  // Set beforehand to show that an unusable iconWidth keeps the caller's value and does not reset
  // it.
  notification.icon_width = 16;
  ASSERT_TRUE(ConvertScriptObjectToNotificationLikeRecord(
      isolate(),
      Value("({title: 'Hi', actions: ['a', 'b'], silent: true, icon: null, iconWidth: 'x',"
            " timeoutSeconds: 5})"),
      &notification));
  EXPECT_EQ(notification.title, "Hi");
  EXPECT_EQ(notification.actions, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(notification.silent);
  EXPECT_EQ(notification.icon_width, 16);
  EXPECT_EQ(notification.timeout_seconds, 5);
  EXPECT_FALSE(
      ConvertScriptObjectToNotificationLikeRecord(isolate(), Value("null"), &notification));
}

TEST_F(RecordConversionTest, PageObjectsAndRelays) {
  EXPECT_TRUE(PageObjectToScript(isolate(), nullptr)->IsNull());
  FakePage page;
  SetGlobal("page_object", PageObjectToScript(isolate(), &page));
  SetGlobal("again", PageObjectToScript(isolate(), &page));
  EXPECT_EQ(Eval("page_object === again"), "true");
  content::Page* host = nullptr;
  ASSERT_TRUE(ConvertScriptValueToPage(isolate(), Value("page_object"), &host));
  EXPECT_EQ(host, &page);
  for (const char* source : {"({})", "null", "[]"}) {
    EXPECT_FALSE(ConvertScriptValueToPage(isolate(), Value(source), &host));
  }
  // A destroyed object is no host.
  delete PageObject::FromHostObject(&page);
  EXPECT_FALSE(ConvertScriptValueToPage(isolate(), Value("page_object"), &host));

  auto relay = std::make_shared<ThreadRelayObject::Relay>();
  EXPECT_TRUE(ThreadRelayToScript(isolate(), nullptr)->IsNull());
  SetGlobal("relay", ThreadRelayToScript(isolate(), relay));
  SetGlobal("relayAgain", ThreadRelayToScript(isolate(), relay));
  EXPECT_EQ(Eval("relay === relayAgain && typeof relay"), "object");
  EXPECT_NE(relay->object, nullptr);
}

}  // namespace
}  // namespace host
