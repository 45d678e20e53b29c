// The dialogs' registry write test over the in-memory registry: silent when
// the registry takes the value, one read-only warning when it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/registry_check.h"
#include "forms/app.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/working_copy.h"

namespace qz::dialogs {
namespace {

class RegistryCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::SetMsgBoxHandler([this](const forms::MsgBoxCall& call) {
      boxes.push_back(call);
      return forms::vbOK;
    });
  }
  void TearDown() override { forms::SetMsgBoxHandler(nullptr); }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
  std::vector<forms::MsgBoxCall> boxes;
};

TEST_F(RegistryCheckTest, WritableRegistryPassesSilently) {
  EXPECT_TRUE(CheckRegistryWritable());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RegistryCheckTest, ReadOnlyRegistryWarnsOnce) {
  // An old TestRegWrite of 1 that can still be read does not pass the test
  // when the writer fails.
  reg.Put(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\General", "TestRegWrite", kRegTypeSz, std::string("1\0", 2));
  const std::size_t before = reg.ValueCount();
  reg.readOnly = true;
  EXPECT_FALSE(CheckRegistryWritable());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "QORV Zavad");
  EXPECT_EQ(boxes[0].flags, forms::vbOKOnly + forms::vbExclamation);
  EXPECT_EQ(boxes[0].prompt,
            "The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.\r\n"
            "You must change your Windows User Privileges so that programs \r\n"
            "can write to the Registry.  See your System Administrator for assistance.");
  EXPECT_EQ(reg.ValueCount(), before);
}

// A working copy whose every box is empty and every list unselected.
class EmptyDialog : public SettingsWorkingCopy {
 public:
  std::string Text(WorkingCopy, int) const override { return ""; }
  void SetText(WorkingCopy, int, const std::string&) override {}
  int32_t Number(WorkingCopy) const override { return -1; }
  void SetNumber(WorkingCopy, int32_t) override {}
  std::string ResolutionText() const override { return ""; }
  void SelectResolution(int32_t, int32_t) override {}
  void RedrawHueWheelMarkers() override {}
};

TEST_F(RegistryCheckTest, TheDialogsSaveWarnsOnlyWhenTheRegistryRefuses) {
  EmptyDialog dialog;
  EXPECT_TRUE(StoreWorkingCopy(dialog));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(GetZavadString("General", "AnimationType", "<none>"), "0");

  reg.Clear();
  reg.readOnly = true;
  EXPECT_FALSE(StoreWorkingCopy(dialog));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt, kRegistryReadOnlyMessage);
  EXPECT_EQ(boxes[0].flags, forms::vbOKOnly + forms::vbExclamation);
  EXPECT_EQ(reg.ValueCount(), 0u);
}

}  // namespace
}  // namespace qz::dialogs
