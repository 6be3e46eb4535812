#pragma once
// The modal dialog "パートの設定 - パート %d": the notation settings of one
// part of the score (name and abbreviation, staff type, clef and its
// position, transposition, chord-name octave, ledger lines above and below,
// lyrics shown and their line count) edited on a working copy, with a staff
// sample beside the clef. Nothing reaches the part before "変更を反映",
// which writes the copy into the part (a new transposition through the edit
// manager as one undo step) and keeps the dialog open; "元に戻す" takes the
// part's values again; "閉じる" or Escape first asks "変更を反映しますか？"
// while edits are unapplied (Yes applies, No drops them, Cancel stays).
//
//   qocGuiwPart dialog;
//   if (dialog.load(index)) {
//     dialog.setLook(style);
//     dialog.run(owner);
//   }
//
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType6.h"
#include "qoCtrlType7.h"
#include "qoPtrList.h"
#include "qoStrList.h"
#include "qoWinDialogStd.h"
#include "qoWinDropList.h"
#include "qocGuiwPartPreview.h"
#include "qocPartSettings.h"

class qocPart;

class qocGuiwPart : public qoWinDialogStd {
public:
  enum {
    kNameId = 5417,
    kShortNameId = 5418,
    kStaffId = 5419,
    kClefId = 5420,
    kTransId = 5421,
    kRequestId = 5422,
    kLyricsId = 5423,
    kLyricLinesId = 5424,
    kApplyId = 5425,
    kRevertId = 5426,
    kCloseId = 5427,
  };
  static constexpr int kWidth = 732;
  static constexpr int kClefRows = 18;

  // The dialog's own colours as look until setLook; no part.
  qocGuiwPart();
  ~qocGuiwPart() override;

  // ---- What the caller uses
  // False, nothing taken, for an index outside 1 .. part count - 1, a
  // missing part or the conductor part. Otherwise the part's settings
  // become the working copy, the preview shows them with the part's key,
  // the transposition list is read, the clef row is found, the title
  // names the index and nothing is modified.
  virtual bool load(int index);

  // ---- The clef table: row (the clef box's key) to clef code and row
  // offset (staff steps, positive downwards) and back.
  // False, nothing set, outside 0 .. 17.
  static bool clefOfRow(int row, int& kind, int& offset);
  // Empty outside the table.
  static qoStr clefRowText(int row);
  // The first row with both values; 0 ("記号なし") when none has them.
  static int clefRowOf(int kind, int offset);
  // "+" or "-", the magnitude "%02d ", then the name: "-02 in B♭".
  static qoStr transEntryText(int semitones, qoStr name);

  // ---- The dialog's own steps
  // Working values into the controls, the preview redrawn, then
  // updateEnabled. True.
  virtual bool refreshValues();
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // Modified, then refreshValues. True.
  virtual bool markModified();
  // differs := the part's interval is not the working one; the hidden
  // request check and the request follow it, and the preview takes the
  // score's written-pitch flag again. True.
  virtual bool recomputeDiffers();
  // The part's values again; nothing modified. False without a part.
  virtual bool revert();
  // The working copy into the part (see the header comment), the score
  // marked modified and laid out again. False without a part.
  virtual bool apply();
  // The closing question when modified; true when the dialog ended.
  virtual bool closeDialog();
  // The command table; false for what the base dialog should handle.
  // value: a choice list's row, or a control's code.
  virtual bool onControlCommand(int id, int value);
  // Empties and reads the transposition names and intervals ("trans.txt");
  // false (lists empty) when the file cannot be read.
  virtual bool fillTransList();

  // ---- The dialog's hooks
  // 732 x (row height + cell gap + 196): 220 with the default style.
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  // Escape and the window's close come here: closeDialog.
  int endCancel() override;
  bool drawContent(qoDraw& draw) override;
  // Buttons, text fields, choice boxes, spinners, then the lyrics check.
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  int partIndex;
  qocPart* part;             // not owned; none before load
  qocPartSettings working;   // what the controls edit
  bool drum;                 // a drum part: no transposition, no chord octave
  int clefChoice;            // row of the clef table
  int transChoice;           // position in the transposition list
  bool differs;              // the working interval is not the part's
  int request;               // the interval change moves the notes (follows differs)
  bool modified;
  qoStrList transNames;
  qoPtrList<int> transValues;  // semitones, parallel to transNames

  qoCtrlType1 nameLabel;        // "パート名"
  qoCtrlType20 nameField;       // 5417
  qoCtrlType1 shortNameLabel;   // "略号"
  qoCtrlType20 shortNameField;  // 5418
  qoCtrlType1 staffLabel;       // "譜表の種類"
  qoCtrlType7 staffBox;         // 5419
  qoCtrlType1 clefLabel;        // "音部記号"
  qoCtrlType7 clefBox;          // 5420
  qoCtrlType1 clefOffsetLabel;  // "音部記号の位置"
  qoCtrlType6 clefOffsetSpin;   // -4..4
  qocGuiwPartPreview preview;
  qoCtrlType1 transLabel;       // "移調楽器(半音)"
  qoCtrlType6 transSpin;        // -48..48
  qoCtrlType7 transBox;         // 5421
  qoCtrlType1 chordLabel;       // "ｺｰﾄﾞﾈｰﾑ(ｵｸﾀｰﾌﾞ)"
  qoCtrlType6 chordSpin;        // -5..5
  qoCtrlType1 ledgerAboveLabel; // "上加線の数"
  qoCtrlType6 ledgerAboveSpin;  // 0..32
  qoCtrlType1 ledgerBelowLabel; // "下加線の数"
  qoCtrlType6 ledgerBelowSpin;  // 0..32
  qoCtrlType24 lyricsCheck;     // 5423
  qoCtrlType1 lyricsLabel;      // "歌詞を表示する"
  qoCtrlType1 lyricLinesLabel;  // "歌詞の行数"
  qoCtrlType6 lyricLinesSpin;   // 5424, 1..8
  qoCtrlType3 revertButton;     // "元に戻す", 5426
  qoCtrlType3 applyButton;      // "変更を反映", 5425
  qoCtrlType3 closeButton;      // "閉じる", 5427
  // The note-transposition request: built, set and enabled, but given no
  // place, never drawn and never pressed.
  qoCtrlType1 requestLabel;     // "楽譜の移調を行う(推奨)"
  qoCtrlType24 requestCheck;    // 5422
  qoWinDropList staffList;
  qoWinDropList clefList;
  qoWinDropList transList;
  qoColorSet colours;           // the look without a skin
};
