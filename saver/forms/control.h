// The toolkit's controls: the Control base (geometry, colours, font, focus,
// events), the shared constants, and the simple controls (text box, check
// box, command button, label, frame, image, scroll bar, line). Lists are in
// list_controls.h, the picture box in canvas.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz::forms {

class Form;
class Control;

// System colours as colour values (0x80000000 | COLOR_xxx).
enum : int32_t {
  vbButtonFace = static_cast<int32_t>(0x8000000F),
  vbButtonShadow = static_cast<int32_t>(0x80000010),
  vb3DHighlight = static_cast<int32_t>(0x80000014),
  vbWindowBackground = static_cast<int32_t>(0x80000005),
  vbWindowText = static_cast<int32_t>(0x80000008),
  vbButtonText = static_cast<int32_t>(0x80000012),
  vbGrayText = static_cast<int32_t>(0x80000011),
};

// Scale modes.
enum : int16_t { vbTwips = 1, vbPixels = 3 };
// Window states.
enum : int16_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// Form border styles.
enum : int16_t { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4 };
// Unload modes of QueryUnload.
enum : int16_t { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
// Show styles.
enum : int16_t { vbModeless = 0, vbModal = 1 };
// Check box values.
enum : int16_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
// Mouse buttons and shift states.
enum : int16_t { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum : int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// A font as VB describes one. The default is VB's default control font, MS
// Sans Serif 8.25 pt (8 pt as VB shows it: 11 pixels at 96 dpi).
struct FontSpec {
  std::string name = "MS Sans Serif";
  float size = 8.25f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Event handlers of a control (or of every element of a control array).
// The first argument is the element's index (-1 for a single control).
struct ControlEvents {
  std::function<void(int)> Click, DblClick, Change, GotFocus, LostFocus, Scroll;
  std::function<void(int, int16_t& keyAscii)> KeyPress;
  std::function<void(int, int16_t& keyCode, int16_t shift)> KeyDown, KeyUp;
  std::function<void(int, int16_t button, int16_t shift, float x, float y)> MouseDown, MouseMove, MouseUp;
  std::function<void(int)> Paint;
};

enum class ControlType {
  TextBox, ComboBox, ListBox, CheckBox, CommandButton, Label, Frame, PictureBox, Image, VScrollBar, Line,
  DriveListBox, DirListBox, FileListBox,
};

// What makes a control or a menu an element of a control array: its index
// (-1 alone), whether it stands in for a missing index, and its handlers
// (its own, or the array's shared ones).
class ArrayElement {
 public:
  int Index() const { return index_; }
  // Whether this is a placeholder for a missing control-array index.
  bool IsMissing() const { return missing_; }
  // The handlers (shared by all elements of a control array).
  ControlEvents& On() { return *on_; }

 protected:
  template <class T, class E>
  friend class IndexedArray;
  ArrayElement() = default;
  ~ArrayElement() = default;
  // Element `index` sharing the array's handlers, or the inert placeholder
  // of a missing index.
  void JoinArray(int index, ControlEvents* shared) {
    index_ = index;
    on_ = shared;
  }
  void BecomePlaceholder(int index) {
    index_ = index;
    missing_ = true;
  }
  int index_ = -1;
  bool missing_ = false;
  ControlEvents ownOn_;
  ControlEvents* on_ = &ownOn_;
};

// ---------------------------------------------------------------------------
class Control : public ArrayElement {
 public:
  Control();
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlType Type() const = 0;
  // "TextBox", "ComboBox", ... as VB's TypeName gives it.
  const char* TypeName() const;

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool SetLeft(float v);
  bool SetTop(float v);
  bool SetWidth(float v);
  bool SetHeight(float v);
  // Negative width / height keep the current one.
  bool Move(float left, float top, float width = -1, float height = -1);

  bool Visible() const { return visible_; }
  bool SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  bool SetEnabled(bool v);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }

  int32_t BackColor() const { return backColor_; }
  bool SetBackColor(int32_t c);
  int32_t ForeColor() const { return foreColor_; }
  bool SetForeColor(int32_t c);

  // The control's font. Until the control is given a font of its own it
  // uses its form's font, as a control drawn on a VB form takes the form's
  // font; when the form loads, that font becomes the control's own (a later
  // change of the form's font leaves the control alone, as in VB). The
  // single-attribute setters start from this font.
  const FontSpec& Font() const;
  bool SetFont(const FontSpec& f);
  bool SetFontBold(bool b);
  bool SetFontUnderline(bool u);
  bool SetFontName(const std::string& n);
  bool SetFontSize(float s);

  int32_t HelpContextID = 0;
  std::string Tag;
  std::string ToolTipText;

  Form* Parent() const { return form_; }
  Control* Container() const { return container_; }
  // The window handle (0 while the window does not exist).
  HWND hWnd() const { return hwnd_; }

  bool SetFocus();
  // 0 brings the control to the front, 1 sends it to the back.
  bool ZOrder(int position = 0);
  bool Refresh();

 protected:
  friend class Form;
  friend struct Internals;

  virtual bool Windowed() const { return true; }
  virtual bool IsContainer() const { return false; }
  // Creates the native window under parent, from the properties.
  virtual void CreateNative(HWND parent) = 0;
  // Called when the native window is about to go (captures live values).
  virtual void CaptureNative() {}
  // Notifications routed from the parent.
  virtual void OnCommand(int /*code*/) {}
  virtual void OnScroll(int /*code*/) {}
  void ApplyGeometry();
  void ApplyFont();
  // Makes the form's font the control's own, unless it has one.
  void AdoptFormFont();
  void Raise(const std::function<void(int)>& h) {
    if (h) h(index_);
  }
  HWND CreateChild(HWND parent, const char* cls, const char* text, uint32_t style, uint32_t exStyle);
  void Invalidate();

  Form* form_ = nullptr;
  Control* container_ = nullptr;
  std::vector<Control*> children_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true, tabStop_ = true;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  FontSpec font_;
  bool ownFont_ = false;
  HWND hwnd_ = nullptr;
  WNDPROC oldProc_ = nullptr;
};

// ---------------------------------------------------------------------------
class TextBox : public Control {
 public:
  TextBox();
  ControlType Type() const override { return ControlType::TextBox; }
  std::string Text() const;
  // Raises Change; the text it already has changes nothing (the caret stays).
  // The caret goes to the start, or after the text when it is written while
  // an edit in the box raises Change (the write-back of a mirrored value).
  bool SetText(const std::string& text);
  int32_t SelStart() const;
  bool SetSelStart(int32_t v);
  int32_t SelLength() const;
  bool SetSelLength(int32_t v);
  std::string SelText() const;
  bool SetSelText(const std::string& text);
  int32_t MaxLength() const { return maxLength_; }
  bool SetMaxLength(int32_t n);  // never cuts the text
  bool Locked() const { return locked_; }
  bool SetLocked(bool on);
  // Design-time: set before the form loads.
  bool MultiLine = false;
  int16_t ScrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
  int16_t Alignment = 0;
  int16_t BorderStyle = 1;

 protected:
  void CreateNative(HWND parent) override;
  void CaptureNative() override;
  void OnCommand(int code) override;
  friend struct Internals;
  std::string text_;
  int32_t maxLength_ = 0;
  bool locked_ = false;
  bool settingText_ = false;
  bool editing_ = false;  // while the Change of an edit in its window runs
  int32_t selStart_ = 0, selLength_ = 0;
};

class CheckBox : public Control {
 public:
  CheckBox();
  ControlType Type() const override { return ControlType::CheckBox; }
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  int16_t Value() const { return value_; }
  // 0, 1 or 2; raises Click when the value changes.
  bool SetValue(int32_t v);

 protected:
  void CreateNative(HWND parent) override;
  void OnCommand(int code) override;
  std::string caption_;
  int16_t value_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton();
  ControlType Type() const override { return ControlType::CommandButton; }
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Default() const { return default_; }
  bool SetDefault(bool on);  // the form's one Default button (Enter)
  bool Cancel() const { return cancel_; }
  bool SetCancel(bool on);  // the form's one Cancel button (Esc)
  // Presses the button: raises Click (as a user's click would).
  void PressByKey();

 protected:
  void CreateNative(HWND parent) override;
  void OnCommand(int code) override;
  friend struct Internals;
  std::string caption_;
  bool default_ = false, cancel_ = false;
};

// Windowless label, drawn by its container.
class Label : public Control {
 public:
  Label();
  ControlType Type() const override { return ControlType::Label; }
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  int16_t Alignment = 0;  // 0 left, 1 right, 2 centre
  int16_t BackStyle = 1;  // 0 transparent, 1 opaque
  bool WordWrap = true;
  // With AutoSize, setting the caption sizes the label to its text in the
  // label's font: with WordWrap the height fits the text wrapped at the
  // label's width, else width and height fit the unwrapped lines.
  bool AutoSize = false;

 protected:
  bool Windowed() const override { return false; }
  void CreateNative(HWND) override {}
  void FitToCaption();
  friend struct Internals;
  std::string caption_;
};

// A container with an etched border and an optional caption.
class Frame : public Control {
 public:
  Frame();
  ControlType Type() const override { return ControlType::Frame; }
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  int16_t BorderStyle = 1;

 protected:
  bool IsContainer() const override { return true; }
  void CreateNative(HWND parent) override;
  friend struct Internals;
  std::string caption_;
};

// Windowless stretched picture.
class Image : public Control {
 public:
  Image();
  ~Image() override;
  ControlType Type() const override { return ControlType::Image; }
  bool Stretch = true;
  // Copies the bitmap; 0 clears the picture.
  bool SetPicture(HBITMAP bitmap);
  HBITMAP Picture() const { return bitmap_; }

 protected:
  bool Windowed() const override { return false; }
  void CreateNative(HWND) override {}
  friend struct Internals;
  HBITMAP bitmap_ = nullptr;
};

class VScrollBar : public Control {
 public:
  VScrollBar();
  ControlType Type() const override { return ControlType::VScrollBar; }
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Value() const { return value_; }
  int32_t SmallChange() const { return small_; }
  int32_t LargeChange() const { return large_; }
  // 16-bit values; Min may exceed Max (the arrow pointing up moves toward
  // Min). A Min/Max change pulls the value into the new range silently.
  bool SetMin(int32_t v);
  bool SetMax(int32_t v);
  // Fails without change outside the range; raises Change only when the
  // value really changes.
  bool SetValue(int32_t v);
  bool SetSmallChange(int32_t v);
  bool SetLargeChange(int32_t v);

 protected:
  void CreateNative(HWND parent) override;
  void OnScroll(int code) override;
  void SyncNative();
  friend struct Internals;
  int32_t min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
  int32_t dragStart_ = 0;
  bool dragging_ = false;
};

// Windowless line shape, drawn above images.
class LineShape : public Control {
 public:
  LineShape();
  ControlType Type() const override { return ControlType::Line; }
  float X1() const { return x1_; }
  float Y1() const { return y1_; }
  float X2() const { return x2_; }
  float Y2() const { return y2_; }
  bool SetPoints(float x1, float y1, float x2, float y2);
  int32_t BorderColor = 0;
  int16_t BorderWidth = 1;

 protected:
  bool Windowed() const override { return false; }
  void CreateNative(HWND) override {}
  friend struct Internals;
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace qz::forms
