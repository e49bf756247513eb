#include "common/script_module25.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tasks/weak_pointer_factory.h"
#include "platform/ui/widget_delegate_view.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

// A window that shows `contents` (none when null).
class TestWindow final : public ui::WidgetDelegate {
 public:
  // The view is borrowed and must outlive the window.
  explicit TestWindow(ui::View* contents) : contents_(contents) {}
  ui::Widget* GetWidget() override { return nullptr; }
  ui::View* GetContentsView() override { return contents_; }
  tasks::WeakPointer<ui::WidgetDelegate> GetWeakPointer() { return weak_factory_.GetWeakPointer(); }

 private:
  ui::View* const contents_;
  // Kept as the last member so that it is destroyed first, which empties the weak pointers before
  // the rest of the window goes.
  tasks::WeakPointerFactory<ui::WidgetDelegate> weak_factory_{this};
};

// The hook captures nothing and reports through this list. The pointers are compared but never
// followed, as their pages may be gone.
std::vector<content::Page*>& CreatedFor() {
  static std::vector<content::Page*> pages;
  return pages;
}

class ScriptModule25Test : public testing::ScriptTest {
 protected:
  // The hooks are static and would otherwise still be called for the pages of the next test.
  ~ScriptModule25Test() override { ScriptModule25::SetSuggestionHooks({}); }

  // The caller has to delete the result. A second call for the same page returns the same pointer,
  // which must not get a second owner.
  ScriptModule25* Make(content::Page* page) {
    EXPECT_FALSE(ScriptModule25::GetOrCreateWrapper(isolate(), page).IsEmpty());
    return ScriptModule25::FromHostObject(page);
  }
};

TEST_F(ScriptModule25Test, MakingTheObjectGivesItsPageARegistryOnce) {
  // Made before any hook is installed: creation must work without one, and this page must not
  // appear in the list below.
  content::Page without_hooks;
  std::unique_ptr<ScriptModule25> quiet(Make(&without_hooks));
  ScriptModule25::SetSuggestionHooks(
      {.create_for_page = [](content::Page* page) { CreatedFor().push_back(page); }});
  content::Page page;
  std::unique_ptr<ScriptModule25> object(Make(&page));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Make(&page), object.get());
  EXPECT_EQ(CreatedFor(), std::vector<content::Page*>{&page});
}

TEST_F(ScriptModule25Test, OwnerWindowContentViewGoesWithTheWindow) {
  content::Page page;
  std::unique_ptr<ScriptModule25> object(Make(&page));
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
  // Outlives the window, so the null after the reset comes from the window going and not from the
  // view.
  ui::View contents;
  auto window = std::make_unique<TestWindow>(&contents);
  object->SetOwnerWindow(window->GetWeakPointer());
  EXPECT_EQ(object->GetOwnerWindowContentView(), &contents);
  window.reset();
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
  // A live window without contents gives null too, so null does not tell whether the window is
  // gone.
  TestWindow empty(nullptr);
  object->SetOwnerWindow(empty.GetWeakPointer());
  EXPECT_EQ(object->GetOwnerWindowContentView(), nullptr);
}

TEST_F(ScriptModule25Test, EmbedderAndOffscreenKind) {
  content::Page outer_page;
  content::Page inner_page;
  // A plain pointer, because the test deletes the embedder before the object embedded in it.
  auto* const outer = Make(&outer_page);
  std::unique_ptr<ScriptModule25> inner(Make(&inner_page));
  EXPECT_EQ(inner->embedder(), nullptr);
  EXPECT_FALSE(inner->IsOffscreenPage());
  inner->set_embedder(outer);
  outer->set_page_kind(kOffscreenPageKind);
  EXPECT_TRUE(inner->embedder()->IsOffscreenPage());
  // A neighbouring kind must not count as offscreen: the test is for one value, not a range.
  outer->set_page_kind(kOffscreenPageKind + 1);
  EXPECT_FALSE(outer->IsOffscreenPage());
  // The embedded page's object must not keep a pointer to an embedder that went.
  delete outer;
  EXPECT_EQ(inner->embedder(), nullptr);
}

}  // namespace
}  // namespace host
