/*
 * Checks in which order, how often and how many registered objects CleanedUpAtExit::DoCleanup
 * deletes, also when a destructor adds or removes objects while it runs. The helper classes write
 * a text to one shared log as they are destroyed, and the tests compare that log with the expected
 * order. The log is emptied before a test and DoCleanup runs after it, so nothing stays registered
 * for the next one.
 */
#include "binding/cleaned_up_at_exit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

std::vector<std::string>& Deleted() {
  static std::vector<std::string> deleted;
  return deleted;
}

class Named : public CleanedUpAtExit {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  ~Named() override { Deleted().push_back(name_); }

 private:
  std::string name_;
};

// Registers a successor while being cleaned up.
class Spawning : public CleanedUpAtExit {
 public:
  ~Spawning() override {
    Deleted().push_back("spawning");
    new Named("spawned");
  }
};

// Takes over an older registered object and deletes it itself.
class Owner : public CleanedUpAtExit {
 public:
  explicit Owner(Named* owned) : owned_(owned) {}
  // The body runs before the members are destroyed, so "owner" is logged ahead of the "owned" that
  // owned_ causes.
  ~Owner() override { Deleted().push_back("owner"); }

 private:
  std::unique_ptr<Named> owned_;
};

class CleanedUpAtExitTest : public ::testing::Test {
 protected:
  void SetUp() override { Deleted().clear(); }
  void TearDown() override { CleanedUpAtExit::DoCleanup(); }
};

TEST_F(CleanedUpAtExitTest, NothingRegisteredDeletesNothing) {
  EXPECT_EQ(CleanedUpAtExit::DoCleanup(), 0u);
  EXPECT_TRUE(Deleted().empty());
}

TEST_F(CleanedUpAtExitTest, DeletesNewestFirstAndSkipsObjectsAlreadyDeleted) {
  new Named("a");
  auto* b = new Named("b");
  new Named("c");
  // Deleting b by hand logs it first and takes it off the list, so cleanup counts 2 objects, not
  // 3.
  delete b;
  EXPECT_EQ(CleanedUpAtExit::DoCleanup(), 2u);
  EXPECT_EQ(Deleted(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(CleanedUpAtExit::DoCleanup(), 0u);
  EXPECT_EQ(Deleted().size(), 3u);
}

TEST_F(CleanedUpAtExitTest, ObjectRegisteredDuringCleanupIsDeletedNext) {
  new Named("old");
  new Spawning();
  CleanedUpAtExit::DoCleanup();
  EXPECT_EQ(Deleted(), (std::vector<std::string>{"spawning", "spawned", "old"}));
}

TEST_F(CleanedUpAtExitTest, ObjectDeletedByAnotherDestructorIsDeletedOnce) {
  new Owner(new Named("owned"));
  new Named("newest");
  CleanedUpAtExit::DoCleanup();
  EXPECT_EQ(Deleted(), (std::vector<std::string>{"newest", "owner", "owned"}));
}

}  // namespace
}  // namespace host
