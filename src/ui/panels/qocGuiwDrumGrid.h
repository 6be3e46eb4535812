#pragma once
// The drum list of a drum part as a grid: number, name (edited in place),
// a staff cell showing where the drum is written, and the pad flag. A
// right press asks the window for the context menu (code 16); dragging a
// number moves the drum (code 18); a press on the pad flag inverts it and
// sends 5534. Never owns the drums. Interface thread only.

#include "qoCtrlListView.h"
#include "qocGuiwDrumStaffCell.h"

class qoColorSet;
class qocDrumDef;
class qocDrumList;

class qocGuiwDrumGrid : public qoCtrlListView {
public:
  static constexpr int kNumberColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kStaffColumn = 3;
  static constexpr int kPadColumn = 4;
  static constexpr int kPadFlagChanged = 5534;

  qocGuiwDrumGrid();
  ~qocGuiwDrumGrid() override;

  // The style as control owner, the staff kind and the list (not owned);
  // the rows reloaded and redrawn. True.
  virtual bool attach(qoColorSet* style, int staffKind, qocDrumList* list);
  // The drum's row selected and scrolled into view; none when it is not in
  // the list (false).
  virtual bool selectDrum(const qocDrumDef* drum);
  // The selected row's drum; none (also without a list).
  virtual qocDrumDef* selectedDrum();
  virtual qocDrumDef* drumAt(int row);
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // The edited name for the drum the editor was opened on; false for any
  // other edit or when that drum has gone.
  virtual bool commitName(qoStr text);

  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  bool drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                      int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  bool moveRow(int to, int from) override;

  int staffKind;
  qocDrumList* drums;  // not owned
  qocGuiwDrumStaffCell staffCell;

private:
  const qocDrumDef* editing;
  int selectedBeforePress;
};
