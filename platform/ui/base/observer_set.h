// ObserverSet: the observers of one toolkit object, each held once, in the order they were
// added. A walk (Notify) tolerates observers that remove themselves or others, or are
// destroyed after removing themselves: one removed during the walk is not reached any more;
// one added during the walk is reached only by later walks. The set does not own its
// observers. Used on the thread of the object that holds it.
#pragma once

#include <algorithm>
#include <vector>

namespace ui {

template <typename Observer>
class ObserverSet {
 public:
  void Add(Observer* observer) {
    if (!Has(observer)) observers_.push_back(observer);
  }
  void Remove(Observer* observer) { std::erase(observers_, observer); }
  [[nodiscard]] bool Has(const Observer* observer) const {
    return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
  }
  [[nodiscard]] bool empty() const { return observers_.empty(); }

  template <typename Function>
  void Notify(Function&& notify) {
    const std::vector<Observer*> snapshot = observers_;
    for (Observer* observer : snapshot) {
      if (Has(observer)) notify(*observer);
    }
  }

 private:
  std::vector<Observer*> observers_;
};

}  // namespace ui
