#pragma once
// A chord of the note grouping: the notes of one voice that start together
// and last equally long (a rest may join them), with the geometry of its
// heads, dots and stem. Rows are staff rows (0 the middle line, negative
// above); "highest" is the smallest row. Directions: -1 stems up, 1 down.

#include "qoPtrList.h"

class qocItem;

// One note or rest of a chord; the item belongs to the bar.
class qocNoteChordMember {
public:
  qocNoteChordMember();
  qocNoteChordMember(const qocNoteChordMember&) = delete;
  qocNoteChordMember& operator=(const qocNoteChordMember&) = delete;
  virtual ~qocNoteChordMember();

  int row;
  int dotRow;
  int headKind;             // 1 rest, else the note's head: 2 black, 3 cross, 4 and 5 stroke
  unsigned char displaced;  // stands on the other side of the stem
  unsigned char bracket;    // the note's parentheses
  qocItem* item;            // not owned
};

class qocNoteChord {
public:
  // No members; head kinds 2, own direction -1, all rests 1, division 1.
  qocNoteChord();
  qocNoteChord(const qocNoteChord&) = delete;
  qocNoteChord& operator=(const qocNoteChord&) = delete;
  // Deletes the members.
  virtual ~qocNoteChord();
  // Deletes the members. True.
  virtual bool clearMembers();
  // Appends a member and widens the row range; false (logged) when it
  // cannot be allocated.
  virtual bool addMember(int row, int headKind, unsigned char bracket, qocItem* item);
  // Largest row (lowest) first. True.
  virtual bool sortMembers();
  // The augmentation-dot rows of the members (sorted lowest first). True.
  virtual bool placeDots(int direction);
  // Which heads stand on the other side of the stem (members sorted
  // lowest first). True.
  virtual bool placeSeconds(int direction);
  // The rows the chord covers with its stem in that direction. True.
  virtual bool extent(int& top, int& bottom, int direction) const;
  // The extent tables by written value: rests, head kind 2 and head kind 3.
  virtual int restTop(int row) const;
  virtual int restBottom(int row) const;
  virtual int normalTop(int row, int direction) const;
  virtual int normalBottom(int row, int direction) const;
  virtual int muteTop(int row, int direction) const;
  virtual int muteBottom(int row, int direction) const;
  // The row where a stem in that direction ends.
  virtual int stemEnd(int direction) const;
  // The outermost row of the chord on the stem side.
  virtual int outerRow(int direction) const;
  // outerRow, but 0 unless the chord has stroke heads or that row lies on
  // the stem side of the middle line.
  virtual int restOuterRow(int direction) const;
  // Only rests, a whole (length code 1) and no tuplet.
  virtual bool isWholeRest() const;
  // A chord of rests stands without a stem (and so without flags).
  bool noStem() const { return allRests != 0; }
  // The flag form the music fonts' flagGlyph takes: 1, the stroke flags,
  // for a chord with stroke heads (as the note draws itself), else 0.
  int flagVariant() const { return strokeHeads ? 1 : 0; }

  qoPtrList<qocNoteChordMember*> members;  // owned
  int groupNumber;  // 0 until its group is committed
  int position;     // of the item that made the chord
  int topHeadKind;  // head kind at the highest row
  int bottomHeadKind;
  int highestRow;  // over all members
  int lowestRow;
  int highestNoteRow;  // over members that are not rests
  int lowestNoteRow;
  int upStemEnd;  // filled by the beam shape
  int downStemEnd;
  int bracketTop;  // tuplet bracket extent, filled by the beam shape
  int bracketBottom;
  int dotRow;  // of the last member placed
  int lengthCode;
  int writtenValue;  // 1 whole ... 64
  int dotCount;
  int division;           // tuplet division, 1 none
  int ownDirection;       // the note's dir: -1 up, 1 down, 0 none
  int assignedDirection;  // 0 free, 1 up, 2 down
  int runNumber;
  bool displacedHeads;
  unsigned char allRests;
  unsigned char strokeHeads;  // a member of head kind 4 or 5
  int columnX;                // position times the font's column width
  int timeOffset;             // ticks
  int duration;               // ticks
  int layoutX;                // the print layout's
};
