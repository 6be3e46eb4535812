#pragma once
// The loop sequencer panel "ﾙｰﾌﾟｼｰｹﾝｻ": a modeless tool window over the
// main window that lists the score's loop patterns, renames patterns and
// tracks, gives tracks a sound and plays the chosen pattern in a loop.
// Main switch 9 opens and closes it; while the loop sequencer runs the
// main window's tick hands it the step it plays. The step and unit boxes
// and the parameter switch only show values. The set's patterns may be
// deleted under the panel (a new or opened score): the main window binds
// the set again when it refreshes its panels, and the panel never shows
// or plays a pattern that is not in the set. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType4.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "qocGuiwLoopPatternList.h"
#include "qocGuiwLoopPatternView.h"

class qocLoopPatternSet;

class qocGuiwLoopSeq : public guiWinTool {
public:
  static constexpr int kList = 5547;
  static constexpr int kAdd = 5549;
  static constexpr int kCopy = 5550;
  static constexpr int kDelete = 5551;
  static constexpr int kPlay = 5560;
  static constexpr int kStop = 5561;
  static constexpr int kSteps = 5562;
  static constexpr int kUnit = 5563;
  static constexpr int kView = 5564;
  // The tempo of play, quarter notes a minute, and the rate used when the
  // rack has none (no wave device).
  static constexpr double kTempo = 120.0;
  static constexpr double kDefaultRate = 44100.0;

  qocGuiwLoopSeq();
  ~qocGuiwLoopSeq() override;
  // 1000 + 2m wide, the view's content height + h + 4m high; true.
  bool preferredSize(int& width, int& height) override;
  // The close box turns switch 9 off too.
  bool closeWindow() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // The list, the view, the strip, then the two buttons.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // Stores the style (none: the panel's own colours) and the score's
  // pattern set (not owned), binds view and list to it and shows its first
  // pattern. False without a pattern set. The caller then shows it
  // (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocLoopPatternSet* set);
  using guiWinTool::open;
  // The set again after its patterns may have been replaced; nothing
  // without a set. True.
  virtual bool rebind();
  // Main switch 9 goes off and the window goes when there is one. True.
  virtual bool close();
  // The step the loop sequencer plays: the step grid marks it while the
  // view shows the pattern play started (-1: nothing marked). True.
  virtual bool setStepPosition(int step);
  // Plays the list's selected pattern at kTempo and the rack's rate
  // (kDefaultRate when it has none); false (logged) when none is selected.
  virtual bool play();
  virtual bool stop();
  // The score marked modified, the panel refreshed. True.
  virtual bool markChanged(int flag);
  virtual bool requestRedraw();
  // The boxes show the shown pattern and the set's flag; then the enabled
  // states. Nothing without a set. True.
  virtual bool refreshValues();
  virtual bool updateEnabled();
  // kPlay and kStop, as the buttons; false for other ids.
  virtual bool onControlCommand(int id);

  qocLoopPatternSet* patterns;  // not owned
  int stepPosition;             // -1 before the first step
  // The pattern play started, only compared: the set may have deleted it.
  const qocLoopPattern* playing;
  qoColorSet colours;           // the look without a style
  qocGuiwLoopPatternList list;
  qoCtrlType16 strip;
  qocGuiwLoopPatternView view;
  qoCtrlType4 startButton;      // "演奏"
  qoCtrlType3 stopButton;       // "停止"
  qoCtrlType1 stepsLabel;       // "ｽﾃｯﾌﾟ"
  qoCtrlType7 stepsBox;
  qoWinDropList stepsChoices;
  qoCtrlType1 unitLabel;        // "単位"
  qoCtrlType7 unitBox;
  qoWinDropList unitChoices;
  qoCtrlType1 parametersLabel;  // "ﾊﾟﾗﾒｰﾀ"
  qoCtrlType26 parametersBox;
};
