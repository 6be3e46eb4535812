#pragma once

#include <windows.h>

#include "guiWinDialogScr.h"
#include "qoCtrlGroup.h"
#include "qoFontMetrics.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinDialog.h"

class guiRelayTarget;
class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoDraw;

// A modal dialog drawn entirely with control elements: its template holds
// one button item over the whole client area, which the content window
// (guiWinDialogScr) adopts when the dialog starts, so every pixel and click
// goes through the element machinery while Windows sees a plain dialog.
//
// A deriving dialog answers preferredSize, builds its elements into
// `controls` in onBuildContent, paints in drawContent and ends with endOk
// (for example from an element's command) or endCancel. Enter (IDOK) only
// commits an open edit; Escape (IDCANCEL) ends with cancel. The look must
// be set before run. Interface thread only.
class qoWinDialogStd : public qoWinDialog {
public:
  // qoWinDialog's defaults plus WS_CLIPCHILDREN; metrics of "ＭＳ Ｐゴシック"
  // 10 points.
  qoWinDialogStd();
  ~qoWinDialogStd() override;
  // IDOK: the content's Enter (commits an open edit; the dialog stays).
  // IDCANCEL: endCancel. Others: qoWinDialog's.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  virtual bool setLook(qoColorSet* look);
  // Sizes, builds and runs the dialog over owner; onAccepted (1) when it
  // ended with OK, else onRejected (0). Nothing is shown when preferredSize
  // answers false.
  virtual int run(qoWin& owner);
  virtual int runWithLook(qoWin& owner, qoColorSet* look);
  virtual bool setContentDisabled(bool disabled);
  // The element gets the press now and follows the pointer until it goes up.
  virtual bool trackPointer(qoCtrlEvent* event, qoCtrl* element);
  // The editor of target (the content window, normally) over the element's
  // rect, "ＭＳ Ｐゴシック" 10 points; false without a target or element.
  virtual bool editElementAs(qoWin* target, int id, qoCtrl* element, qoStr text);
  virtual bool editElementAsOwnText(qoWin* target, int id, qoCtrl* element);
  virtual bool editElementWithText(qoWin* target, qoCtrl* element, qoStr text);
  virtual bool editElement(qoWin* target, qoCtrl* element);
  // A multi-line editor, read-only for a read-only element.
  virtual bool editElementMultiLine(qoWin* target, int id, qoCtrl* element);
  // Hands the element's rect, then the text, to target under the element's
  // id; true when the target took both.
  virtual bool relayElementText(int a, guiRelayTarget* target, qoCtrl* element,
                                const char* text);
  // The content size; the base answers false (the dialog cannot be run).
  virtual bool preferredSize(int& width, int& height);
  virtual bool onPrepared();
  // The answers of run.
  virtual int onRejected();
  virtual int onAccepted();
  virtual int endCancel();
  virtual int endOk();
  // onBuildContent; true.
  virtual bool buildContent();
  virtual bool onBuildContent();
  virtual bool onPrepare();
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

  guiWinDialogScr content;  // adopts the template's one item
  qoRect contentRect;       // (0, 0, width, height) of the content
  qoColorSet* look;         // not owned
  qoCtrlGroup controls;     // elements not owned; drags owned
  qoFontMetrics metrics;    // for the deriving dialogs' text layout
};
