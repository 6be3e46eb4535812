#pragma once

#include <cstdint>

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "waveGain.h"

class qoWin;
class waveBuffer;

// The modal dialog "音量の設定" that edits one level in decibels, with a box
// that silences it instead. It works on its own copy of the gain: the
// caller copies its gain in (gain.copyFrom), calls prepare, runs the dialog
// and takes gain back only when run answers 1 (OK). Typing a value clears
// the silence; while silenced the decibel field cannot be edited.
// Interface thread only.
class waveWinVolume : public qoWinDialogStd {
public:
  enum {
    kDecibelsId = 101,
    kMutedId = 102,
    kOkId = 103,
    kCancelId = 104,
  };

  // Unmuted -12 dB, nothing changed, drawn with its own colours until a
  // look is set.
  waveWinVolume();
  ~waveWinVolume() override;
  // Wide enough for the widest row; three rows high.
  bool preferredSize(int& width, int& height) override;
  // buildItems.
  bool onBuildContent() override;
  // drawItems.
  bool drawContent(qoDraw& draw) override;
  // hitItem.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // onItemCommand for a control's own report; the in-place editor's
  // notifications (with a code) pass by.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // onTextChanged.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  using qoWinDialogStd::prepare;

  // The six controls into the dialog's list with their texts and ids,
  // placed; then loadValues.
  virtual bool buildItems();
  // The field shows the decibels ("%.02lf"), the box the silence; then
  // updateEnabled.
  virtual bool loadValues();
  // The decibel label and field are disabled while silenced.
  virtual bool updateEnabled();
  virtual bool placeItems();
  // Every control at offset 0, 0; true.
  virtual bool drawItems(qoDraw& draw);
  // The buttons and the box are pressed; the (enabled) field opens the
  // in-place editor. 1 when a control was hit, else 0.
  virtual int hitItem(qoCtrlEvent* event);
  // 102 toggles the silence, 103 accepts, 104 cancels; false for others.
  virtual bool onItemCommand(int id);
  // 101: the text's number becomes the decibels (unmuting); false for
  // other ids.
  virtual bool onTextChanged(int id, qoStr text);
  // changed set; loadValues.
  virtual bool markChanged();
  // Ends the dialog with OK; true.
  virtual bool accept();
  // Stores the owner; the title is text, or "音量の設定" when empty;
  // changed cleared; loadValues.
  virtual bool prepare(qoWin* ownerWindow, qoStr text);

  qoCtrlType1 decibelsLabel;  // "音量(dB)"
  qoCtrlType20 decibelsField;
  qoCtrlType1 mutedLabel;     // "最小音量を使用する"
  qoCtrlType24 mutedBox;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
  waveGain gain;              // the working copy
  uint8_t changed;            // the user changed the value since prepare
  qoWin* owner;               // not owned
  qoColorSet colours;         // the look when the caller gives none
};

// Asks for the level above which a sample's start lies and finds that
// start. The dialog ("開始音量の設定") runs over owner with a copy of gain,
// drawn with look (the dialog's own colours when null). frame is start
// whatever happens. Cancel: false, gain unchanged. OK: gain takes the
// dialog's value; frame becomes the first frame of start .. start + count
// - 1 with a sample beyond gain.linear() (either sign), and the answer is
// whether there was one.
bool runStartVolumeDialog(int32_t& frame, qoWin& owner, qoColorSet* look,
                          const waveBuffer& buffer, waveGain& gain, int32_t start,
                          int32_t count);
