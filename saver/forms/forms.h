// The form toolkit: forms, controls, control arrays and menus over real
// Win32 windows (ANSI API), with the event rules the windows of this
// program are written against.
//
// - Geometry is in the container's scale units: twips, or pixels where a
//   form or picture box uses pixel scale. Frames use their container's units.
// - A control keeps its properties in the object; the window mirrors them
//   while it exists. The object outlives its window: after a form unloads,
//   its controls still report their last values.
// - Events are raised as the VB runtime raises them, also when code sets a
//   value: Text raises Change; ListIndex and a check box's Value raise Click
//   when the value changes; a scroll bar's Value raises Change only when it
//   really changes.
// - Setters and lookups fail softly: they return false (or a neutral value)
//   and never throw. A missing index of a control array is a silent no-op.
//
// The implementation is Windows-only (forms_win32.cpp and friends).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

struct FontSpec {
  std::string name = "MS Sans Serif";
  float size = 8.0f;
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

// ---------------------------------------------------------------------------
class Control {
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

  const FontSpec& Font() const { return font_; }
  bool SetFont(const FontSpec& f);
  bool SetFontBold(bool b);
  bool SetFontUnderline(bool u);
  bool SetFontName(const std::string& n);
  bool SetFontSize(float s);

  int32_t HelpContextID = 0;
  std::string Tag;
  std::string ToolTipText;

  int Index() const { return index_; }
  Form* Parent() const { return form_; }
  Control* Container() const { return container_; }
  // The window handle (0 while the window does not exist).
  void* hWnd() const { return hwnd_; }
  // Whether this is a placeholder for a missing control-array index.
  bool IsMissing() const { return missing_; }

  bool SetFocus();
  // 0 brings the control to the front, 1 sends it to the back.
  bool ZOrder(int position = 0);
  bool Refresh();

  // The handlers (shared by all elements of a control array).
  ControlEvents& On() { return *on_; }

 protected:
  friend class Form;
  friend struct Internals;
  template <class T>
  friend class ControlArray;

  virtual bool Windowed() const { return true; }
  virtual bool IsContainer() const { return false; }
  // Creates the native window under parent (HWND), from the properties.
  virtual void CreateNative(void* parent) = 0;
  // Called when the native window is about to go (captures live values).
  virtual void CaptureNative() {}
  // Notifications routed from the parent.
  virtual void OnCommand(int /*code*/) {}
  virtual void OnScroll(int /*code*/) {}
  void ApplyGeometry();
  void ApplyFont();
  void Raise(const std::function<void(int)>& h) {
    if (h) h(index_);
  }
  void* CreateChild(void* parent, const char* cls, const char* text, uint32_t style, uint32_t exStyle);
  void Invalidate();

  Form* form_ = nullptr;
  Control* container_ = nullptr;
  std::vector<Control*> children_;
  int index_ = -1;
  bool missing_ = false;
  ControlEvents ownOn_;
  ControlEvents* on_ = &ownOn_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true, tabStop_ = true;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  FontSpec font_;
  void* hwnd_ = nullptr;
  void* oldProc_ = nullptr;
  void* fontHandle_ = nullptr;
  void* brush_ = nullptr;
};

// ---------------------------------------------------------------------------
// Drawing surface shared by forms and picture boxes (the VB graphics
// methods). Coordinates in the surface's scale units.
class Canvas {
 public:
  virtual ~Canvas();
  int16_t ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int16_t m) { scaleMode_ = m; }
  bool AutoRedraw() const { return autoRedraw_; }
  bool SetAutoRedraw(bool on);
  float ScaleLeft() const { return 0; }
  float ScaleTop() const { return 0; }
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;

  float CurrentX = 0, CurrentY = 0;
  int16_t DrawWidth = 1;
  int16_t DrawMode = 13;
  int16_t DrawStyle = 0;
  int16_t FillStyle = 1;  // 1 transparent, 0 solid
  int32_t FillColor = 0;
  bool FontTransparent = true;

  bool Cls();
  // Line (x1, y1)-(x2, y2), colour; box draws a rectangle, boxFill fills it
  // with the colour ("B" / "BF"). color < 0 uses the fore colour.
  bool Line(float x1, float y1, float x2, float y2, int32_t color = -1, bool box = false, bool boxFill = false);
  bool Circle(float x, float y, float radius, int32_t color = -1);
  bool PSet(float x, float y, int32_t color = -1);
  int32_t Point(float x, float y);
  // Prints the text at CurrentX/CurrentY; CurrentY moves to the next line.
  bool Print(const std::string& text);
  float TextWidth(const std::string& text);
  float TextHeight(const std::string& text);
  // The device context to draw into: the persistent image with AutoRedraw,
  // else the window's own DC. 0 when there is no window.
  void* hDC();
  // The persistent image (a bitmap handle), 0 without AutoRedraw.
  void* Image();
  // Loads a bitmap as the background picture (copied); 0 clears it.
  bool SetPicture(void* hbitmap);
  bool SavePicture(const std::string& path);

 protected:
  virtual void* CanvasHwnd() const = 0;
  virtual const FontSpec& CanvasFont() const = 0;
  virtual int32_t CanvasBack() const = 0;
  virtual int32_t CanvasFore() const = 0;
  virtual int32_t TwipsPerUnitX() const;
  virtual int32_t TwipsPerUnitY() const;
  void EnsureImage();
  void DropImage();
  void PaintCanvas(void* hdc);  // blits image (or background) during WM_PAINT
  void* BeginDraw();
  void EndDraw(void* dc);
  int ToPxX(float v) const;
  int ToPxY(float v) const;
  friend struct Internals;

  int16_t scaleMode_ = vbTwips;
  bool autoRedraw_ = false;
  void* memDC_ = nullptr;
  void* memBmp_ = nullptr;
  void* oldBmp_ = nullptr;
  int memW_ = 0, memH_ = 0;
  void* picture_ = nullptr;
};

// ---------------------------------------------------------------------------
class TextBox : public Control {
 public:
  TextBox();
  ControlType Type() const override { return ControlType::TextBox; }
  std::string Text() const;
  bool SetText(const std::string& text);  // raises Change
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
  void CreateNative(void* parent) override;
  void CaptureNative() override;
  void OnCommand(int code) override;
  friend struct Internals;
  std::string text_;
  int32_t maxLength_ = 0;
  bool locked_ = false;
  bool settingText_ = false;
  int32_t selStart_ = 0, selLength_ = 0;
};

// Shared list model of combo and list boxes.
class ListControl : public Control {
 public:
  bool AddItem(const std::string& item, int32_t index = -1);
  bool RemoveItem(int32_t index);
  bool Clear();
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  // "" for an index out of range.
  std::string List(int32_t index) const;
  bool SetList(int32_t index, const std::string& text);
  int32_t ListIndex() const { return listIndex_; }
  // -1 .. ListCount-1; raises Click when the value changes; out of range
  // fails without change.
  bool SetListIndex(int32_t index);
  int32_t ItemData(int32_t index) const;
  bool SetItemData(int32_t index, int32_t value);
  // The selected item's text ("" when none).
  std::string Text() const;

 protected:
  virtual void NativeAdd(int32_t at, const std::string& item) = 0;
  virtual void NativeRemove(int32_t at) = 0;
  virtual void NativeClear() = 0;
  virtual void NativeSelect(int32_t index) = 0;
  // Model hooks for per-item state of derived lists.
  virtual void ModelInsert(int32_t) {}
  virtual void ModelErase(int32_t) {}
  virtual void ModelClear() {}
  void FillNative();
  std::vector<std::string> items_;
  std::vector<int32_t> itemData_;
  int32_t listIndex_ = -1;
};

class ComboBox : public ListControl {  // drop-down list
 public:
  ComboBox();
  ControlType Type() const override { return ControlType::ComboBox; }

 protected:
  void CreateNative(void* parent) override;
  void OnCommand(int code) override;
  void NativeAdd(int32_t at, const std::string& item) override;
  void NativeRemove(int32_t at) override;
  void NativeClear() override;
  void NativeSelect(int32_t index) override;
  friend struct Internals;
};

class ListBox : public ListControl {
 public:
  ListBox();
  ControlType Type() const override { return ControlType::ListBox; }
  // Design-time: 0 single, 1 simple, 2 extended.
  int16_t MultiSelect = 0;
  bool Selected(int32_t index) const;
  bool SetSelected(int32_t index, bool on);
  int32_t SelCount() const;

 protected:
  void CreateNative(void* parent) override;
  void CaptureNative() override;
  void OnCommand(int code) override;
  void NativeAdd(int32_t at, const std::string& item) override;
  void NativeRemove(int32_t at) override;
  void NativeClear() override;
  void NativeSelect(int32_t index) override;
  void ModelInsert(int32_t at) override;
  void ModelErase(int32_t at) override;
  void ModelClear() override { selected_.clear(); }
  std::vector<bool> selected_;
  friend struct Internals;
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
  void CreateNative(void* parent) override;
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
  void CreateNative(void* parent) override;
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

 protected:
  bool Windowed() const override { return false; }
  void CreateNative(void*) override {}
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
  void CreateNative(void* parent) override;
  friend struct Internals;
  std::string caption_;
};

class PictureBox : public Control, public Canvas {
 public:
  PictureBox();
  ControlType Type() const override { return ControlType::PictureBox; }
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  int16_t BorderStyle = 1;

 protected:
  bool IsContainer() const override { return true; }
  void CreateNative(void* parent) override;
  void CaptureNative() override;
  void* CanvasHwnd() const override { return hwnd_; }
  const FontSpec& CanvasFont() const override { return font_; }
  int32_t CanvasBack() const override { return backColor_; }
  int32_t CanvasFore() const override { return foreColor_; }
  friend struct Internals;
};

// Windowless stretched picture.
class Image : public Control {
 public:
  Image();
  ~Image() override;
  ControlType Type() const override { return ControlType::Image; }
  bool Stretch = true;
  // Copies the bitmap (HBITMAP); 0 clears the picture.
  bool SetPicture(void* hbitmap);
  void* Picture() const { return bitmap_; }

 protected:
  bool Windowed() const override { return false; }
  void CreateNative(void*) override {}
  friend struct Internals;
  void* bitmap_ = nullptr;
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
  void CreateNative(void* parent) override;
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
  void CreateNative(void*) override {}
  friend struct Internals;
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// ---------------------------------------------------------------------------
// Drive, folder and file lists. They read the file system directly and never
// change the process's current directory.

// The drives, as "c:" followed by " [label]" when the drive has one.
class DriveListBox : public ComboBox {
 public:
  DriveListBox();
  ControlType Type() const override { return ControlType::DriveListBox; }
  // The chosen drive's item text ("c: [label]").
  std::string Drive() const { return Text(); }
  // Chooses the drive named by the text's first letter; raises Change when
  // the drive changes; fails for a drive that is not in the list.
  bool SetDrive(const std::string& drive);
  bool Refresh();

 protected:
  void OnCommand(int code) override;
  void Rescan();
  bool scanned_ = false;
};

// The folders: the current folder's ancestors, the folder itself and its
// subfolders (indented as VB shows them).
class DirListBox : public ListBox {
 public:
  DirListBox();
  ControlType Type() const override { return ControlType::DirListBox; }
  // The current folder's full path.
  std::string Path() const { return path_; }
  // A folder, or a drive ("c:" / "c: [label]": that drive's current folder);
  // raises Change when the path changes; fails for a missing folder.
  bool SetPath(const std::string& path);
  // The full path of the item at index (ListIndex order).
  std::string ItemPath(int32_t index) const;

 protected:
  void OnCommand(int code) override;
  void Rebuild();
  std::string path_;
  std::vector<std::string> paths_;
};

// The files of a folder that match a pattern ("*.lig", "*.a;*.b"),
// without hidden and system files, in name order.
class FileListBox : public ListBox {
 public:
  FileListBox();
  ControlType Type() const override { return ControlType::FileListBox; }
  std::string Path() const { return path_; }
  bool SetPath(const std::string& path);
  std::string Pattern() const { return pattern_; }
  bool SetPattern(const std::string& pattern);
  // The selected file's name ("" when none).
  std::string FileName() const { return Text(); }
  bool Refresh();

 protected:
  void Rescan();
  std::string path_;
  std::string pattern_ = "*.*";
};

// ---------------------------------------------------------------------------
// A menu item (top-level menu or element of a menu array).
class Menu {
 public:
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Enabled() const { return enabled_; }
  bool SetEnabled(bool on);
  bool Checked() const { return checked_; }
  bool SetChecked(bool on);
  bool Visible() const { return visible_; }
  bool SetVisible(bool on);
  int Index() const { return index_; }
  int32_t HelpContextID = 0;
  ControlEvents& On() { return *on_; }
  bool IsMissing() const { return missing_; }

 private:
  friend class Form;
  friend struct Internals;
  template <class T>
  friend class ControlArray;
  Form* form_ = nullptr;
  Menu* parent_ = nullptr;
  std::vector<Menu*> items_;
  std::string caption_;
  bool enabled_ = true, checked_ = false, visible_ = true;
  int index_ = -1;
  bool missing_ = false;
  int commandId_ = 0;
  ControlEvents ownOn_;
  ControlEvents* on_ = &ownOn_;
};

// ---------------------------------------------------------------------------
// An indexed control array; gaps allowed. Using a missing index gives a
// detached placeholder whose setters change nothing that lasts.
template <class T>
class ControlArray {
 public:
  ControlEvents& On() { return on_; }
  T& operator()(int index) {
    auto it = items_.find(index);
    if (it != items_.end()) return *it->second;
    missing_.reset(new T());
    missing_->missing_ = true;
    missing_->index_ = index;
    return *missing_;
  }
  bool Exists(int index) const { return items_.count(index) != 0; }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<int> Indexes() const {
    std::vector<int> v;
    for (auto& kv : items_) v.push_back(kv.first);
    return v;
  }
  // Creates element index (used when the form is built).
  T& Create(int index) {
    auto& p = items_[index];
    if (!p) p.reset(new T());
    p->index_ = index;
    p->on_ = &on_;
    return *p;
  }

 private:
  std::map<int, std::unique_ptr<T>> items_;
  std::unique_ptr<T> missing_;
  ControlEvents on_;
};

// ---------------------------------------------------------------------------
struct FormEvents {
  std::function<void()> Load, Activate, Deactivate, Resize, Paint, Click, DblClick;
  std::function<void(int16_t& cancel, int16_t unloadMode)> QueryUnload;
  std::function<void(int16_t& cancel)> Unload;
  std::function<void(int16_t& keyCode, int16_t shift)> KeyDown, KeyUp;
  std::function<void(int16_t& keyAscii)> KeyPress;
  std::function<void(int16_t button, int16_t shift, float x, float y)> MouseDown, MouseMove, MouseUp;
};

class Form : public Canvas {
 public:
  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  FormEvents On;

  // ---- design-time properties (before Load) ----
  int16_t BorderStyle = vbSizable;
  bool ControlBox = true;
  bool MinButton = true;
  bool MaxButton = true;
  bool ShowInTaskbar = true;
  bool KeyPreview = false;
  // The client size the form is built with (scale units) and its start
  // position in twips (negative: let the system place it).
  float DesignClientWidth = 4800, DesignClientHeight = 3600;
  float DesignLeft = -1, DesignTop = -1;

  // ---- building ----
  template <class T>
  T& Add(T& c, Control* container, float left, float top, float width, float height) {
    Register(c, container, left, top, width, height);
    return c;
  }
  template <class T>
  T& Add(ControlArray<T>& a, int index, Control* container, float left, float top, float width, float height) {
    T& c = a.Create(index);
    Register(c, container, left, top, width, height);
    return c;
  }
  // A top-level menu of the menu bar.
  Menu& AddMenu(Menu& menu, const std::string& caption);
  // An element of a menu array under a top-level menu ("-" = separator).
  Menu& AddMenuItem(ControlArray<Menu>& items, int index, Menu& parent, const std::string& caption);

  // ---- run time ----
  // Creates the window and its controls and raises Load (once).
  bool Load();
  bool Loaded() const { return hwnd_ != nullptr; }
  // Loads when needed and shows; vbModal runs a nested message loop that
  // disables the other top-level windows and ends on Hide or Unload.
  bool Show(int16_t modal = vbModeless, Form* owner = nullptr);
  bool Hide();
  // Raises QueryUnload(cancel, mode) and Unload(cancel); destroys the
  // window unless cancelled. Returns false when cancelled or not loaded.
  bool Unload(int16_t mode = vbFormCode);

  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Visible() const;
  bool Enabled() const;
  bool SetEnabled(bool on);
  int32_t BackColor() const { return backColor_; }
  bool SetBackColor(int32_t c);
  int32_t ForeColor() const { return foreColor_; }
  bool SetForeColor(int32_t c);
  const FontSpec& Font() const { return font_; }
  bool SetFont(const FontSpec& f);

  // Outer geometry in twips.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  bool SetLeft(float v);
  bool SetTop(float v);
  bool SetWidth(float v);
  bool SetHeight(float v);
  bool Move(float left, float top, float width = -1, float height = -1);
  // Client size in scale units.
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  int16_t WindowState() const;
  bool SetWindowState(int16_t s);

  // The control with the focus (nullptr when none of this form's).
  Control* ActiveControl() const;
  void* hWnd() const { return hwnd_; }
  bool ZOrder(int position = 0);
  bool SetFocus();
  bool Refresh();

 protected:
  void* CanvasHwnd() const override { return hwnd_; }
  const FontSpec& CanvasFont() const override { return font_; }
  int32_t CanvasBack() const override { return backColor_; }
  int32_t CanvasFore() const override { return foreColor_; }

 private:
  friend class Control;
  friend class Menu;
  friend struct Internals;
  void Register(Control& c, Control* container, float l, float t, float w, float h);
  void CreateControls(const std::vector<Control*>& list, void* parent);
  void RebuildMenus();

  std::string caption_;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  FontSpec font_;
  std::vector<void*> disabled_;  // windows disabled by this form's modal loop
  std::vector<Control*> top_;   // controls directly on the form, in order
  std::vector<Control*> all_;   // every control, in order
  std::vector<Menu*> menus_;
  std::vector<Menu*> menuItems_;
  void* hwnd_ = nullptr;
  void* menuBar_ = nullptr;
  void* lastFocus_ = nullptr;
  int16_t pendingState_ = vbNormal;
  bool loaded_ = false;
  bool created_ = false;
  bool shownOnce_ = false;
  bool unloading_ = false;
  int modalDepth_ = 0;
  int nextMenuId_ = 1000;
};

// ---------------------------------------------------------------------------
// Application-wide window services.

// The active form of the application (nullptr when none).
Form* ActiveForm();
// The control with the focus anywhere in the application (nullptr when none).
Control* ActiveControl();
// How many forms are loaded.
int LoadedFormCount();
// Runs the message loop until no form is loaded (or WM_QUIT).
void RunMessageLoop();

// The clipboard.
bool ClipboardClear();
// Puts a copy of the bitmap (HBITMAP) on the clipboard (format CF_BITMAP).
bool ClipboardSetBitmap(void* hbitmap);
// Saves a bitmap (HBITMAP) as a 24-bit .bmp file.
bool SaveBitmapFile(void* hbitmap, const std::string& path);

// The application's help file; F1 on a control opens its help context.
void SetHelpFile(const std::string& path);
std::string HelpFile();

}  // namespace qz::forms
