#pragma once
// The list of the score's brackets in the bracket panel: one row per
// bracket in list order showing its name. A press on the name of the row
// already selected edits the name in place; the edit comes back to the
// panel under the grid's command number and is committed through
// commitName. Interface thread only.

#include "qoCtrlListView.h"

class qocBracket;
class qocBracketList;

class qocGuiwBrGrid : public qoCtrlListView {
public:
  qocGuiwBrGrid();
  ~qocGuiwBrGrid() override;
  // The list's count; 0 without a list.
  int rowCount() override;
  // Notes the selection before the base selects the pressed row.
  int onMouseDown(qoCtrlEvent* event) override;
  // The bracket's name.
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // A press on the selected row's name opens the editor with the name.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;

  // Clears and adds the one column "括弧ﾘｽﾄ" (200, left-aligned). Call
  // after setOwner.
  virtual bool setupColumns();
  // The list shown (not owned; none for an empty grid); no selection.
  virtual bool setList(qocBracketList* list);
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // Selects the bracket's row and scrolls it into view; no row when it is
  // not in the list (false).
  virtual bool selectBracket(const qocBracket* bracket);
  // The bracket of the selected row; none.
  virtual qocBracket* selectedBracket();
  // The edited name for the bracket the editor was opened on (wherever it
  // lies now); false when there is none or it has gone.
  virtual bool commitName(qoStr text);

  qocBracketList* brackets;  // not owned

private:
  const qocBracket* editing;  // the bracket the open editor belongs to
  int selectedBeforePress;
};
