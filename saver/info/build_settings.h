// The maker's addresses and the family's names, compiled into the program.
// The Help menu, the About box, the credits, the welcome window and the
// diagnostics mail show them.
#pragma once

namespace qz::info {

// The maker's web site as a bare host name: the shell is handed it as it is.
inline constexpr const char* HomePageAddress = "www.qorv.example";
// The questions-and-answers page: the same host and "/faq.htm".
inline constexpr const char* FaqPageAddress = "www.qorv.example/faq.htm";
// The mailbox of product feedback, and the author's own.
inline constexpr const char* FeedbackMailAddress = "feedback@qorv.example";
inline constexpr const char* AuthorMailAddress = "author@qorv.example";
// The family's full display name (the credits split it after its second
// word) and the copyright line (ANSI text: "\xA9" is the copyright sign).
inline constexpr const char* FamilyDisplayName = "QORV Real-Time Particle Graphics";
inline constexpr const char* CopyrightLine = "Copyright \xA9 2008 QORV";

}  // namespace qz::info
