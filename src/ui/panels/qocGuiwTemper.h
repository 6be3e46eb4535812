#pragma once
// The temperament settings panel "音律の設定": a modeless tool window over
// the main window that edits a working copy of the score's temperament,
// which reaches the score only when applied. The working copy is the
// chart's; every edit that changes pitch is sent at once to the built-in
// sound source and the rack's modules, and dropping the edits sends the
// score's temperament back. Presets are the ".txt" files of the user's
// temperament folder. The main window holds the one panel; it asks it to
// settle unapplied edits before the score is replaced or the program ends,
// and the score files take the working copy through the main window.
// Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "qocGuiwTemperChart.h"
#include "qocTemper.h"
#include "qocTemperList.h"

class qoChoiceList;

class qocGuiwTemper : public guiWinTool {
public:
  qocGuiwTemper();
  ~qocGuiwTemper() override;
  // 840 x (graph height + 448); true.
  bool preferredSize(int& width, int& height) override;
  // A modified panel asks first (confirmApply); false keeps it open.
  bool closeWindow() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // Buttons (tracked to their release), the two selectors (their lists
  // open), the base-frequency field (its editor opens), then the chart.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // Offered to the chart first: it ends a bar's drag.
  int controlsPointerUp(qoCtrlEvent* event) override;
  // A drop list's row arrives as the entry's key; buttons and the chart's
  // reports as their numbers.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The chart's cells and fields, then the base frequency (5443).
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The style (none: the panel's own colours) and the score's temperament
  // (not owned), of which the working copy becomes a copy; the presets are
  // read again and the sound follows the copy. The modified mark is left
  // as it is. False without a temperament.
  virtual bool setup(qoColorSet* style, qocTemper* scoreTemperament);
  // The score's temperament takes the working copy and the document is
  // marked modified; no longer modified. False before a setup.
  virtual bool apply();
  // Unapplied edits are dropped: the sound takes the score's temperament
  // again, no longer modified, the score's temperament untouched. True.
  virtual bool revert();
  // True at once when not modified; otherwise asks "音律の設定が変更されて
  // います。楽譜へ反映しますか？": Yes applies, No drops the edits (both
  // true), Cancel answers false and keeps them.
  virtual bool confirmApply();
  // revert, then the window goes without asking. True.
  virtual bool cancel();
  // Stores the flag, shows it in the title (" *" while modified) and
  // refreshes the values. True.
  virtual bool setModified(bool flag);
  // The working copy to and from a temperament record. True.
  virtual bool copyWorkingTo(qocTemper& record) const;
  virtual bool copyWorkingFrom(const qocTemper& record);

  // Title "音律の設定", " *" appended while modified. True.
  virtual bool applyTitle();
  // Controls show the working copy and the mark; then updateEnabled. True.
  virtual bool refreshValues();
  // "OK" only while modified, "ｵﾘｼﾞﾅﾙｷｰに設定" only while transposed. True.
  virtual bool updateEnabled();
  // One control's action: 5433..5443 as the panel's table gives them;
  // false for any other number.
  virtual bool onControlCommand(int command, int value);
  // One entry per preset: its file title, keyed by its index. True.
  virtual bool fillPresetList(qoChoiceList& entries);
  // The twelve keys, the original key's entry marked " (※)". True.
  virtual bool fillKeyList(qoChoiceList& entries);
  // Saves the working copy as a preset chosen in the save dialog; false
  // when cancelled or when it could not be written (the copy's file title
  // and original key are then what they were).
  virtual bool saveAsPreset();
  // The preset at index replaces the working copy, laid on the current key
  // with the base frequency kept. An index outside the list does nothing
  // (false); a file that cannot be read keeps every edit and shows the
  // read failure (false).
  virtual bool choosePreset(int index);
  // Within 416..466 Hz (NaN too). True.
  virtual bool clampBaseFrequency();
  // Base frequency and corrections to the built-in source (offsets in
  // semitones) and to every module of the rack. True; nothing without a
  // rack.
  virtual bool sendToSound(const qocTemper& source);
  // The current key becomes the original key. True.
  virtual bool setOriginalKey();
  // After the key or the tables changed: derived values, the chart, the
  // key list and label, the values and the sound. True.
  virtual bool keyChanged();

  qocGuiwTemperChart chart;  // 5438
  qoCtrlType1 presetLabel;
  qoCtrlType7 presetBox;  // 5439
  qoWinDropList presetList;
  qoCtrlType3 saveButton;         // 5440
  qoCtrlType3 originalKeyButton;  // 5441
  qoCtrlType1 keyLabel;
  qoCtrlType7 keyBox;  // 5442
  qoWinDropList keyList;
  qoCtrlType1 baseLabel;
  qoCtrlType20 baseField;  // 5443
  qoCtrlType1 rangeLabel;
  qoCtrlType1 statusLabel;
  qoCtrlType3 okButton;      // 5435
  qoCtrlType3 cancelButton;  // 5436
  qocTemperList presets;

  qocTemper* temperament;  // the score's; not owned
  qocTemper& working;      // the chart's: what the panel edits
  qocTemperColouring openedColouring;  // the colouring as the panel found it
  unsigned char modified;
  qoColorSet colours;      // the look without a style
};
