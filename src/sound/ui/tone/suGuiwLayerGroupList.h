#pragma once
// The layer groups of a tone as a list: an empty first column, the name and
// the "有効" check. A press on a row starts its drag (the row moves where
// it is dropped, stays selected and 15 is posted); on the row selected
// before the press, a press on the name opens the window's edit box over it
// under kRenameId, whose text the owner hands back to rename; a press on
// the check turns the group on or off and posts 15 without a rename. The
// list reads and changes the groups in place and never owns them.
// Interface thread only.

#include "qoCtrlListView.h"
#include "qoStr.h"

class qoCtrlEvent;
class suToneGroup;
class suToneGroupList;

class suGuiwLayerGroupList : public qoCtrlListView {
public:
  static constexpr int kBlankColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kEnabledColumn = 3;
  // The edit box of a rename reports under this id.
  static constexpr int kRenameId = 1713;
  // A group switched or moved.
  static constexpr int kChanged = 15;

  // No groups; the three columns built.
  suGuiwLayerGroupList();
  ~suGuiwLayerGroupList() override;

  // The columns ("", "ﾚｲﾔｸﾞﾙｰﾌﾟﾘｽﾄ", "有効"), replacing any built before.
  // False (logged) when a cell cannot be made.
  virtual bool setupColumns();
  // Stores the list (not owned; null shows an empty list); rows and scroll
  // again, a selection past the end cleared, a rename under way dropped.
  virtual bool setGroups(suToneGroupList* list);
  // The group at row; null without groups or outside.
  virtual suToneGroup* itemAt(int row);
  // The group's row becomes current; none when it is not listed (also
  // without groups). True when a row is current.
  virtual bool selectItem(const suToneGroup* group);
  // The rename opened on a group ends with text: it becomes that group's
  // name wherever the group stands now. False when no rename is open or
  // the group left the list.
  virtual bool renameDone(const qoStr& text);
  // A rename open on group is dropped (the group goes).
  virtual bool forget(const suToneGroup* group);

  int rowCount() override;
  // Name column: the name; check column: "1" or "0"; else "".
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Remembers the row selected before the press.
  int onMouseDown(qoCtrlEvent* event) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Takes the group at from out, inserts it at dropIndex(to, from) and
  // selects its row. False for no group at from.
  bool moveRow(int to, int from) override;
  // The base's end of a row drag; a move is posted as kChanged too.
  bool endRowDrag(qoCtrlEvent* event) override;

  suToneGroupList* groups;  // not owned; may be null

private:
  int m_rowBeforePress;
  const suToneGroup* m_renaming;  // compared only, never read; null
};
