#pragma once
// The family of pages that edit a flat list of a module definition in a
// list view with "追加", "複製" and "削除" (Gr1 and Gr2 groups, tones). The
// family shares press handling, layout, drawing, button state and the
// refresh after a change; each page names its list, its view and how an
// entry is made, copied and removed. The pages edit the definition's live
// lists; nothing is copied or confirmed. Interface thread only.

#include "midiCtrlIconCaption.h"
#include "midiGroupList.h"
#include "qoCtrlPanel.h"
#include "qoCtrlType16.h"
#include "qoStr.h"

class mdefDef;
class mdefGroupList;
class midiModule;
class qoCtrlListView;

class midiPageDefList : public qoCtrlPanel {
public:
  // Posted to the pressed window by a press on the caption's icon.
  static const int kCaptionPressed = 401;
  // The list views open their in-place edits with this id.
  static const int kCellEdit = 519;
  static const int kAdd = 520;
  static const int kDelete = 521;
  static const int kDuplicate = 522;

  // The caption and the page take the panel colour set.
  explicit midiPageDefList(qoStr title);
  ~midiPageDefList() override;

  // The caption's icon posts 401; the list view takes its presses; the
  // buttons add at the insertion row, delete or duplicate the current row.
  // Answers the button's operation, else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // Caption on top, buttons at the bottom, the list view between.
  bool onLayout() override;
  // The wheel scrolls the list view.
  int scrollTo(int rows) override;
  // 519 (b): the finished cell edit goes to the list view; 1 then, else 0.
  int onCommandText(int a, int b, qoStr text) override;
  // The pages have no window commands: false for every one.
  bool onCommand(int source, unsigned command, int code) override;
  // Caption, a frame 2 pixels outside the list view (base colour + 50),
  // the list view and the buttons.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Row >= 0 enables all three buttons; else only "追加". True.
  virtual bool updateButtons(int row);
  // False when the page is not attached.
  virtual bool addEntry(int row) = 0;
  virtual bool deleteEntry(int row) = 0;
  virtual bool duplicateEntry(int row) = 0;
  virtual bool attach(midiModule* module) = 0;
  // The page's list view.
  virtual qoCtrlListView* listView() = 0;
  // The list view takes a finished cell edit.
  virtual bool finishEdit(qoStr text) = 0;

  midiCtrlIconCaption caption;
  qoCtrlType16 buttons;
  qoStr title;
  mdefDef* definition;  // the attached module's; not owned, null until attached

protected:
  // After a change: rows again, the entry at row current (none when row
  // is outside the list), the buttons follow.
  bool showRow(int row);
};

// The two group pages: the list view of groups over one group list of the
// definition. A new group takes the next free number and sorts; a copy
// keeps the number and is not sorted until the next add or cell edit.
class midiPageGroupList : public midiPageDefList {
public:
  explicit midiPageGroupList(qoStr title);
  ~midiPageGroupList() override;

  bool addEntry(int row) override;
  // Programs referring to the group drop it before it is destroyed.
  bool deleteEntry(int row) override;
  bool duplicateEntry(int row) override;
  bool attach(midiModule* module) override;
  qoCtrlListView* listView() override;
  // The list sorts first; the edit still lands in the entry it was opened on.
  bool finishEdit(qoStr text) override;
  // The edited list of the attached definition; none when not attached.
  virtual mdefGroupList* boundList() = 0;

  midiGroupList list;
};
