#pragma once
// The page that edits how the program's instrument codes map onto a
// module: the definition's virtual instrument list or virtual percussion
// list, chosen on the caption ("楽器ﾘｽﾄ" 1, "ﾊﾟｰｶｯｼｮﾝ" 2), shown in its
// list view, with "追加" (570), "複製" (571) and "削除" (572) below.
// Commands: 560 the chooser's item; 561-568 the views' (see
// midiInstMapList); 569 ends a view's in-place edit. The buttons act at
// the press; the notices their release posts are not acted on again. A
// press on the header posts 401 to the window. Edits change the definition in memory
// only. Interface thread only.

#include <cstdint>

#include "midiCtrlIconCaption.h"
#include "midiDrumMapList.h"
#include "midiInstMapList.h"
#include "qoCtrlPanel.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"

class mdefDef;
class midiModule;
class qoColorSet;
class qoWin;

class midiPageVirtualInst : public qoCtrlPanel {
public:
  static const int kHeaderPressed = 401;
  static const int kChooseList = 560;
  static const int kEditDone = 569;
  static const int kAdd = 570;
  static const int kDuplicate = 571;
  static const int kDelete = 572;
  enum { kListNone = 0, kListInstruments = 1, kListPercussion = 2 };

  midiPageVirtualInst();
  // Closes the chooser if open.
  ~midiPageVirtualInst() override;

  // The colour set, then every element, view and the buttons take it.
  bool setOwner(qoColorSet* owner) override;
  // Header: 401; caption: the chooser opens (560); the shown view; the
  // buttons act on the current list. 1 when taken.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // Header and caption at the top, the buttons along the bottom, the shown
  // view between.
  bool onLayout() override;
  // Scrolls the shown view.
  int scrollTo(int rows) override;
  bool onKeyDown(uint8_t key) override;
  // 569: the shown view takes the edited text.
  int onCommandText(int a, int b, qoStr text) override;
  // 560 and 561-568 (LOWORD of command; code the row or item); others go
  // to the base.
  bool onCommand(int source, unsigned command, int code) override;
  // Header, caption, a frame around the list area in the skin colour
  // lightened by 50, the shown view, the buttons.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // "追加" enabled; "複製" and "削除" only for a row >= 0.
  virtual bool updateButtons(int row);
  // The list (1 or 2) becomes the current one and is shown; false for any
  // other list (nothing changes).
  virtual bool showList(int list);
  // A new entry 0, 1, 1, 0, 0 inserted at the row (the end for a row
  // outside), selected. False unbound.
  virtual bool addInstrument(int row);
  // The row's entry goes; the entry now at that row is selected (none when
  // it was the last). False when the row has none.
  virtual bool deleteInstrument(int row);
  // A copy of the row's entry at row + 1, selected; false, nothing done,
  // when the row has none.
  virtual bool duplicateInstrument(int row);
  // As above on the percussion list; a new entry is 0, 2, 1, 0, 0, 38.
  virtual bool addPercussion(int row);
  virtual bool deletePercussion(int row);
  virtual bool duplicatePercussion(int row);
  // Stores the module and its definition, shows list 1 and the header
  // caption; null unbinds (false).
  virtual bool attach(midiModule* module);

  // The shown view's selected row; -1 without one.
  virtual int selectedRow();

  midiCtrlIconCaption header;
  qoCtrlType7 caption;
  qoWinDropList chooser;  // "楽器ﾘｽﾄ" 1, "ﾊﾟｰｶｯｼｮﾝ" 2
  midiInstMapList instList;
  midiDrumMapList drumList;
  qoCtrlType16 buttons;
  midiModule* module;   // not owned
  mdefDef* definition;  // the module's; not owned
  int32_t currentList;  // kListNone before attach
  qoWin* window;        // where the last press happened; not owned
};
