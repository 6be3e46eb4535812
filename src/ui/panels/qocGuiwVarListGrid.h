#pragma once
// The variation list of the variation panel: one row per variation in
// list order with its position, its name and a note picture of its note
// head and accent. A press on the number drags the row to a new place
// (reported as code 18), a press on the name edits it in place (the edit
// comes back under the grid's command number), a right click reports 16.
// Interface thread only.

#include "qoCtrlListView.h"
#include "qocBitmapStore.h"

class qocVariation;
class qocVariationList;

class qocGuiwVarListGrid : public qoCtrlListView {
public:
  static constexpr int kNumber = 1;
  static constexpr int kName = 2;
  static constexpr int kStaff = 3;
  // Code of a right click.
  static constexpr int kRightClick = 16;

  qocGuiwVarListGrid();
  ~qocGuiwVarListGrid() override;
  // The list shown (not owned) and the command number; the three columns
  // the first time. Call after setOwner.
  virtual bool setup(qocVariationList* list, int command);
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // The note picture on its light background, bluer in the selected row.
  bool drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                      int h) override;
  // A right click selects the row under it and reports 16.
  int onMouseDown(qoCtrlEvent* event) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  bool moveRow(int to, int from) override;
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  virtual bool selectVariation(const qocVariation* variation);
  virtual qocVariation* selectedVariation();
  // The edited name into the variation the editor was opened on; false
  // when that variation has gone.
  virtual bool commitName(qoStr text);

  qocVariationList* variations;  // not owned
  qocBitmapStore pictures;       // a copy of the application's store

private:
  const qocVariation* m_editing;
  int m_command;
};
