#pragma once

#include "qoCtrlPanel.h"
#include "suGuiwGainPanel.h"
#include "suGuiwReleasePanel.h"
#include "suGuiwTabs.h"

class qoWin;
class suKeyGainCurve;
class suKeyReleaseCurve;

// The gain and release panel: a selector with the entries "ｹﾞｲﾝ" (1632) and
// "ﾘﾘｰｽﾀｲﾑ" (1631) and one page each (gain 1634, release 1633). It edits
// the two curves its user lends it and reports every finished change as
// its own id with 15 to the user window. The window that shows it offers
// it every command first. The selector with a page area is the landed tab
// control (suGuiwTabs). Interface thread only.
class suGuiwGainRelease : public qoCtrlPanel {
public:
  static constexpr int kReleaseEntry = 1631;
  static constexpr int kGainEntry = 1632;
  static constexpr int kReleasePage = 1633;
  static constexpr int kGainPage = 1634;

  // The entries added, the gain entry current; no curves, no user.
  suGuiwGainRelease();
  ~suGuiwGainRelease() override;

  // 1631: the release curve to the release page, which the selector shows;
  // 1632: the same for gain. Then layout. Other ids: false, nothing done.
  virtual bool selectPage(int id);
  // The owner to the panel, the selector and both pages.
  virtual bool attach(qoColorSet* owner, bool darkGraphs);
  // Kept, not read.
  virtual bool setAttachment(void* pointer);
  // Any may be null; the current entry's page is shown again.
  virtual bool setCurves(qoWin* userWindow, suKeyReleaseCurve* releaseCurve,
                         suKeyGainCurve* gainCurve);
  // Posts (id, 15) to the user window when one is set.
  virtual bool notifyUser();
  // Both pages.
  virtual bool refresh();

  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The selector (and its page) first; then 1631/1632 pick a page and
  // 1633/1634 with 15 report to the user.
  bool onCommand(int source, unsigned command, int code) override;
  int onCommandText(int a, int b, qoStr text) override;
  bool releasePresses() override;

  suGuiwTabs selector;
  suGuiwReleasePanel releasePage;
  suGuiwGainPanel gainPage;
  int32_t currentEntry;              // 1632
  qoWin* userWindow;                 // not owned; null
  suKeyReleaseCurve* releaseCurve;   // not owned; null
  suKeyGainCurve* gainCurve;         // not owned; null
  void* attachment;                  // not read; null
};
