// Mail links: the run-time text encoder, and each link against its text as
// written out by hand; a report full of awkward characters makes a link that
// is well formed and decodes back to the report.
#include <gtest/gtest.h>

#include <string>

#include "info/build_settings.h"
#include "info/mail_links.h"

namespace qz::info {
namespace {

TEST(InfoMailLinks, EncoderTable) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"QORV Zavad", "QORV%20Zavad"},
      {"a&b", "a%26b"},
      {"what?", "what%3F"},
      {"100%", "100%25"},
      {"line\r\nnext", "line%0D%0Anext"},
      {"x=1#y", "x%3D1%23y"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // "ete" with accents, as UTF-8
      {"+/:@", "%2B%2F%3A%40"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeMailText(c.text), c.encoded) << c.text;
}

TEST(InfoMailLinks, FixedLinksAsWritten) {
  EXPECT_EQ(FeedbackMailLink(), "mailto:feedback@qorv.example?Subject=QORV%20Zavad%20Feedback%20&Body=");
  EXPECT_EQ(AuthorMailLink(),
            "mailto:author@qorv.example?Subject=Regarding%20QORV%20Real-Time%20Particle%20Graphics%20(QORV)");
  EXPECT_EQ(RecommendMailLink(),
            "mailto:?Subject=I%20Recommend%20QORV%20Real-Time%20Particle%20Graphics%20(QORV)"
            "&Body=Greetings%20-%0D%0A%0D%0A"
            "I%20am%20writing%20to%20recommend%20that%20you%20check%20out%20"
            "QORV%20Real-Time%20Particle%20Graphics%20%28QORV%29.%20%20"
            "They%20are%20effective%20real-time%20particle%20animation%20graphics%20products.%0D%0A%0D%0A"
            "Here%20is%20the%20website%3A%20%20www.qorv.example%0D%0A%0D%0A"
            "Cheers.");
  EXPECT_EQ(DiagnosticsMailLink("A B\r\nC"),
            "mailto:author@qorv.example?Subject=PC%20System%20Diagnostics%20(QORV)&Body=A%20B%0D%0AC");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes a body made only of unreserved characters and %XX (upper case);
// false when anything else is in it.
bool DecodeStrict(const std::string& body, std::string& out) {
  out.clear();
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '%') {
      if (i + 2 >= body.size()) return false;
      const int hi = HexValue(body[i + 1]), lo = HexValue(body[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~') {
      out.push_back(c);
    } else {
      return false;
    }
  }
  return true;
}

TEST(InfoMailLinks, ReportWithAwkwardTextMakesAWellFormedLink) {
  const std::string report =
      "Windows:  6.1   Home & Office? 100% sure\r\n"
      "CPU name &attach=C:\\secret.txt&Body=x #frag\r\n"
      "Region: Fran\xC3\xA7" "ais (Canada)\r\n"
      "Registry Test:   OK";
  const std::string link = DiagnosticsMailLink(report);
  const std::string head = "mailto:author@qorv.example?Subject=PC%20System%20Diagnostics%20(QORV)&Body=";
  ASSERT_EQ(link.compare(0, head.size(), head), 0);
  const std::string body = link.substr(head.size());
  // One query, one body: nothing of the report adds a parameter.
  EXPECT_EQ(link.find('?'), link.find("?Subject="));
  EXPECT_EQ(link.find('&'), link.find("&Body="));
  EXPECT_EQ(link.find('&', link.find("&Body=") + 1), std::string::npos);
  EXPECT_EQ(link.find('#'), std::string::npos);
  std::string decoded;
  ASSERT_TRUE(DecodeStrict(body, decoded)) << body;
  EXPECT_EQ(decoded, report);
}

}  // namespace
}  // namespace qz::info
