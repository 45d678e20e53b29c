// The template dialog's rules without windows: the file-type pairs, the
// composed name, the default extension and the write probe over a fake
// file system.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/file_io_rules.h"
#include "forms/app.h"

using namespace qz::dialogs;

namespace {

TEST(DialogsFileIoRules, FileTypePairs) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> pairs;
  } cases[] = {
      {"Zavad Templates (*.lig)|*.lig|All Files (*.*)|*.*|",
       {{"Zavad Templates (*.lig)", "*.lig"}, {"All Files (*.*)", "*.*"}}},
      {"One|*.a;*.b|", {{"One", "*.a;*.b"}}},
      {"", {}},
      {"|", {}},
      {"||", {{"", ""}}},
      // A text that breaks off without its "|" ends the walk.
      {"Text|*.txt|Broken", {{"Text", "*.txt"}}},
      {"Text|*.txt|Broken|", {{"Text", "*.txt"}}},
      {"No bars at all", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : ParseFileTypes(c.text)) got.emplace_back(e.description, e.pattern);
    EXPECT_EQ(got, c.pairs) << c.text;
  }
}

TEST(DialogsFileIoRules, FullNameAndDefaultExtension) {
  struct Case {
    const char* folder;
    const char* typed;
    const char* full;   // composed
    const char* saved;  // with the default extension "LIG"
  } cases[] = {
      {"C:\\Templates", "MyTheme", "C:\\Templates\\MyTheme", "C:\\Templates\\MyTheme.LIG"},
      {"C:\\Templates", "MyTheme.lig", "C:\\Templates\\MyTheme.lig", "C:\\Templates\\MyTheme.lig"},
      {"C:\\Templates", "My.Theme", "C:\\Templates\\My.Theme", "C:\\Templates\\My.Theme"},
      // A name with a trailing dot has a dot: it is kept as typed.
      {"C:\\Templates", "MyTheme.", "C:\\Templates\\MyTheme.", "C:\\Templates\\MyTheme."},
      // Only the file name's dot counts, not a folder's.
      {"C:\\Themes.v2", "MyTheme", "C:\\Themes.v2\\MyTheme", "C:\\Themes.v2\\MyTheme.LIG"},
      {"C:\\My.Themes", "MyTheme", "C:\\My.Themes\\MyTheme", "C:\\My.Themes\\MyTheme.LIG"},
      {"C:\\My.Themes", "My.Theme", "C:\\My.Themes\\My.Theme", "C:\\My.Themes\\My.Theme"},
      {"C:\\My.Themes", "MyTheme.lig", "C:\\My.Themes\\MyTheme.lig", "C:\\My.Themes\\MyTheme.lig"},
      {"C:\\A.b\\C.d\\", "MyTheme", "C:\\A.b\\C.d\\MyTheme", "C:\\A.b\\C.d\\MyTheme.LIG"},
      // A folder typed with the name: its dot does not count either.
      {"C:\\T", "Sub.d\\MyTheme", "C:\\T\\Sub.d\\MyTheme", "C:\\T\\Sub.d\\MyTheme.LIG"},
      {"C:\\T", "Sub.d\\My.Theme", "C:\\T\\Sub.d\\My.Theme", "C:\\T\\Sub.d\\My.Theme"},
      // Windows takes "/" as a folder separator too.
      {"C:\\T", "Sub.d/MyTheme", "C:\\T\\Sub.d/MyTheme", "C:\\T\\Sub.d/MyTheme.LIG"},
      {"C:\\T", "Sub.d/My.Theme", "C:\\T\\Sub.d/My.Theme", "C:\\T\\Sub.d/My.Theme"},
      {"C:\\My.Themes", "Sub/MyTheme", "C:\\My.Themes\\Sub/MyTheme", "C:\\My.Themes\\Sub/MyTheme.LIG"},
      // At a drive's root a single backslash.
      {"C:\\", "MyTheme", "C:\\MyTheme", "C:\\MyTheme.LIG"},
      // The typed name is not trimmed.
      {"C:\\T", " A ", "C:\\T\\ A ", "C:\\T\\ A .LIG"},
  };
  for (const auto& c : cases) {
    const std::string full = ComposeFullFileName(c.folder, c.typed);
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(WithDefaultExtension(full, "LIG"), c.saved);
  }
  EXPECT_TRUE(IsBlankName(""));
  EXPECT_TRUE(IsBlankName("   "));
  EXPECT_FALSE(IsBlankName(" a "));
}

// A fake folder: the files there, the ones that cannot be created or
// removed, and every call in order.
struct FakeFiles : ProbeFiles {
  std::set<std::string> files;
  std::set<std::string> refuseCreate, refuseRemove;
  std::vector<std::string> calls;
  qz::NewFile CreateNew(const std::string& path) override {
    calls.push_back("create " + path);
    if (files.count(path)) return qz::NewFile::AlreadyThere;
    if (refuseCreate.count(path)) return qz::NewFile::Failed;
    files.insert(path);
    return qz::NewFile::Created;
  }
  bool Remove(const std::string& path) override {
    calls.push_back("remove " + path);
    if (refuseRemove.count(path)) return false;
    return files.erase(path) == 1;
  }
};

TEST(DialogsFileIoRules, WriteProbeCreatesAndRemovesAScratchFile) {
  FakeFiles fs;
  EXPECT_TRUE(ProbeWritable("C:\\T\\MyTheme", fs));
  EXPECT_EQ(fs.calls, (std::vector<std::string>{"create C:\\T\\MyTheme0", "remove C:\\T\\MyTheme0"}));
  EXPECT_TRUE(fs.files.empty());
}

TEST(DialogsFileIoRules, WriteProbeLeavesAnExistingScratchNameAlone) {
  FakeFiles fs;
  fs.files = {"C:\\T\\MyTheme.LIG0", "C:\\T\\MyTheme.LIG0~1"};
  EXPECT_TRUE(ProbeWritable("C:\\T\\MyTheme.LIG", fs));
  EXPECT_EQ(fs.calls, (std::vector<std::string>{"create C:\\T\\MyTheme.LIG0", "create C:\\T\\MyTheme.LIG0~1",
                                                "create C:\\T\\MyTheme.LIG0~2", "remove C:\\T\\MyTheme.LIG0~2"}));
  EXPECT_EQ(fs.files, (std::set<std::string>{"C:\\T\\MyTheme.LIG0", "C:\\T\\MyTheme.LIG0~1"}));
}

TEST(DialogsFileIoRules, WriteProbeFailures) {
  {
    FakeFiles fs;  // a folder that takes no new file
    fs.refuseCreate = {"C:\\RO\\x0"};
    EXPECT_FALSE(ProbeWritable("C:\\RO\\x", fs));
    EXPECT_TRUE(fs.files.empty());
    EXPECT_EQ(fs.calls.size(), 1u);
  }
  {
    FakeFiles fs;  // created but not removable
    fs.refuseRemove = {"C:\\T\\x0"};
    EXPECT_FALSE(ProbeWritable("C:\\T\\x", fs));
  }
  {
    FakeFiles fs;  // every scratch name taken: refused, nothing touched
    for (int n = 0; n < 100; ++n) fs.files.insert("C:\\T\\x0" + (n ? "~" + std::to_string(n) : std::string()));
    const auto before = fs.files;
    EXPECT_FALSE(ProbeWritable("C:\\T\\x", fs));
    EXPECT_EQ(fs.files, before);
    for (const auto& call : fs.calls) EXPECT_EQ(call.rfind("create ", 0), 0u) << call;
  }
}

TEST(DialogsFileIoRules, ATemplateThatCouldNotBeSavedIsReported) {
  std::vector<qz::forms::MsgBoxCall> boxes;
  qz::forms::SetMsgBoxHandler([&](const qz::forms::MsgBoxCall& c) {
    boxes.push_back(c);
    return qz::forms::vbOK;
  });
  ReportTemplateNotSaved("C:\\T\\MyTheme.LIG");
  qz::forms::SetMsgBoxHandler(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "QORV Zavad");
  EXPECT_EQ(boxes[0].flags, qz::forms::vbOKOnly + qz::forms::vbExclamation);
  // Read-only is named among the causes: a read-only file is never replaced.
  EXPECT_EQ(boxes[0].prompt,
            "The template could not be saved:\r\nC:\\T\\MyTheme.LIG\r\n\r\n"
            "The file may be read-only or in use, or the disk may be full.  "
            "An earlier file of that name is unchanged.");
}

}  // namespace
