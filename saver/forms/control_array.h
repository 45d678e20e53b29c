// The toolkit's control arrays: controls (or menus) indexed by number,
// sharing one set of event handlers.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "forms/control.h"

namespace qz::forms {

// An indexed control array; gaps allowed. Using a missing index gives a
// detached placeholder whose setters change nothing that lasts.
template <class T>
class ControlArray {
 public:
  ControlEvents& On() { return on_; }
  T& operator()(int index) {
    auto it = items_.find(index);
    if (it != items_.end()) return *it->second;
    missing_.reset(new T());
    missing_->missing_ = true;
    missing_->index_ = index;
    return *missing_;
  }
  bool Exists(int index) const { return items_.count(index) != 0; }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<int> Indexes() const {
    std::vector<int> v;
    for (auto& kv : items_) v.push_back(kv.first);
    return v;
  }
  // Creates element index (used when the form is built).
  T& Create(int index) {
    auto& p = items_[index];
    if (!p) p.reset(new T());
    p->index_ = index;
    p->on_ = &on_;
    return *p;
  }

 private:
  std::map<int, std::unique_ptr<T>> items_;
  std::unique_ptr<T> missing_;
  ControlEvents on_;
};

}  // namespace qz::forms
