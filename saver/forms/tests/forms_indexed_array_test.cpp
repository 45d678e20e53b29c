// The index logic of control arrays, natively (under the sanitizers) with a
// stand-in element: gaps, shared handlers, and the placeholders of missing
// indexes, several of them in use at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/indexed_array.h"

namespace qz::forms {
namespace {

struct FakeEvents {
  std::function<void(int)> Change;
};

// A text-box-like element: a missing one reads "" and refuses every write.
class FakeBox {
 public:
  std::string Text() const { return text_; }
  bool SetText(const std::string& t) {
    if (missing_) return false;
    text_ = t;
    if (on_ && on_->Change) on_->Change(index_);
    return true;
  }
  int Index() const { return index_; }
  bool IsMissing() const { return missing_; }
  // The array's hooks.
  void JoinArray(int index, FakeEvents* shared) {
    index_ = index;
    on_ = shared;
  }
  void BecomePlaceholder(int index) {
    index_ = index;
    missing_ = true;
  }

 private:
  std::string text_;
  int index_ = -1;
  bool missing_ = false;
  FakeEvents* on_ = nullptr;
};

// The settings dialog's numeric fields: 0..43 with gaps at 9, 14..19,
// 26..29, 36..39.
void BuildStarsLike(IndexedArray<FakeBox, FakeEvents>& a) {
  for (int i = 0; i <= 43; ++i) {
    const bool gap = i == 9 || (i >= 14 && i <= 19) || (i >= 26 && i <= 29) || (i >= 36 && i <= 39);
    if (!gap) a.Create(i);
  }
}

TEST(FormsIndexedArray, TwoMissingIndexesInOneStatement) {
  IndexedArray<FakeBox, FakeEvents> a;
  BuildStarsLike(a);
  // arr(5).SetText(arr(6).Text()) with both missing: each placeholder is
  // still alive while the other is used.
  EXPECT_FALSE(a(14).SetText(a(15).Text()));
  EXPECT_EQ(a(14).Text(), "");
  EXPECT_EQ(a(15).Text(), "");
}

TEST(FormsIndexedArray, ManyPlaceholdersAliveAtOnceAcrossALoop) {
  IndexedArray<FakeBox, FakeEvents> a;
  BuildStarsLike(a);
  std::vector<FakeBox*> held;
  for (int i = 0; i <= 49; ++i) held.push_back(&a(i));  // a loop over a range with gaps
  for (int i = 0; i <= 49; ++i) {
    FakeBox& b = *held[static_cast<size_t>(i)];
    EXPECT_EQ(b.Index(), i);
    EXPECT_EQ(b.IsMissing(), !a.Exists(i)) << i;
    EXPECT_EQ(&b, &a(i)) << "one element (or placeholder) per index";
    // Readable and writable: a write to a placeholder is refused and leaves
    // nothing behind; a write to an element sticks.
    EXPECT_EQ(b.SetText("v" + std::to_string(i)), a.Exists(i)) << i;
  }
  for (int i = 0; i <= 49; ++i) EXPECT_EQ(held[static_cast<size_t>(i)]->Text(), a.Exists(i) ? "v" + std::to_string(i) : "");
  EXPECT_EQ(a.Count(), 29);
  EXPECT_EQ(a.LBound(), 0);
  EXPECT_EQ(a.UBound(), 43);
}

TEST(FormsIndexedArray, ElementsShareTheHandlersAndPlaceholdersRaiseNothing) {
  IndexedArray<FakeBox, FakeEvents> a;
  a.Create(0);
  a.Create(2);
  std::vector<int> changed;
  a.On().Change = [&](int i) { changed.push_back(i); };
  a(2).SetText("x");
  a(1).SetText("lost");
  a(0).SetText("y");
  EXPECT_EQ(changed, (std::vector<int>{2, 0}));
  EXPECT_EQ(a.Indexes(), (std::vector<int>{0, 2}));
}

TEST(FormsIndexedArray, AnIndexCreatedLaterLeavesItsPlaceholderInert) {
  IndexedArray<FakeBox, FakeEvents> a;
  FakeBox& early = a(3);
  FakeBox& made = a.Create(3);
  EXPECT_NE(&early, &made);
  EXPECT_TRUE(early.IsMissing());
  EXPECT_FALSE(made.IsMissing());
  EXPECT_EQ(&a(3), &made);
  EXPECT_FALSE(early.SetText("x"));
  EXPECT_TRUE(made.SetText("y"));
}

TEST(FormsIndexedArray, EmptyArrayBounds) {
  IndexedArray<FakeBox, FakeEvents> a;
  EXPECT_EQ(a.LBound(), 0);
  EXPECT_EQ(a.UBound(), -1);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_TRUE(a(-7).IsMissing());
  EXPECT_EQ(a.Count(), 0);
}

}  // namespace
}  // namespace qz::forms
