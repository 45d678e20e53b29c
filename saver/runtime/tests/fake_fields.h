// A dialog's row of text boxes in memory: indexes that exist, their texts,
// and every text set.
#pragma once

#include <map>
#include <string>

#include "runtime/dialog_fields.h"

namespace qz::test {

class FakeFields : public DialogTextFields {
 public:
  FakeFields() = default;
  FakeFields(std::initializer_list<std::pair<const int, std::string>> texts) : texts(texts) {}
  bool GetText(int index, std::string& text) const override {
    auto it = texts.find(index);
    if (it == texts.end()) return false;
    text = it->second;
    return true;
  }
  bool SetText(int index, const std::string& text) override {
    texts[index] = text;
    ++sets;
    return true;
  }
  std::map<int, std::string> texts;
  int sets = 0;
};

}  // namespace qz::test
