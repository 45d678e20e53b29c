// The logic of a control array, apart from any window: elements by index
// (gaps allowed) sharing one set of event handlers, and an inert placeholder
// for every index that has no element.
//
// Pure logic (no <windows.h>), so the native tests run it under the
// sanitizers with a stand-in element type. The element type T provides
//   void JoinArray(int index, Events* shared);  // becomes element `index`
//   void BecomePlaceholder(int index);          // inert stand-in for `index`
// (Control and Menu keep them private and befriend this template).
#pragma once

#include <map>
#include <memory>
#include <vector>

namespace qz::forms {

template <class T, class Events>
class IndexedArray {
 public:
  IndexedArray() = default;
  IndexedArray(const IndexedArray&) = delete;
  IndexedArray& operator=(const IndexedArray&) = delete;

  // The handlers every element shares.
  Events& On() { return on_; }

  // The element at index. A missing index gives that index's placeholder:
  // an inert element (no window, setters fail softly, getters give neutral
  // values) that lives as long as the array, so any number of them can be
  // used at once, e.g. arr(5).SetText(arr(6).Text()) with both missing.
  T& operator()(int index) {
    auto it = items_.find(index);
    if (it != items_.end()) return *it->second;
    auto& slot = placeholders_[index];
    if (!slot) {
      slot.reset(new T());
      slot->BecomePlaceholder(index);
    }
    return *slot;
  }

  bool Exists(int index) const { return items_.count(index) != 0; }
  // The lowest and highest existing index (0 and -1 when empty).
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<int> Indexes() const {
    std::vector<int> v;
    for (auto& kv : items_) v.push_back(kv.first);
    return v;
  }

  // Creates element index when the form is built (the existing one when it
  // is already there). A placeholder handed out before stays a placeholder.
  T& Create(int index) {
    auto& p = items_[index];
    if (!p) p.reset(new T());
    p->JoinArray(index, &on_);
    return *p;
  }

 private:
  std::map<int, std::unique_ptr<T>> items_;
  std::map<int, std::unique_ptr<T>> placeholders_;
  Events on_;
};

}  // namespace qz::forms
