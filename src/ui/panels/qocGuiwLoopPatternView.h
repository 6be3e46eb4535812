#pragma once
// The drawn pattern view of the loop sequencer panel: one row per track
// (sound cell, name cell, a box per step) and, with the pattern set's
// parameter-rows flag, the velocity and interval rows of the last track.
// The sound cell opens a choice of the score's settings ("OFF" first); the
// name cell opens the in-place editor. A pattern that is not (or no
// longer) in the bound set is neither drawn nor edited: a new or opened
// score deletes the patterns the view may still point at. Interface
// thread only.

#include "qoCtrlPanel.h"
#include "qoFontMetrics.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class qoColorSet;
class qocLoopPattern;
class qocLoopPatternSet;
class qocLoopTrack;
class qocPartSoundList;

class qocGuiwLoopPatternView : public qoCtrlPanel {
public:
  static constexpr int kSoundList = 5558;
  static constexpr int kNameEdit = 5559;
  static constexpr int kIndent = 10;
  static constexpr int kSoundWidth = 120;
  static constexpr int kNameWidth = 60;
  static constexpr int kParamNameWidth = 190;
  static constexpr int kTrackHeight = 60;
  static constexpr int kCellHeight = 30;
  static constexpr int kStepWidth = 32;
  static constexpr int kStepBox = 24;
  static constexpr int kParamHeight = 50;
  static constexpr int kDialSide = 30;
  static constexpr int kNumberHeight = 20;
  static constexpr int kContentWidth = 800;

  qocGuiwLoopPatternView();
  ~qocGuiwLoopPatternView() override;
  bool draw(qoDraw* draw, int originX, int originY) override;

  // Stores the style and registers the choice list with it. True.
  virtual bool setStyle(qoColorSet* style);
  // The set's first pattern is shown (none for an empty set or no set).
  virtual bool bind(qocLoopPatternSet* set);
  virtual bool setPattern(qocLoopPattern* shown);
  // The shown pattern while it is in the bound set; none otherwise.
  virtual qocLoopPattern* pattern() const;
  virtual int contentWidth() const;
  // 0 without a pattern; tracks x 60, plus 100 with the parameter rows,
  // at least 240.
  virtual int contentHeight() const;
  // The shown pattern's track whose row holds the window y (scrolled);
  // none outside the view or the track list.
  virtual qocLoopTrack* trackAt(int y) const;
  // The cells of the track's row in window coordinates; false (empty
  // rect) for a track not shown.
  virtual bool soundCellRect(const qocLoopTrack* track, qoRect& out) const;
  virtual bool nameCellRect(const qocLoopTrack* track, qoRect& out) const;
  // A press on a sound cell opens the choice list, on a name cell the
  // editor, both over window. True when taken.
  virtual bool onPointerDown(qoCtrlEvent* event, qoWin* window);
  // The sound choice (kSoundList with the chosen position); true when taken.
  virtual bool onControlCommand(qoWin* owner, int id, int value);
  // The track name (kNameEdit); true when taken.
  virtual bool onTextCommitted(int id, int row, qoStr text);
  // The wheel: a notch toward the user (+1) shows the next track row, one
  // away the row before, within the content that does not fit the view.
  // 1 when the view moved.
  int scrollTo(int steps) override;
  // The step the running loop plays, marked in every track's row; -1 for
  // none. True.
  virtual bool setPlayingStep(int step);
  // The number shown under a parameter dial for a range starting at lo.
  static qoStr parameterText(int value, int lo);

  qoColorSet* style;          // not owned
  qoFontMetrics font;         // "ＭＳ Ｐゴシック" 10
  qoWinDropList soundList;
  qocLoopPatternSet* set;     // not owned
  qocLoopPattern* shown;      // not owned
  qocLoopTrack* pressed;      // not owned
  int scrollY;                // pixels of content scrolled above the view's top
  int playingStep;            // -1: none

private:
  // The score's settings of the track's sound kind; none without a score.
  static qocPartSoundList* qocGuiwLoopPatternViewSettings(const qocLoopTrack* track);
  // The pressed track while it is still in the shown pattern.
  qocLoopTrack* pressedTrack() const;
  bool drawParameterRow(qoDraw* draw, int x, int y, const qocLoopTrack* track, int kind);
};
