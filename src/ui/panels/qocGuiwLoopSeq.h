#pragma once
// The loop sequencer panel "ﾙｰﾌﾟｼｰｹﾝｻ": a modeless tool window over the main window
// that shows the score's loop patterns. Main switch 9 opens and closes it;
// while the loop sequencer runs the main window's tick hands it the step
// it plays. The pattern view and list come with the panel's own work.
// Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qocLoopPatternSet;

class qocGuiwLoopSeq : public guiWinTool {
public:
  qocGuiwLoopSeq();
  ~qocGuiwLoopSeq() override;
  // 1008 x 400 (the width for a 4-pixel margin); true.
  bool preferredSize(int& width, int& height) override;
  // The close box turns switch 9 off too.
  bool closeWindow() override;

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

  qocLoopPatternSet* patterns;  // not owned
  int stepPosition;             // -1 before the first step
  qoColorSet colours;           // the look without a style
};
