// The builder's direction passes over bar sequences read by hand: which
// records the tempo marks, dynamics, crescendos, fades, long changes,
// bends and slurs of a score make, at which ticks, with which shares and
// end modes; the conductor's signature and tempo records; and the
// control values those records give tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocChangeTrackerDriver.h"
#include "qocItemCresc.h"
#include "qocItemFactory.h"
#include "qocItemFade.h"
#include "qocItemGradual.h"
#include "qocItemLongBend.h"
#include "qocItemLongTempo.h"
#include "qocItemSlur.h"
#include "qocItemTempoA.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBuilder.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfSigRecord.h"
#include "qocPerfSlurRecord.h"
#include "qocScore.h"

namespace perfdirections {

// Positions are position units; the fixture plays position p at tick 2p,
// so a test that mixes the two up reads the wrong tick.
int tickOf(int position) {
  return position * 2;
}

// A score of the conductor part and `partCount` normal parts over
// `barCount` bars, its performers, and one bar sequence per bar, 4/4
// played in full (384 ticks), without flushed positions until a test
// adds them.
struct Fixture {
  explicit Fixture(int barCount, int partCount = 1) {
    score.parts.append(new qocPartConductor());
    for (int i = 0; i < partCount; ++i) score.parts.append(new qocPartNormal());
    for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->partIndex = i;
    for (int j = 0; j < barCount; ++j) {
      qocBar* bar = new qocBar();
      bar->displayNumber = j + 1;
      score.bars.append(bar);
      for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->appendBar();
    }
    builder.makePerformers(&score);
    for (int j = 0; j < barCount; ++j) {
      qocPerfBarSequence* seq = new qocPerfBarSequence();
      seq->barIndex = j;
      seq->displayNumber = j + 1;
      seq->playedLength = 384;
      for (int i = 0; i < builder.performers.count(); ++i) seq->partSequences.append(new qocPerfPartSequence());
      builder.barSequences.append(seq);
    }
  }

  qocPerfPartSequence* ps(int bar, int performer) { return builder.barSequences.get(bar)->partSequences.get(performer); }
  // Flushed positions (and notes, which the slurs look for) of a part.
  void play(int bar, int performer, std::vector<int> positions) {
    for (int p : positions) {
      ps(bar, performer)->addPoint(p, tickOf(p));
      qocPerfNote* note = new qocPerfNote();
      note->barPosition = short(p);
      note->writtenStart = tickOf(p);
      ps(bar, performer)->notes.append(note);
    }
  }
  void playBeats(int bar, int performer) { play(bar, performer, {0, 48, 96, 144}); }

  // An item made from its text, spanning from (sb, sp) to (eb, ep).
  qocItem* make(const char* text, int sb, int sp, int eb = -1, int ep = 0) {
    qocItem* item = factory.createFromText(qoStr(text));
    EXPECT_NE(item, nullptr) << text;
    if (!item) return nullptr;
    item->startBar = sb;
    item->startPos = sp;
    item->endBar = eb < 0 ? sb : eb;
    item->endPos = ep;
    return item;
  }
  qocItem* span(int part, const char* text, int sb, int sp, int eb, int ep) {
    qocItem* item = make(text, sb, sp, eb, ep);
    if (item) score.getPart(part)->spanItems.append(item);
    return item;
  }
  // A conductor bar item, as the builder's bar reading registers it.
  qocItem* conductorItem(const char* text, int bar, int position) {
    qocItem* item = make(text, bar, position);
    if (!item) return nullptr;
    score.getPart(0)->bar(bar)->addItem(item);
    builder.barSequences.get(bar)->conductorItems.takeConductorItem(item);
    return item;
  }
  // A dynamic as the interpretation collects it.
  qocItem* dynamic(int part, int bar, int position) {
    qocItem* item = make("dynamic\ttext=mf", bar, position);
    if (!item) return nullptr;
    score.getPart(part)->bar(bar)->addItem(item);
    builder.performers.get(part)->interp.dynamics.append(item);
    return item;
  }
  void endBars() {
    for (int j = 0; j < builder.barSequences.count(); ++j) builder.barSequences.get(j)->endBar();
  }

  qocItemFactory factory;
  qocScore score;
  qocPerfBuilder builder;
};

// What a test compares of a parameter record.
struct Param {
  int bar;
  int kind;
  int startTick;
  int endTick;
  int from;
  int to;
  int endMode;
  bool operator==(const Param& o) const {
    return bar == o.bar && kind == o.kind && startTick == o.startTick && endTick == o.endTick && from == o.from &&
           to == o.to && endMode == o.endMode;
  }
};
std::ostream& operator<<(std::ostream& out, const Param& p) {
  return out << "{bar " << p.bar << ", kind " << p.kind << ", " << p.startTick << "-" << p.endTick << ", " << p.from
             << "->" << p.to << ", mode " << p.endMode << "}";
}

// Every parameter record of a performer, bar by bar.
std::vector<Param> paramsOf(Fixture& f, int performer) {
  std::vector<Param> out;
  for (int j = 0; j < f.builder.barSequences.count(); ++j) {
    qocPerfPartSequence* ps = f.ps(j, performer);
    for (int k = 0; k < ps->paramRecords.count(); ++k) {
      const qocPerfParamRecord* r = ps->paramRecords.get(k);
      EXPECT_EQ(r->performerIndex, performer);
      EXPECT_EQ(r->sortKey1, j);
      out.push_back({j, r->kind, r->startTick, r->endTick, r->fromValue, r->toValue, r->endMode});
    }
  }
  return out;
}

// The value last sent at or before the tick; 0 before the first.
int valueAt(const std::vector<qocSentControl>& sent, int tick) {
  int value = 0;
  for (const qocSentControl& c : sent)
    if (c.tick <= tick) value = c.value;
  return value;
}

std::vector<const qocPerfParamRecord*> recordsOf(Fixture& f, int performer) {
  std::vector<const qocPerfParamRecord*> out;
  for (int j = 0; j < f.builder.barSequences.count(); ++j) {
    qocPerfPartSequence* ps = f.ps(j, performer);
    for (int k = 0; k < ps->paramRecords.count(); ++k) out.push_back(ps->paramRecords.get(k));
  }
  return out;
}

// A crescendo from bar 1 position 0 to bar 3 at tick 192 over bars played
// in full with a note on every beat: one segment per bar, the last ending
// at the beat before its end (add.len clear), at the end itself (set),
// with end mode 1, or 2 when it resets.
TEST(qocPerfDirections, CrescendoOverThreeBarsIsCutIntoOneSegmentPerBar) {
  struct Case {
    const char* text;
    int lastEnd;
    int endMode;
  };
  const Case cases[] = {
      {"cresc\tnum.s=0\tnum.e=30\tadd.len=0", 96, 1},
      {"cresc\tnum.s=0\tnum.e=30\tadd.len=0\tlast.reset=1", 96, 2},
      {"cresc\tnum.s=0\tnum.e=30\tadd.len=1", 192, 1},
  };
  for (const Case& c : cases) {
    Fixture f(5);
    for (int j = 0; j < 5; ++j) f.playBeats(j, 1);
    f.span(1, c.text, 1, 0, 3, 96);
    ASSERT_TRUE(f.builder.collectAllDirections());
    EXPECT_EQ(paramsOf(f, 1), (std::vector<Param>{{1, 10, 0, 384, 0, 30, 0},
                                                  {2, 10, 0, 384, 0, 30, 0},
                                                  {3, 10, 0, c.lastEnd, 0, 30, c.endMode}}))
        << c.text;
    std::vector<const qocPerfParamRecord*> records = recordsOf(f, 1);
    ASSERT_EQ(records.size(), 3u);
    const double total = 768 + c.lastEnd;
    EXPECT_DOUBLE_EQ(records[0]->startFraction, 0.0);
    EXPECT_DOUBLE_EQ(records[0]->endFraction, 384 / total);
    EXPECT_DOUBLE_EQ(records[1]->startFraction, 384 / total);
    EXPECT_DOUBLE_EQ(records[1]->endFraction, 768 / total);
    EXPECT_DOUBLE_EQ(records[2]->startFraction, 768 / total);
    EXPECT_NEAR(records[2]->endFraction, 1.0, 1e-12);
    EXPECT_EQ(records[0]->sortKey2, 0);
  }
  // 0.444..., 0.888... for the case of the item text.
  EXPECT_NEAR(384.0 / 864, 0.4444, 1e-4);
}

// Within one bar a change that ends at or before its start (in ticks)
// makes nothing; one that ends later makes one whole record.
TEST(qocPerfDirections, GradualChangeWithinOneBar) {
  struct Case {
    int startPosition;
    int endPosition;
    const char* addLen;
    int records;
    int endTick;
  };
  const Case cases[] = {
      {48, 144, "0", 1, 192},  // ends at the beat before position 144
      {48, 96, "1", 1, 192},   // ends at position 96 itself
      {48, 96, "0", 0, 0},     // the last beat before 96 is the start
      {48, 60, "0", 0, 0},
      {96, 48, "1", 0, 0},     // backwards
      {48, 48, "1", 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f(2);
    f.playBeats(0, 1);
    f.span(1, (std::string("cresc\tnum.s=10\tnum.e=-20\tnum.c=30\tadd.len=") + c.addLen).c_str(), 0, c.startPosition,
           0, c.endPosition);
    f.builder.collectAllDirections();
    std::vector<const qocPerfParamRecord*> records = recordsOf(f, 1);
    ASSERT_EQ(int(records.size()), c.records) << c.startPosition << " " << c.endPosition;
    if (records.empty()) continue;
    EXPECT_EQ(records[0]->startTick, tickOf(c.startPosition));
    EXPECT_EQ(records[0]->endTick, c.endTick);
    EXPECT_EQ(records[0]->fromValue, 10);
    EXPECT_EQ(records[0]->toValue, -20);
    EXPECT_EQ(records[0]->curvature, 30);
    EXPECT_DOUBLE_EQ(records[0]->startFraction, 0.0);
    EXPECT_DOUBLE_EQ(records[0]->endFraction, 1.0);
    EXPECT_EQ(records[0]->endMode, 1);
    EXPECT_EQ(records[0]->sortKey2, c.startPosition);
  }
}

// A dynamic resets the crescendo, a tempo mark the tempo correction; an a
// tempo mark sets the correction only when it is switched on; a dynamic
// comes before a crescendo at the same place.
TEST(qocPerfDirections, PointDirectionsOfDynamicsAndTempoMarks) {
  Fixture f(2);
  f.playBeats(0, 1);
  f.playBeats(1, 1);
  f.span(1, "cresc\tnum.s=0\tnum.e=20", 0, 48, 1, 144);
  f.dynamic(1, 0, 48);
  f.conductorItem("tempo\ttempo=90", 0, 0);
  qocItemTempoA* on = static_cast<qocItemTempoA*>(f.conductorItem("tempo.a\ttempo=25", 1, 48));
  qocItemTempoA* off = static_cast<qocItemTempoA*>(f.conductorItem("tempo.a\ttempo=40", 1, 96));
  ASSERT_TRUE(on && off);
  off->enabled = 0;
  ASSERT_TRUE(f.builder.collectTempoMarks());
  ASSERT_EQ(f.builder.performers.get(0)->interp.tempoMarks.count(), 3);
  ASSERT_TRUE(f.builder.collectAllDirections());

  EXPECT_EQ(paramsOf(f, 0), (std::vector<Param>{{0, 3, 0, 0, 0, 0, 0}, {1, 3, 96, 96, 25, 25, 0}}));
  const std::vector<Param> part = paramsOf(f, 1);
  ASSERT_EQ(part.size(), 3u);
  EXPECT_EQ(part[0], (Param{0, 10, 96, 96, 0, 0, 0}));
  EXPECT_EQ(part[1], (Param{0, 10, 96, 384, 0, 20, 0}));
  EXPECT_EQ(part[2], (Param{1, 10, 0, 288, 0, 20, 1}));
}

TEST(qocPerfDirections, TempoMarksOfTheConductorLearnTheirBar) {
  Fixture f(3);
  qocItem* tempo = f.conductorItem("tempo", 2, 0);
  qocItem* listesso = f.make("listesso", 0, 0);
  qocItem* returnToBeat = f.make("t.listesso", 0, 0);
  qocItem* cresc = f.make("cresc", 0, 0);
  for (qocItem* item : {listesso, returnToBeat, cresc}) f.score.getPart(0)->bar(1)->addItem(item);
  for (qocItem* item : {tempo, listesso, returnToBeat, cresc}) item->startBar = 7;
  ASSERT_TRUE(f.builder.collectTempoMarks());
  const qoPtrList<qocItem*>& marks = f.builder.performers.get(0)->interp.tempoMarks;
  ASSERT_EQ(marks.count(), 3);
  EXPECT_EQ(marks.get(0), listesso);
  EXPECT_EQ(marks.get(1), returnToBeat);
  EXPECT_EQ(marks.get(2), tempo);
  EXPECT_EQ(listesso->startBar, 1);
  EXPECT_EQ(tempo->startBar, 2);
  EXPECT_EQ(cresc->startBar, 7);
}

// A bend with its range switched on: the gradual bend, then the range at
// its start. Fades, long tempo changes and long controller changes name
// their kinds; a switched-off change makes nothing.
TEST(qocPerfDirections, FadesBendsAndLongChangesNameTheirKinds) {
  struct Case {
    const char* text;
    int part;
    std::vector<Param> expected;
  };
  const Case cases[] = {
      {"long.bend\tnum.s=0\tnum.e=4096\tadd.len=1", 1, {{0, 22, 0, 192, 0, 4096, 1}, {0, 21, 0, 0, 12, 12, 0}}},
      {"long.out\tprm=pan\tnum.s=-63\tnum.e=63\tadd.len=0", 1, {{0, 16, 0, 96, -63, 63, 1}}},
      {"long.out\tprm=exp\tnum.s=100\tnum.e=20\tadd.len=1", 1, {{0, 25, 0, 192, 100, 20, 1}}},
      // Fades last through the end position whatever their own flag.
      {"fade.out", 0, {{0, 5, 0, 192, 127, 0, 1}}},
      {"fade.in", 0, {{0, 5, 0, 192, 0, 127, 1}}},
      {"long.tempo\ttempo.s=0\ttempo.e=-50\tadd.len=1", 0, {{0, 3, 0, 192, 0, -50, 1}}},
  };
  for (const Case& c : cases) {
    Fixture f(2);
    f.playBeats(0, 1);
    qocItem* item = f.span(c.part, c.text, 0, 0, 0, 96);
    if (qocItemLongBend* bend = dynamic_cast<qocItemLongBend*>(item)) {
      bend->rangeOn = 1;
      bend->range = 12;
    }
    if (qocItemFade* fade = dynamic_cast<qocItemFade*>(item)) fade->ramp.rate = 0;
    f.builder.collectAllDirections();
    EXPECT_EQ(paramsOf(f, c.part), c.expected) << c.text;
  }

  Fixture f(1);
  f.playBeats(0, 1);
  for (const char* text : {"long.bend", "long.out", "cresc", "t.cresc", "long.tempo", "fade.in"}) {
    qocItem* item = f.span(std::string(text) == "fade.in" || std::string(text) == "long.tempo" ? 0 : 1, text, 0,
                           0, 0, 96);
    if (qocItemGradual* gradual = dynamic_cast<qocItemGradual*>(item)) gradual->curveOn = 0;
    if (qocItemCresc* cresc = dynamic_cast<qocItemCresc*>(item)) cresc->curveOn = 0;
    if (qocItemFade* fade = dynamic_cast<qocItemFade*>(item)) fade->enabled = 0;
  }
  f.builder.collectAllDirections();
  EXPECT_TRUE(paramsOf(f, 0).empty());
  EXPECT_TRUE(paramsOf(f, 1).empty());
}

// The conductor has no notes: its directions fall on the earliest tick
// any part plays at or after the position, or at the bar's end.
TEST(qocPerfDirections, ConductorDirectionsAreTimedByThePartsThatPlay) {
  Fixture f(1, 2);
  f.play(0, 1, {0, 96});
  f.play(0, 2, {0, 64});
  f.builder.barSequences.get(0)->playedLength = 300;
  EXPECT_TRUE(f.builder.addPointDirection(0, 3, 0, 10, 5));   // 64 → tick 128
  EXPECT_TRUE(f.builder.addPointDirection(0, 3, 0, 97, 6));   // no part: the played length
  EXPECT_TRUE(f.builder.addPointDirection(1, 10, 0, 10, 7));  // the part itself: 96 → tick 192
  // A gradual conductor change with add.len runs to the first non-zero
  // answer; without it to the latest position before the end.
  EXPECT_TRUE(f.builder.addGradualDirection(0, 5, 0, 0, 0, 96, 0, 127, 0, true, false));
  EXPECT_TRUE(f.builder.addGradualDirection(0, 5, 0, 0, 0, 96, 0, 127, 0, false, false));
  EXPECT_EQ(paramsOf(f, 0), (std::vector<Param>{{0, 3, 128, 128, 5, 5, 0},
                                                {0, 3, 300, 300, 6, 6, 0},
                                                {0, 5, 0, 192, 0, 127, 1},
                                                {0, 5, 0, 128, 0, 127, 1}}));
  EXPECT_EQ(paramsOf(f, 1), (std::vector<Param>{{0, 10, 192, 192, 7, 7, 0}}));
}

// A direction whose bar or part sequence is missing is dropped; a change
// that runs into a missing bar keeps the records of the bars before it.
TEST(qocPerfDirections, MissingBarsAndPartSequences) {
  Fixture f(2);
  f.playBeats(0, 1);
  f.playBeats(1, 1);
  EXPECT_FALSE(f.builder.addPointDirection(1, 10, 2, 0, 0));
  EXPECT_FALSE(f.builder.addPointDirection(1, 10, -1, 0, 0));
  EXPECT_FALSE(f.builder.addPointDirection(2, 10, 0, 0, 0));
  EXPECT_FALSE(f.builder.addGradualDirection(1, 10, 5, 5, 0, 96, 0, 10, 0, true, false));
  EXPECT_TRUE(paramsOf(f, 1).empty());

  EXPECT_FALSE(f.builder.addGradualDirection(1, 10, 0, 3, 0, 96, 0, 10, 0, true, false));
  EXPECT_EQ(paramsOf(f, 1), (std::vector<Param>{{0, 10, 0, 384, 0, 10, 0}, {1, 10, 0, 384, 0, 10, 0}}));

  // A change over bars whose segments are all empty makes nothing.
  Fixture g(3);
  for (int j = 0; j < 3; ++j) g.builder.barSequences.get(j)->playedLength = 0;
  EXPECT_FALSE(g.builder.addGradualDirection(1, 10, 0, 2, 0, 96, 0, 10, 0, true, false));
  EXPECT_TRUE(paramsOf(g, 1).empty());
  EXPECT_FALSE(g.builder.collectPartDirections(&g.builder.performers.get(1)->interp, g.score.getPart(1), 1));
}

// A slur makes one record per bar, from the note at its start to the note
// after its end, carrying the slur's two shapings.
TEST(qocPerfDirections, SlurSegmentsFollowTheNotes) {
  Fixture f(3);
  f.play(0, 1, {0, 48, 96, 144});
  f.play(1, 1, {0, 96});
  f.play(2, 1, {0, 48, 96});
  qocItemSlur* slur = static_cast<qocItemSlur*>(f.span(1, "slur", 0, 96, 2, 48));
  ASSERT_NE(slur, nullptr);
  slur->startCorrectionOn = 1;
  slur->startCorrection.set(2, 17);
  slur->endCorrectionOn = 0;
  slur->endCorrection.set(1, 128);
  qocItemSlur* inner = static_cast<qocItemSlur*>(f.span(1, "slur", 0, 0, 0, 48));
  ASSERT_NE(inner, nullptr);
  f.builder.collectAllDirections();

  struct Seg {
    int bar;
    int start;
    int end;
    int segment;
    int last;
    int position;
  };
  std::vector<Seg> got;
  std::vector<const qocPerfSlurRecord*> records;
  for (int j = 0; j < 3; ++j) {
    qocPerfPartSequence* ps = f.ps(j, 1);
    for (int k = 0; k < ps->slurRecords.count(); ++k) {
      const qocPerfSlurRecord* r = ps->slurRecords.get(k);
      records.push_back(r);
      got.push_back({j, r->startTick, r->endTick, r->segmentIndex, r->last, r->position});
      EXPECT_EQ(r->spanKind, 2);
      EXPECT_EQ(r->performerIndex, 1);
    }
  }
  ASSERT_EQ(got.size(), 4u);
  // The inner slur (sorted first: position 0) ends at the note after 48.
  EXPECT_EQ(got[0].start, 0);
  EXPECT_EQ(got[0].end, 192);
  EXPECT_EQ(got[0].last, 1);
  EXPECT_DOUBLE_EQ(records[0]->endFraction, 1.0);
  const Seg expected[] = {{0, 192, 384, 0, 0, 96}, {1, 0, 384, 1, 0, 0}, {2, 0, 192, 2, 1, 0}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(got[k + 1].bar, expected[k].bar);
    EXPECT_EQ(got[k + 1].start, expected[k].start) << k;
    EXPECT_EQ(got[k + 1].end, expected[k].end) << k;
    EXPECT_EQ(got[k + 1].segment, expected[k].segment);
    EXPECT_EQ(got[k + 1].last, expected[k].last);
    EXPECT_EQ(got[k + 1].position, expected[k].position);
    EXPECT_EQ(records[k + 1]->attackOn, 1);
    EXPECT_EQ(records[k + 1]->attackShape.get(2), 17);
    EXPECT_EQ(records[k + 1]->releaseOn, 0);
    EXPECT_EQ(records[k + 1]->releaseShape.get(1), 128);
  }
  EXPECT_DOUBLE_EQ(records[1]->endFraction, 192.0 / 768);
  EXPECT_DOUBLE_EQ(records[2]->startFraction, 192.0 / 768);
  EXPECT_DOUBLE_EQ(records[3]->startFraction, 576.0 / 768);

  // No note at or after the start: the slur would start at the bar's end
  // and end before it, so nothing is made.
  Fixture g(1);
  g.play(0, 1, {0});
  g.span(1, "slur", 0, 48, 0, 96);
  g.builder.collectAllDirections();
  EXPECT_EQ(g.ps(0, 1)->slurRecords.count(), 0);
}

// Signatures and tempi of the conductor: the score's settings in the
// first bar, each tempo mark at the tick a part first reached it, a mark
// no part reached skipped, and a bar with neither given both from the
// bar before, at its start.
TEST(qocPerfDirections, ConductorStateGivesEveryBarASignatureAndATempo) {
  Fixture f(4);
  for (int j = 0; j < 3; ++j) f.playBeats(j, 1);
  f.score.defaultTempo.tempo = 90;
  f.score.defaultTempo.base = 4;
  f.conductorItem("tempo\ttempo=120\tbase=4", 1, 48);
  f.conductorItem("tempo\ttempo=60\tbase=4", 2, 96);
  // Bar 3: nobody plays, so no part reaches its mark.
  f.conductorItem("tempo\ttempo=200\tbase=4", 3, 96);
  f.endBars();
  ASSERT_TRUE(f.builder.collectConductorState());

  struct Bar {
    std::vector<std::pair<int, double>> tempi;
    std::vector<std::pair<int, int>> signatures;  // tick, numerator
  };
  const Bar expected[] = {
      {{{0, 90.0}}, {{0, 4}}},
      {{{0, 90.0}, {96, 120.0}}, {{0, 4}}},
      {{{0, 120.0}, {192, 60.0}}, {{0, 4}}},
      {{{0, 60.0}}, {{0, 4}}},
  };
  for (int j = 0; j < 4; ++j) {
    qocPerfBarSequence* seq = f.builder.barSequences.get(j);
    std::vector<std::pair<int, double>> tempi;
    for (int k = 0; k < seq->tempoRecords.count(); ++k)
      tempi.push_back({seq->tempoRecords.get(k)->tick, seq->tempoRecords.get(k)->bpm});
    std::vector<std::pair<int, int>> signatures;
    for (int k = 0; k < seq->sigRecords.count(); ++k)
      signatures.push_back({seq->sigRecords.get(k)->tick, seq->sigRecords.get(k)->numerator});
    EXPECT_EQ(tempi, expected[j].tempi) << j;
    EXPECT_EQ(signatures, expected[j].signatures) << j;
  }
}

// The bar before ends in another tempo than it starts with: the next bar
// continues in the last one, from its first tick, even after a record
// later in the bar.
TEST(qocPerfDirections, CarriedRecordsAreTheLastInForceAndStartTheBar) {
  Fixture f(3);
  for (int j = 0; j < 3; ++j) f.playBeats(j, 1);
  f.conductorItem("tempo\ttempo=100\tbase=4", 0, 96);
  f.conductorItem("tempo\ttempo=80\tbase=4", 2, 48);
  qocItem* sig = f.make("sig\tbeat=3\tbase=4", 2, 0);
  f.builder.barSequences.get(2)->conductorItems.takeSignature(sig);
  f.endBars();
  f.builder.collectConductorState();
  qocPerfBarSequence* second = f.builder.barSequences.get(1);
  ASSERT_EQ(second->tempoRecords.count(), 1);
  EXPECT_EQ(second->tempoRecords.get(0)->tick, 0);
  EXPECT_EQ(second->tempoRecords.get(0)->bpm, 100.0);
  qocPerfBarSequence* third = f.builder.barSequences.get(2);
  ASSERT_EQ(third->tempoRecords.count(), 2);
  EXPECT_EQ(third->tempoRecords.get(0)->tick, 0);
  EXPECT_EQ(third->tempoRecords.get(0)->bpm, 100.0);
  EXPECT_EQ(third->tempoRecords.get(1)->tick, 96);
  EXPECT_EQ(third->tempoRecords.get(1)->bpm, 80.0);
  ASSERT_EQ(third->sigRecords.count(), 1);
  EXPECT_EQ(third->sigRecords.get(0)->numerator, 3);
  delete sig;
}

// Through a whole build: the passes run after the bars are read, and
// every bar sequence ends with a signature and a tempo record.
TEST(qocPerfDirections, ABuildGivesEveryBarASignatureAndATempo) {
  Fixture f(3);
  qocItem* tempo = f.make("tempo\ttempo=72\tbase=4", 0, 0);
  f.score.getPart(0)->bar(1)->addItem(tempo);
  ASSERT_TRUE(f.builder.build(&f.score, false));
  ASSERT_EQ(f.builder.barSequences.count(), 3);
  const qoPtrList<qocItem*>& marks = f.builder.performers.get(0)->interp.tempoMarks;
  ASSERT_EQ(marks.count(), 1);
  EXPECT_EQ(marks.get(0), tempo);
  EXPECT_EQ(tempo->startBar, 1);
  for (int j = 0; j < 3; ++j) {
    qocPerfBarSequence* seq = f.builder.barSequences.get(j);
    EXPECT_GE(seq->sigRecords.count(), 1) << j;
    ASSERT_GE(seq->tempoRecords.count(), 1) << j;
    EXPECT_EQ(seq->tempoRecords.get(0)->tick, 0);
  }
  EXPECT_EQ(f.builder.barSequences.get(0)->tempoRecords.get(0)->bpm, 120.0);
}

TEST(qocPerfDirections, NoBarSequencesNoConductorRecords) {
  qocPerfBuilder builder;
  EXPECT_TRUE(builder.collectConductorState());
  EXPECT_TRUE(builder.collectTempoMarks());
  EXPECT_TRUE(builder.collectAllDirections());
  qoPtrList<qocPerfParamRecord*> none;
  EXPECT_TRUE(builder.dumpParamRecords(none));
}

// Control values tick by tick of a small score played straight through
// (bars of 384 ticks, laid end to end): on the conductor a tempo mark of
// 90, a tempo mark of 120 in bar 2, an a tempo correction and a long
// tempo change; on the part a crescendo over three bars, a fermata over
// a beat, a fade of the conductor, a bend and a long volume change.
TEST(qocPerfDirections, ControlValuesTickByTick) {
  Fixture f(4);
  for (int j = 0; j < 4; ++j) f.playBeats(j, 1);
  f.conductorItem("tempo\ttempo=90\tbase=4", 0, 0);
  f.conductorItem("tempo\ttempo=120\tbase=4", 1, 0);
  f.conductorItem("tempo.a\ttempo=50", 1, 96);
  f.span(0, "long.tempo\ttempo.s=0\ttempo.e=-30\tadd.len=1", 2, 0, 2, 48);
  f.span(0, "fade.out", 3, 0, 3, 96);
  f.span(1, "cresc\tnum.s=0\tnum.e=36\tadd.len=0", 0, 0, 2, 96);
  f.span(1, "long.bend\tnum.s=0\tnum.e=-100\tadd.len=0", 3, 0, 3, 96);
  f.span(1, "long.out\tprm=vol\tnum.s=100\tnum.e=0\tadd.len=1", 3, 48, 3, 96);
  f.endBars();
  f.builder.collectTempoMarks();
  f.builder.collectAllDirections();
  f.builder.collectConductorState();

  // The tempo records: 90 from the start, 120 from bar 2.
  std::vector<std::pair<int, double>> tempi;
  for (int j = 0; j < 4; ++j) {
    qocPerfBarSequence* seq = f.builder.barSequences.get(j);
    for (int k = 0; k < seq->tempoRecords.count(); ++k)
      tempi.push_back({j * 384 + seq->tempoRecords.get(k)->tick, seq->tempoRecords.get(k)->bpm});
  }
  EXPECT_EQ(tempi, (std::vector<std::pair<int, double>>{{0, 90.0}, {384, 120.0}, {768, 120.0}, {1152, 120.0}}));

  // The records laid out in play order, and a fermata over the second
  // beat of bar 1 as the note making files it.
  std::vector<std::unique_ptr<qocPerfParamRecord>> laidOut;
  auto layOut = [&](int performer) {
    std::vector<qocPerfParamRecord*> out;
    for (int j = 0; j < 4; ++j) {
      qocPerfPartSequence* ps = f.ps(j, performer);
      for (int k = 0; k < ps->paramRecords.count(); ++k) {
        laidOut.emplace_back(ps->paramRecords.get(k)->clone());
        laidOut.back()->startTick += j * 384;
        laidOut.back()->endTick += j * 384;
        out.push_back(laidOut.back().get());
      }
    }
    return out;
  };
  const std::vector<qocSentControl> conductor = driveChanges(layOut(0), 1536);
  std::vector<qocPerfParamRecord*> partRecords = layOut(1);
  laidOut.emplace_back(new qocPerfParamRecord());
  qocPerfParamRecord* fermata = laidOut.back().get();
  fermata->kind = 4;
  fermata->startTick = 96;
  fermata->endTick = 100;
  fermata->fromValue = 100;
  fermata->toValue = 50;
  partRecords.push_back(fermata);
  const std::vector<qocSentControl> part = driveChanges(partRecords, 1536);

  // Tempo correction: reset by each tempo mark, 50 from the a tempo mark
  // at bar 2's second beat, then the long change ramps from there by 0 to
  // -30 over bar 3's first beats (96 ticks, full value at its last tick)
  // and keeps it.
  const std::vector<qocSentControl> correction = sentOfKind(conductor, 3);
  ASSERT_GE(correction.size(), 4u);
  EXPECT_EQ(correction[0], (qocSentControl{0, 3, 0}));
  EXPECT_EQ(correction[1], (qocSentControl{576, 3, 50}));
  EXPECT_EQ(correction.back(), (qocSentControl{863, 3, 20}));
  for (size_t k = 2; k < correction.size(); ++k) {
    EXPECT_EQ(correction[k].value, correction[k - 1].value - 1);
    EXPECT_GT(correction[k].tick, 768);
  }
  EXPECT_EQ(correction.size(), 2u + 30u);
  // The master fade of bar 4: 127 down to 0 over 192 ticks, then kept;
  // the last step (127 / 191) already truncates to 0.
  const std::vector<qocSentControl> fade = sentOfKind(conductor, 5);
  ASSERT_FALSE(fade.empty());
  EXPECT_EQ(fade.front(), (qocSentControl{1152, 5, 127}));
  EXPECT_EQ(fade.back(), (qocSentControl{1342, 5, 0}));
  EXPECT_EQ(valueAt(fade, 1247), 63);  // 127 x (1 - 95 / 191)

  // The crescendo: one ramp over bars 1 to 3 (0..864), 36 at its end,
  // kept after it.
  const std::vector<qocSentControl> cresc = sentOfKind(part, 10);
  ASSERT_FALSE(cresc.empty());
  EXPECT_EQ(cresc.front(), (qocSentControl{0, 10, 0}));
  EXPECT_EQ(cresc.back(), (qocSentControl{863, 10, 36}));
  // Each bar ends at its share of the whole: 384 / 864 and 768 / 864.
  EXPECT_EQ(valueAt(cresc, 383), 16);
  EXPECT_EQ(valueAt(cresc, 384), 16);
  EXPECT_EQ(valueAt(cresc, 767), 32);
  EXPECT_EQ(valueAt(cresc, 1000), 36);
  for (size_t k = 1; k < cresc.size(); ++k) EXPECT_EQ(cresc[k].value, cresc[k - 1].value + 1);
  // The fermata: 100 without one; its first record is sent at its start
  // even though the value is unchanged, then its steps down to 50 over
  // four ticks, then 100 again once it is over.
  EXPECT_EQ(sentOfKind(part, 4), (std::vector<qocSentControl>{{0, 4, 100},
                                                               {96, 4, 100},
                                                               {97, 4, 87},
                                                               {98, 4, 75},
                                                               {99, 4, 62},
                                                               {100, 4, 50},
                                                               {101, 4, 100}}));
  // The bend from bar 4's start to the beat before its second: -100 at
  // tick 1152 + 95, kept; the volume from 100 to 0 over bar 4's second
  // beat.
  const std::vector<qocSentControl> bend = sentOfKind(part, 22);
  ASSERT_FALSE(bend.empty());
  EXPECT_EQ(bend.front(), (qocSentControl{1152, 22, 0}));
  EXPECT_EQ(bend.back(), (qocSentControl{1247, 22, -100}));
  const std::vector<qocSentControl> volume = sentOfKind(part, 17);
  ASSERT_FALSE(volume.empty());
  EXPECT_EQ(volume.front(), (qocSentControl{1248, 17, 100}));
  EXPECT_EQ(volume.back(), (qocSentControl{1343, 17, 0}));
}

}  // namespace perfdirections
