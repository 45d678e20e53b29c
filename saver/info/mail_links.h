// The program's "mailto:" links: "mailto:", the recipient (possibly empty),
// "?Subject=", the subject and, where there is one, "&Body=" and the body.
// The fixed texts are written already encoded; text that is only known at
// run time (the product and family names, the machine facts of the
// diagnostics report) goes through EncodeMailText, so that no character of
// it can end the body or add a parameter to the link.
#pragma once

#include <string>
#include <string_view>

namespace qz::info {

// Percent-encodes run-time text for a mail link: every byte outside the
// unreserved set (letters, digits, "-", ".", "_", "~") becomes "%" and two
// upper-case hex digits, so a blank is "%20", CR LF "%0D%0A", "&" "%26".
// Non-ASCII text is expected as UTF-8 (each of its bytes is encoded).
std::string EncodeMailText(std::string_view text);

// Help > Feedback: to the feedback mailbox, subject "<product> Feedback "
// (ending in one encoded blank), an empty body.
std::string FeedbackMailLink();

// The About box's address label: to the author, subject "Regarding
// <family> (QORV)", no body.
std::string AuthorMailLink();

// The About box's "Email a Friend...": no recipient, subject "I Recommend
// <family> (QORV)" and the fixed recommendation text with the family name
// and the home page in it.
std::string RecommendMailLink();

// The diagnostics report: to the author, subject "PC System Diagnostics
// (QORV)", the report (UTF-8) as the body.
std::string DiagnosticsMailLink(std::string_view reportUtf8);

}  // namespace qz::info
