// Files written whole or not at all: the scratch file beside the target,
// its free name, the one-step replace, and what a failed write leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "settings/scratch_file.h"
#include "support/template_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::WriteBytes;

// Fixture on the shared template folder: every case works inside dir, and the helpers read back
// what the writer left there.
class ScratchFileTest : public test::TemplateFolderTest {
 protected:
  // Every name in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // Only file names go into the set, so comparisons ignore the folder path; folders count as
    // entries too, so a scratch folder left behind would show up.
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
};

// What stands in the folder before the write, what the write does, and
// what must be there after it.
TEST_F(ScratchFileTest, WholeOrNothing) {
  // Each Before state sets a different obstacle: a target or scratch name already taken by a file
  // or a folder, or a target without write permission.
  enum class Before { Nothing, OldFile, ReadOnlyFile, ScratchNameTaken, ScratchNameAFolder, TargetAFolder };
  // Whole fills the scratch file and returns true, HalfThenFail writes 100 bytes and returns
  // false, and FailUntouched returns false before writing anything.
  enum class Write { Whole, HalfThenFail, FailUntouched };
  struct Case {
    const char* name;
    Before before;
    Write write;
    // replaced is both the result WriteWholeOrNothing must give and whether the target must then
    // hold content.
    bool replaced;
  } cases[] = {
      {"new file", Before::Nothing, Write::Whole, true},
      {"earlier file replaced", Before::OldFile, Write::Whole, true},
      {"a failed write keeps the earlier file", Before::OldFile, Write::HalfThenFail, false},
      {"a write that fails at once", Before::OldFile, Write::FailUntouched, false},
      {"a read-only earlier file is kept", Before::ReadOnlyFile, Write::Whole, false},
      {"a failed write creates nothing", Before::Nothing, Write::HalfThenFail, false},
      {"someone's file on the scratch name", Before::ScratchNameTaken, Write::Whole, true},
      {"a folder on the scratch name", Before::ScratchNameAFolder, Write::Whole, true},
      {"the target is a folder", Before::TargetAFolder, Write::Whole, false},
  };
  // 5000 bytes differ from "old bytes" and from the 100-byte half write, so every outcome can be
  // told apart by its contents.
  const std::string content(5000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so a previous case's leftovers can neither hide nor
    // fake a scratch file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string target = Path("capture.bmp");
    if (c.before != Before::Nothing && c.before != Before::TargetAFolder) WriteBytes(target, "old bytes");
    if (c.before == Before::TargetAFolder) fs::create_directories(target);
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    if (c.before == Before::ReadOnlyFile) fs::permissions(target, kReadOnly);
    if (c.before == Before::ScratchNameTaken) WriteBytes(target + ".~tmp", "someone's");
    if (c.before == Before::ScratchNameAFolder) fs::create_directories(target + ".~tmp");
    // The callback checks the scratch name against this snapshot, and the final name check is
    // built from it.
    const std::set<std::string> before = Names();

    std::string given;
    // The callback receives the scratch path and fills it; its return value decides whether the
    // target is replaced.
    const bool ok = WriteWholeOrNothing(target, [&](const std::string& scratch) {
      given = scratch;
      // A fresh empty file of its own in the target's folder.
      EXPECT_TRUE(fs::is_regular_file(scratch));
      EXPECT_EQ(fs::file_size(scratch), 0u);
      EXPECT_EQ(fs::path(scratch).parent_path(), dir);
      // The scratch name must be new, so for ScratchNameTaken and ScratchNameAFolder the writer
      // has to move past target + ".~tmp".
      EXPECT_FALSE(before.count(fs::path(scratch).filename().string()));
      if (c.write == Write::FailUntouched) return false;
      WriteBytes(scratch, c.write == Write::Whole ? content : content.substr(0, 100));
      return c.write == Write::Whole;
    });
    EXPECT_EQ(ok, c.replaced);
    // A non-empty given shows the callback ran in every case, including those where the replace
    // then fails.
    EXPECT_FALSE(given.empty());
    // Nothing but the target changed, and no scratch file stays.
    std::set<std::string> after = before;
    after.insert("capture.bmp");
    // Take "a failed write creates nothing": before is empty, so capture.bmp is erased again and
    // the folder must stay empty; when the target already existed, its name stays either way.
    if (!c.replaced && !before.count("capture.bmp")) after.erase("capture.bmp");
    EXPECT_EQ(Names(), after);
    if (c.replaced) {
      EXPECT_EQ(ReadBytes(target), content);
    } else if (c.before == Before::OldFile || c.before == Before::ReadOnlyFile) {
      EXPECT_EQ(ReadBytes(target), "old bytes");
    }
    if (c.before == Before::ReadOnlyFile) {
      constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      // The save must leave the read-only target's missing write bits as they were.
      EXPECT_EQ(fs::status(target).permissions() & kWrite, fs::perms::none);
      fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);  // so that it can go
    }
    if (c.before == Before::ScratchNameTaken) {
      EXPECT_EQ(ReadBytes(target + ".~tmp"), "someone's");
    }
    if (c.before == Before::ScratchNameAFolder || c.before == Before::TargetAFolder) {
      EXPECT_TRUE(fs::is_directory(c.before == Before::TargetAFolder ? target : target + ".~tmp"));
    }
  }
}

TEST_F(ScratchFileTest, FreeNamesInTurn) {
  const std::string target = Path("t.lig");
  // Each call keeps its file, so each later call finds the earlier names taken: the first name has
  // no suffix and later ones end in "~1", "~2".
  const std::string first = CreateScratchFileBeside(target);
  const std::string second = CreateScratchFileBeside(target);
  const std::string third = CreateScratchFileBeside(target);
  EXPECT_EQ(first, target + ".~tmp");
  EXPECT_EQ(second, target + ".~tmp~1");
  EXPECT_EQ(third, target + ".~tmp~2");
  EXPECT_EQ(Names(), (std::set<std::string>{"t.lig.~tmp", "t.lig.~tmp~1", "t.lig.~tmp~2"}));
}

// Names given one by one: the n-th name is asked for in turn, taken names
// are passed over, a creation that fails ends the search.
TEST_F(ScratchFileTest, NamesGivenByTheCaller) {
  const auto nameOf = [this](int n) { return Path("v") + std::to_string(n) + ".avi"; };
  // An existing name, whether a file or a folder, counts as taken, and the search moves on to the
  // next n.
  const auto create = [](const std::string& name) { return WriteNewFile(name, std::string()); };
  WriteBytes(Path("v0.avi"), "someone's");
  fs::create_directories(Path("v1.avi"));
  // v0 is a file and v1 a folder, both passed over, so the first call gets v2; the second finds v2
  // taken by the first call's file and gets v3.
  EXPECT_EQ(CreateScratchFileNamedBy(nameOf, create), Path("v2.avi"));
  EXPECT_EQ(CreateScratchFileNamedBy(nameOf, create), Path("v3.avi"));
  EXPECT_EQ(ReadBytes(Path("v0.avi")), "someone's");
  EXPECT_EQ(Names(), (std::set<std::string>{"v0.avi", "v1.avi", "v2.avi", "v3.avi"}));
  std::vector<std::string> asked;
  EXPECT_EQ(CreateScratchFileNamedBy(
                [&](int n) {
                  asked.push_back(nameOf(n));
                  return asked.back();
                },
                [](const std::string&) { return NewFile::Failed; }),
            "");
  // Failed stops the search at once: only name 0 was asked for, and "" comes back.
  EXPECT_EQ(asked, std::vector<std::string>{Path("v0.avi")});
  // Every name taken: nothing.
  int tries = 0;
  EXPECT_EQ(CreateScratchFileNamedBy(nameOf,
                                     [&tries](const std::string&) {
                                       ++tries;
                                       return NewFile::AlreadyThere;
                                     }),
            "");
  // When every name is reported taken, the create is tried exactly kScratchNameCount times before
  // the search gives up with "".
  EXPECT_EQ(tries, kScratchNameCount);
}

TEST_F(ScratchFileTest, AFolderThatCannotBeWrittenGetsNothing) {
  // The parent folder "missing" does not exist, so no scratch file can be created beside the
  // target.
  const std::string target = (dir / "missing" / "x.bmp").string();
  bool called = false;
  EXPECT_EQ(CreateScratchFileBeside(target), "");
  EXPECT_FALSE(WriteWholeOrNothing(target, [&](const std::string&) { return called = true; }));
  // Without a scratch file the callback never runs, and the write reports false.
  EXPECT_FALSE(called);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // An empty target likewise fails without calling the callback.
  EXPECT_FALSE(WriteWholeOrNothing("", [&](const std::string&) { return called = true; }));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qz
