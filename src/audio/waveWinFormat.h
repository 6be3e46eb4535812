#pragma once

#include <windows.h>

#include <vector>

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "qoWinDropList.h"
#include "suGuiwSlider.h"
#include "waveAudioFormat.h"

class qoCtrlEvent;
class qoDraw;

// The modal dialog "Audio ﾌｫｰﾏｯﾄの設定" in which the user edits the audio
// format of a wave: rate, sample layout, whether data brought in is
// converted to it and, with the file section, the wave's outside WAVE file
// and how it is brought in. Every change goes into the dialog's own copy
// (format); the caller reads it after OK. Made on the caller's stack,
// prepared, run once. Interface thread only.
class waveWinFormat : public qoWinDialogStd {
public:
  // The command ids the controls report.
  enum {
    kRateId = 101,
    kFrameId = 102,
    kChannelsId = 103,
    kFixedId = 104,
    kReferenceId = 105,
    kNormalizeId = 106,
    kGainId = 107,
    kFileNameId = 108,
    kOpenId = 109,
    kSaveId = 110,
    kOkId = 111,
    kCancelId = 112,
  };

  // The lists filled, the record reset, no file section, its own look.
  waveWinFormat();
  ~waveWinFormat() override;

  // 400 x 5 rows, or 560 x 7 rows with the file section, and the band of
  // OK and Cancel below the rows.
  bool preferredSize(int& width, int& height) override;
  // Registers the controls, lays them out, loads the values.
  bool onBuildContent() override;
  bool drawContent(qoDraw& draw) override;
  // The controls under the pointer in their fixed order (see the source).
  int controlsPointerDown(qoCtrlEvent* event) override;
  // List choices (high word 201), buttons, check boxes and the slider.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The file-name field's finished edit: setText, then textEdited.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The record into the controls, then the enabling; its answer.
  virtual bool loadValues();
  // The file row, normalise, gain and "開く" only with a reference; "保存"
  // only for kind 2. True.
  virtual bool updateEnabled();
  // Places and registers the controls shown (the file rows only with the
  // file section, "保存" in place of "開く" for kind 2). False without a look.
  virtual bool layoutControls();

  // "ＣＤ音質" for 44100, else empty.
  virtual qoStr qualityText(int rate);
  // The file-name field's text becomes the path; false for other ids.
  virtual bool setText(int id, qoStr text);
  // The choices of the drop-down lists by list position; false (nothing
  // changed) for a position outside the list.
  virtual bool rateChosen(int position);
  virtual bool frameChosen(int position);
  virtual bool channelsChosen(int position);
  // The kind, then the controls laid out again.
  virtual bool referenceChosen(int position);
  virtual bool textEdited();
  // With the file section, a referenced file must exist (the message box
  // is shown over the dialog and the dialog stays); then ends with OK.
  virtual bool accept();
  // Position of the record's rate in rates (compared exactly); else that
  // of 44100; else 0.
  virtual int rateIndex();
  virtual bool setRateByIndex(int position);
  // "※１分あたりに必要なメモリ → %.02lf MB" into the memory label. True.
  virtual bool showMemoryText();
  // The import request's open or save choice with fileName; the values
  // again when a file was chosen.
  virtual bool chooseFileToOpen(qoWin* window);
  virtual bool chooseFileToSave(qoWin* window);
  // Owner and file name remembered, the record copied (reset when none),
  // the title set; loadValues' answer.
  virtual bool prepare(qoWin* ownerWindow, const waveAudioFormat* record, qoStr name);
  using qoWin::prepare;

  bool showFileSection;  // set by the caller before prepare
  qoCtrlType1 rateLabel;
  qoCtrlType7 rateChooser;
  qoWinDropList rateList;
  qoCtrlType1 frameLabel;
  qoCtrlType7 frameChooser;
  qoWinDropList frameList;
  qoCtrlType1 channelsLabel;
  qoCtrlType7 channelsChooser;
  qoWinDropList channelsList;
  qoCtrlType1 memoryLabel;
  qoCtrlType1 fixedLabel;
  qoCtrlType24 fixedCheck;
  qoCtrlType1 referenceLabel;
  qoCtrlType7 referenceChooser;
  qoWinDropList referenceList;
  qoCtrlType1 normalizeLabel;
  qoCtrlType24 normalizeCheck;
  qoCtrlType1 gainLabel;
  suGuiwSlider gainSlider;  // signed unit form: -1.0 .. 1.0 is the level
  qoCtrlType1 fileNameLabel;
  qoCtrlType20 fileNameField;
  qoCtrlType3 openButton;
  qoCtrlType3 saveButton;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
  std::vector<int> rates;  // 11025, 22050, 44100, 48000, 96000
  waveAudioFormat format;  // the record being edited
  qoStr fileName;          // default name of the open and save choices
  qoWin* owner;            // the caller's window; not owned
  qoColorSet colours;      // the look unless the caller sets another

private:
  // Opens list under chooser with the entry of that key marked.
  bool openList(qoWinDropList& list, int id, qoCtrl& chooser, int key);
  // The key of the entry at position; false outside the list.
  bool keyAt(qoWinDropList& list, int position, int& key);
};
