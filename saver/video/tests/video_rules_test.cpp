// The video dialog's and the recorder's rules: the total frame count, the
// width rounding, the black-frame counts, the terms and their acceptance,
// the file names and messages, the compressor values and the video theme
// cycle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/scratch_file.h"
#include "video/video_rules.h"

namespace qz::video {
namespace {

TEST(VideoTotalFrames, CountsFramesSecondsOrMinutesAtTheRate) {
  struct Case {
    const char* frames;
    int32_t capture;
    const char* fps;
    int32_t total;
  } cases[] = {
      {"12", kCountSeconds, "24", 288},       {"2", kCountMinutes, "30", 3600},
      {"0", kCountFrames, "24", 1},           {"999999", kCountMinutes, "30", 108000},
      {"360", kCountFrames, "", 360},         {"12", kCountSeconds, "", 1},  // no rate chosen
      {"12", -1, "24", 1},                    // nothing counted
      {"2.5", kCountFrames, "24", 2},         {"3.5", kCountFrames, "24", 4},  // halves to even
      {"1e300", kCountMinutes, "30", 108000}, {"-5", kCountFrames, "24", 1},
      {"", kCountFrames, "24", 1},            {"abc", kCountSeconds, "24", 1},
      {"7", kCountSeconds, "1", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TotalFramesOf(c.frames, c.capture, c.fps), c.total) << c.frames << " " << c.capture << " " << c.fps;
  }
  EXPECT_EQ(TotalFramesCaption(288), "Total Frames:  288");
}

TEST(VideoFrameSize, WidthRoundedUpToFourAndBlackFrameCounts) {
  const std::pair<const char*, const char*> widths[] = {
      {"1000", "1000"}, {"1001", "1004"}, {"33", "36"}, {"32", "32"}, {"1920", "1920"}, {"35", "36"}};
  for (const auto& w : widths) EXPECT_EQ(RoundedUpToFour(w.first), w.second) << w.first;
  const std::pair<const char*, int32_t> counts[] = {{"", 0},    {"12", 12},   {"abc", 0}, {"5000", 999},
                                                    {"2.5", 2}, {"-3", 0},    {"999", 999}, {"7x", 7}};
  for (const auto& c : counts) EXPECT_EQ(BlackFrameCount(c.first), c.second) << c.first;
}

TEST(VideoTerms, GateAndReadAgainWordings) {
  const std::string gate = BuildEulaText(true);
  const std::string again = BuildEulaText(false);
  EXPECT_NE(gate.find("you agree to the following"), std::string::npos);
  EXPECT_NE(again.find("you have agreed to the following"), std::string::npos);
  EXPECT_NE(gate.find("QORV Zavad"), std::string::npos);
  EXPECT_NE(gate.find("\r\nYou May:\r\n1.  Create any number of files.\r\n"), std::string::npos);
  EXPECT_NE(gate.find("6.  Offer files through a web service."), std::string::npos);
  // Only the gate ends with the way on.
  const std::string way = "Tick \"I Agree to the EULA\", then click the \"Show Video Options\" button";
  EXPECT_NE(gate.rfind(way), std::string::npos);
  EXPECT_EQ(gate.substr(gate.size() - 26), "the Video Creation window.");
  EXPECT_EQ(again.find(way), std::string::npos);
  // Lines are joined by CR LF only.
  for (const std::string& t : {gate, again}) {
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\n') {
        ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << i;
      }
      if (t[i] == '\r') {
        ASSERT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << i;
      }
    }
  }
}

TEST(VideoTerms, StoredAcceptance) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true},      {"-1", true},  {"2", true},    {" 1 ", true}, {"True", true}, {"true", true},
      {"0", false},     {"", false},   {"False", false}, {"yes", false}, {"abc", false}, {"1abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TermsAccepted(c.first), c.second) << '"' << c.first << '"';
}

TEST(VideoFileNames, SingleAndThemeFiles) {
  EXPECT_EQ(DefaultVideoFilePath("C:\\Saver"), "C:\\Saver\\QORV_Zavad_Video.AVI");
  EXPECT_EQ(DefaultVideoFilePath("C:\\Saver\\"), "C:\\Saver\\QORV_Zavad_Video.AVI");
  EXPECT_EQ(ThemeVideoFileName("360", "240", 1200, "Matrix Space:  2 Axes"),
            "QORV_Zavad_w360_h240_f1200_Matrix_Space__2_Axes.AVI");
  EXPECT_EQ(ThemeVideoFileName("36", "32", 25, "Zavad"), "QORV_Zavad_w36_h32_f25_Zavad.AVI");
  EXPECT_EQ(ThemeVideoFileName("320", "240", 7, "my theme.lig"), "QORV_Zavad_w320_h240_f7_my_theme.lig.AVI");
}

TEST(VideoFileNames, AKeptCopyBesideItsName) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Videos\\clip.avi", "C:\\Videos\\clip (2).avi"},
      {"C:\\Videos\\my clip.v1.AVI", "C:\\Videos\\my clip.v1 (2).AVI"},
      {"C:\\Vid.eos\\clip", "C:\\Vid.eos\\clip (2)"},  // a dot of the folder is no extension
      {"clip.avi", "clip (2).avi"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeptVideoFilePath(c.first, 2), c.second) << c.first;
  EXPECT_EQ(KeptVideoFilePath("D:\\clip.avi", kMaxKeptCopy), "D:\\clip (" + std::to_string(kMaxKeptCopy) + ").avi");
  // The program's own names have no blank; every kept copy has one, so a
  // later recording never replaces or removes it.
  const std::string names[] = {ThemeVideoFileName("360", "240", 1200, "Matrix Space:  2 Axes"),
                               ThemeVideoFileName("64", "48", 13, "calm one.lig"), VideoTempFileName(0),
                               VideoTempFileName(1), VideoTempFileName(99)};
  for (const std::string& n : names) {
    EXPECT_EQ(n.find(' '), std::string::npos) << n;
    for (int32_t copy : {2, kMaxKeptCopy}) EXPECT_NE(KeptVideoFilePath(n, copy).find(' '), std::string::npos) << n;
  }
}

TEST(VideoFileNames, TemporaryNamesKeepTheirExtensionLast) {
  const std::pair<int, const char*> cases[] = {{0, "QORV_VideoTemp.avi"},
                                               {1, "QORV_VideoTemp~1.avi"},
                                               {2, "QORV_VideoTemp~2.avi"},
                                               {kScratchNameCount - 1, "QORV_VideoTemp~99.avi"}};
  for (const auto& c : cases) EXPECT_EQ(VideoTempFileName(c.first), c.second) << c.first;
  EXPECT_EQ(VideoTempFileName(0), kVideoTempFile);
  // Every candidate a recording may take is its own name, an AVI file
  // without a blank.
  std::set<std::string> seen;
  for (int n = 0; n < kScratchNameCount; ++n) {
    const std::string name = VideoTempFileName(n);
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".avi") << name;
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
  }
}

TEST(VideoMessages, AFailedAndAKeptRecording) {
  const std::string error = "There was an error writing the file.";
  EXPECT_EQ(VideoFailedMessage(""), error);
  EXPECT_EQ(VideoFailedMessage("C:\\V\\clip.avi"), error + "\r\n\r\nC:\\V\\clip.avi");
  // Where the cause is known it comes before the file.
  EXPECT_EQ(VideoFailedMessage("C:\\V\\clip.avi", true),
            error + "\r\n\r\nThe drive of the video folder is full.\r\nC:\\V\\clip.avi");
  // The first line as for a failure, then where the whole recording is.
  EXPECT_EQ(VideoKeptMessage("C:\\V\\clip (2).avi"),
            error + "\r\n\r\nThe recording was kept as:\r\nC:\\V\\clip (2).avi");
}

TEST(VideoCompressValues, TheSevenCarriedAreAmongTheElevenCleared) {
  const std::set<std::string> all(std::begin(kAllCompressValues), std::end(kAllCompressValues));
  EXPECT_EQ(all.size(), 11u);
  for (const char* name : kCarriedCompressValues) EXPECT_EQ(all.count(name), 1u) << name;
  for (const char* block : {"DefaultParms_lpFormat", "DefaultParms_cbFormat", "DefaultParms_lpParms",
                            "DefaultParms_cbParms"})
    EXPECT_EQ(all.count(block), 1u) << block;
}

std::vector<int64_t> Entries(VideoThemeCycle c) {
  std::vector<int64_t> out;
  for (bool first = true; c.Step(first, false); first = false) out.push_back(c.Entry());
  return out;
}

TEST(VideoThemeCycle, ListsSelectedThemesThenTemplates) {
  // The advanced dialog's default selection: themes 1, 5, 7-11, 14, 15, 20, 22-27.
  EXPECT_EQ(Entries(VideoThemeCycle::Build(132671441, 0)),
            (std::vector<int64_t>{0, 4, 6, 7, 8, 9, 10, 13, 14, 19, 21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(Entries(VideoThemeCycle::Build(5, 2)), (std::vector<int64_t>{0, 2, 28, 29}));
  // Nothing selected and no template: theme 1.
  EXPECT_EQ(Entries(VideoThemeCycle::Build(0, 0)), std::vector<int64_t>{0});
  EXPECT_EQ(Entries(VideoThemeCycle::Build(-7, -3)), std::vector<int64_t>{0});
  // Flags beyond the 28 themes are clamped to all of them.
  EXPECT_EQ(Entries(VideoThemeCycle::Build(0x7FFFFFFF, 0)).size(), 28u);
  // A huge template count is counted, not listed.
  const VideoThemeCycle many = VideoThemeCycle::Build(1, 2000000000);
  EXPECT_EQ(many.Count(), 2000000001);
}

TEST(VideoThemeCycle, AStepNeverStartsAgainWhileAFileIsOpen) {
  VideoThemeCycle c = VideoThemeCycle::Build(7, 0);  // themes 1, 2, 3
  ASSERT_TRUE(c.Step(true, false));
  ASSERT_TRUE(c.Step(false, false));
  EXPECT_EQ(c.Entry(), 1);
  // A first step while a file is open moves on instead of restarting.
  ASSERT_TRUE(c.Step(true, true));
  EXPECT_EQ(c.position, 2);
  EXPECT_EQ(c.Entry(), 2);
  EXPECT_FALSE(c.Step(false, true));  // exhausted
  // With no file open a first step starts the list again.
  ASSERT_TRUE(c.Step(true, false));
  EXPECT_EQ(c.Entry(), 0);
}

}  // namespace
}  // namespace qz::video
