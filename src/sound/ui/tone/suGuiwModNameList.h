#pragma once
// The list of a layer's vibratos or tremolos by name: one column, a name
// ("-" when empty) per row. A press on a name opens the window's in-place
// editor over it under the renaming id; the finished text comes back
// through commitName and goes to the item the editor was opened on. The
// list keeps its own pointers and never owns the items. Interface thread.

#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoStr.h"

class suToneTremolo;
class suToneVibrato;

template <class Item>
class suGuiwModNameList : public qoCtrlListView {
public:
  static constexpr int kNameColumn = 1;

  // title: the column's; renameId: the editor's.
  suGuiwModNameList(const char* title, int renameId);
  ~suGuiwModNameList() override;

  // The name column (label cells, left-aligned, 150 wide), replacing any
  // built before; false (logged) when it cannot be made.
  virtual bool setupColumns();
  // No rows; an open rename forgets its item.
  virtual bool clearItems();
  virtual bool appendItem(Item* item);
  // Null outside 0 .. count - 1.
  virtual Item* itemAt(int row) const;
  virtual int indexOfItem(const Item* item) const;
  // The item on the selected row, or null.
  virtual Item* selectedItem();
  // The row of item (none selected for null or an item not listed).
  virtual bool selectItem(const Item* item);

  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // The name column opens the editor (cellClick).
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The editor over the name of row with its name; false for no item.
  virtual bool cellClick(qoCtrlEvent* event, int row, int column);
  // The name column: the item takes text as its name; true.
  virtual bool commitEdit(int row, int column, qoStr text);
  // The finished rename: the item the editor was opened on, when it is
  // still listed, takes text. False when there is none.
  virtual bool commitName(qoStr text);

  qoPtrList<Item*> items;  // not owned
  const char* title;
  int renameId;

private:
  Item* m_editing;  // the item under the editor; not owned
};

// The vibrato page's list: "ﾋﾞﾌﾞﾗｰﾄﾘｽﾄ", renamed under 1917.
class suGuiwVibratoList : public suGuiwModNameList<suToneVibrato> {
public:
  suGuiwVibratoList() : suGuiwModNameList<suToneVibrato>("ﾋﾞﾌﾞﾗｰﾄﾘｽﾄ", 1917) {}
};

// The tremolo page's list: "ﾄﾚﾓﾛﾘｽﾄ", renamed under 1903.
class suGuiwTremoloList : public suGuiwModNameList<suToneTremolo> {
public:
  suGuiwTremoloList() : suGuiwModNameList<suToneTremolo>("ﾄﾚﾓﾛﾘｽﾄ", 1903) {}
};
