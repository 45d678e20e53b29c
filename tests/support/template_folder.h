// Shared by the template-file tests: a folder of the test's own, the
// template state reset around each test, and whole-file byte helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/template_file.h"

namespace qz::test {

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Bytes of a fixed pseudo-random sequence (CR, LF and "[" among them), as
// a file that is no template holds.
inline std::string RandomBytes(std::size_t count) {
  std::string bytes;
  uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 16);
  }
  return bytes;
}

// A saved template's text (every line ending in CR LF) with each line end
// as lineEnd: "\n" or "\r" as other systems' tools leave it, "\r\r\n" as a
// second conversion does.
inline std::string WithLineEnds(const std::string& saved, const std::string& lineEnd) {
  std::string text;
  for (char c : saved) {
    if (c == '\n') text += lineEnd;
    else if (c != '\r') text += c;
  }
  return text;
}

// Single-byte text as UTF-16 LE with its byte-order mark, as an editor or a
// script saves it as "Unicode".
inline std::string Utf16Le(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += {c, '\0'};
  return wide;
}

class TemplateFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("qz_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ResetTemplateState();
  }
  void TearDown() override {
    ResetTemplateState();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void ResetTemplateState() {
    ClearTemplateCache();
    AbandonTemplateOutput();
    TemplatePath.clear();
  }

  std::filesystem::path dir;
};

}  // namespace qz::test
