#pragma once
// The text list of the title settings dialog: one column "表示内容" with
// the texts of one title row, an empty text shown as "-". A press on a
// row selects it and edits its text in place; the committed text goes into the
// entry and the dialog hears (5468, 15). Selection changes come as 8 and
// 9. Interface thread only.

#include "qoCtrlListView.h"

class qocTitleRow;
class qocTitleText;

class qocGuiwTitleTextList : public qoCtrlListView {
public:
  static constexpr int kListId = 5468;

  qocGuiwTitleTextList();
  ~qocGuiwTitleTextList() override;
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;

  // The one column "表示内容" (300, left-aligned). Call after setOwner.
  virtual bool setupColumns();
  // The row shown (not owned; none: empty); no selection.
  virtual bool setRow(qocTitleRow* shown);
  // Selects the entry's row; clears the selection when it is not shown.
  virtual bool selectText(const qocTitleText* entry);
  // The entry of the selected row; none.
  virtual qocTitleText* selectedText();
  // The edited text into the entry the editor was opened on; false when
  // it has gone.
  virtual bool commitText(qoStr text);

  qocTitleRow* row;  // not owned

private:
  const qocTitleText* editing;
};
