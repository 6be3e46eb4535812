// The part performer's own work: the pitch of a note, chord groups, ties,
// slurs, trills, tremolos, doublings, drum entries and the note and change
// events it emits.
#include "qocPartPerformer.h"

#include <gtest/gtest.h>

#include <vector>

#include "qoSerialCounter.h"
#include "qocItemNote.h"
#include "qocItemTr.h"
#include "qocItemTrem.h"
#include "qocPerfEvent.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfSlurRecord.h"

namespace partperformer {

struct KeyCase {
  int row;
  int clefShift;
  int keySignature;
  int accidental;
  int naturalKey;
  int key;
};

TEST(qocPartPerformer, PitchOfANote) {
  const std::vector<KeyCase> cases = {
      {0, 0, 0, 0, 60, 60},    // middle C
      {-1, 0, 0, 0, 62, 62},   // D, a step up
      {35, 0, 0, 0, 0, 0},     // the lowest step
      {-39, 0, 0, 0, 127, 127},
      {-3, 0, 2, 0, 65, 66},   // F in D major: F sharp
      {0, 0, 2, 0, 60, 61},    // C in D major: C sharp
      {-4, 0, 2, 0, 67, 67},   // G in D major stays
      {-6, 0, -1, 0, 71, 70},  // B in F major: B flat
      {-3, 0, 2, 1, 65, 65},   // a natural on the row wins
      {0, 0, 0, 5, 60, 62},    // double sharp
      {0, 0, 0, 4, 60, 58},    // double flat
      {-8, 2, 0, 0, 71, 71},   // the clef shifts the step: B
  };
  for (const KeyCase& c : cases) {
    qocPerfNote note;
    note.row = (short)c.row;
    note.clefShift = (signed char)c.clefShift;
    note.keySignature = (signed char)c.keySignature;
    note.accidental = (unsigned char)c.accidental;
    note.computeKey();
    EXPECT_EQ(c.naturalKey, note.naturalKey) << c.row << " " << c.keySignature;
    EXPECT_EQ(c.key, note.key) << c.row << " " << c.keySignature;
    EXPECT_EQ(0, note.silent);
    if (c.keySignature != 0) { EXPECT_EQ(c.accidental, note.writtenAccidental); }
  }
  // Out of range: silent, nothing computed; a computed key stays.
  for (int row : {-40, 36}) {
    qocPerfNote note;
    note.row = (short)row;
    note.computeKey();
    EXPECT_EQ(1, note.silent);
    EXPECT_EQ(255, note.key);
  }
  qocPerfNote fixed;
  fixed.key = 36;
  fixed.computeKey();
  EXPECT_EQ(36, fixed.key);
  EXPECT_EQ(255, fixed.naturalKey);
}

qocPerfNote* addNote(qocPartPerformer& performer, int start, int end, int key, bool tied = false) {
  qocPerfNote* note = new qocPerfNote();
  note->writtenStart = note->start = start;
  note->writtenEnd = note->end = end;
  note->key = note->naturalKey = (unsigned char)key;
  note->tied = tied ? 1 : 0;
  note->velocity = 100;
  note->velocitySpread = note->timingSpread = 0;
  performer.notes.append(note);
  return note;
}

std::vector<std::vector<int>> sounding(const qocPartPerformer& performer) {
  std::vector<std::vector<int>> out;
  for (int i = 0; i < performer.notes.count(); ++i) {
    const qocPerfNote* note = performer.notes.get(i);
    if (!note->silent) out.push_back({note->writtenStart, note->writtenEnd, note->key});
  }
  return out;
}

TEST(qocPartPerformer, ChordGroupsSkipSilentAndGraceNotes) {
  qocPartPerformer performer;
  addNote(performer, 0, 96, 60);
  addNote(performer, 0, 96, 64)->grace = 1;
  addNote(performer, 48, 96, 62)->silent = 1;
  addNote(performer, 0, 96, 67);
  addNote(performer, 96, 192, 60);
  addNote(performer, 192, 288, 60)->silent = 1;
  qoPtrList<qocPerfNote*> group;
  EXPECT_EQ(4, performer.nextNoteGroup(group, 0));
  EXPECT_EQ(2, group.count());
  EXPECT_EQ(-1, performer.nextNoteGroup(group, 4));
  EXPECT_EQ(1, group.count());
  // Only silent notes left: -1 and an empty group.
  EXPECT_EQ(-1, performer.nextNoteGroup(group, 5));
  EXPECT_EQ(0, group.count());
}

// Three tied chord notes join their three continuations; a tie to a pitch
// the next group lacks is ignored; a chain runs on through tied targets.
TEST(qocPartPerformer, TiesJoinChordsAndChains) {
  qocPartPerformer performer;
  for (int key : {60, 64, 67}) addNote(performer, 0, 96, key, true);
  addNote(performer, 0, 96, 72, true);  // nothing at 72 follows
  for (int key : {67, 64, 60}) addNote(performer, 96, 192, key, key == 60);
  addNote(performer, 192, 288, 60);
  performer.joinTies();
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 288, 60}, {0, 192, 64}, {0, 192, 67}, {0, 96, 72}}),
            sounding(performer));
}

TEST(qocPartPerformer, TiesMatchTheWrittenAccidental) {
  qocPartPerformer performer;
  addNote(performer, 0, 96, 61, true)->writtenAccidental = 3;
  addNote(performer, 96, 192, 61)->writtenAccidental = 2;  // another spelling
  addNote(performer, 192, 288, 61, true)->writtenAccidental = 3;
  addNote(performer, 288, 384, 61);  // no written accidental
  performer.joinTies();
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 96, 61}, {96, 192, 61}, {192, 384, 61}}), sounding(performer));
}

// A drum note tied on its row joins the next note of that row, past the
// notes of other rows in between.
TEST(qocPartPerformer, DrumTiesFollowTheRow) {
  qocPartPerformer performer;
  qocPerfNote* tied = addNote(performer, 0, 96, 38, true);
  tied->row = 3;
  addNote(performer, 96, 192, 42)->row = -2;
  addNote(performer, 192, 288, 38)->row = 3;
  performer.joinTiesByRow();
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 288, 38}, {96, 192, 42}}), sounding(performer));
}

// A quarter trilled in 32nds: eight 12-tick pieces from the main note,
// alternating with the auxiliary note; both originals fall silent.
TEST(qocPartPerformer, TrillsAlternateFromTheMainNote) {
  qocPartPerformer performer;
  qocItemTr trill;  // 32nds, every envelope off
  qocPerfNote* main = addNote(performer, 96, 192, 60);
  qocPerfNote* aux = addNote(performer, 96, 192, 62);
  aux->silent = 1;
  main->trillItem = &trill;
  main->auxNote = aux;
  performer.expandTrills(96);
  std::vector<std::vector<int>> expected;
  for (int i = 0; i < 8; ++i) expected.push_back({96 + 12 * i, 108 + 12 * i, i % 2 ? 62 : 60});
  EXPECT_EQ(expected, sounding(performer));
  EXPECT_EQ(1, main->silent);
  // Envelopes off: velocity unchanged, both spreads the channel's (-1).
  const qocPerfNote* piece = performer.notes.get(2);
  EXPECT_EQ(100, piece->velocity);
  EXPECT_EQ(-1, piece->velocitySpread);
  EXPECT_EQ(-1, piece->timingSpread);
}

TEST(qocPartPerformer, TremolosRepeatTheNote) {
  struct Case {
    int noteValue, length, strokes, pieces;
  };
  for (const Case& c : {Case{4, 96, 2, 4}, Case{8, 48, 1, 2}, Case{4, 100, 2, 5}}) {
    qocPartPerformer performer;
    qocItemTrem tremolo;
    tremolo.strokes = c.strokes;
    qocPerfNote* note = addNote(performer, 0, c.length, 60);
    note->noteValue = c.noteValue;
    note->tremoloItem = &tremolo;
    performer.expandTremolos(96);
    const std::vector<std::vector<int>> pieces = sounding(performer);
    ASSERT_EQ((size_t)c.pieces, pieces.size()) << c.noteValue;
    EXPECT_EQ(24, pieces[0][1] - pieces[0][0]);
    EXPECT_EQ(c.length, pieces.back()[1]);  // the last piece is cut to fit
  }
}

TEST(qocPartPerformer, DoublingsAddAShiftedCopy) {
  qocPartPerformer performer;
  addNote(performer, 0, 96, 60)->doubling = 12;
  addNote(performer, 0, 96, 64);
  performer.addDoublings();
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 96, 60}, {0, 96, 64}, {0, 96, 72}}), sounding(performer));
}

qocPerfSlurRecord* addSegment(qocPartPerformer& performer, int start, int end, int segment, bool last) {
  qocPerfSlurRecord* record = new qocPerfSlurRecord();
  record->startTick = start;
  record->endTick = end;
  record->segmentIndex = segment;
  record->last = last ? 1 : 0;
  performer.slurSegments.append(record);
  return record;
}

// Segments join into whole slurs in ascending order; a slur whose middle
// segment is missing is dropped.
TEST(qocPartPerformer, SlurSegmentsJoinIntoWholeSlurs) {
  qocPartPerformer performer;
  addSegment(performer, 96, 384, 0, false)->startFraction = 0.0;
  addSegment(performer, 384, 768, 1, false)->startFraction = 0.4;
  addSegment(performer, 768, 900, 2, true)->startFraction = 0.8;
  addSegment(performer, 1000, 1100, 0, true);
  addSegment(performer, 1600, 1700, 1, true);  // its first bar is missing
  performer.joinSlurs();
  ASSERT_EQ(2, performer.slurs.count());
  EXPECT_EQ(96, performer.slurs.get(0)->startTick);
  EXPECT_EQ(900, performer.slurs.get(0)->endTick);
  EXPECT_DOUBLE_EQ(0.0, performer.slurs.get(0)->startFraction);
  EXPECT_EQ(1000, performer.slurs.get(1)->startTick);
}

std::vector<int> noteOnValues(const qoPtrList<qocPerfEvent*>& events, bool velocity) {
  std::vector<int> out;
  for (int i = 0; i < events.count(); ++i) {
    if (const auto* on = dynamic_cast<const qocPerfEventNoteOn*>(events.get(i)))
      out.push_back(velocity ? on->velocity : on->tick);
  }
  return out;
}

TEST(qocPartPerformer, VelocitiesAreClampedAndNotesLastTwoTicks) {
  qocPartPerformer performer;
  for (int velocity : {120, 0, -5, 200}) addNote(performer, 0, 96, 60)->velocity = (short)velocity;
  qocPerfNote* shortNote = addNote(performer, 96, 97, 60);
  shortNote->releaseVelocity = -300;
  addNote(performer, 0, 0, 60)->silent = 1;
  qoPtrList<qocPerfEvent*> events;
  qoSerialCounter serials;
  performer.emitNotes(events, &serials, 96);
  EXPECT_EQ((std::vector<int>{120, 1, 1, 127, 100}), noteOnValues(events, true));
  ASSERT_EQ(10, events.count());
  const auto* off = dynamic_cast<const qocPerfEventNoteOff*>(events.get(9));
  ASSERT_NE(nullptr, off);
  EXPECT_EQ(97, off->tick);  // the end moved to start + 2
  EXPECT_EQ(-127, off->velocity);
  EXPECT_EQ(5, off->serial);
  ::deleteOwnedItems(events);
}

// A timing spread of 100 at 96 ticks a quarter delays by 0..5 ticks; one
// below 34 never delays.
TEST(qocPartPerformer, TimingSpreadBoundsTheDelay) {
  for (int spread : {100, 33}) {
    qocPartPerformer performer;
    for (int i = 0; i < 200; ++i) addNote(performer, 0, 96, 60)->timingSpread = (short)spread;
    qoPtrList<qocPerfEvent*> events;
    performer.emitNotes(events, nullptr, 96);
    std::vector<int> ticks = noteOnValues(events, false);
    int largest = 0;
    for (int tick : ticks) {
      EXPECT_GE(tick, 0);
      largest = std::max(largest, tick);
    }
    EXPECT_EQ(spread == 100 ? 5 : 0, largest) << spread;
    ::deleteOwnedItems(events);
  }
  qocPartPerformer performer;
  EXPECT_EQ(0, performer.velocityJitter(0));
  for (int i = 0; i < 100; ++i) {
    const int jitter = performer.velocityJitter(30);
    EXPECT_LE(jitter, 0);
    EXPECT_GE(jitter, -19);
  }
}

TEST(qocPartPerformer, ChangesAreSentFromTheFirstTickOfTheirGroup) {
  qocPartPerformer performer;
  qoPtrList<qocPerfEvent*> events;
  performer.emitChanges(events, 384, false);
  EXPECT_EQ(0, events.count());

  // Volume (17) to the value it starts with: sent all the same, once.
  const int start = performer.mainChannel.controlValue(17);
  qocPerfParamRecord* record = new qocPerfParamRecord();
  record->kind = 17;
  record->startTick = record->endTick = 96;
  record->fromValue = record->toValue = start;
  performer.paramRecords.append(record);
  performer.emitChanges(events, 384, false);
  // The fermata kind (4) reads 100 with no fermata in force, which differs
  // from its start of 0, so it goes out at the first group too.
  ASSERT_EQ(2, events.count());
  std::vector<std::vector<int>> sent;
  for (int i = 0; i < events.count(); ++i) {
    const auto* control = dynamic_cast<const qocPerfEventControl*>(events.get(i));
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(&performer, control->performer);
    sent.push_back({control->tick, control->number, control->value});
  }
  EXPECT_EQ((std::vector<std::vector<int>>{{96, 4, 100}, {96, 17, start}}), sent);
  ::deleteOwnedItems(events);
}

// Drum entries match row, head, voice and articulation; an entry with an
// articulation must also agree with the direction by its mode.
TEST(qocPartPerformer, DrumEntriesMatchTheNote) {
  qocPartPerformer performer;
  auto addEntry = [&](int articulation, int voice, int mode) {
    qocPerfDrumEntry* entry = new qocPerfDrumEntry();
    entry->row = 3;
    entry->head = 2;
    entry->voice = voice;
    entry->articulation = articulation;
    entry->mode = mode;
    performer.drumEntries.append(entry);
    return entry;
  };
  qocPerfDrumEntry* plain = addEntry(0, -1, 0);
  qocPerfDrumEntry* sameSide = addEntry(6, -1, 1);
  qocPerfDrumEntry* otherSide = addEntry(6, 1, 2);
  qocItemNote note;
  note.startRow = 3;
  note.head = 2;
  note.dir = -1;
  EXPECT_EQ(plain, performer.findDrumEntry(&note, 0, -1));
  EXPECT_EQ(sameSide, performer.findDrumEntry(&note, 6, -1));
  EXPECT_EQ(nullptr, performer.findDrumEntry(&note, 6, 1));
  EXPECT_EQ(nullptr, performer.findDrumEntry(&note, 6, 0));
  note.dir = 1;
  EXPECT_EQ(otherSide, performer.findDrumEntry(&note, 6, -1));
  note.startRow = 4;
  EXPECT_EQ(nullptr, performer.findDrumEntry(&note, 0, -1));
}

}  // namespace partperformer
