/*
 * Collects the heads of one chord and answers where its heads, dots and stem reach on the staff.
 * addMember keeps the outer rows and their head kinds up to date, and the extent and stem queries
 * read these summaries instead of walking the list. placeDots and placeSeconds do walk it and need
 * sortMembers first, since they take index 0 for the lowest member. Row numbers grow downwards, so
 * subtracting moves up.
 */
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

bool qocNoteChord::addMember(int row, int headKind, unsigned char bracket, qocItem* item) {
  qocNoteChordMember* member = new (std::nothrow) qocNoteChordMember();
  if (!member) {
    traceLog("E:%s:%d\n", "qocNoteChord", 1);
    return false;
  }
  bool first = members.count() == 0;
  // Rests stay out of the note rows, so that stemEnd can measure from the outer notes even where a
  // rest lies further out.
  if (headKind != 1) {
    // Only the first member starts the note rows; the grouping never adds
    // a note to a chord that a rest opened.
    if (first) {
      highestNoteRow = row;
      lowestNoteRow = row;
    } else {
      if (row < highestNoteRow) highestNoteRow = row;
      if (row > lowestNoteRow) lowestNoteRow = row;
    }
  }
  // Rows 2, -3 and 5 added in this order give highest -3 and lowest 5. An equal row changes
  // neither end, so the earlier head there keeps deciding the head kind.
  if (first) {
    highestRow = row;
    lowestRow = row;
    topHeadKind = headKind;
    bottomHeadKind = headKind;
  } else if (row < highestRow) {
    highestRow = row;
    topHeadKind = headKind;
  } else if (row > lowestRow) {
    lowestRow = row;
    bottomHeadKind = headKind;
  }
  if (headKind == 4 || headKind == 5) strokeHeads = 1;
  if (headKind != 1) allRests = 0;
  member->row = row;
  member->headKind = headKind;
  member->bracket = bracket;
  member->item = item;
  // The outcome of append is read from the count: if it has not grown, the list did not take the
  // member, which is then deleted here.
  int before = members.count();
  members.append(member);
  if (members.count() == before) {
    delete member;
    traceLog("E:%s:%d\n", "qocNoteChord", 2);
    return false;
  }
  return true;
}

// Largest row first; equal rows keep no particular order.
static int compareMemberRows(const void* a, const void* b) {
  const qocNoteChordMember* x = *static_cast<qocNoteChordMember* const*>(a);
  const qocNoteChordMember* y = *static_cast<qocNoteChordMember* const*>(b);
  // Two comparisons instead of a subtraction cannot overflow. For x on row 4 and y on row -2 the
  // result is -1, which puts row 4 first.
  return (y->row > x->row) - (y->row < x->row);
}

bool qocNoteChord::sortMembers() {
  if (members.count() > 1) members.sort(compareMemberRows);
  return true;
}

bool qocNoteChord::placeDots(int direction) {
  if (dotCount == 0) {
    dotRow = 0;
    return true;
  }
  int n = members.count();
  bool rest3264 = writtenValue == 32 || writtenValue == 64;
  int previous = 0;
  for (int k = 0; k < n; ++k) {
    // Direction -1 walks from the lowest member upwards, others downwards.
    qocNoteChordMember* member = members.get(direction == -1 ? k : n - 1 - k);
    int r = member->row;
    bool stroke = member->headKind == 4 || member->headKind == 5;
    // Rests of value 32 and 64 and stroke heads shift the dot by two rows first. The rests shift
    // up in both walks, stroke heads down for direction -1 and up otherwise.
    if (direction == -1) {
      if (member->headKind == 1 && rest3264)
        r -= 2;
      else if (stroke)
        r += 2;
    } else if ((member->headKind == 1 && rest3264) || stroke) {
      r -= 2;
    }
    // Even rows are staff lines, so the dot goes to the space above: 4 becomes 3, -2 becomes -3.
    // With direction -1, black heads on rows 4 and 3 both arrive at 3, and the second dot moves on
    // to 1.
    if (r % 2 == 0) r -= 1;
    // A dot already on that space moves one space further on.
    if (k > 0 && r == previous) r = direction == -1 ? previous - 2 : previous + 2;
    member->dotRow = r;
    previous = r;
  }
  // This is the highest member's dot for direction -1 and the lowest member's otherwise.
  dotRow = previous;
  return true;
}

bool qocNoteChord::placeSeconds(int direction) {
  displacedHeads = false;
  int n = members.count();
  if (n == 0) return true;
  // Members are sorted lowest first: direction -1 starts there.
  int reference = members.get(direction == -1 ? 0 : n - 1)->row;
  for (int k = 0; k < n; ++k) {
    qocNoteChordMember* member = members.get(direction == -1 ? k : n - 1 - k);
    if (k == 0) {
      member->displaced = 0;
      continue;
    }
    // The gap is measured from the last head that kept its side. For rows 4, 3, 2 and direction
    // -1, row 3 has gap 1 and is displaced; row 2 is then compared with 4, has gap 2, stays and
    // becomes the reference.
    int gap = direction == -1 ? reference - member->row : member->row - reference;
    if (gap <= 1) {
      member->displaced = 1;
      displacedHeads = true;
    } else {
      member->displaced = 0;
      reference = member->row;
    }
  }
  return true;
}

bool qocNoteChord::extent(int& top, int& bottom, int direction) const {
  if (strokeHeads) {
    top = highestRow - 4;
    bottom = highestRow + 4;
    return true;
  }
  // Each end picks its table by its own head kind, so a rest at the top and a note at the bottom
  // of one chord are measured differently.
  switch (topHeadKind) {
    case 1: top = restTop(highestRow); break;
    case 2: top = normalTop(highestRow, direction); break;
    case 3: top = muteTop(highestRow, direction); break;
    default: top = 0; break;
  }
  switch (bottomHeadKind) {
    case 1: bottom = restBottom(lowestRow); break;
    case 2: bottom = normalBottom(lowestRow, direction); break;
    case 3: bottom = muteBottom(lowestRow, direction); break;
    default: bottom = 0; break;
  }
  return true;
}

// Together with restBottom this gives the span of a rest, which need not be even: a quarter rest
// on row 0 covers -4 to 3, an eighth rest -2 to 2. A value outside the table returns the row
// itself.
int qocNoteChord::restTop(int row) const {
  switch (writtenValue) {
    case 1: case 2: case 8: case 16: return row - 2;
    case 4: case 32: case 64: return row - 4;
    default: return row;
  }
}

int qocNoteChord::restBottom(int row) const {
  switch (writtenValue) {
    case 1: case 2: return row;
    case 4: return row + 3;
    case 8: return row + 2;
    case 16: case 32: return row + 4;
    case 64: return row + 6;
    default: return row;
  }
}

// How far a stem of the written value reaches beyond its head, in rows; 0
// for a value without a stem table.
static int stemReach(int value) {
  switch (value) {
    case 2: case 4: case 8: case 16: return 7;
    case 32: return 9;
    case 64: return 10;
    default: return 0;
  }
}

// The stem counts just on its own side. A quarter note on row 2 has its top at -5 for direction -1
// and at 1 for direction 1.
int qocNoteChord::normalTop(int row, int direction) const {
  if (writtenValue == 1) return row - 1;
  if (stemReach(writtenValue) == 0) return row;
  return direction == -1 ? row - stemReach(writtenValue) : row - 1;
}

int qocNoteChord::normalBottom(int row, int direction) const {
  if (writtenValue == 1) return row + 1;
  if (stemReach(writtenValue) == 0) return row;
  return direction == 1 ? row + stemReach(writtenValue) : row + 1;
}

// Cross heads of a whole or half note stand one row further out than black
// heads on the side without a stem.
int qocNoteChord::muteTop(int row, int direction) const {
  if (writtenValue == 1) return direction == -1 ? row - 1 : row - 2;
  if (stemReach(writtenValue) == 0) return row;
  if (direction == -1) return row - stemReach(writtenValue);
  return writtenValue == 2 ? row - 2 : row - 1;
}

int qocNoteChord::muteBottom(int row, int direction) const {
  if (writtenValue == 1) return direction == 1 ? row + 1 : row + 2;
  if (stemReach(writtenValue) == 0) return row;
  if (direction == 1) return row + stemReach(writtenValue);
  return writtenValue == 2 ? row + 2 : row + 1;
}

int qocNoteChord::stemEnd(int direction) const {
  if (strokeHeads) return direction == -1 ? highestRow - 4 : lowestRow + 4;
  // Notes of value 4 on rows -1 and 3 end at -8 upwards and at 10 downwards. The length here is 7
  // rows for 32 and 64 too, whereas the extent tables use 9 and 10.
  if (direction == -1) return writtenValue == 1 ? highestNoteRow : highestNoteRow - 7;
  return writtenValue == 1 ? lowestNoteRow : lowestNoteRow + 7;
}

// Unlike stemEnd, this looks at the outer member whether it is a note or a rest, and gives a rest
// a distance of its own by written value.
int qocNoteChord::outerRow(int direction) const {
  if (strokeHeads) return stemEnd(direction);
  if (direction == -1) {
    bool topIsRest = topHeadKind == 1;
    if (!topIsRest) return writtenValue == 1 ? highestRow : highestRow - 7;
    switch (writtenValue) {
      case 1: case 2: case 8: case 16: return highestRow - 6;
      case 4: case 32: case 64: return highestRow - 8;
      default: return highestRow;
    }
  }
  bool bottomIsRest = bottomHeadKind == 1;
  if (!bottomIsRest) return writtenValue == 1 ? lowestRow : lowestRow + 7;
  // A rest glyph hangs from the highest row, whatever the lowest is.
  switch (writtenValue) {
    case 1: case 2: return highestRow + 4;
    case 4: case 16: case 32: return highestRow + 8;
    case 8: return highestRow + 6;
    case 64: return highestRow + 10;
    default: return highestRow;
  }
}

int qocNoteChord::restOuterRow(int direction) const {
  int row = outerRow(direction);
  if (strokeHeads) return row;
  // A result on the far side of the middle line becomes 0. With direction -1, a quarter note on
  // row 9 gives 2 and so 0, while one on row 4 gives -3 and keeps it.
  if (direction == -1) return row < 1 ? row : 0;
  return row >= 0 ? row : 0;
}

bool qocNoteChord::isWholeRest() const {
  return allRests && lengthCode == 1 && division == 1;
}
