// The toolkit's list controls: the shared list model, the combo box and the
// list box, and the drive, folder and file lists built on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qz::forms {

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
  void CreateNative(HWND parent) override;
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
  void CreateNative(HWND parent) override;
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

}  // namespace qz::forms
