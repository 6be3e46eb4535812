// The interpretation and the position flush over scores built in the
// test from item texts: every note made is checked by tick, key, velocity
// and sounding length; the interpretation's own rules by small tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemMute.h"
#include "qocItemNote.h"
#include "qocItemOut.h"
#include "qocItemTLegatis.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qoCurve.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBuilder.h"
#include "qocPerfInterpret.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfPoint.h"
#include "qocPerfBarRecord.h"
#include "qocPerfKeyRecord.h"
#include "qocPlayTestRig.h"
#include "qocRhythmTools.h"
#include "qocScore.h"
#include "qocScoreTest.h"
#include "qocVariation.h"

namespace notemaking {

// What a test compares of a note record.
struct Note {
  int start;
  int end;
  int key;
  int velocity;
  bool operator==(const Note& o) const {
    return start == o.start && end == o.end && key == o.key && velocity == o.velocity;
  }
};

void PrintTo(const Note& n, std::ostream* os) {
  *os << "{" << n.start << ".." << n.end << " key " << n.key << " vel " << n.velocity << "}";
}

// A score of the conductor, one normal part and one drum part over
// barCount bars, in the program-wide score (the dynamics come from it).
// Sound settings have every parameter 0, so no spread applies.
class NoteMaking : public qocScoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    conductor = new qocPartConductor();
    normal = new qocPartNormal();
    drum = new qocPartDrum();
    score->parts.append(conductor);
    score->parts.append(normal);
    score->parts.append(drum);
    for (int i = 0; i < score->parts.count(); ++i) score->parts.get(i)->partIndex = i;
    normal->soundRef()->setKind(1);
    normal->soundRef()->setActiveSetting(&mainSound);
    drum->soundRef()->setKind(1);
    drum->soundRef()->setActiveSetting(&kitSound);
    drum->drums.deleteAll();
    setBars(2);
    // Row 6 is middle C under it.
    put(normal, 0, 0, "clef.g");
  }
  void TearDown() override {
    builder.resetAll();
    score->parts.clear();
    delete conductor;
    delete normal;
    delete drum;
    closeScore();
  }
  qocPerfPartSequence* sequenceOf(int bar, int part) {
    qocPerfBarSequence* sequence = builder.barSequenceAt(bar);
    return sequence ? sequence->partSequenceAt(part) : nullptr;
  }
  // The sounding notes of a part's bar in the order made.
  std::vector<Note> sounding(int bar, int part = 1) {
    std::vector<Note> out;
    qocPerfPartSequence* sequence = sequenceOf(bar, part);
    if (!sequence) return out;
    for (int i = 0; i < sequence->notes.count(); ++i) {
      const qocPerfNote* n = sequence->notes.get(i);
      if (!n->silent) out.push_back({n->start, n->end, n->key, n->velocity});
    }
    return out;
  }
  qocPerfNote* noteAt(int bar, int index, int part = 1) {
    qocPerfPartSequence* sequence = sequenceOf(bar, part);
    return sequence && index < sequence->notes.count() ? sequence->notes.get(index) : nullptr;
  }
  // The note lengths come from the rhythm layout, as after the score's
  // layout: every part bar is timed first.
  bool build() {
    layoutRhythm();
    return builder.build(score, false);
  }

  qocRecordingSound mainSound{1};
  qocRecordingSound kitSound{1};
  qocPartConductor* conductor = nullptr;
  qocPartNormal* normal = nullptr;
  qocPartDrum* drum = nullptr;
  qocPerfBuilder builder;
};

// A treble-clef quarter on row 6 is middle C; the bass clef puts the same
// row at E2 and the octave-down treble clef an octave lower; a key of two
// sharps makes F and C sharp, an accidental item on the row overrides it
// until the bar ends, and an octave line above the staff lifts the notes.
TEST_F(NoteMaking, ClefsKeysAndOctaveLinesGiveTheKeys) {
  setBars(3);
  put(normal, 0, 0, "note\tlen=4\tiy=6");      // C4
  put(normal, 0, 10, "clef.f");
  put(normal, 0, 10, "note\tlen=4\tiy=6");     // E2
  put(normal, 0, 20, "clef.g.d");
  put(normal, 0, 20, "note\tlen=4\tiy=6");     // C3
  put(normal, 0, 30, "clef.g");
  put(normal, 0, 30, "part.key\tkey=2");
  put(normal, 0, 30, "note\tlen=4\tiy=3");     // F4 -> F#4
  put(normal, 1, 0, "note\tlen=4\tiy=6");      // C4 -> C#4
  put(normal, 1, 10, "note.key\ttrans=0\tiy=6");
  put(normal, 1, 10, "note\tlen=4\tiy=6");     // C4 natural
  put(normal, 1, 20, "note\tlen=4\tiy=6");     // still natural in the bar
  put(normal, 1, 30, "note\tlen=4\tiy=5");     // D4
  put(normal, 2, 0, "note\tlen=4\tiy=6");      // the accidental is gone: C#4
  put(normal, 2, 10, "oct\toct=1\tiy=-8");
  put(normal, 2, 10, "note\tlen=4\tiy=5");     // D5
  ASSERT_TRUE(build());
  EXPECT_EQ(sounding(0), (std::vector<Note>{{0, 96, 60, 96}, {96, 192, 40, 96}, {192, 288, 48, 96},
                                            {288, 384, 66, 96}}));
  EXPECT_EQ(sounding(1), (std::vector<Note>{{0, 96, 61, 96}, {96, 192, 60, 96}, {192, 288, 60, 96},
                                            {288, 384, 62, 96}}));
  EXPECT_EQ(sounding(2), (std::vector<Note>{{0, 96, 61, 96}, {96, 192, 74, 96}}));
  // The key item's bar records it once, at its position's tick.
  ASSERT_EQ(builder.barSequenceAt(0)->keyRecords.count(), 1);
  EXPECT_EQ(builder.barSequenceAt(0)->keyRecords.get(0)->tick, 288);
  EXPECT_EQ(builder.barSequenceAt(0)->keyRecords.get(0)->key, 2);
}

// No dynamic: the part's velocity for "f" (96); "mf" from then on 80; an
// accent (+25) at one note; a staccato item in force halves the lengths,
// an accent gate (stacc.m, 75) at the position overrides it; a
// legatissimo item (128) lengthens by half a quarter; a mute item of
// length 0 leaves 2 ticks.
TEST_F(NoteMaking, DynamicsAccentsStaccatoLegatissimoAndMute) {
  setBars(2);
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 10, "dynamic\ttext=mf");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  put(normal, 0, 20, "accent\tiy=-8");
  put(normal, 0, 20, "note\tlen=4\tiy=6");
  put(normal, 0, 30, "t.stacc");
  put(normal, 0, 30, "note\tlen=4\tiy=6");
  put(normal, 1, 0, "stacc.m\tiy=-8");
  put(normal, 1, 0, "note\tlen=4\tiy=6");
  put(normal, 1, 10, "t.legatis");
  put(normal, 1, 10, "note\tlen=4\tiy=6");
  put(normal, 1, 20, "mute");
  put(normal, 1, 20, "note\tlen=4\tiy=6");
  put(normal, 1, 30, "dynamic\ttext=ppp");
  put(normal, 1, 30, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  EXPECT_EQ(sounding(0), (std::vector<Note>{{0, 96, 60, 96}, {96, 192, 60, 80}, {192, 288, 60, 105},
                                            {288, 336, 60, 80}}));
  EXPECT_EQ(sounding(1), (std::vector<Note>{{0, 72, 60, 80}, {96, 240, 60, 80}, {192, 194, 60, 80},
                                            {288, 290, 60, 16}}));
}

// A tie item at a chord's position ties every note of the chord; a tie at
// the last position of a bar reaches into the next bar's chord through the
// tie rule across the bar line.
TEST_F(NoteMaking, TiesWithinChordsAndAcrossBars) {
  put(normal, 0, 0, "note\tlen=2\tiy=6");
  put(normal, 0, 0, "note\tlen=2\tiy=4");
  put(normal, 0, 0, "note\tlen=2\tiy=2");
  put(normal, 0, 0, "tai\tiy=6");
  put(normal, 0, 10, "note\tlen=2\tiy=6");
  put(normal, 0, 10, "note\tlen=2\tiy=4");
  put(normal, 1, 0, "note\tlen=1\tiy=6");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 5);
  // Sorted by row: the topmost first.
  EXPECT_EQ(bar0->notes.get(0)->row, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar0->notes.get(i)->tied, 1) << i;
  EXPECT_EQ(bar0->notes.get(3)->tied, 0);
  EXPECT_EQ(bar0->notes.get(3)->writtenStart, 192);
  EXPECT_EQ(bar0->notes.get(0)->barStart, 1);
  EXPECT_EQ(bar0->notes.get(3)->barStart, 0);
}

// A tie item placed at the following position ties the previous note on
// its row only.
TEST_F(NoteMaking, TieAtTheFollowingPositionTiesThePreviousNoteOnItsRow) {
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 0, "note\tlen=4\tiy=4");
  put(normal, 0, 10, "tai\tiy=4");
  put(normal, 0, 10, "note\tlen=4\tiy=4");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 3);
  EXPECT_EQ(bar0->notes.get(0)->row, 4);
  EXPECT_EQ(bar0->notes.get(0)->tied, 1);
  EXPECT_EQ(bar0->notes.get(1)->tied, 0);
}

// Grace note of a 32nd (12 ticks) with shift 50 before a note at tick 96:
// sounding 90..102, the main note moved to 102; velocity offset -25.
TEST_F(NoteMaking, GraceNoteSharesTheBeatByItsShift) {
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 10, "atk\tshift=50\tiy=5");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 3);
  const qocPerfNote* main = bar0->notes.get(1);
  const qocPerfNote* grace = bar0->notes.get(2);
  EXPECT_EQ(grace->grace, 1);
  EXPECT_EQ((Note{grace->start, grace->end, grace->key, grace->velocity}), (Note{90, 102, 62, 71}));
  EXPECT_EQ(grace->writtenStart, 90);
  EXPECT_EQ((Note{main->start, main->end, main->key, main->velocity}), (Note{102, 192, 60, 96}));
}

// A trill on row 3 adds a silent auxiliary note one step higher with the
// trill's accidental, which becomes the main note's auxNote.
TEST_F(NoteMaking, TrillAddsItsAuxiliaryNote) {
  put(normal, 0, 0, "tr\tnote.key=-1\tiy=-8");
  put(normal, 0, 0, "note\tlen=4\tiy=3");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 2);
  qocPerfNote* main = bar0->notes.get(0);
  qocPerfNote* aux = bar0->notes.get(1);
  EXPECT_EQ(main->key, 65);
  EXPECT_EQ(main->auxNote, aux);
  EXPECT_NE(main->trillItem, nullptr);
  EXPECT_EQ(aux->silent, 1);
  EXPECT_EQ(aux->row, 2);
  EXPECT_EQ(aux->accidental, 2);
  EXPECT_EQ(aux->key, 66);  // G flat
}

// A tremolo item reaches the note record; the expansion is the
// performer's.
TEST_F(NoteMaking, TremoloReachesTheNote) {
  qocItem* trem = put(normal, 0, 0, "trem\tiy=-8");
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  ASSERT_NE(noteAt(0, 0), nullptr);
  EXPECT_EQ(noteAt(0, 0)->tremoloItem, trem);
  EXPECT_EQ(noteAt(0, 0)->noteValue, 4);
}

// An upward arpeggio with a step of 12 ticks (len 8) over rows -2, 0, 2:
// row 2 starts at 0, row 0 at 12, row -2 at 24.
TEST_F(NoteMaking, UpwardArpeggioStaggersFromTheLowestNote) {
  put(normal, 0, 0, "arp.u\tlen=8");
  put(normal, 0, 0, "note\tlen=4\tiy=-2");
  put(normal, 0, 0, "note\tlen=4\tiy=0");
  put(normal, 0, 0, "note\tlen=4\tiy=2");
  ASSERT_TRUE(build());
  // The item's default velocity shape: 0 to -10 with curve -20 over the
  // 24 ticks of the spread.
  const int middle = 96 + (int)curveStep(0, -10, -20, -127.0, 127.0, 24, 12);
  EXPECT_EQ(sounding(0), (std::vector<Note>{{24, 96, 74, 86}, {12, 96, 71, middle}, {0, 96, 67, 96}}));
}

// A delayed start beyond a note's end silences it; the next note takes its
// offset.
TEST_F(NoteMaking, ArpeggioSilencesANoteThatWouldEndBeforeItStarts) {
  put(normal, 0, 0, "arp.d\tlen=64");  // a quarter per step
  put(normal, 0, 0, "note\tlen=4\tiy=-2");
  put(normal, 0, 0, "note\tlen=8\tiy=0");
  put(normal, 0, 0, "note\tlen=2\tiy=2");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 3);
  EXPECT_EQ(bar0->notes.get(0)->start, 0);
  EXPECT_EQ(bar0->notes.get(1)->silent, 1);  // 48 long, would start at 96
  EXPECT_EQ(bar0->notes.get(2)->start, 96);
}

// A stroke note under a C major chord item: the stroke note is silent and
// the chord's keys sound with its timing, topmost first.
TEST_F(NoteMaking, StrokeNotePlaysTheChordInForce) {
  put(conductor, 0, 0, "chord\tdata=0");
  put(normal, 0, 0, "note\tlen=2\thead=normal.st\tiy=0");
  put(normal, 0, 20, "note\tlen=2\thead=normal.st\tiy=0");
  ASSERT_TRUE(build());
  // The chord item's data "0": C major over a C bass an octave down.
  EXPECT_EQ(sounding(0), (std::vector<Note>{{0, 192, 67, 96}, {0, 192, 64, 96}, {0, 192, 60, 96}, {0, 192, 48, 96},
                                            {192, 384, 67, 96}, {192, 384, 64, 96}, {192, 384, 60, 96},
                                            {192, 384, 48, 96}}));
  EXPECT_EQ(noteAt(0, 0)->silent, 1);
}

// A quarter rest alone: one point (0, 0) and a advances by 96; a whole
// rest goes to the whole-rest points instead.
TEST_F(NoteMaking, RestsMakePointsAndAdvance) {
  put(normal, 0, 0, "rest\tlen=4");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  put(normal, 1, 0, "rest\tlen=1");
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->points.count(), 2);
  EXPECT_EQ(bar0->points.get(0)->tick, 0);
  EXPECT_EQ(bar0->points.get(1)->tick, 96);
  EXPECT_EQ(sounding(0), (std::vector<Note>{{96, 192, 60, 96}}));
  EXPECT_EQ(sequenceOf(1, 1)->points.count(), 0);
  ASSERT_EQ(builder.barSequenceAt(1)->wholeRestPoints.count(), 1);
  EXPECT_EQ(builder.barSequenceAt(1)->wholeRestPoints.get(0)->tick, 0);
}

// A position that holds only a dynamic is not flushed: the dynamic goes
// with the next position's notes, and the ticks do not move.
TEST_F(NoteMaking, APositionWithoutLengthWaitsForTheNext) {
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 5, "dynamic\ttext=p");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  put(normal, 0, 20, "dynamic\ttext=ff");  // the bar's last position: kept
  put(normal, 1, 0, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  EXPECT_EQ(sounding(0), (std::vector<Note>{{0, 96, 60, 96}, {96, 192, 60, 48}}));
  EXPECT_EQ(sounding(1), (std::vector<Note>{{0, 96, 60, 112}}));
}

// Two fermatas over notes sounding 0..96 give two kind-4 ranges 0..95; an
// out item of kind 17 makes one point change at its position's tick, and
// with its perform flag off none.
TEST_F(NoteMaking, FermatasAndOutItemsBecomeRecords) {
  put(normal, 0, 0, "fermata");
  put(normal, 0, 0, "fermata");
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 10, "out\tprm=vol\tnum=90");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  qocItem* silentOut = put(normal, 0, 20, "out\tprm=vol\tnum=30");
  put(normal, 0, 20, "note\tlen=4\tiy=6");
  ASSERT_NE(dynamic_cast<qocItemOut*>(silentOut), nullptr);
  dynamic_cast<qocItemOut*>(silentOut)->valueSwitch = 0;
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  std::vector<std::vector<int>> records;
  for (int i = 0; i < bar0->paramRecords.count(); ++i) {
    const qocPerfParamRecord* r = bar0->paramRecords.get(i);
    if (r->kind == 1) continue;  // the bar's snapshot
    records.push_back({r->kind, r->startTick, r->endTick, r->fromValue});
  }
  EXPECT_EQ(records, (std::vector<std::vector<int>>{{4, 0, 95, 100}, {4, 0, 95, 100}, {17, 96, 96, 90}}));
}

// The first counted bar opens a section: exactly one snapshot at its first
// sounding position; a bar without the start byte gets none.
TEST_F(NoteMaking, ASectionOpeningBarGetsOneSnapshot) {
  put(normal, 0, 0, "note\tlen=4\tiy=6");
  put(normal, 0, 10, "note\tlen=4\tiy=6");
  put(normal, 1, 0, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  auto snapshots = [&](int bar) {
    int n = 0;
    qocPerfPartSequence* s = sequenceOf(bar, 1);
    for (int i = 0; i < s->paramRecords.count(); ++i) n += s->paramRecords.get(i)->kind == 1;
    return n;
  };
  EXPECT_EQ(snapshots(0), 1);
  EXPECT_EQ(snapshots(1), 0);
}

// An "x" item at a later position starts the ticks again at 0 and marks
// the notes from there on.
TEST_F(NoteMaking, XItemRestartsTheTicks) {
  put(normal, 0, 0, "note\tlen=2\tiy=6");
  qocItem* x = put(normal, 0, 20, "x");
  put(normal, 0, 20, "note\tlen=2\tiy=5");
  ASSERT_NE(dynamic_cast<qocItemX*>(x), nullptr);
  dynamic_cast<qocItemX*>(x)->passMask = 2;
  ASSERT_TRUE(build());
  qocPerfPartSequence* bar0 = sequenceOf(0, 1);
  ASSERT_EQ(bar0->notes.count(), 2);
  EXPECT_EQ(bar0->notes.get(1)->writtenStart, 0);
  EXPECT_EQ(bar0->notes.get(1)->xMark, 2);
  EXPECT_EQ(bar0->notes.get(0)->xMark, 0);
  EXPECT_EQ(bar0->passMarks, bar0->notes.get(1)->xMark);
}

// A drum part: a note on the kick's row plays the kick's key through its
// channel; with an accent above it and an accent drum entry for that row
// the accent entry plays it, the accent leaves the position's accents and
// no point is added for the note.
TEST_F(NoteMaking, DrumNotesWithAccentEntries) {
  qocRecordingSound kick(1);
  qocRecordingSound kickAccent(1);
  for (int i = 0; i < 2; ++i) {
    qocDrumDef* def = new qocDrumDef();
    def->name = i == 0 ? "Kick" : "Kick accent";
    def->row = 3;
    def->head = 2;
    def->ornament = i;       // 0 every articulation, 1 accent
    def->ornamentSide = 1;   // mode 1: the accent above the upper voice
    def->sound.setKind(1);
    def->sound.setActiveSetting(i == 0 ? &kick : &kickAccent);
    drum->drums.append(def);
  }
  put(drum, 0, 0, "note\tlen=4\thead=normal\tiy=3");
  put(drum, 0, 10, "accent\tiy=-6");
  put(drum, 0, 10, "note\tlen=4\thead=normal\tiy=3");
  put(drum, 0, 20, "note\tlen=4\thead=normal\tiy=-2");  // no drum on the row
  ASSERT_TRUE(build());
  qocPartPerformer* performer = builder.performers.get(2);
  ASSERT_EQ(performer->drumEntries.count(), 2);
  qocPerfPartSequence* bar0 = sequenceOf(0, 2);
  ASSERT_EQ(bar0->notes.count(), 3);
  EXPECT_EQ(bar0->notes.get(0)->channel, &performer->drumEntries.get(0)->channel);
  EXPECT_EQ(bar0->notes.get(0)->key, performer->drumEntries.get(0)->key);
  EXPECT_EQ(bar0->notes.get(0)->fixedKey, 1);
  EXPECT_EQ(bar0->notes.get(0)->velocity, 96);
  EXPECT_EQ(bar0->notes.get(1)->channel, &performer->drumEntries.get(1)->channel);
  EXPECT_EQ(bar0->notes.get(1)->writtenStart, 96);
  // The accent was taken by the entry: no +25.
  EXPECT_EQ(bar0->notes.get(1)->velocity, 96);
  EXPECT_EQ(bar0->notes.get(2)->channel, &performer->mainChannel);
  EXPECT_EQ(bar0->notes.get(2)->writtenStart, 192);
  // Points for the first and third note; the accented one has none.
  ASSERT_EQ(bar0->points.count(), 2);
  EXPECT_EQ(bar0->points.get(1)->tick, 192);
}

// ---- The interpretation's rules on their own

TEST(qocPerfInterpret, DynamicNamesGiveThePartsVelocities) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocPartNormal part;
  qocPartChannel channel;
  channel.bindToPart(qoStr("p"), nullptr, &part);
  struct Case {
    const char* name;
    int velocity;
  } cases[] = {{"ppp", 16}, {"pp", 32}, {"p", 48}, {"mp", 64}, {"mf", 80}, {"f", 96},
               {"ff", 112}, {"fff", 127}, {"pppppp", 16}, {"ffffff", 127}};
  qocPerfInterpret interp;
  interp.setPart(&part);
  EXPECT_EQ(interp.referenceVelocity, 96);
  for (const Case& c : cases) {
    qocItem* dynamic = qocItemFactory::createGlobal() ? qocItemFactory::instance()->createFromText(
                                                             qoStr("dynamic\ttext=") + qoStr(c.name))
                                                       : nullptr;
    ASSERT_NE(dynamic, nullptr);
    interp.collect(nullptr, 0, 96, 384, nullptr, dynamic);
    qocPerfNote note;
    qocItemNote item;
    item.lengthNum = 1;
    item.lengthDen = 4;
    note.writtenStart = 0;
    note.writtenEnd = 96;
    interp.applyToNote(&note, 96, 0, &channel, &item);
    EXPECT_EQ(note.velocity, c.velocity) << c.name;
    EXPECT_EQ(dynamic->startBar, 0);
    interp.dynamic = nullptr;
    delete dynamic;
  }
  qocItemFactory::destroyGlobal();
  qocScore::destroyGlobal();
}

// Gate, overlap and mute at 96 ticks per quarter on a quarter note.
TEST(qocPerfInterpret, LengthRules) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  struct Case {
    std::vector<const char*> inForce;
    std::vector<const char*> atPosition;
    int endOffset;  // 256ths; 0 none
    int start, end;
  } cases[] = {
      {{}, {}, 0, 0, 96},
      {{"t.stacc"}, {}, 0, 0, 48},
      {{"t.stacc"}, {"accent2\tgate=80"}, 0, 0, 76},
      {{"t.legatis"}, {}, 0, 0, 120},
      {{"mute"}, {}, 0, 0, 48},
      {{}, {}, -512, 0, 2},
      {{}, {"accent\tvelo=20", "accent\tvelo=20"}, 0, 0, 96},
  };
  for (const Case& c : cases) {
    qocPerfInterpret interp;
    std::vector<qocItem*> made;
    for (const char* text : c.inForce) {
      made.push_back(qocItemFactory::instance()->createFromText(qoStr(text)));
      // The overlap and the mute length are set as the property panel does.
      if (qocItemTLegatis* legatis = dynamic_cast<qocItemTLegatis*>(made.back())) legatis->overlap = 64;
      if (qocItemMute* mute = dynamic_cast<qocItemMute*>(made.back())) mute->playTime = 128;
      interp.collect(nullptr, 0, 96, 384, nullptr, made.back());
    }
    for (const char* text : c.atPosition) {
      made.push_back(qocItemFactory::instance()->createFromText(qoStr(text)));
      interp.collect(nullptr, 0, 96, 384, nullptr, made.back());
    }
    qocItemNote item;
    item.lengthNum = 1;  // a quarter, as the rhythm layout writes it
    item.lengthDen = 4;
    if (c.endOffset != 0) {
      item.endShiftOn = 1;
      item.endShift = (short)c.endOffset;
    }
    qocPerfNote note;
    note.writtenEnd = 96;
    interp.applyToNote(&note, 96, 0, nullptr, &item);
    EXPECT_EQ(note.start, c.start);
    EXPECT_EQ(note.end, c.end) << (c.inForce.empty() ? "" : c.inForce[0]);
    for (qocItem* item : made) delete item;
  }
  qocItemFactory::destroyGlobal();
}

// Two accents with a velocity offset of 20 each on 80 give 120.
TEST(qocPerfInterpret, AccentOffsetsAdd) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  qocPerfInterpret interp;
  interp.referenceVelocity = 80;
  qocItem* a = qocItemFactory::instance()->createFromText(qoStr("accent\tvelo=20"));
  qocItem* b = qocItemFactory::instance()->createFromText(qoStr("accent\tvelo=20"));
  qocItemNote item;
  qocPerfNote note;
  interp.collect(nullptr, 0, 96, 384, nullptr, a);
  interp.applyToNote(&note, 96, 0, nullptr, &item);
  EXPECT_EQ(note.velocity, 100);
  interp.collect(nullptr, 0, 96, 384, nullptr, b);
  interp.applyToNote(&note, 96, 0, nullptr, &item);
  EXPECT_EQ(note.velocity, 120);
  delete a;
  delete b;
  qocItemFactory::destroyGlobal();
}

// Navigation marks are written for part 1 only; a volta for endings 1 and
// 2 sets the bits 2 and 4.
TEST(qocPerfInterpret, NavigationMarksOnlyFromTheFirstPart) {
  ASSERT_TRUE(qocItemFactory::createGlobal());
  qocItem* volta = qocItemFactory::instance()->createFromText(qoStr("volta"));
  ASSERT_NE(dynamic_cast<qocItemVolta*>(volta), nullptr);
  dynamic_cast<qocItemVolta*>(volta)->passMask = 3;  // endings 1 and 2
  qocItem* fine = qocItemFactory::instance()->createFromText(qoStr("fine"));
  qocPerfInterpret interp;
  qocPerfBarRecord record;
  interp.collectNavigation(2, 96, &record, volta);
  interp.collectNavigation(2, 96, &record, fine);
  EXPECT_EQ(record.voltaWord, 0);
  EXPECT_EQ(record.fine, 0);
  interp.collectNavigation(1, 96, &record, volta);
  interp.collectNavigation(1, 96, &record, fine);
  EXPECT_EQ(record.voltaWord & 0x1FE, 6);
  EXPECT_EQ(record.fine, 1);
  delete volta;
  delete fine;
  qocItemFactory::destroyGlobal();
}

// A nameless variation (0) and a named one (2): a selection of type 2
// naming it chooses 2; a name no variation has chooses the nameless one.
TEST(qocPerfInterpret, VariationSelectionByName) {
  qocPerfVariationEntry nameless;
  qocPerfVariationEntry named;
  named.name = "pizz";
  named.variationNumber = 2;
  qoPtrList<qocPerfVariationEntry*> records;
  records.append(&nameless);
  records.append(&named);
  qocPerfInterpret interp;
  qocFlagText selection;
  selection.flag = 1;
  selection.type = 2;
  selection.name = "pizz";
  qocItemNote note;
  note.head = 0;
  for (const char* name : {"pizz", "arco"}) {
    selection.name = name;
    qoPtrList<qocPerfVariationEntry*> admitted;
    interp.filterVariations(admitted, records, &selection);
    int variation = -1;
    qocPartChannel* channel = interp.chooseVariation(admitted, &note, variation);
    const bool pizz = std::string(name) == "pizz";
    EXPECT_EQ(channel, pizz ? &named.channel : &nameless.channel) << name;
    EXPECT_EQ(variation, pizz ? 2 : 0) << name;
  }
}

// Pitch of a record: steps outside -39..35 are silenced.
TEST(qocPerfNote, KeysFromStepsAndKeySignatures) {
  struct Case {
    int row, clefShift, keySignature, accidental, key;
    bool silent;
  } cases[] = {
      {0, 0, 0, 0, 60, false},   {35, 0, 0, 0, 0, false},  {-39, 0, 0, 0, 127, false},
      {36, 0, 0, 0, 255, true},  {6, -6, 0, 0, 60, false}, {6, 6, 0, 0, 40, false},
      {-3, 0, 2, 0, 66, false},  {0, 0, 2, 0, 61, false},  {0, 0, 2, 1, 60, false},
      {-6, 0, -1, 0, 70, false}, {0, 0, 0, 5, 62, false},
  };
  for (const Case& c : cases) {
    qocPerfNote note;
    note.row = (short)c.row;
    note.clefShift = (signed char)c.clefShift;
    note.keySignature = (signed char)c.keySignature;
    note.accidental = (unsigned char)c.accidental;
    note.computeKey();
    EXPECT_EQ(note.key, c.key) << c.row;
    EXPECT_EQ(note.silent, c.silent ? 1 : 0) << c.row;
  }
}

}  // namespace notemaking
