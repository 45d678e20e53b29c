// The values of section "Advanced" as the advanced dialog (frmAdvanced)
// edits them, and the rules of its fields that need no window.
//
// A value the settings catalogue has takes its name, default and, where the
// dialog edits it within the same range, its range from its catalogue row;
// the rows below add what is about the dialog (box, kind, characters, arrow
// and spin steps) and the few ranges and values the catalogue has no row
// for (the dialog accepts message sizes 8..80, the run copy 10..60; the
// hue-wheel boundaries, the capture ring and the template list).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/catalogue.h"

namespace qz::dialogs {

// The section and the registry names of the values the catalogue has no row
// for.
extern const char* const kAdvancedSection;  // "Advanced"
extern const char* const kImageBufferMaxName;  // Adv_ImageBufferMax
extern const char* const kTempDriveName;       // Adv_TempDrive
extern const char* const kTempDirectoryName;   // Adv_TempDirectory
extern const char* const kTempFileCountName;   // Adv_TempFileCount

// Adv_ImageBufferMax: 100 files when missing, 10 after Defaults; the list
// offers 1 to 100.
constexpr int32_t kImageBufferMaxDefault = 100;
constexpr int32_t kImageBufferMaxAfterDefaults = 10;
constexpr int32_t kImageBufferMaxChoices = 100;
// Adv_TempDrive when missing.
extern const char* const kTempDriveDefault;  // "C:"

// The text-box arrays of the dialog.
enum class AdvancedBox : uint8_t { TxtAdv, TxtMessage, TxtHueWheel };
// What a field holds: a whole number, a decimal, or free text.
enum class FieldKind : uint8_t { Integer, Decimal, Text };

struct AdvancedField {
  AdvancedBox box;
  int index;
  const char* name;             // the registry value under "Advanced"
  const SettingDef* setting;    // its catalogue row, nullptr when it has none
  FieldKind kind;
  int16_t chars;                // the box's maximum text length
  int16_t arrow;                // Up / Down step, 0: the arrows do nothing
  bool arrowLong;               // the arrow's result is a 32-bit (else 16-bit) integer
  bool spin;                    // a spin bar of the same index
  int16_t spinStep;             // SetupSpinner's small change (0: from the range)
  // The dialog's own range or default, where the catalogue has none or a
  // different one.
  bool ownRange;
  double ownLow, ownHigh;
  const char* ownDefault;

  double Low() const;
  double High() const;
  // The default when missing, which is also the value after Defaults.
  std::string DefaultText() const;
};

// Every text field, in the order the dialog loads, resets and stores them:
// txtAdv(0), (1), txtMessage(0) .. (7), txtAdv(4), (5), txtHueWheel(0) ..
// (8).
const std::vector<AdvancedField>& AdvancedFields();
// The row of box `index` of that array; nullptr when it has none.
const AdvancedField* FindAdvancedField(AdvancedBox box, int index);

// The catalogue row of a named [Advanced] value (every dialog value the
// catalogue has); its factory text: the default, or what the factory reset
// stores when the row has no default (Adv_CycleStyle "1").
const SettingDef& AdvancedRow(const char* name);
std::string FactoryText(const SettingDef& row);
int32_t FactoryNumber(const SettingDef& row);

// "Adv_TempFile" and the position as four digits (0000, 0001, ...).
std::string TempFileValueName(int32_t position);

// A check box as stored: "1" when its value is not 0, else "0".
const char* CheckBoxText(int32_t value);

// ---- theme flags ---------------------------------------------------------------

// Bit i is row i of the theme list (built-in theme i + 1): the flags of the
// selected rows, clamped to 0 .. 2^rows - 1.
int32_t ThemeFlagsFromSelection(const std::vector<bool>& selected);
// Whether row i is selected by the flags ((flags And 2^i) > 0).
bool ThemeRowSelected(int32_t flags, int row);

// ---- field rules -------------------------------------------------------------------

// Up / Down on a field with an arrow step: the number plus or minus the
// step, rounded to the field's integer size, then held at the bound on the
// side of the step only. False (the text stays) when the field has no
// arrow, or the number cannot be rounded to that size.
bool ArrowFieldText(const AdvancedField& field, const std::string& text, bool up, std::string& out);

// The five hue-wheel boundaries after box `edited` (already clamped to
// 0..360) was left: each box below it lowered to its upper neighbour when
// above it, each box above it raised to its lower neighbour when below it,
// every one of them written back as a whole number. A box whose number
// cannot be rounded keeps its text.
void OrderHueBoundaries(std::array<std::string, 5>& boxes, int edited);

// The message preview's font size from the size field: its number as a
// 16-bit integer; false (the size stays) for an empty or unreadable text or
// one that is no size.
bool PreviewFontSize(const std::string& text, int16_t& size);

}  // namespace qz::dialogs
