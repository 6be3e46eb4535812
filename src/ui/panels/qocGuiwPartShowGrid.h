#pragma once
// The grid of the part display panel: one row per part after the
// conductor part, in score order, with its display and print flags, name,
// abbreviation and group. Every change is written into the part at once
// and reported to the panel as (5489, 15). Interface thread only.

#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoWinDropList.h"

class qocPart;
class qocScore;

class qocGuiwPartShowGrid : public qoCtrlListView {
public:
  static constexpr int kGridId = 5489;
  static constexpr int kGroupId = 5490;
  // Column ids.
  static constexpr int kShown = 2;
  static constexpr int kNumber = 1;
  static constexpr int kName = 4;
  static constexpr int kAbbreviation = 5;
  static constexpr int kGroup = 6;
  static constexpr int kPrinted = 3;

  qocGuiwPartShowGrid();
  ~qocGuiwPartShowGrid() override;

  // The six columns in display order. Call after setOwner.
  virtual bool defineColumns();
  // Parts 1 to last of the score in order (none without a score); a
  // selection past the end is cleared.
  virtual bool reloadParts(qocScore* score);
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Notes the selection before the base selects the pressed row.
  int onMouseDown(qoCtrlEvent* event) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // A press on a flag switches it (never the last shown or printed part
  // off); a press on the selected row's name, abbreviation or group starts
  // its edit. True when the press was taken.
  virtual bool onCellPress(qoCtrlEvent* event, int row, int columnId);
  // The in-place editor or the group list over the cell.
  virtual bool beginCellEdit(qoCtrlEvent* event, int row, int columnId);
  // The edited text of the open editor into the part it was opened on;
  // false when that part has gone or nothing is being edited.
  virtual bool commitCell(qoStr text);
  // Nine entries "OFF", "1".."8" keyed 0..8, opened under the row's group
  // cell with the part's group marked.
  virtual bool openGroupChoice(int row);
  // The selected row's part takes the key at the position; false outside.
  virtual bool chooseGroup(int position);
  static qoStr groupText(int value);
  virtual bool selectPart(const qocPart* part);
  // None outside the rows.
  virtual qocPart* partAt(int row);
  virtual qocPart* selectedPart();
  // -1 when the part has no row.
  virtual int rowOf(const qocPart* part);

  // The group of a part: the stored code, kept in step with the number the
  // print layout reads.
  static int groupOf(const qocPart* part);
  static void setGroupOf(qocPart* part, int group);

  qocScore* score;          // not owned
  qoPtrList<qocPart*> parts;  // not owned: views into the score's list
  qoWinDropList groupList;
  qoWin* notifyTarget;      // the panel; not owned

private:
  // Posts (5489, 15) to the panel.
  bool notifyChanged();
  qocPart* m_editing;  // the part the open editor belongs to
  int m_editColumn;
  int m_selectedBeforePress;
};
