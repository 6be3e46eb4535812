#pragma once

#include "qoCtrlPanel.h"
#include "qoCtrlType16.h"
#include "qoRect.h"
#include "qoStr.h"

// The tab control of the sound and MIDI windows (kind 0): a strip of tabs
// along the top edge and one page below them. A press on a tab posts the
// tab's id (lParam 0; nothing for id 0) and the window answers by attaching
// the tab's page. A page is any drawn control, another tab control
// included, so tab controls nest; the control does not own it. Presses
// outside the strip, with their moves and releases, keys, edited texts and
// offered commands go to the page. The panel's own group is not used.
// Metrics from the owner: the list inset is its layout's cell gap (4), the
// tab height its layout value a (30). Interface thread only.
class suGuiwTabs : public qoCtrlPanel {
public:
  // Framed, not full width, no page.
  suGuiwTabs();
  // The page is let go of, not deleted; the strip deletes its tabs.
  ~suGuiwTabs() override;

  // The owner, then the strip and every tab take it with the font
  // "ＭＳ Ｐゴシック" 10 points.
  bool setOwner(qoColorSet* owner) override;

  // A text button (kind 3) with the owner and the text, under the id; its
  // own click (lParam 1 at the release over it) names the tab too. True.
  virtual bool addTab(int id, qoStr text);
  // The same for a control made by the caller, which the strip then owns
  // (it keeps its own id); false (logged) for a null control.
  virtual bool insertTab(int id, qoStr text, qoCtrl* control);
  // A plain text entry (id 0: a press on it posts nothing).
  virtual bool addTextTab(qoStr text);
  // False when no tab has the id.
  virtual bool setTabText(int id, qoStr text);
  virtual bool setTabState(int id, bool on);
  virtual bool setTabDisabled(int id, bool on);
  // Every entry with the id selected, every other one not.
  virtual bool selectTab(int id);
  // Deletes every tab; the page stays.
  virtual bool clearTabs();

  // The previous page first lets go of every press it still follows; then
  // the page and its id are kept, the tab with the id is selected (none
  // when no tab has it) and the control lays itself out. A null page
  // detaches. The control itself is no page of its own: false (logged).
  virtual bool attach(int id, qoCtrl* page);
  // Page id 0, no page, laid out again.
  virtual bool detach();
  virtual qoCtrl* page();
  virtual int pageId();
  // The page's tab selected while the strip holds it; otherwise no tab is
  // selected and the page is detached.
  virtual bool refreshSelection();

  virtual int listInset();
  virtual int tabHeight();
  // The strip in the box x, y, w, h: inset at the top (and, unless full
  // width, at the sides), one tab height high, as long as its tabs need.
  virtual bool placeTabs(int x, int y, int w, int h);
  // The row right of the tabs, which the hit test leaves to the window:
  // from the strip's end + its side margin to the control's right edge,
  // from the strip's top + its top margin, the strip's height less twice
  // that margin (no width when the tabs fill the row).
  virtual bool freeTabRowArea(qoRect* out);
  // A rounded frame round the area in the colour (sides without two
  // pixels at each end, one pixel at each inside corner).
  using qoCtrl::drawFrame;
  virtual bool drawFrame(qoDraw* draw, COLORREF colour);
  // The strip, the frames and the page, at their own areas.
  virtual bool paint(qoDraw* draw);

  // The strip, then the page below it.
  bool onLayout() override;
  // paint: the window's origin is not applied.
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // False in the free part of the tab row; else the area test.
  bool hitTest(int x, int y) override;
  // Disabled: 0. In the strip: the tab under the point posts its id
  // unless 0, and 1. Elsewhere the page's answer (0 without one).
  int onMouseDown(qoCtrlEvent* event) override;
  // Disabled: 0. The strip's press first (1), else the page's answer.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The page's answers; false or 0 without a page.
  bool onKeyDown(uint8_t key) override;
  bool onKeyUp(uint8_t key) override;
  int onCommandText(int a, int b, qoStr text) override;
  bool onCommand(int source, unsigned command, int code) override;
  // The strip's presses and the page's.
  bool releasePresses() override;
  // Disabling first lets go of every press: a disabled control ignores the
  // release that would end it.
  bool setDisabled(bool on) override;

  qoCtrlType16 strip;  // the tabs, owned
  bool framed;         // true: a frame round the whole control
  bool fullWidth;      // false; true: the strip is not inset at the sides
                       // and the page gets a frame of its own
  qoCtrl* current;     // the page, not owned; null
  int32_t currentId;   // the page's id; 0
};
