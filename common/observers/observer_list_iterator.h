// ObserverListIterator: one walk over an ObserverList, used by range-for loops in notify
// functions. It lives on the caller's stack, is bound to its list from its start until its end
// (or until the list is destroyed), and never allocates. Neither copyable nor movable: the list
// keeps its address in the chain of running walks. Same thread as the list.
#pragma once

#include <cstddef>
#include <limits>

#include "platform/tasks/logging/check.h"

namespace host {

template <typename Observer, typename Entry>
class ObserverList;

// A node of a list's circular chain of running walks; the list holds the root.
struct ObserverWalkLink {
  ObserverWalkLink* previous = nullptr;
  ObserverWalkLink* next = nullptr;

  void LinkBefore(ObserverWalkLink& root) {
    previous = root.previous;
    next = &root;
    root.previous->next = this;
    root.previous = this;
  }
  void Unlink() {
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
  }
};

// A listed observer that was destroyed is a defect of the calling code; nothing can recover.
template <typename Entry>
void VerifyObserverEntryNotDead(const Entry& entry) {
  TASKS_CHECK(!entry.IsDead());
}

template <typename Observer, typename Entry>
class ObserverListIterator : private ObserverWalkLink {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // The end position.
  ObserverListIterator() = default;
  // A walk of `list`; an empty list gives the end position and links nothing.
  explicit ObserverListIterator(ObserverList<Observer, Entry>* list);
  ObserverListIterator(const ObserverListIterator&) = delete;
  ObserverListIterator& operator=(const ObserverListIterator&) = delete;
  ~ObserverListIterator();

  [[nodiscard]] bool AtEnd() const { return list_ == nullptr || index_ == Bound(); }

  Observer& operator*() const { return *list_->entries_[index_].current(); }
  Observer* operator->() const { return list_->entries_[index_].current(); }
  ObserverListIterator& operator++();

  friend bool operator==(const ObserverListIterator& a, const ObserverListIterator& b) {
    if (a.AtEnd() && b.AtEnd()) return true;
    return a.list_ == b.list_ && a.index_ == b.index_;
  }

 private:
  friend class ObserverList<Observer, Entry>;

  [[nodiscard]] std::size_t Bound() const {
    const std::size_t size = list_->entries_.size();
    return size < limit_ ? size : limit_;
  }
  void SkipToLive();
  void Detach() {
    list_ = nullptr;
    Unlink();
  }

  ObserverList<Observer, Entry>* list_ = nullptr;
  std::size_t index_ = 0;
  std::size_t limit_ = 0;
};

template <typename Observer, typename Entry>
ObserverListIterator<Observer, Entry>::ObserverListIterator(ObserverList<Observer, Entry>* list) {
  if (list->entries_.empty()) return;
  LinkBefore(list->walks_);
  list_ = list;
  limit_ = list->policy_ == ObserverList<Observer, Entry>::Policy::kReachAdded
               ? kNoLimit
               : list->entries_.size();
  SkipToLive();
}

template <typename Observer, typename Entry>
ObserverListIterator<Observer, Entry>::~ObserverListIterator() {
  if (list_ == nullptr) return;
  if (list_->walks_.next == list_->walks_.previous) list_->Compact();
  Detach();
}

template <typename Observer, typename Entry>
ObserverListIterator<Observer, Entry>& ObserverListIterator<Observer, Entry>::operator++() {
  // A null list here means the notification just made destroyed the list.
  if (list_ == nullptr) return *this;
  ++index_;
  SkipToLive();
  return *this;
}

template <typename Observer, typename Entry>
void ObserverListIterator<Observer, Entry>::SkipToLive() {
  while (index_ < Bound()) {
    const Entry& entry = list_->entries_[index_];
    VerifyObserverEntryNotDead(entry);
    if (entry.IsLive()) return;
    ++index_;
  }
}

}  // namespace host
