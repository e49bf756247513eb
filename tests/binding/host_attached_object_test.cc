/*
 * Checks who may delete an object tied to a host, and what the host remembers of it: delete
 * callbacks and the exit cleanup can both end its life, but only once, and the host keeps an id
 * after the object is gone.
 */
#include "binding/host_attached_object.h"

#include <gtest/gtest.h>

#include "platform/tasks/callbacks/user_data_host.h"

namespace host {
namespace {

class Page : public tasks::UserDataHost {};

class Attached : public HostAttachedObject {
 public:
  // The counter belongs to the test and must outlive the object, whose destructor writes to it.
  explicit Attached(int* deletions) : deletions_(deletions) {}
  ~Attached() override { ++*deletions_; }
  using HostAttachedObject::set_id;

 private:
  int* deletions_;
};

TEST(HostAttachedObjectTest, DeleteCallbackDeletesOnceAndNothingAfterwards) {
  int deletions = 0;
  auto* object = new Attached(&deletions);
  tasks::RunOnceClosure first = object->MakeDeleteCallback();
  // Both callbacks are made while the object lives; the second must notice that the first has
  // deleted it.
  tasks::RunOnceClosure second = object->MakeDeleteCallback();
  std::move(first).Run();
  EXPECT_EQ(deletions, 1);
  std::move(second).Run();
  EXPECT_EQ(deletions, 1);
  // A deleted object must also have left the cleanup list, or it would be deleted twice here.
  CleanedUpAtExit::DoCleanup();
  EXPECT_EQ(deletions, 1);
}

TEST(HostAttachedObjectTest, CleanupDisarmsDeleteCallback) {
  int deletions = 0;
  tasks::RunOnceClosure callback = (new Attached(&deletions))->MakeDeleteCallback();
  CleanedUpAtExit::DoCleanup();
  std::move(callback).Run();
  EXPECT_EQ(deletions, 1);
}

TEST(HostAttachedObjectTest, HostKeepsIdentifierOfMomentOfAttachment) {
  int deletions = 0;
  Page page;
  EXPECT_EQ(HostAttachedObject::IdFromHost(nullptr), 0);
  EXPECT_EQ(HostAttachedObject::IdFromHost(&page), 0);
  {
    Attached object(&deletions);
    object.set_id(7);
    object.AttachToHost(page);
    // The host holds a copy taken on attachment, so it still answers 7 until the second
    // AttachToHost replaces it with 8.
    object.set_id(8);
    EXPECT_EQ(HostAttachedObject::IdFromHost(&page), 7);
    object.AttachToHost(page);
  }
  // The host's record outlives the object.
  EXPECT_EQ(HostAttachedObject::IdFromHost(&page), 8);
}

}  // namespace
}  // namespace host
