// ObserverList: the observers of one native object, in order of addition. Observers may be
// added and removed at any time, also from inside a notification: a removal during a walk
// empties the entry in place and the list is compacted when the last walk bound to it ends;
// observers added during a walk are reached by it (unless the list was made with
// Policy::kReachExisting). Destroying the list during a walk ends that walk at its next step.
// Owned by the observed object; used on that object's thread only, no locking.
//
// Every observer must remove itself from each list it joined before it is destroyed; walks,
// compaction and ObserverListRemove verify that and stop the process on a breach.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/observers/observer_entry.h"
#include "common/observers/observer_list_iterator.h"

namespace host {

template <typename Observer, typename Entry = ObserverEntry<Observer>>
class ObserverList {
 public:
  using Iterator = ObserverListIterator<Observer, Entry>;

  enum class Policy {
    kReachAdded,     // a walk also reaches entries appended while it runs
    kReachExisting,  // a walk reaches only the entries that existed when it began
  };

  explicit ObserverList(Policy policy = Policy::kReachAdded) : policy_(policy) {
    walks_.previous = &walks_;
    walks_.next = &walks_;
  }
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  // Ends every running walk; never calls or inspects an observer.
  ~ObserverList() {
    while (walks_.next != &walks_) static_cast<Iterator*>(walks_.next)->Detach();
  }

  [[nodiscard]] Iterator begin() { return Iterator(this); }
  [[nodiscard]] Iterator end() { return Iterator(); }

  // Observers added and not yet removed.
  [[nodiscard]] std::size_t count() const { return count_; }
  // Places in the entries array, emptied ones included until the list is compacted.
  [[nodiscard]] std::size_t entry_count() const { return entries_.size(); }

 private:
  friend Iterator;
  template <typename O, typename E>
  friend void ObserverListAdd(ObserverList<O, E>& list, std::type_identity_t<O>* observer);
  template <typename O, typename E>
  friend void ObserverListRemove(ObserverList<O, E>& list, const std::type_identity_t<O>* observer);

  [[nodiscard]] bool Walking() const { return walks_.next != &walks_; }

  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      VerifyObserverEntryNotDead(entries_[i]);
      if (!entries_[i].IsLive()) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    while (entries_.size() > kept) entries_.pop_back();
  }

  std::vector<Entry> entries_;
  ObserverWalkLink walks_;
  std::size_t count_ = 0;
  Policy policy_;
};

// Appends `observer` unless it is already listed as a live entry.
template <typename Observer, typename Entry>
void ObserverListAdd(ObserverList<Observer, Entry>& list,
                     std::type_identity_t<Observer>* observer) {
  if (observer != nullptr) {
    for (const Entry& entry : list.entries_) {
      if (entry.current() == observer) return;
    }
  }
  ++list.count_;
  list.entries_.emplace_back(observer);
}

// Removes the first entry whose observer is `observer`; does nothing when there is none.
template <typename Observer, typename Entry>
void ObserverListRemove(ObserverList<Observer, Entry>& list,
                        const std::type_identity_t<Observer>* observer) {
  auto& entries = list.entries_;
  std::size_t i = 0;
  while (i < entries.size() && entries[i].current() != observer) ++i;
  if (i == entries.size()) return;
  VerifyObserverEntryNotDead(entries[i]);
  if (entries[i].IsLive()) --list.count_;
  if (list.Walking()) {
    // Keeps every running walk's index on the entry it designates.
    entries[i] = Entry();
  } else {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace host
