#pragma once
// The dialog "楽譜情報": the score-wide texts and options of the current
// score (title, rights notice, memo, lyricist, composer, arranger, title
// placement, default tempo, unit note, repeat method, rehearsal-mark
// style, English lyric alignment, automatic lyric slurs). OK checks the
// tempo (empty, or 1..999 in leading half-width digits; a refusal keeps
// the dialog open with the user's entries), then writes every field into
// the score, rebuilds its title block, lays it out again, marks it
// modified and refreshes the views; cancel writes nothing. A local object
// of the score-information command. Failures log one line with the tag
// "qowScoreInfo". Interface thread only.

#include "qoWinCombo.h"
#include "qoWinDialog.h"

class qocScore;

class qowScoreInfo : public qoWinDialog {
public:
  enum {
    kTitleId = 101,
    kRightsId = 102,
    kMemoId = 103,
    kLyricistId = 104,
    kComposerId = 105,
    kArrangerId = 106,
    kUnitNoteId = 107,
    kTempoId = 108,
    kPlacementId = 109,
    kRepeatId = 110,
    kRehearsalId = 111,
    kLyricSlurId = 112,
    kAlignmentId = 113,
  };

  // Reads the texts and the tempo of the score (the program's when null).
  explicit qowScoreInfo(qocScore* score = nullptr);
  ~qowScoreInfo() override;

  // Fills the lists and selects the score's values.
  bool onInitDialog(HWND dialog) override;
  // OK: validate, then apply and end; cancel ends.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;
  // The tempo field: empty, or a value 1..999; else the message and false.
  bool validate() override;
  // Every field into the score, then the refresh.
  virtual bool apply();

  // The list index that shows a stored unit note and dotted flag, and the
  // other way.
  static int unitNoteIndex(int unit, int dotted);
  static void unitNoteOf(int index, int* unit, int* dotted);

  qocScore* score;  // not owned
  qoWinCombo placements;
  qoWinCombo unitNotes;
  qoWinCombo repeatMethods;
  qoWinCombo rehearsalStyles;
  qoWinCombo alignments;
};
