#pragma once
// The modal dialog "KEY の選択": the user gives an instrument setting a KEY
// by note number 0..127, or none ("OFF"), by typing it, by pressing a key
// of the 128-note keyboard, or with "OFF". A pressed key sounds through
// the setting until its release; a dialog that ends while the note sounds
// stops it. The caller prepares, runs, then reads key:
//
//   qocGuiwKeySelect dialog;
//   dialog.prepare(style, setting, setting->hasFixedKey() ? setting->fixedKey.note : 128);
//   if (dialog.run(panelWindow)) setting->setFixedKey(dialog.key);  // 128 clears
//
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "qocPartSoundKeyboard.h"

class qocPartSound;

// The dialog's keyboard: bound to the setting like any setting keyboard,
// but its keys sound nothing themselves; the dialog sounds the key it
// reports, so that the dialog knows what sounds when it ends.
class qocKeySelectKeyboard : public qocPartSoundKeyboard {
public:
  qocKeySelectKeyboard();
  ~qocKeySelectKeyboard() override;
  // True, nothing sounds.
  bool keyOn(int key, int velocity) override;
  bool keyOff(int key, int velocity) override;
};

class qocGuiwKeySelect : public qoWinDialogStd {
public:
  enum {
    kFieldId = 101,
    kKeyboardId = 102,
    kOffId = 103,
    kOkId = 104,
    kCancelId = 105,
    kNoKey = 128,
  };
  static constexpr int kWidth = 640;
  static constexpr int kLabelWidth = 85;
  static constexpr int kFieldWidth = 40;
  static constexpr int kButtonWidth = 80;

  qocGuiwKeySelect();
  // Stops a sounding preview; the keyboard lets the setting go.
  ~qocGuiwKeySelect() override;

  // ---- What the caller uses
  // Stores the style (none: the dialog's own colours; the keyboard needs
  // the style's key pictures to show keys), the setting and the key
  // (limited to 0..128); the keyboard gets command 102, the style, and is
  // bound to the setting; its height is taken. True.
  virtual bool prepare(qoColorSet* style, qocPartSound* setting, int key);

  // ---- The dialog's own steps
  // The key at velocity 127 (after stopping one that sounds); nothing for
  // 128 or without a setting. True when it sounds.
  virtual bool startPreview();
  // The sounding preview note off (velocity 0); false when none sounds.
  virtual bool stopPreview();
  // The keyboard's marks cleared; "OFF", or the key as "%03d" marked on
  // the keyboard; then updateEnabled and a redraw. True.
  virtual bool refreshValues();
  // The OK button stays enabled. True.
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // The command table; false for what the base dialog should handle.
  virtual bool onControlCommand(int id, int code, int value);
  // "OFF" and the empty text 128; otherwise the leading decimal integer
  // (0 without one) limited to 0..127. Leading blanks are skipped.
  static int parseKey(const char* text);

  // ---- The dialog's hooks
  // 640 x (label row + keyboard + button height + 4 margins).
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  // The key's octave scrolled into view (not for 128).
  bool onPrepared() override;
  // Ends the preview, posts the main window's "settings changed" (4003),
  // then IDOK.
  int endOk() override;
  // Ends the preview, then IDCANCEL.
  int endCancel() override;
  // Whatever way the modal loop ends, no preview outlives it.
  int run(qoWin& owner) override;
  bool drawContent(qoDraw& draw) override;
  // The keyboard first, then the buttons, then the field's editor.
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  qoCtrlType1 label;          // "KEY(ﾉｰﾄ番号)"
  qoCtrlType20 field;         // the key as text, command 101
  qoCtrlType3 okButton;       // "OK", 104
  qoCtrlType3 cancelButton;   // "ｷｬﾝｾﾙ", 105
  qoCtrlType3 offButton;      // "OFF", 103
  qocKeySelectKeyboard keyboard;  // 102
  qoColorSet* style;          // not owned
  qocPartSound* setting;      // not owned
  int keyboardHeight;
  int key;                    // 0..127, 128 for none; 69 before prepare
  int previewNote;            // the note sounding, -1 for none
  qoColorSet colours;         // the look without a style
};
