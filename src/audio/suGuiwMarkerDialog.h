#pragma once

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoStr.h"
#include "suGuiwItemDialog.h"
#include "waveSample.h"

class qoCtrlEvent;
class waveKeyTuning;

// The modal dialog "ﾏｰｶの設定" that edits one marker of a wave: its name,
// the lock on editing its range, loop playback and the complement loop.
// It works on its own copy (marker): the caller calls edit, runs the
// dialog and assigns marker to its own only when run answers 1 (OK), so
// cancelling or closing changes nothing of the caller's. Made for one edit.
// Interface thread only.
class suGuiwMarkerDialog : public suGuiwItemDialog {
public:
  enum {
    kNameId = 101,
    kLockId = 102,
    kLoopId = 103,
    kComplementId = 104,
    kOkId = 108,
    kCancelId = 109,
  };

  // A reset marker, no tuning, drawn with its own colours until edit gives
  // a look. Nothing is shown.
  suGuiwMarkerDialog();
  ~suGuiwMarkerDialog() override;
  // 240 wide; the look's height for three rows. False without a look.
  bool preferredSize(int& width, int& height) override;

  // The ten controls into the dialog's list with their captions and ids,
  // placed; then loadValues.
  bool buildItems() override;
  // The field shows the name, the boxes the lock, loop and complement
  // flags; then updateEnabled.
  bool loadValues() override;
  // Rows from the top left inside the look's margin, the buttons. False
  // without a look.
  bool placeItems() override;
  // Tested in the order OK, Cancel, lock, loop, complement (each box or its
  // label presses the box), name field (opens the in-place editor with the
  // name). A disabled control is not hit. 1 when one was, else 0.
  int hitItem(qoCtrlEvent* event) override;
  // 102-104 toggle their flag (turning the loop on brings its loop point
  // into the range), then OK and Cancel; false for other ids.
  bool onItemCommand(int id) override;
  // 101: the text becomes the name as typed; false for other ids.
  bool onTextChanged(int id, qoStr text) override;
  // Loop label and box only for a range marker; complement label and box
  // only while the loop plays.
  virtual bool updateEnabled();
  // Once before run: style becomes the look (its own colours when null),
  // tuning is kept, source is copied (the copy reset when null), the title
  // "ﾏｰｶの設定"; loadValues.
  virtual bool edit(qoColorSet* style, const waveKeyTuning* tuning, const waveSample* source);

  qoCtrlType1 nameLabel;        // "名称"
  qoCtrlType20 nameField;
  qoCtrlType1 lockLabel;        // "ﾏｰｶ範囲の編集をﾛｯｸ"
  qoCtrlType24 lockBox;
  qoCtrlType1 loopLabel;        // "ﾙｰﾌﾟ再生を行う"
  qoCtrlType24 loopBox;
  qoCtrlType1 complementLabel;  // "補完ﾙｰﾌﾟ"
  qoCtrlType24 complementBox;
  // The workstation's tuning the caller hands over; no control reads it
  // yet. Not owned.
  const waveKeyTuning* tuning;
  waveSample marker;  // the working copy
};
