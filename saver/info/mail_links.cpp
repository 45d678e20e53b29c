/*
 * Builds the program's mailto links by joining fixed pieces, already percent-encoded, with
 * run-time texts passed through EncodeMailText. Each builder stands alone and keeps no state, so
 * the links can be built in any order and as often as needed.
 */
#include "info/mail_links.h"

#include "base/product.h"
#include "info/build_settings.h"

namespace qz::info {

namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

std::string EncodeMailText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Each input byte yields at most three output characters, so one reserve covers the worst case.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Going through unsigned char keeps a UTF-8 byte such as 0xC3 at 195 rather than negative, so
    // both hex indexes below stay within 0..15.
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // The high nibble, then the low one: '&' (0x26) becomes "%26".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string FeedbackMailLink() {
  return std::string("mailto:") + FeedbackMailAddress + "?Subject=" + EncodeMailText(kProductName) +
         "%20Feedback%20" + "&Body=";
}

std::string AuthorMailLink() {
  return std::string("mailto:") + AuthorMailAddress + "?Subject=Regarding%20" + EncodeMailText(FamilyDisplayName) +
         "%20(QORV)";
}

std::string RecommendMailLink() {
  // Encoded once and used twice, in the subject and in the body.
  const std::string family = EncodeMailText(FamilyDisplayName);
  return "mailto:?Subject=I%20Recommend%20" + family + "%20(QORV)" + "&Body=" + "Greetings%20-%0D%0A%0D%0A" +
         "I%20am%20writing%20to%20recommend%20that%20you%20check%20out%20" + family + "%20%28QORV%29.%20%20" +
         "They%20are%20effective%20real-time%20particle%20animation%20graphics%20products.%0D%0A%0D%0A" +
         "Here%20is%20the%20website%3A%20%20" + EncodeMailText(HomePageAddress) + "%0D%0A%0D%0A" + "Cheers.";
}

std::string DiagnosticsMailLink(std::string_view reportUtf8) {
  return std::string("mailto:") + AuthorMailAddress + "?Subject=PC%20System%20Diagnostics%20(QORV)" + "&Body=" +
         EncodeMailText(reportUtf8);
}

}  // namespace qz::info
