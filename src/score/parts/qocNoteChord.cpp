#include "qocNoteChord.h"

#include <new>

#include "qoTrace.h"

qocNoteChordMember::qocNoteChordMember()
    : row(0), dotRow(0), headKind(2), displaced(0), bracket(0), item(nullptr) {}

qocNoteChordMember::~qocNoteChordMember() {}

qocNoteChord::qocNoteChord()
    : groupNumber(0),
      position(0),
      topHeadKind(2),
      bottomHeadKind(2),
      highestRow(0),
      lowestRow(0),
      highestNoteRow(0),
      lowestNoteRow(0),
      upStemEnd(0),
      downStemEnd(0),
      bracketTop(0),
      bracketBottom(0),
      dotRow(0),
      lengthCode(0),
      writtenValue(0),
      dotCount(0),
      division(1),
      ownDirection(-1),
      assignedDirection(0),
      runNumber(0),
      displacedHeads(false),
      allRests(1),
      strokeHeads(0),
      columnX(0),
      timeOffset(0),
      duration(0),
      layoutX(0) {}

qocNoteChord::~qocNoteChord() {
  clearMembers();
}

bool qocNoteChord::clearMembers() {
  ::deleteOwnedItems(members);
  return true;
}

bool qocNoteChord::addMember(int, int, unsigned char, qocItem*) { return true; }
bool qocNoteChord::sortMembers() { return true; }
bool qocNoteChord::placeDots(int) { return true; }
bool qocNoteChord::placeSeconds(int) { return true; }
bool qocNoteChord::extent(int&, int&, int) const { return true; }
int qocNoteChord::restTop(int row) const { return row; }
int qocNoteChord::restBottom(int row) const { return row; }
int qocNoteChord::normalTop(int row, int) const { return row; }
int qocNoteChord::normalBottom(int row, int) const { return row; }
int qocNoteChord::muteTop(int row, int) const { return row; }
int qocNoteChord::muteBottom(int row, int) const { return row; }
int qocNoteChord::stemEnd(int) const { return 0; }
int qocNoteChord::outerRow(int) const { return 0; }
int qocNoteChord::restOuterRow(int) const { return 0; }
bool qocNoteChord::isWholeRest() const { return false; }
