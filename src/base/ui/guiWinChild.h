#pragma once

#include <windows.h>

#include "guiWinTouch.h"
#include "qoCtrlGroup.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinEdit.h"

class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoDraw;
class qoDrawView;

// Base of the child panels that hold drawn control elements: routes pointer,
// wheel, command and edited-text events to the elements of `controls`,
// paints a background (from the look, when there is one) and lets the
// derived class paint, and offers an in-place text editor that an element
// opens over its own rectangle.
//
// The editor is closed (no window) or open (window, focus, mouse captured by
// the panel so that the next click anywhere arrives here). An open edit is
// committed to the elements, exactly once, by Enter, by a press outside the
// editor that is not a double click, by a wheel step and by a new edit.
//
// Use: construct, optionally setGeometry or moveResize, create, then add
// elements to controls (not owned by the panel). Interface thread only.
class guiWinChild : public guiWinTouch {
public:
  // Class "guiWinChild", style WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
  // visibleOnly, no look.
  guiWinChild();
  ~guiWinChild() override;
  // Drops an open editor without committing it: its window goes with ours.
  bool onDestroy() override;
  // qoWin::layout, clientRect from the client size, onLayout, requestRedraw.
  bool layout() override;
  // Look background and font around drawContent; without a look only
  // drawContent.
  bool onDraw(qoDrawView& view) override;
  // Taken by the elements: notifyChanged and a redraw; else qoWin's.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // WM_APP+2 from the editor (Enter): commits and closes the edit.
  bool onEnterKey() override;
  // Commits an open edit first; steps the elements take redraw, else the
  // window scrolls (qoWin::onWheel).
  bool onWheel(int steps, int modifiers) override;
  // Commits an open edit, then opens the editor over (x, y, w, h) in client
  // pixels with the text all selected; id (low 16 bits) names the text.
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                     int fontPoints) override;
  // Offers the edited text to the elements and closes the editor; true at
  // once when no edit is open.
  bool endTextEdit() override;
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;

  // True at once when the window exists (the look is then kept too). A
  // non-null look replaces the stored one. The window takes the stored
  // position and size; width and height only set clientRect.
  virtual bool create(qoWin& parent, int id, int width, int height, qoColorSet* look);
  virtual bool destroy();
  // The element gets the press now and follows the pointer (mouse captured)
  // until it goes up.
  virtual bool trackPointer(qoCtrlEvent* event, qoCtrl* element);
  // The editor over the element's rect with its text ("ＭＳ Ｐゴシック", 10).
  virtual bool beginElementEdit(int spare, int id, qoCtrl* element);
  // beginElementEdit with the element's own identifier.
  virtual bool editElement(int a, qoCtrl* element);
  virtual bool spareHook(int a, int b, int c);
  // Two values a derived panel may offer; the base answers false and leaves
  // the outputs alone.
  virtual bool preferredSize(int& first, int& second);
  // 0 when preferredSize answers false.
  virtual int preferredWidth();
  virtual int preferredHeight();
  // Called by layout after clientRect is refreshed.
  virtual bool onLayout();
  // An element reported a change.
  virtual bool onChanged();
  // The derived class paints its content here.
  virtual bool drawContent(qoDraw& draw);
  // Non-zero when the elements took the event. The base offers no press.
  virtual int controlsPointerDown(qoCtrlEvent* event);
  virtual int controlsPointerMove(qoCtrlEvent* event);
  virtual int controlsPointerUp(qoCtrlEvent* event);
  // Offered to the elements as (window's control id, wParam, lParam).
  virtual bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam);
  virtual int controlsWheel(int steps);
  // Offered to the elements as (window's control id, id, text).
  virtual int controlsEditedText(qoWin* window, int id, qoStr text);
  // onChanged.
  virtual bool notifyChanged();

  qoColorSet* look;      // not owned; null paints no background
  qoRect clientRect;     // (0, 0, client width, client height)
  qoCtrlGroup controls;  // elements not owned; drags owned
  qoWinEdit editor;      // has a window only while an edit is open
};
