#pragma once
// The loop sequencer panel "ﾙｰﾌﾟｼｰｹﾝｻ": a modeless tool window over the main window
// that shows the score's loop patterns. Main switch 9 opens and closes it;
// while the loop sequencer runs the main window's tick hands it the step
// it plays. Its buttons start the preview of the selected pattern and stop
// it; its boxes show and edit the pattern set's two flags. The pattern
// view and list come with the panel's own work. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"

class qocLoopPatternSet;

class qocGuiwLoopSeq : public guiWinTool {
public:
  enum {
    kStartId = 101,
    kStopId = 102,
    kParametersId = 103,  // the box beside "ﾊﾟﾗﾒｰﾀ"
    kScoreId = 104,       // the box beside "楽譜"
  };

  qocGuiwLoopSeq();
  ~qocGuiwLoopSeq() override;
  // 1008 x 400 (the width for a 4-pixel margin); true.
  bool preferredSize(int& width, int& height) override;
  // The close box turns switch 9 off too.
  bool closeWindow() override;
  // The controls with the look, placed, showing the flags.
  bool onCreated() override;
  bool drawContent(qoDraw& draw) override;
  // The buttons and boxes follow the press; 1 when one was hit.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // A control's report (no notification code) goes to onControlCommand.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;

  // The style (none: the panel's own colours) and the score's pattern set
  // (not owned). False without a pattern set. The caller then shows it
  // (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocLoopPatternSet* set);
  using guiWinTool::open;
  // Main switch 9 goes off and the window goes when there is one. True.
  virtual bool close();
  // The step the loop sequencer plays, for the step grid; the tick then
  // asks for a redraw. True.
  virtual bool setStepPosition(int step);
  // The pattern set's preview of the selected pattern at 120.0 quarter
  // notes a minute and the workstation's output rate. False (logged)
  // without a pattern set, the selected pattern or a workstation, or when
  // the pattern set refuses.
  virtual bool startPreview();
  virtual bool stopPreview();
  // The boxes show the pattern set's flags. True.
  virtual bool refreshValues();
  // kStartId, kStopId and the boxes (a box's flag takes its new state);
  // false for other ids.
  virtual bool onControlCommand(int id);

  qocLoopPatternSet* patterns;  // not owned
  int stepPosition;             // -1 before the first step
  int selectedPattern;          // index in the pattern list; 0 the first
  qoColorSet colours;           // the look without a style
  qoCtrlType3 startButton;      // "ｽﾀｰﾄ"
  qoCtrlType3 stopButton;       // "ｽﾄｯﾌﾟ"
  qoCtrlType24 parametersBox;
  qoCtrlType1 parametersLabel;  // "ﾊﾟﾗﾒｰﾀ"
  qoCtrlType24 scoreBox;
  qoCtrlType1 scoreLabel;       // "楽譜"
};
