#pragma once
// The two editors of the preset folders on disk: "格納ﾌｫﾙﾀﾞﾘｽﾄ編集" for the
// storage folders below "\Work Preset" and "ｽﾍﾟｰｽﾘｽﾄ編集" for the spaces
// below "\System Preset". Both are one dialog told apart by a small table
// (suGuiwPlaceKind): the user adds, duplicates, deletes and renames folders
// and picks one; the owner reads the current name after OK and rebuilds its
// own lists whatever the answer, since folders on disk may have changed.
// The dialog keeps names only: the preset list is rebuilt after every change
// and its entries are found again by name. Interface thread only.

#include "qoCtrlListView.h"
#include "qoCtrlType16.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"

class suPresetEntry;
class suWs;

// What tells the two dialogs apart.
struct suGuiwPlaceKind {
  const char* title;
  const char* heading;
  const char* root;  // below the instrument folder
  bool spaces;       // rows are spaces (by space name), else storage folders
  int listId;
  int editId;
  int addId;
  int duplicateId;
  int deleteId;
  int closeId;
  int selectId;
};

// One row per listed entry, shown by its name; the entries stay the preset
// list's. A click on the selected row's name opens the rename editor.
class suGuiwPlaceListView : public qoCtrlListView {
public:
  explicit suGuiwPlaceListView(const suGuiwPlaceKind& kind);
  // The folder name of a storage folder, the space name of a space.
  qoStr nameOf(const suPresetEntry* entry) const;
  bool shows(const suPresetEntry* entry) const;
  suPresetEntry* entryAt(int row);
  suPresetEntry* selectedEntry();
  // The row whose entry has the name; -1 (nothing selected) when none.
  int selectName(qoStr name);
  bool clearRows() override;
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  int cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column) override;

  const suGuiwPlaceKind& kind;
  qoPtrList<suPresetEntry*> entries;  // not owned
};

class suGuiwPlaceListDlg : public qoWinDialogStd {
public:
  explicit suGuiwPlaceListDlg(const suGuiwPlaceKind& kind);
  ~suGuiwPlaceListDlg() override;

  // Stores both; the owner calls it before running the dialog.
  virtual bool setWorkstation(suWs* ws, qoStr name);
  qoStr currentName() const { return current; }

  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  // Moves and releases go to the list's and the strip's press tracking.
  int controlsPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  virtual bool fillList();
  virtual bool addFolder();
  virtual bool duplicateFolder();
  virtual bool deleteFolder();
  virtual bool renameFolder(qoStr name);
  virtual bool takeSelection();
  virtual bool updateButtons();
  virtual bool layout();
  // The folder on disk: instrument folder + root + "\" + name; empty when
  // the instrument folder is.
  qoStr folderPath(qoStr name) const;
  // A name that stays one folder below the root: not empty, ".", ".." nor
  // holding "\", "/" or ":" (any of which would reach the root or outside),
  // nor ending in "." or " " (which the system drops from a path).
  static bool isPlainName(qoStr name);

  const suGuiwPlaceKind& kind;
  suWs* ws;  // not owned
  qoStr current;
  suGuiwPlaceListView list;
  qoCtrlType16 strip;

private:
  // Rebuild the preset list, refill and select the name.
  bool reloadAndSelect(qoStr name);
};

class suGuiwFolderListDlg : public suGuiwPlaceListDlg {
public:
  static const suGuiwPlaceKind kKind;
  suGuiwFolderListDlg();
};

class suGuiwSpaceListDlg : public suGuiwPlaceListDlg {
public:
  static const suGuiwPlaceKind kKind;
  suGuiwSpaceListDlg();
};
