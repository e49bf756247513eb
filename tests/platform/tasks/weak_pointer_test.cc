/*
 * Checks two ways of noticing that an object has died: weak pointers handed out by a factory
 * inside the object, and liveness references obtained from an observer base class. Both are taken
 * while the object lives and tested again after it is destroyed, invalidated, copied or moved.
 */
#include "platform/tasks/callbacks/weak_pointer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tasks/callbacks/liveness_reference.h"
#include "platform/tasks/callbacks/observer_base.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"

namespace tasks {
namespace {

class Base {
 public:
  virtual ~Base() = default;
  int value = 1;
};

class Owner : public Base {
 public:
  // Destroyed along with its owner, which is what invalidates the pointers it handed out.
  WeakPointerFactory<Owner> weak_factory{this};
};

TEST(WeakPointerTest, TestsInvalidOnceTheFactoryIsDestroyed) {
  auto owner = std::make_unique<Owner>();
  WeakPointer<Owner> weak = owner->weak_factory.GetWeakPointer();
  // Converting to a base pointer keeps the tie to the factory, so this one dies with the others.
  WeakPointer<Base> as_base = weak;
  WeakPointer<Owner> copy = weak;
  EXPECT_TRUE(weak.IsValid());
  EXPECT_EQ(as_base->value, 1);
  EXPECT_TRUE(owner->weak_factory.HasWeakPointers());

  owner.reset();
  EXPECT_FALSE(weak);
  EXPECT_FALSE(as_base);
  EXPECT_EQ(copy.get(), nullptr);
}

TEST(WeakPointerTest, InvalidationAffectsOnlyPointersHandedOutBefore) {
  Owner owner;
  WeakPointer<Owner> before = owner.weak_factory.GetWeakPointer();
  owner.weak_factory.InvalidateWeakPointers();
  EXPECT_FALSE(before);
  // `before` still exists, but an invalidated pointer no longer counts.
  EXPECT_FALSE(owner.weak_factory.HasWeakPointers());

  WeakPointer<Owner> after = owner.weak_factory.GetWeakPointer();
  EXPECT_EQ(after.get(), &owner);
}

TEST(WeakPointerTest, NullAndResetPointersAreInvalid) {
  Owner owner;
  WeakPointer<Owner> null;
  WeakPointer<Owner> reset = owner.weak_factory.GetWeakPointer();
  reset.reset();
  EXPECT_FALSE(null);
  EXPECT_FALSE(reset);
  // The only pointer handed out was reset, so the factory has none left.
  EXPECT_FALSE(owner.weak_factory.HasWeakPointers());
}

class Watcher : public ObserverBase {};

TEST(LivenessTest, ReferencesTestInvalidOnceTheObserverIsDestroyed) {
  auto watcher = std::make_unique<Watcher>();
  LivenessReference reference = watcher->GetLivenessReference();
  LivenessReference copy = reference;
  LivenessReference moved = std::move(copy);
  EXPECT_TRUE(reference.IsAlive());
  EXPECT_TRUE(moved.IsAlive());
  // Moving empties the source, though the observer is still alive.
  EXPECT_FALSE(copy.IsAlive());

  watcher.reset();
  // The record outlives the observer while references hold it; ASan checks the frees.
  EXPECT_FALSE(reference.IsAlive());
  EXPECT_FALSE(moved.IsAlive());
}

TEST(LivenessTest, NullReferenceIsNeverAlive) {
  LivenessReference null;
  EXPECT_TRUE(null.is_null());
  EXPECT_FALSE(null.IsAlive());
}

// If a copy shared the original's record, destroying the copy would make references to the
// original report it dead.
TEST(LivenessTest, ACopiedObserverHasItsOwnRecord) {
  Watcher original;
  auto copy = std::make_unique<Watcher>(original);
  LivenessReference of_original = original.GetLivenessReference();
  LivenessReference of_copy = copy->GetLivenessReference();
  EXPECT_NE(of_original.record(), of_copy.record());

  copy.reset();
  EXPECT_TRUE(of_original.IsAlive());
  EXPECT_FALSE(of_copy.IsAlive());
}

}  // namespace
}  // namespace tasks
