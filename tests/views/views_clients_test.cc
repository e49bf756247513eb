// The views layer's objects that the application gives the toolkit: what the toolkit finds
// while they live, and nothing once they are gone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/views/views_client.h"
#include "views/primary_views_client.h"
#include "views/secondary_views_client.h"
#include "views/views_delegate.h"

namespace host {
namespace {

TEST(ViewsClientsTest, SlotsHoldTheirClientAndEmptyWhenItGoes) {
  auto primary = std::make_unique<PrimaryViewsClient>();
  auto secondary = std::make_unique<SecondaryViewsClient>();
  ui::SetPrimaryViewsClient(primary.get());
  ui::SetSecondaryViewsClient(secondary.get());
  EXPECT_EQ(ui::GetPrimaryViewsClient(), primary.get());
  EXPECT_EQ(ui::GetSecondaryViewsClient(), secondary.get());
  ui::SetSecondaryViewsClient(nullptr);
  EXPECT_EQ(ui::GetSecondaryViewsClient(), nullptr);
  EXPECT_EQ(ui::GetPrimaryViewsClient(), primary.get());
  // Deleted while installed: the toolkit must not find it any more.
  primary.reset();
  EXPECT_EQ(ui::GetPrimaryViewsClient(), nullptr);
  // A client deleted after another took its slot leaves that one in place.
  ui::SetSecondaryViewsClient(secondary.get());
  auto replacement = std::make_unique<SecondaryViewsClient>();
  ui::SetSecondaryViewsClient(replacement.get());
  secondary.reset();
  EXPECT_EQ(ui::GetSecondaryViewsClient(), replacement.get());
}

TEST(ViewsClientsTest, DelegateIsFoundWhileItLives) {
  EXPECT_EQ(ViewsDelegate::GetInstance(), nullptr);
  {
    const ViewsDelegate delegate;
    EXPECT_EQ(ViewsDelegate::GetInstance(), &delegate);
  }
  EXPECT_EQ(ViewsDelegate::GetInstance(), nullptr);
}

}  // namespace
}  // namespace host
