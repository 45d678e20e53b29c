// The texts of the About box and its two hidden switches (double-clicks on
// the copyright notice and on the small print), which set the saver's
// performance log and frame-rate display.
#pragma once

#include <string>
#include <vector>

namespace qz::info {

// The 14 credit lines the About box hands to the credits window: a line
// that begins with a blank is a detail line, any other a heading.
std::vector<std::string> AboutCreditLines();

// "Version 4.2    Build: 1000 for Windows Vista++".
std::string AboutVersionText();

extern const char* const kAboutContactText;  // "Contact the Product Author for Information:"
extern const char* const kAboutSmallPrint;

// The performance-log switch (the copyright notice's double-click).
extern const char* const kPerformanceLogTitle;
extern const char* const kPerformanceLogPrompt;
// The stored DX_WriteLog as decimal text (0 when missing), the input box's
// default answer.
std::string PerformanceLogDefault();
// An answer that is blank changes nothing; otherwise DX_WriteLog := the
// number the answer begins with (0 when none), and DX_ShowFPS := 0 as well
// when that number is 0.
void ApplyPerformanceLogAnswer(const std::string& answer);

// The frame-rate-display switch (the small print's double-click).
extern const char* const kFrameRateDisplayTitle;
extern const char* const kFrameRateDisplayPrompt;
std::string FrameRateDisplayDefault();
// An answer that is blank changes nothing; otherwise DX_ShowFPS := 1 when
// the number the answer begins with is exactly 1 (and DX_WriteLog := 100),
// else 0.
void ApplyFrameRateDisplayAnswer(const std::string& answer);

}  // namespace qz::info
