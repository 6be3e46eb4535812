#pragma once
// Writer of the free-compatible text format 2.5 (first line "QOMVA 2.5
// FREE 2.5"): the 2.0 format with drum notation. Notes and rests of every
// part are written, a note line carries its head form and a companion (an
// accent, circle or plus drawn with a drum note), and a "drum" section
// describes the drum instruments of the drum parts.
//
// To give a drum note its companion the writer merges such marks into the
// note for the time of one write: a merged mark's type code is negated
// (so it gets no line of its own) and the note's companion set. Every mark
// is taken back before writeScore answers, so the score is as it was.

#include <vector>

#include "qofScoreFree20.h"

class qocPartDrum;

class qofScoreFree25 : public qofScoreFree20 {
public:
  // One line of the "drum" section: a (type, staff position) pair and the
  // drum that first gave it.
  struct DrumLine {
    qoStr name;
    int staffPosition;
    int type;  // 0..5 as the readers take it
    int note;  // MIDI note
  };

  qofScoreFree25();
  ~qofScoreFree25() override;

  bool writeScore(std::string& out, qocScore* score) override;
  int itemCode(int itemIndex) override;
  bool writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part) override;
  using qofScoreFree20::writeItem;
  // As in 2.0 but notes and rests of every part are written; an item whose
  // type code lies outside 8..67 (a merged mark's is negative) is not.
  virtual bool writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeDrumSection(std::string& out, qocScore* score, muiSlotMidi* source);
  // The first line of that type and staff position; none when absent.
  virtual DrumLine* findDrumLine(std::vector<DrumLine>& lines, int type, int staffPosition);
  // One line per distinct (type, staff position) of the drum parts' drums
  // after the first part, at most kMaxDrumLines.
  virtual bool collectDrumLines(std::vector<DrumLine>& lines, qocScore* score);
  // Merges the companions of every drum note (see the class comment).
  virtual bool markCompanions(qocScore* score);
  // Takes every mark of markCompanions back. True.
  virtual bool restoreItems(qocScore* score);
  // The marks collected at one position join the notes there (drum parts
  // only); the lists are emptied. True.
  virtual bool mergeAtPosition(std::vector<qocItem*>& notes, std::vector<qocItem*>& accents,
                               std::vector<qocItem*>& symbols, qocPart* part);

  static constexpr int kMaxDrumLines = 30;

protected:
  // The "item" section's lines (without its brackets) through the 2.5
  // writeItem, with each bar's marks after its items when barMarks is set.
  bool writeItemLines(std::string& out, qocScore* score, bool barMarks);
  // The room a name has in a drum line that holds prefix before it.
  static int nameRoom(const std::string& prefix);
};
