#pragma once
// "ﾚｲﾔｸﾞﾙｰﾌﾟ": the tone's layer groups, listed, added, duplicated,
// deleted, renamed, switched and reordered, and the selected group's gain,
// performance-control source, strength (its curve's shape) and response
// curve. The curve editor edits the selected group's curve while that group
// is enabled and shows the curves of every enabled group whose source is
// not "OFF". Every edit reports toneChanged to the notify target (the sound
// layer panel), which shows its values again. The tone, the groups and the
// notify target are never owned. Interface thread only.

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwLayerGroupList.h"
#include "suGuiwPerfCtrlView.h"
#include "suGuiwSlider.h"

class suGuiwToneNotify;
class suMainKeyNode;
class suToneGroup;
class suWs;

class suGuiwToneLayerGroups : public guiWinTool {
public:
  static constexpr int kAddId = 1709;
  static constexpr int kDuplicateId = 1710;
  static constexpr int kDeleteId = 1711;
  static constexpr int kListId = 1712;
  static constexpr int kRenameId = suGuiwLayerGroupList::kRenameId;  // 1713
  static constexpr int kGainId = 1714;
  static constexpr int kSourceId = 1715;
  static constexpr int kStrengthId = 1716;
  static constexpr int kCurveId = 1717;
  static constexpr int kLabelWidth = 60;
  static constexpr int kButtonBarHeight = 30;

  // Title "ﾚｲﾔｸﾞﾙｰﾌﾟ", the skin's tool-window style, the controls built;
  // nothing bound.
  suGuiwToneLayerGroups();
  ~suGuiwToneLayerGroups() override;

  // toneChanged of the notify target, the enabled states, then the target
  // shows its values. True.
  virtual bool applyChange();
  // The group of the list's current row; null for none.
  virtual suToneGroup* currentItem();
  // A new group "new" behind the group at row, else at the end; selected.
  // False (logged) without a tone or memory.
  virtual bool addItem(int row);
  // A copy of the group at row behind it; selected. False without one.
  virtual bool duplicateItem(int row);
  // The tone's layers let go of the group at row, the curve editor and a
  // rename too; then it goes and the group above (none for the first row)
  // is selected. False without a group at row.
  virtual bool deleteItem(int row);
  // The list reads the tone's groups (none without a tone); the curve set
  // again. True.
  virtual bool refillList();
  // The group's row, or no row when it is not listed. True.
  virtual bool selectItem(const suToneGroup* group);
  // The row becomes current (no row outside the list); the curve editor
  // edits its group's curve while the group is enabled; values shown. True.
  virtual bool selectRow(int row);
  // The curves of the enabled groups whose source is not "OFF" drawn; the
  // current group's curve edited while it is enabled. True.
  virtual bool rebuildCurveSet();
  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // Binds the tone (null lets go of it: no group, no curve, nothing
  // written afterwards); the first row selected. True.
  virtual bool attach(suMainKeyNode* tone);
  // The current group's values into the controls, then updateEnabled.
  virtual bool showValues();
  virtual bool updateEnabled();

  // ---- Tool window
  // 550 x 320.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // A curve drag cut short by the close is reported as an edit.
  bool onDestroying() override;

  suWs* ws;                    // not owned; null
  suMainKeyNode* tone;         // not owned; null
  suGuiwToneNotify* notify;    // not owned; null
  suGuiwLayerGroupList list;
  qoCtrlType16 buttons;
  qoCtrlType1 gainLabel, sourceLabel, strengthLabel;
  suGuiwSlider gainSlider;     // -10000 .. 10000 for -1.0 .. 1.0
  qoCtrlType7 sourceField, strengthField;
  qoWinDropList sourceList, strengthList;
  suGuiwPerfCtrlView curveView;

private:
  bool fail(int line);
  // A chosen drop-list row of the field id.
  bool chosen(int id, int row);
  // The group goes in place at index and becomes current.
  bool insertGroup(int index, suToneGroup* group);
};
