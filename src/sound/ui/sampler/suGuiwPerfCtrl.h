#pragma once

#include <vector>

#include "guiWinTool.h"
#include "suGuiwPerfCtrlView.h"

class muiMain;
class qoColorSet;
class suGuiwEdSamp;
class waveCurve;

// "演奏制御の設定": the sampler editor's topmost tool window with the
// response-curve view (id 1538). The editor hands it the curves of the
// tracks that share the selected track's variation (drawn behind) and the
// selected track's curve (edited); a finished drag reports one change to
// the editor, which refreshes, marks the instrument modified and rebuilds
// its sound data. Open, it lights the editor's button 1461; closed, it
// clears it. Lives as long as the editor; the curves are lent. Interface
// thread only.
class suGuiwPerfCtrl : public guiWinTool {
public:
  static constexpr int kViewId = 1538;
  static constexpr int kToggleButtonId = 1461;

  suGuiwPerfCtrl();
  // Destroys a window still open.
  ~suGuiwPerfCtrl() override;

  // The editor: refresh, modified, rebuild when asked; then update.
  virtual bool markChanged(bool rebuild);
  // Redraws an open window. True.
  virtual bool update();
  // Null outside the list.
  virtual waveCurve* curveAt(int index);
  virtual waveCurve* currentCurve();
  // 1-based place of the current curve in the list; 0 when absent.
  virtual int currentIndex();
  // The view to the colour set with id 1538; the editor stored. False
  // (logged) without a colour set.
  virtual bool create(qoColorSet* colours, suGuiwEdSamp* editor);
  virtual bool setController(muiMain* controller);
  // Window's list and the view's background become the list; index 0.
  virtual bool setCurves(std::vector<waveCurve*> list);
  // The view edits it; disabled while null. Another curve during a drag
  // ends the drag: the pointer is freed and the change posted as at a
  // release.
  virtual bool setCurrent(waveCurve* curve);
  virtual bool selectIndex(int index);
  // An open window repaints its view and redraws.
  virtual bool refreshView();

  // 450 x 300.
  bool preferredSize(int& width, int& height) override;
  // The view fills the client area inside the colour set's gap.
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // 1538 with 15: markChanged(true); with 14 taken without a report.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // Light and clear the editor's button 1461; a drag cut short by the
  // close is reported to the editor as finished.
  bool onCreated() override;
  bool onDestroying() override;

  suGuiwPerfCtrlView view;
  std::vector<waveCurve*> curves;  // not owned
  waveCurve* current;              // not owned; null
  suGuiwEdSamp* editor;            // not owned; null
  qoColorSet* colours;             // not owned; null
  muiMain* controller;             // kept, not read; null
};
