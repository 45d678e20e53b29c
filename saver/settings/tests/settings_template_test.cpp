// Template files: the reader's matching rules and cache, the writer's exact
// bytes and its replace-in-one-step save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "settings/catalogue.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "support/factory_template.h"
#include "support/template_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::WriteBytes;

class TemplateTest : public test::TemplateFolderTest {
 protected:
  std::string File(const char* name) { return (dir / name).string(); }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST(TemplateMatching, Table) {
  struct Case {
    const char* text;  // file text; the reader adds the "[" end mark
    const char* section;
    const char* name;
    bool found;
    const char* value;
  } cases[] = {
      {"\r\n[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},
      {"\r\n[zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", false, ""},          // section case-sensitive
      {"\r\n[Zavad]\r\norbtotal=5\r\n", "Zavad", "OrbTotal", false, ""},          // names too
      {"\r\n[Zavad]\r\nOrbTotal = 5\r\n", "Zavad", "OrbTotal", false, ""},        // blank before "="
      {"\r\n[Zavad]\r\nOrbTotal= 5 \r\n", "Zavad", "OrbTotal", true, " 5 "},      // blanks after kept
      {"\r\n[Zavad]\r\nBlendMul=96", "Zavad", "BlendMul", true, "96"},              // last line read to the end
      {"\r\n[Zavad]\r\nBlendMul=96\r\n", "Zavad", "BlendMul", true, "96"},
      {"\r\n[Advanced]\r\nLockMessage=", "Advanced", "LockMessage", true, ""},
      {"\r\n[Advanced]\r\nLockMessage=a[", "Advanced", "LockMessage", true, "a["},  // a "[" of the file's own
      {"\r\n[Zavad]", "Zavad", "OrbTotal", false, ""},
      {"[Zavad]\r\nOrbTotal=5", "Zavad", "OrbTotal", true, "5"},                     // no empty first line
      // Lines that end in LF alone, or in both kinds, read as CR LF lines do.
      {"\n[Zavad]\nOrbTotal=5\nBlendMul=96\n", "Zavad", "OrbTotal", true, "5"},      // LF only
      {"\n[Zavad]\nOrbTotal=5\nBlendMul=96\n", "Zavad", "BlendMul", true, "96"},
      {"\r\n[Zavad]\nOrbTotal=5\r\nBlendMul=96\n", "Zavad", "OrbTotal", true, "5"},  // mixed line by line
      {"\r\n[Zavad]\nOrbTotal=5\r\nBlendMul=96\n", "Zavad", "BlendMul", true, "96"},
      {"x=1\n[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},            // a header after a lone LF
      {"\n[A]\nV=1\n[B]\nV=2\n", "B", "V", true, "2"},
      {"\n[A]\nW=1\n[B]\nV=2\n", "A", "V", false, ""},  // "[" after a lone LF ends the section
      {"\n[Zavad]\nOrbTotal=7\r\n", "Zavad", "OrbTotal", true, "7"},  // the CR of a CR LF is no part of it
      {"\n[Zavad]\nOrbTotal=7\n", "Zavad", "OrbTotal", true, "7"},
      {"\n[Zavad]\nBlendMul=96", "Zavad", "BlendMul", true, "96"},      // the last line without a line end
      {"\n[Zavad]\nBlendMul=96\r", "Zavad", "BlendMul", true, "96"},
      {"\n[Advanced]\nLockMessage=a b\n", "Advanced", "LockMessage", true, "a b"},
      // A lone CR ends a line as well.
      {"\r[Zavad]\rOrbTotal=5\rBlendMul=96\r", "Zavad", "OrbTotal", true, "5"},  // CR only
      {"\r[Zavad]\rOrbTotal=5\rBlendMul=96\r", "Zavad", "BlendMul", true, "96"},
      {"\r\n[Zavad]\r\nX=1\rOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},
      {"\r\n[Zavad]\r\nX=1\rOrbTotal=5\r\n", "Zavad", "X", true, "1"},
      {"\r\n[A]\r\nW=1\r[B]\r\nV=2\r\n", "A", "V", false, ""},  // "[" after a lone CR ends the section
      {"\r\n[A]\r\nW=1\r[B]\r\nV=2\r\n", "B", "V", true, "2"},
      {"\r[Zavad]\nOrbTotal=5\r\nBlendMul=96\rX=1\n", "Zavad", "BlendMul", true, "96"},  // all three mixed
      {"\r[Zavad]\nOrbTotal=5\r\nBlendMul=96\rX=1\n", "Zavad", "X", true, "1"},
      {"\r\n[Zavad]\rOrbTotal=7\r", "Zavad", "OrbTotal", true, "7"},  // the same value after CR, LF, CR LF
      {"\r\n[Zavad]\rOrbTotal=7\n", "Zavad", "OrbTotal", true, "7"},
      {"\r\n[Zavad]\rOrbTotal=7\r\n", "Zavad", "OrbTotal", true, "7"},
      // CR CR LF (a CR LF file converted twice): a line end, then an empty
      // line.
      {"\r\r\n[Zavad]\r\r\nOrbTotal=8\r\r\nBlendMul=96\r\r\n", "Zavad", "OrbTotal", true, "8"},
      {"\r\r\n[Zavad]\r\r\nOrbTotal=8\r\r\nBlendMul=96\r\r\n", "Zavad", "BlendMul", true, "96"},
      // A UTF-8 byte-order mark at the very start is no part of the text.
      {"\xEF\xBB\xBF[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},
      {"\xEF\xBB\xBF[Zavad]\nOrbTotal=5\n", "Zavad", "OrbTotal", true, "5"},
      {"\xEF\xBB\xBF[Zavad]\rOrbTotal=5\r", "Zavad", "OrbTotal", true, "5"},
      {"\xEF\xBB\xBF\r\n[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},  // before an empty line
      {"\xEF\xBB\xBF[A]\r\nV=1\r\n\r\n[B]\r\nV=2\r\n", "A", "V", true, "1"},
      {"\xEF\xBB\xBF", "A", "V", false, ""},                                          // a mark alone
      {"\r\n\xEF\xBB\xBF[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", false, ""},  // elsewhere it is text
      {"\r\n[Advanced]\r\n\xEF\xBB\xBF" "FocalLength=2\r\n", "Advanced", "FocalLength", false, ""},
      {"\r\n[Advanced]\r\nLockMessage=\xEF\xBB\xBF\r\n", "Advanced", "LockMessage", true, "\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", false, ""},  // a second one
      {"\r\n[Advanced]\r\nLockMessage=\r\n", "Advanced", "LockMessage", true, ""},
      // A "[" inside a value ends nothing.
      {"\r\n[Advanced]\r\nLockMessage=a[b\r\nAdv_FontName=X\r\n", "Advanced", "Adv_FontName", true, "X"},
      {"\r\n[Advanced]\r\nLockMessage=a[b\r\nAdv_FontName=X\r\n", "Advanced", "LockMessage", true, "a[b"},
      // A header inside a value is no header.
      {"\r\n[Advanced]\r\nLockMessage=[Zavad]\r\n\r\n[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", true, "5"},
      {"\r\n[Advanced]\r\nLockMessage=[Zavad]\r\nOrbTotal=5\r\n", "Zavad", "OrbTotal", false, ""},
      // A name inside a value is no name.
      {"\r\n[Advanced]\r\nLockMessage=set Adv_FontSize=60 now\r\n", "Advanced", "Adv_FontSize", false, ""},
      {"\r\n[Advanced]\r\nLockMessage=set Adv_FontSize=60 now\r\nAdv_FontSize=12\r\n", "Advanced", "Adv_FontSize",
       true, "12"},
      {"\r\n[Zavad]\r\nOrbTotal=1\r\nOrbTotal=2\r\n", "Zavad", "OrbTotal", true, "1"},   // first one wins
      {"\r\n[Zavad]\r\nXOrbTotal=1\r\nOrbTotal=2\r\n", "Zavad", "OrbTotal", true, "2"},  // not the tail of a longer name
      {"\r\n[Zavad]\r\nXOrbTotal=1\r\n", "Zavad", "OrbTotal", false, ""},
      {"\r\n[A]\r\nV=1\r\n\r\n[B]\r\nV=2\r\n", "B", "V", true, "2"},
      {"\r\n[A]\r\nW=1\r\n\r\n[B]\r\nV=2\r\n", "A", "V", false, ""},              // not past the next section
      {"\r\n[A]\r\n[B]\r\nV=2\r\n", "A", "V", false, ""},
      {"\r\n[A]\r\nV=1\r\n\r\n[A]\r\nV=2\r\nU=3\r\n", "A", "U", false, ""},       // only the first [A]
      {"", "A", "V", false, ""},
  };
  for (const auto& c : cases) {
    std::string value = "untouched";
    const bool found = FindTemplateValue(std::string(c.text) + "[", c.section, c.name, value);
    EXPECT_EQ(found, c.found) << c.text << " / " << c.name;
    if (found) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Is this text a template? Only a line that begins with the header of a
// section the template writer writes makes it one.
TEST_F(TemplateTest, WhatHoldsATemplate) {
  ASSERT_TRUE(test::SaveFactoryDialog(File("saved.lig"), true));
  struct Case {
    std::string name, text;
    bool holds;
  } cases[] = {
      {"empty text", "", false},
      {"random bytes", test::RandomBytes(4096), false},
      {"no \"[\" at a line start", "FocalLength=2\r\nLockMessage=[Advanced]\r\n x[Zavad]\r\n", false},
      {"a known section in the middle of a line", "see [Advanced]\r\nFocalLength=2\r\n", false},
      {"a known section after a lone LF", "\n[Advanced]\nFocalLength=2\n", true},
      {"a known section after a lone CR", "\r[Advanced]\rFocalLength=2\r", true},
      {"a known section after a byte-order mark", "\xEF\xBB\xBF[Advanced]\r\nFocalLength=2\r\n", true},
      {"a mark, then [General] alone", "\xEF\xBB\xBF[General]\r\nAnimationType=0\r\n", false},
      {"a known section after a mark that is not the first", "\r\n\xEF\xBB\xBF[Advanced]\r\n", false},
      {"a saved template in UTF-16 LE with its mark", test::Utf16Le(ReadBytes(dir / "saved.lig")), false},
      {"a known section in lower case", "\r\n[advanced]\r\nFocalLength=2\r\n", false},
      {"an unknown section only", "\r\n[Settings]\r\nFocalLength=2\r\n", false},
      {"[General] only", "\r\n[General]\r\nAnimationType=0\r\n", false},
      {"a template saved by the writer", ReadBytes(dir / "saved.lig"), true},
      {"the same with LF line ends", test::WithLineEnds(ReadBytes(dir / "saved.lig"), "\n"), true},
      {"the same with CR line ends", test::WithLineEnds(ReadBytes(dir / "saved.lig"), "\r"), true},
      {"one value of [Advanced]", "\r\n[Advanced]\r\nFocalLength=3\r\n", true},
      {"a known section after an unknown one", "[Settings]\r\nX=1\r\n[Zavad]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsTemplateSection(c.text), c.holds) << c.name;
  for (const char* section : {"Admin", "DirectX", "GenColor", "Advanced", "Zavad", "CycleProps"}) {
    // Each alone at a line start: at the start of the text, after a CR LF, a
    // lone LF or a lone CR, or right after a byte-order mark at the start.
    EXPECT_TRUE(HoldsTemplateSection("[" + std::string(section) + "]")) << section;
    EXPECT_TRUE(HoldsTemplateSection("text\r\n[" + std::string(section) + "]\r\nName=1")) << section;
    EXPECT_TRUE(HoldsTemplateSection("text\n[" + std::string(section) + "]\nName=1")) << section;
    EXPECT_TRUE(HoldsTemplateSection("text\r[" + std::string(section) + "]\rName=1")) << section;
    EXPECT_TRUE(HoldsTemplateSection("\xEF\xBB\xBF[" + std::string(section) + "]")) << section;
  }
}

// The verdict on a file, and the cache it leaves for the load that asked.
TEST_F(TemplateTest, CheckTemplateJudgesTheFileItReads) {
  WriteBytes(dir / "partial.lig", "\r\n[Advanced]\r\nFocalLength=3\r\n");
  WriteBytes(dir / "empty.lig", "");
  WriteBytes(dir / "random.bin", test::RandomBytes(4096));
  struct Case {
    std::string file;
    TemplateCheck found;
  } cases[] = {
      {File("partial.lig"), TemplateCheck::Template},
      {File("empty.lig"), TemplateCheck::NotATemplate},
      {File("random.bin"), TemplateCheck::NotATemplate},
      {File("missing.lig"), TemplateCheck::Unreadable},
      {dir.string(), TemplateCheck::Unreadable},
  };
  for (const Case& c : cases) {
    ClearTemplateCache();
    EXPECT_EQ(CheckTemplate(c.file), c.found) << c.file;
  }
  // "" names TemplatePath; the cached text serves the reads that follow.
  ClearTemplateCache();
  TemplatePath = File("partial.lig");
  EXPECT_EQ(CheckTemplate(""), TemplateCheck::Template);
  EXPECT_EQ(TemplateCache, ReadBytes(dir / "partial.lig") + "[");
  EXPECT_EQ(ReadTemplateValue("Advanced", "FocalLength", 1, File("empty.lig")), "3");
}

TEST_F(TemplateTest, ReaderGivesDefaultsAndTextForms) {
  WriteBytes(dir / "a.lig", "\r\n[Zavad]\r\nOrbTotal=900\r\nBlendMul=96");
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 750, File("a.lig")), "900");
  // The last line has no line end: it is read to the end of the file.
  EXPECT_EQ(ReadTemplateValue("Zavad", "BlendMul", 12, File("a.lig")), "96");
  EXPECT_EQ(ReadTemplateValue("zavad", "OrbTotal", 750, File("a.lig")), "750");
  EXPECT_EQ(ReadTemplateValue("Zavad", "Missing", "x y", File("a.lig")), "x y");
}

// A message that looks like a header, a value line or a section end costs
// none of the values saved after it, also when it runs over several lines:
// the whole set reads back as written, the message on one line.
TEST_F(TemplateTest, MessagesNeverHideLaterValues) {
  struct Case {
    const char* message;
    const char* readBack;
  } cases[] = {
      {"[Happy] New Year", "[Happy] New Year"},
      {"see [Zavad] for more", "see [Zavad] for more"},
      {"set Adv_FontSize=60 now", "set Adv_FontSize=60 now"},
      {"[Zavad]", "[Zavad]"},
      {"OrbTotal=1", "OrbTotal=1"},
      {"[", "["},
      {"Hello\r\n[x]\r\nAdv_FontSize=60", "Hello [x] Adv_FontSize=60"},
      {"Hello\n[Zavad]\nOrbTotal=1", "Hello [Zavad] OrbTotal=1"},
      {"Hello\r[x]\rAdv_FontName=Courier", "Hello [x] Adv_FontName=Courier"},
  };
  const SettingGroup* groups[] = {&kAdvancedGroup, &kGenColorGroup, &kZavadGroup};
  // Every value but the message gets a text of its own.
  auto textOf = [](const SettingDef& d, const char* message) {
    return std::string(d.name) == "LockMessage" ? std::string(message) : std::string("v_") + d.name;
  };
  TemplatePath = File("m.lig");
  for (const Case& c : cases) {
    for (const SettingGroup* g : groups) {
      for (const SettingDef& d : *g) {
        if (d.inTemplate) WriteTemplateValue(g->section, d.name, textOf(d, c.message), "");
      }
    }
    ASSERT_TRUE(CloseTemplateOutput());
    ClearTemplateCache();
    int read = 0;
    for (const SettingGroup* g : groups) {
      for (const SettingDef& d : *g) {
        if (!d.inTemplate) continue;
        EXPECT_EQ(ReadTemplateValue(g->section, d.name, "default", ""), textOf(d, c.readBack))
            << c.readBack << " / " << d.name;
        ++read;
      }
    }
    EXPECT_EQ(read, 24 + 9 + 34);
    ClearTemplateCache();
  }
}

// A value never spills onto lines of its own: each line break is written
// as one blank (a CR LF pair is one break, a lone CR or LF another).
TEST_F(TemplateTest, LineBreaksInAValueAreWrittenAsBlanks) {
  struct Case {
    const char* value;
    const char* written;
  } cases[] = {
      {"Hello\r\n[x]\r\nAdv_FontSize=60", "Hello [x] Adv_FontSize=60"},
      {"a\rb", "a b"},
      {"a\nb", "a b"},
      {"a\r\n\r\nb", "a  b"},
      {"a\n\rb", "a  b"},   // LF then CR: two breaks
      {"a\r\r\nb", "a  b"},  // a lone CR, then a pair
      {"\r\n", " "},
      {"end\r", "end "},
      {"\n[x]", " [x]"},
      {"no break", "no break"},
  };
  TemplatePath = File("b.lig");
  for (const auto& c : cases) {
    WriteTemplateValue("Advanced", "LockMessage", c.value, "");
    WriteTemplateValue("Advanced", "Adv_FontSize", "12", "");
    ASSERT_TRUE(CloseTemplateOutput());
    EXPECT_EQ(ReadBytes(File("b.lig")),
              std::string("\r\n[Advanced]\r\nLockMessage=") + c.written + "\r\nAdv_FontSize=12\r\n")
        << c.written;
  }
  // Names and numbers are written as they are.
  WriteTemplateValue("Zavad", "OrbTotal", 750, "");
  ASSERT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(File("b.lig")), "\r\n[Zavad]\r\nOrbTotal=750\r\n");
}

TEST_F(TemplateTest, CacheServesEveryFileUntilCleared) {
  WriteBytes(dir / "a.lig", "\r\n[Zavad]\r\nOrbTotal=1\r\n");
  WriteBytes(dir / "b.lig", "\r\n[Zavad]\r\nOrbTotal=2\r\n");
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 0, File("a.lig")), "1");
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 0, File("b.lig")), "1");
  EXPECT_EQ(TemplateCache, "\r\n[Zavad]\r\nOrbTotal=1\r\n[");
  ClearTemplateCache();
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 0, File("b.lig")), "2");
  // "" names TemplatePath.
  ClearTemplateCache();
  TemplatePath = File("a.lig");
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 0, ""), "1");
}

TEST_F(TemplateTest, UnreadableFileIsReportedAndRetried) {
  EXPECT_FALSE(TemplateCanBeRead(File("missing.lig")));
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 750, File("missing.lig")), "750");
  EXPECT_EQ(TemplateCache, "");
  EXPECT_FALSE(TemplateCanBeRead(dir.string()));  // a folder cannot be read as a file
  EXPECT_FALSE(TemplateCanBeRead(""));            // no current template
  WriteBytes(dir / "missing.lig", "\r\n[Zavad]\r\nOrbTotal=5\r\n");
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 750, File("missing.lig")), "5");
  // An empty file is a template without values.
  ClearTemplateCache();
  WriteBytes(dir / "empty.lig", "");
  EXPECT_TRUE(TemplateCanBeRead(File("empty.lig")));
  EXPECT_EQ(ReadTemplateValue("Zavad", "OrbTotal", 750, ""), "750");
}

TEST_F(TemplateTest, WriterBytes) {
  TemplatePath = File("t.lig");
  for (int save = 0; save < 2; ++save) {
    WriteTemplateValue("Admin", "Product", "QORV Zavad", "");
    WriteTemplateValue("Admin", "Version", "4.2.1000", "");
    WriteTemplateValue("General", "AnimationType", 0, "");
    WriteTemplateValue("CycleProps", "PropCycle_00_Min", "0.5", "");
    WriteTemplateValue("CycleProps", "PropCycle_00_Fra", 4500, "");
    EXPECT_EQ(TemplateOutFile, 1);
    EXPECT_TRUE(CloseTemplateOutput());
    EXPECT_EQ(TemplateOutFile, 0);
    EXPECT_EQ(ReadBytes(File("t.lig")),
              "\r\n[Admin]\r\nProduct=QORV Zavad\r\nVersion=4.2.1000\r\n"
              "\r\n[General]\r\nAnimationType=0\r\n"
              "\r\n[CycleProps]\r\nPropCycle_00_Min=0.5\r\nPropCycle_00_Fra=4500\r\n")
        << "save " << save;
  }
  // A new save starting with the section the last one ended with still
  // begins with its header.
  WriteTemplateValue("CycleProps", "X", "1", File("u.lig"));
  EXPECT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(File("u.lig")), "\r\n[CycleProps]\r\nX=1\r\n");
  EXPECT_FALSE(fs::exists(File("t.lig.~tmp")));
}

// The scratch names beside the target, as the writer tries them.
std::vector<std::string> ScratchNames(const std::string& target) {
  std::vector<std::string> names;
  for (int n = 0; n < kScratchNameCount; ++n) names.push_back(target + ".~tmp" + (n ? "~" + std::to_string(n) : ""));
  return names;
}

TEST_F(TemplateTest, FailedSaveKeepsTheOldFile) {
  WriteBytes(dir / "t.lig", "old");
  // The new text cannot be written anywhere: every scratch name is taken
  // (folders stand there), and every one of them is left alone.
  for (const std::string& name : ScratchNames(File("t.lig"))) fs::create_directories(name);
  WriteTemplateValue("Admin", "Product", "QORV Zavad", File("t.lig"));
  EXPECT_FALSE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(dir / "t.lig"), "old");
  for (const std::string& name : ScratchNames(File("t.lig"))) EXPECT_TRUE(fs::is_empty(name)) << name;
  // A folder that does not exist: nothing is created.
  WriteTemplateValue("Admin", "Product", "QORV Zavad", (dir / "nofolder" / "x.lig").string());
  EXPECT_FALSE(CloseTemplateOutput());
  EXPECT_FALSE(fs::exists(dir / "nofolder"));
  // Nothing open: nothing to do.
  EXPECT_TRUE(CloseTemplateOutput());
}

// Files that happen to hold the scratch names belong to someone else: a
// save goes through beside them and leaves them as they were, and so does
// a save that fails.
TEST_F(TemplateTest, FilesAtTheScratchNamesAreLeftAlone) {
  const std::string target = File("t.lig");
  WriteBytes(target + ".~tmp", "someone's file\r\n");
  fs::create_directories(target + ".~tmp~1");
  WriteBytes(dir / "t.lig", "old");
  WriteTemplateValue("Admin", "Product", "QORV Zavad", target);
  ASSERT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(target), "\r\n[Admin]\r\nProduct=QORV Zavad\r\n");
  EXPECT_EQ(ReadBytes(target + ".~tmp"), "someone's file\r\n");
  EXPECT_TRUE(fs::is_directory(target + ".~tmp~1"));
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"t.lig", "t.lig.~tmp", "t.lig.~tmp~1"}));

  // The target cannot be replaced (a folder stands there): only the
  // writer's own scratch file goes.
  const std::string folder = File("f.lig");
  fs::create_directories(fs::path(folder) / "inside");
  WriteBytes(folder + ".~tmp", "someone's file\r\n");
  WriteTemplateValue("Admin", "Product", "QORV Zavad", folder);
  EXPECT_FALSE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(folder + ".~tmp"), "someone's file\r\n");
  EXPECT_FALSE(fs::exists(folder + ".~tmp~1"));
}

TEST_F(TemplateTest, CopiesBetweenRegistryAndTemplate) {
  SaveRegSetting("Advanced", "Adv_FontName", "Tahoma", 1, "Zavad");
  TemplatePath = File("c.lig");
  CopyRegValueToTemplate("Advanced", "Adv_FontName", "Arial");
  CopyRegValueToTemplate("Advanced", "Adv_FontSize", "12");
  ASSERT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(File("c.lig")), "\r\n[Advanced]\r\nAdv_FontName=Tahoma\r\nAdv_FontSize=12\r\n");

  reg.Clear();
  WriteBytes(dir / "d.lig", "\r\n[Advanced]\r\nAdv_FontName=Courier\r\n");
  CopyTemplateValueToReg("Advanced", "Adv_FontName", "Arial", File("d.lig"));
  CopyTemplateValueToReg("Advanced", "Adv_FontSize", "12", File("d.lig"));
  EXPECT_EQ(GetRegString("Advanced", "Adv_FontName", "", 1, "Zavad"), "Courier");
  EXPECT_EQ(GetRegString("Advanced", "Adv_FontSize", "", 1, "Zavad"), "12");
}

}  // namespace
}  // namespace qz
