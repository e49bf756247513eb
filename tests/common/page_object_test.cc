#include "common/objects/page_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/objects/page_conversion.h"
#include "platform/tasks/callbacks/user_data.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/ui/views/widget_delegate_view.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// A window that shows `contents` (none when null).
class TestWindow final : public ui::WidgetDelegate {
 public:
  explicit TestWindow(ui::View* contents) : contents_(contents) {}
  ui::Widget* GetWidget() override { return nullptr; }
  ui::View* GetContentsView() override { return contents_; }
  tasks::WeakPointer<ui::WidgetDelegate> GetWeakPointer() { return weak_factory_.GetWeakPointer(); }

 private:
  ui::View* const contents_;
  tasks::WeakPointerFactory<ui::WidgetDelegate> weak_factory_{this};
};

std::vector<content::Page*>& CreatedFor() {
  static std::vector<content::Page*> pages;
  return pages;
}

// The registry that native code keeps as the page's user data, in small.
constexpr char kRegistryKey[] = "registry";
class Registry final : public tasks::UserData {
 public:
  int hidden = 0;
};

// How often each page's popups were hidden while its registry was still there.
std::vector<int>& HiddenCounts() {
  static std::vector<int> counts;
  return counts;
}

class PageObjectTest : public testing::ScriptTest {
 protected:
  ~PageObjectTest() override { PageObject::SetSuggestionHooks({}); }

  PageObject* Make(content::Page* page) {
    EXPECT_FALSE(PageObject::GetOrCreateWrapper(isolate(), page).IsEmpty());
    return PageObject::FromHostObject(page);
  }
};

TEST_F(PageObjectTest, MakingTheObjectGivesItsPageARegistryOnce) {
  content::Page without_hooks;
  std::unique_ptr<PageObject> quiet(Make(&without_hooks));
  PageObject::SetSuggestionHooks(
      {.create_for_page = [](content::Page* page) { CreatedFor().push_back(page); }});
  content::Page page;
  std::unique_ptr<PageObject> object(Make(&page));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Make(&page), object.get());
  EXPECT_EQ(CreatedFor(), std::vector<content::Page*>{&page});
}

TEST_F(PageObjectTest, PageGoingHidesItsPopupsWhileItIsWholeAndLeavesNoPage) {
  PageObject::SetSuggestionHooks({
      .create_for_page =
          [](content::Page* page) {
            page->SetUserData(kRegistryKey, std::make_unique<Registry>());
          },
      .hide_all =
          [](content::Page* page) {
            auto* const registry = static_cast<Registry*>(page->GetUserData(kRegistryKey));
            ASSERT_NE(registry, nullptr);
            HiddenCounts().push_back(++registry->hidden);
          },
  });
  auto page = std::make_unique<content::Page>();
  const content::Page* const address = page.get();
  std::unique_ptr<PageObject> object(Make(page.get()));
  const v8::Local<v8::Object> wrapper = object->GetWrapper();
  content::Page* host = nullptr;
  ASSERT_TRUE(ConvertScriptValueToPage(isolate(), wrapper, &host));
  page.reset();
  EXPECT_EQ(HiddenCounts(), std::vector<int>{1});
  EXPECT_EQ(object->page(), nullptr);
  EXPECT_EQ(PageObject::FromHostObject(address), nullptr);
  EXPECT_FALSE(ConvertScriptValueToPage(isolate(), wrapper, &host));
  // The object outlives its page and goes without touching it.
  object.reset();

  // An object that goes first leaves the page's observers: the page going hides nothing.
  {
    content::Page other;
    delete Make(&other);
  }
  EXPECT_EQ(HiddenCounts(), std::vector<int>{1});
}

TEST_F(PageObjectTest, OwnerWindowContentViewGoesWithTheWindow) {
  content::Page page;
  std::unique_ptr<PageObject> object(Make(&page));
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
  ui::View contents;
  auto window = std::make_unique<TestWindow>(&contents);
  object->SetOwnerWindow(window->GetWeakPointer());
  EXPECT_EQ(object->GetOwnerWindowContentView(), &contents);
  window.reset();
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
  TestWindow empty(nullptr);
  object->SetOwnerWindow(empty.GetWeakPointer());
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
}

TEST_F(PageObjectTest, EmbedderAndOffscreenKind) {
  content::Page outer_page;
  content::Page inner_page;
  auto* const outer = Make(&outer_page);
  std::unique_ptr<PageObject> inner(Make(&inner_page));
  EXPECT_EQ(inner->embedder(), nullptr);
  EXPECT_FALSE(inner->IsOffscreenPage());
  inner->set_embedder(outer);
  outer->set_page_kind(kOffscreenPageKind);
  EXPECT_TRUE(inner->embedder()->IsOffscreenPage());
  outer->set_page_kind(kOffscreenPageKind + 1);
  EXPECT_FALSE(outer->IsOffscreenPage());
  // The embedded page's object must not keep a pointer to an embedder that went.
  delete outer;
  EXPECT_EQ(inner->embedder(), nullptr);
}

}  // namespace
}  // namespace host
