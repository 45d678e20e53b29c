/*
 * Sorts the argument text given at start-up into a Road and a window handle, and cuts that
 * argument text out of a full command line. Most checks are tables of cases: each row gives the
 * input and the expected result, and a failure message prints the input. RoadName turns both the
 * actual and the expected Road into text before they are compared, so a failure reads as names
 * rather than numbers. One separate test checks that the template extension is taken from the
 * caller rather than fixed.
 */
#include <gtest/gtest.h>

#include "runtime/command_line.h"

namespace qz {
namespace {

// One row of the table: the argument text, the Road it should give and the handle that should come
// with it, which is 0 for every road that reads none.
struct RoadCase {
  const char* args;
  Road road;
  int32_t handle;
};

// Gives a label for each Road the switch lists, and "?" for any other value.
const char* RoadName(Road r) {
  switch (r) {
    case Road::Settings: return "Settings";
    case Road::Saver: return "Saver";
    case Road::Preview: return "Preview";
    case Road::Password: return "Password";
    case Road::Template: return "Template";
    case Road::SaverDefault: return "SaverDefault";
  }
  return "?";
}

TEST(StartupCommandLine, RoadTable) {
  const RoadCase cases[] = {
      {"", Road::Settings, 0},
      {"   ", Road::Settings, 0},
      {"/c", Road::Settings, 0},
      {"/C", Road::Settings, 0},
      {"/c:1234", Road::Settings, 0},  // the handle of a settings call is not used
      {"/s", Road::Saver, 0},
      {"/Sfoo", Road::Saver, 0},
      {"/S x.lig", Road::Saver, 0},  // the switch wins over the template test
      {" /s", Road::SaverDefault, 0},  // switches are not trimmed
      {"/p 1234", Road::Preview, 1234},
      {"/P1234", Road::Preview, 1234},
      {"/p 12 34", Road::Preview, 1234},  // blanks inside the number are ignored
      {"/p:1234", Road::Preview, 0},      // the colon ends the number
      {"/P", Road::Preview, 0},
      {"/p 99999999999", Road::Preview, 0},   // beyond a Long: a failed conversion
      {"/p 2147483647.5", Road::Preview, 0},  // rounds past the Long range
      {"/p 2147483646.5", Road::Preview, 2147483646},  // halves to even
      {"/p -5", Road::Preview, -5},
      {"/a 5", Road::Password, 5},
      {"/A", Road::Password, 0},
      {"A.LiG", Road::Template, 0},
      {"C:\\Themes\\Aurora.lig", Road::Template, 0},
      {".lig", Road::Template, 0},
      {"a.lig\"", Road::SaverDefault, 0},  // a quoted path ends with the quote
      {"\"C:\\Themes\\Aurora.lig\"", Road::SaverDefault, 0},
      {"a.lig ", Road::SaverDefault, 0},
      {"a.ligx", Road::SaverDefault, 0},
      {"foo", Road::SaverDefault, 0},
      {"/x", Road::SaverDefault, 0},
      {"x", Road::SaverDefault, 0},
  };
  for (const RoadCase& c : cases) {
    CommandLineRoad r = ClassifyCommandLine(c.args);
    // Compared as names, so the failure output shows which road was given.
    EXPECT_EQ(RoadName(r.road), std::string(RoadName(c.road))) << "args \"" << c.args << "\"";
    EXPECT_EQ(r.handle, c.handle) << "args \"" << c.args << "\"";
  }
}

// The extension is compared without regard to case, and only the one passed in counts: "theme.lig"
// is not a template when "zav" is asked for.
TEST(StartupCommandLine, TemplateTestUsesTheGivenExtension) {
  EXPECT_EQ(ClassifyCommandLine("theme.ZAV", "zav").road, Road::Template);
  EXPECT_EQ(ClassifyCommandLine("theme.lig", "zav").road, Road::SaverDefault);
}

// The program name is dropped: a quoted name up to its closing quote, an unquoted one up to the
// first blank or tab. Then one separator character goes. Further blanks stay, so two blanks leave
// " /s" and four trailing blanks leave three. A quote that never closes leaves nothing.
TEST(StartupCommandLine, ArgumentTextKeepsBlanksAfterTheSeparator) {
  struct Case {
    const char* line;
    const char* args;
  } cases[] = {
      {"\"C:\\Saver\\QORV Zavad.scr\" /s", "/s"},
      {"\"C:\\Saver\\QORV Zavad.scr\"  /s", " /s"},
      {"\"C:\\Saver\\QORV Zavad.scr\" /p 1234 ", "/p 1234 "},
      {"\"C:\\Saver\\QORV Zavad.scr\"", ""},
      {"\"C:\\Saver\\QORV Zavad.scr\"/S", "/S"},
      {"C:\\ZAVAD.SCR /c:1234", "/c:1234"},
      {"ZAVAD.SCR\t/a 5", "/a 5"},
      {"ZAVAD.SCR", ""},
      {"ZAVAD.SCR    ", "   "},
      {"\"unclosed name /s", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentText(c.line), c.args) << c.line;
}

}  // namespace
}  // namespace qz
