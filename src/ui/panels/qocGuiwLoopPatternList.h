#pragma once
// The loop sequencer panel's list of the score's loop patterns: "番号"
// (row + 1) and "名称" (the name, edited in place). A press on a number
// drags the row to another place; a second-button press reports 16 to
// the owner. Interface thread only.

#include "qoCtrlListView.h"

class qoColorSet;
class qocLoopPattern;
class qocLoopPatternList;

class qocGuiwLoopPatternList : public qoCtrlListView {
public:
  static constexpr int kNumberColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kSecondButton = 16;

  qocGuiwLoopPatternList();
  ~qocGuiwLoopPatternList() override;
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  int onMouseDown(qoCtrlEvent* event) override;
  // A number starts the row drag; a name opens the editor.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The pattern from row from goes to the gap before row to and is selected.
  bool moveRow(int to, int from) override;

  // The style, both columns and the list shown (not owned; none: empty).
  virtual bool bind(qoColorSet* style, qocLoopPatternList* list);
  virtual qocLoopPattern* patternAt(int row);
  virtual qocLoopPattern* selectedPattern();
  // Selects the pattern's row; none when it is not in the list (false).
  virtual bool selectPattern(const qocLoopPattern* pattern);
  // The edited name for the pattern the editor was opened on; false when
  // it has gone or no name edit is open.
  virtual bool commitCell(qoStr text);

  qocLoopPatternList* patterns;  // not owned

private:
  const qocLoopPattern* editing;
};
