#pragma once
// The dialog "ｻｳﾝﾄﾞﾃﾞｰﾀの作成": the user chooses for which instruments the
// instrument selection window builds sound data (all installed, the listed
// ones, the selected one) and whether the run may stop after a time limit.
// It only collects the choice; the run answers the scope after OK, 0 after
// cancel, and the caller reads the other fields. Interface thread only.

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "suGuiwImage.h"
#include "suGuiwSoundDialog.h"

class suGuiwSndDataDlg : public suGuiwSoundDialog {
public:
  enum {
    kTimeLimitId = 1409,
    kMinutesId = 1410,
    kRecreateId = 1411,
    kOkId = 1412,
    kCancelId = 1413,
  };
  static constexpr int kMargin = 10;
  static constexpr int kDefaultMinutes = 5;
  static constexpr int kScopes = 3;

  // Scope 0, time limit on at 5 minutes, no rebuilding, selection usable.
  suGuiwSndDataDlg();
  ~suGuiwSndDataDlg() override;

  // 420 x (3 margins + 7 row heights + spacing); false without a look.
  bool preferredSize(int& width, int& height) override;
  // Controls, layout, then selectScope with scope (1 when 0).
  bool onBuildContent() override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The run's answers: the scope after OK, 0 otherwise.
  int onAccepted() override;
  int onRejected() override;

  // Scopes 1 to 3; anything else answers false and changes nothing.
  virtual bool selectScope(int newScope);
  // 1409 and 1411 toggle their flags; OK and cancel end the dialog.
  virtual bool onCommand(int id);
  // 1410: the text's integer value becomes the minutes, 5 for an empty text.
  virtual bool onEditCommitted(int id, qoStr text);
  // Fields into the controls, then the enabled states.
  virtual bool refreshFields();
  virtual bool layout();
  // The chosen scope (suGuiwSndDataDlg::result of the run).
  virtual int result() const;
  // The time limit in milliseconds: negative minutes count as 0, and a
  // product past the int range is held at its largest value instead of
  // wrapping to a negative (which the caller would take as no time at all).
  virtual int timeLimitMilliseconds() const;

  int scope;
  bool useTimeLimit;
  int timeLimitMinutes;
  bool recreateExisting;
  bool selectionUnusable;  // set by the caller: no selected instrument can take sound data

  suGuiwImage scopeMarks[kScopes];
  qoCtrlType1 scopeLabels[kScopes];
  qoCtrlType24 timeLimitCheck;  // 1409
  qoCtrlType1 timeLimitLabel;
  qoCtrlType1 minutesLabel;
  qoCtrlType20 minutesField;    // 1410
  qoCtrlType24 recreateCheck;   // 1411
  qoCtrlType1 recreateLabel;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
};
