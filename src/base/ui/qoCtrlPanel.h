#pragma once

#include "qoCtrl.h"
#include "qoCtrlGroup.h"

class qoDragOp;
class qoWin;
class qoWinDropList;

// Panel element (kind 0): an element that holds a group of further
// elements, which it does not own. Moves, releases, wheel steps, commands
// and edited texts are handed to the group, which offers them to its
// elements and drags until one takes them. The helpers open the window's
// in-place editor or a drop-down list over one of the elements. The hooks
// after them are for derived panels and answer their fixed defaults.
class qoCtrlPanel : public qoCtrl {
public:
  qoCtrlPanel();
  ~qoCtrlPanel() override;

  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  int scrollTo(int v) override;
  int onCommandText(int a, int b, qoStr text) override;
  bool onCommand(int source, unsigned command, int code) override;
  // Every drag of the group ends, releasing its element and the mouse.
  bool releasePresses() override;
  // arrange.
  bool onLayout() override;

  // The element follows the event's pointer: onMouseDown now, onMouseUp at
  // its release. Null when the drag could not be made.
  virtual qoDragOp* startPressDrag(qoCtrlEvent* event, qoCtrl* element);
  // The window's in-place editor over r with text, in "ＭＳ Ｐゴシック" 10
  // points. These answer false without a window or element.
  virtual bool editInRect(qoWin* window, int id, const qoRect& r, qoStr text);
  virtual bool editElementWithId(qoWin* window, int id, qoCtrl* element, qoStr text);
  virtual bool editElementOwnTextWithId(qoWin* window, int id, qoCtrl* element);
  virtual bool editElementText(qoWin* window, qoCtrl* element, qoStr text);
  virtual bool editElement(qoWin* window, qoCtrl* element);
  // The flagged editor, passing the element's read-only flag.
  virtual bool editElementFlagged(qoWin* window, int id, qoCtrl* element);
  // The list opened under r with window as anchor and target, selecting
  // the entries whose value is number ("%d"). False without a window or
  // list.
  virtual bool openDropListForNumber(qoWin* window, qoWinDropList* list, int id, const qoRect& r,
                                     int number);
  virtual bool openDropListForElement(qoWin* window, qoWinDropList* list, qoCtrl* element,
                                      int number);
  // The list opened under the element, marking its selected entry.
  virtual bool openDropListAtElement(qoWin* window, qoWinDropList* list, qoCtrl* element);
  // Hooks for derived panels.
  virtual bool spareQuery(int a, int b);  // false
  virtual bool spareHook1();
  virtual bool spareHook2();
  virtual bool spareHook3();
  virtual bool spareHook4();
  virtual bool spareNotify(int a);
  // Places the elements; the base has none to place.
  virtual bool arrange();
  virtual bool spareNotify2(int a);
  // A rounded 3-D frame around the element's rect in base, shade 0.
  virtual bool drawPanelFrame(qoDraw* draw, COLORREF base);
  virtual bool spareHook5();
  // spareHook4.
  virtual bool forwardSpareHook4();
  virtual bool spareHook6();

  qoCtrlGroup group;
  int32_t spare[3];  // kept for derived panels; 0
};
