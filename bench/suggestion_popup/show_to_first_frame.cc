/*
 * Times a form-suggestion popup from the frame's request to its first picture, through the real
 * path: the frame's driver remote, the driver and its popup, then a view. One page, window and
 * renderer are set up once and serve both passes, first on screen, then offscreen. Each round
 * shows, pumps the run loop until idle, checks for a picture and tears the popup down, so the
 * rounds must run one after another.
 */
#include "bench/suggestion_popup/show_to_first_frame.h"

#include <v8.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/paired_stats.h"
#include "common/objects/page_object.h"
#include "native/frame_interface_binder.h"
#include "native/suggestion_driver_registry.h"
#include "platform/content/pages/page.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/script_environment_process.h"
#include "tests/support/suggestion_test_window.h"
#include "views/offscreen_render_view.h"
#include "views/suggestion_popup_view.h"

namespace host::bench {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

ShowToFirstFrame MeasureShowToFirstFrame(int rows, int rounds) {
  v8::Isolate* const isolate = testing::ScriptEnvironmentProcess::Get().isolate();
  InstallFrameInterfaceBinder();
  InstallSuggestionHooks();

  testing::TestOwnerWindow window(ui::Rect{0, 0, 1024, 768});
  content::Page page;
  // Holds the wrapper beyond the inner handle scope, whose local handles end with it.
  v8::Global<v8::Object> wrapper;
  {
    const v8::HandleScope scope(isolate);
    wrapper.Reset(isolate, PageObject::GetOrCreateWrapper(isolate, &page));
  }
  PageObject* const page_object = PageObject::FromHostObject(&page);
  page_object->SetOwnerWindow(window.GetWeakPointer());
  auto renderer = std::make_unique<testing::TestRenderer>(1, 1);
  renderer->frame().set_page(&page);
  page.set_main_frame(&renderer->frame());
  OffscreenRenderView offscreen_view(ui::Size{1024, 768}, ui::Color{0xFFFFFFFF});
  renderer->frame().set_view(&offscreen_view);
  auto remote = renderer->RequestDriver();
  // Lets the driver request be delivered before the driver is looked up below.
  tasks::RunLoop().RunUntilIdle();
  SuggestionPopup& popup =
      SuggestionDriverRegistry::FromPage(&page)->DriverFor(&renderer->frame())->popup();

  std::vector<std::u16string> values;
  std::vector<std::u16string> labels;
  // Odd rows have an empty label; letters repeat after 26 rows, so row 26 ends in 'A' again.
  for (int i = 0; i < rows; ++i) {
    values.push_back(u"suggestion value " + std::u16string(1, u'A' + i % 26));
    labels.push_back(i % 2 == 0 ? u"label " + std::u16string(1, u'a' + i % 26) : u"");
  }

  ShowToFirstFrame result;
  for (const bool offscreen : {false, true}) {
    page_object->set_page_kind(offscreen ? kOffscreenPageKind : 0);
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
      // Taken before the show, so that frames from earlier rounds do not count as this one's.
      const int frames_before = offscreen_view.frame_count();
      const Clock::time_point start = Clock::now();
      (*remote)->ShowSuggestions(ui::RectF{40, 60, 240, 24}, values, labels);
      // Runs the delivery, the show and the paint task, in order.
      tasks::RunLoop().RunUntilIdle();
      const bool painted = offscreen
                               ? offscreen_view.frame_count() > frames_before
                               : popup.view() != nullptr && popup.view()->GetWidget() != nullptr &&
                                     !popup.view()->GetWidget()->backing_store().IsEmpty();
      const double elapsed =
          std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      // A round without a picture is dropped, so the median may rest on fewer than `rounds`
      // samples.
      if (painted) samples.push_back(elapsed);
      // Outside the timed span; the next round then starts without this one's view.
      popup.TeardownNativeView();
      tasks::RunLoop().RunUntilIdle();
    }
    (offscreen ? result.offscreen : result.onscreen) = ::bench::Median(samples);
  }

  // The renderer goes while the page and `offscreen_view` its frame points to still exist; left to
  // scope exit, the later-declared view would be destroyed first.
  remote.reset();
  renderer.reset();
  tasks::RunLoop().RunUntilIdle();
  return result;
}

}  // namespace host::bench
