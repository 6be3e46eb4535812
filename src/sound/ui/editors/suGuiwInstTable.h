#pragma once
// The table of instruments of the instrument selection window: one row per
// entry of the workstation's instrument index that the window chose to
// show, in the order it gave them. The table renders the entries as text
// and marks, finds and selects rows, and opens the in-place edit that
// renames one; the window does the renaming when the edit comes back as
// command 1651. The entries are never owned. Interface thread only.
//
// Fill: entries.clear(), entries.append(...) for each shown entry, set
// showDistribution, buildColumns, then selectById (or selectEntry) with
// the instrument selected before.

#include <cstdint>

#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoBitmap;
class qoColorSet;
class qoDraw;
class qoWin;
class suInstId;
class suInstInfo;

class suGuiwInstTable : public qoCtrlListView {
public:
  // Column numbers, also the order of their fields; shown as 1, 3, 2, 5,
  // (4), 6, 7 from the left.
  static constexpr int kColumnName = 1;
  static constexpr int kColumnStatus = 2;
  static constexpr int kColumnOver = 3;
  static constexpr int kColumnDistribution = 4;
  static constexpr int kColumnDate = 5;
  static constexpr int kColumnSpace = 6;
  static constexpr int kColumnFolder = 7;
  // The edit box of renameSelected reports under this number.
  static constexpr int kCommandRename = 1651;
  // The skin's "\over.bmp" (picture 51 of qocGuiSkin).
  static constexpr int kOverPicture = 51;

  suGuiwInstTable();
  ~suGuiwInstTable() override;

  // The list's look, also for the cells of the columns already built.
  bool setOwner(qoColorSet* owner) override;
  // Replaces every column: name, the narrow over-mark column, status,
  // date, distribution (only with showDistribution), space and folder.
  // False (logged) when a column cannot be made.
  virtual bool buildColumns();
  int rowCount() override;
  // The entry of the row; null outside 0 .. count - 1.
  virtual suInstInfo* entryAt(int row);
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // The text of the cell of that column number; empty for the mark
  // columns 3 and 4, an unknown column or a row outside the list.
  virtual qoStr columnText(int row, int columnId);
  // Centres the cell's mark in the box: the status mark in column 2 for
  // status 1, the skin's over picture in column 3 for the over flag, the
  // distribution mark in column 4 for the distributable flag. True when a
  // mark was drawn (none for a missing or empty picture).
  virtual bool cellMark(qoDraw* draw, int row, int columnId, int x, int y, int w, int h);
  // The cell's text, then its mark over it.
  bool drawCellOverride(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                        int h) override;
  // Both stored (not owned; null for none); the selection window passes
  // the skin's "\new.bmp" and "\prs-sys.bmp". True.
  virtual bool setMarks(qoBitmap* status, qoBitmap* distribution);
  // The entry of the selected row, or null.
  virtual suInstInfo* selectedEntry();
  // Null: no selection, scrolled back to the first row, false. Else
  // selectById with the entry's identifier and name.
  virtual bool selectEntry(const suInstInfo* entry);
  // The first row whose identifier equals id (when id is given), else the
  // first whose name is name, becomes selected and is brought into view:
  // true. Neither: no row selected, false.
  virtual bool selectById(const suInstId* id, qoStr name);
  // Opens the rename edit over the selected row's name cell with the
  // entry's file title; false without a selected row, a name column or a
  // window.
  virtual bool renameSelected(qoWin* owner);
  // The window's single-line edit over the row's name cell with the text,
  // reporting command 1651. False when the cell or the window is missing.
  virtual bool startRename(qoWin* owner, int row, qoStr text);

  // The file title of the path; "title (name)" unless the name follows the
  // file (headerFlag set).
  static qoStr nameText(const suInstInfo& entry);
  // "" for 0, "New" for 1, "Er%d" for any other code.
  static qoStr statusText(int status);
  // yyyymmdd as "yyyy-mm-dd"; "" for 0 or below.
  static qoStr dateText(int date);
  // The five words as "%08X-%08X-%08X-%08X-%08X".
  static qoStr idText(const suInstId& id);

  qoPtrList<suInstInfo*> entries;  // shown entries, in row order; not owned
  bool showDistribution;           // buildColumns adds the 配布 column

private:
  qoBitmap* m_statusMark;        // not owned
  qoBitmap* m_distributionMark;  // not owned
};
