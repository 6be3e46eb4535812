// The timeline assembly: bars laid out in a play order made here (passes
// and masks), bar marks, merged signatures and tempi, the beats, the voice
// numbers and the sample times; and whole builds of a small score.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "qocBar.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPerfNote.h"
#include "qocPerfPartSequence.h"
#include "qocPerfSigRecord.h"
#include "qocScore.h"

namespace perftimeline {

// A builder with performers and bar sequences made by hand, so the
// assembly can be watched without the bar reading.
struct Layout {
  explicit Layout(int performerCount) {
    for (int i = 0; i < performerCount; ++i) {
      qocPartPerformer* performer = new qocPartPerformer();
      performer->partIndex = i;
      performer->kind = i == 0 ? 1 : 2;
      builder.performers.append(performer);
    }
  }
  ~Layout() { ::deleteOwnedItems(order); }
  qocPerfBarSequence* addBar(int length, int displayNumber) {
    qocPerfBarSequence* bar = new qocPerfBarSequence();
    bar->barIndex = builder.barSequences.count();
    bar->displayNumber = displayNumber;
    bar->playedLength = length;
    for (int i = 0; i < builder.performers.count(); ++i) bar->partSequences.append(new qocPerfPartSequence());
    builder.barSequences.append(bar);
    return bar;
  }
  qocPerfNote* addNote(int bar, int part, int start, int end, unsigned char xMark = 0) {
    qocPerfNote* note = new qocPerfNote();
    note->part = part;
    note->writtenStart = note->start = start;
    note->writtenEnd = note->end = end;
    note->key = note->naturalKey = 60;
    note->velocity = 100;
    note->velocitySpread = note->timingSpread = 0;
    note->xMark = xMark;
    builder.barSequences.get(bar)->partSequences.get(part)->notes.append(note);
    return note;
  }
  void visit(int bar, int pass = 1) {
    qocPerfBarRecord* record = new qocPerfBarRecord();
    record->barIndex = bar;
    record->passNumber = (short)pass;
    order.append(record);
  }
  qocPartPerformer* performer(int i) { return builder.performers.get(i); }
  qocPerfBuilder builder;
  qoPtrList<qocPerfBarRecord*> order;
};

template <class R>
R* addTimed(qoPtrList<R*>& list, int tick) {
  R* record = new R();
  record->tick = tick;
  list.append(record);
  return record;
}

std::vector<int> writtenStarts(const qocPartPerformer* performer) {
  std::vector<int> out;
  for (int i = 0; i < performer->notes.count(); ++i) out.push_back(performer->notes.get(i)->writtenStart);
  return out;
}

std::vector<std::pair<int, int>> ticksAndKinds(const qoPtrList<qocPerfEvent*>& events, int kind = -1) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < events.count(); ++i) {
    if (kind < 0 || events.get(i)->kind == kind) out.push_back({events.get(i)->tick, events.get(i)->kind});
  }
  return out;
}

TEST(qocPerfTimeline, PassMasks) {
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {8, 128}, {9, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.second, qocPerfBuilder::passMask(c.first)) << c.first;
}

// Bar 1 is played on pass 1 and again on pass 2. Its marked part plays
// the pass's own material on each visit; the unmarked part plays only its
// unmarked material, on both visits, each copy shifted by the bar's start.
TEST(qocPerfTimeline, RepeatedBarsCopyTheMaterialOfEachPass) {
  Layout layout(3);
  for (int i = 0; i < 3; ++i) layout.addBar(384, i + 1);
  layout.builder.barSequences.get(1)->partSequences.get(1)->passMarks = 3;
  layout.addNote(1, 1, 0, 96);        // unmarked: not in a marked part
  layout.addNote(1, 1, 96, 192, 2);   // pass 2 only
  layout.addNote(1, 1, 192, 288, 1);  // pass 1 only
  layout.addNote(1, 2, 0, 96);        // unmarked part, unmarked note
  layout.addNote(1, 2, 96, 192, 2);   // never: its part is not marked
  layout.visit(0);
  layout.visit(1, 1);
  layout.visit(2);
  layout.visit(1, 2);
  EXPECT_EQ(384 * 4, layout.builder.assembleTimeline(layout.order));
  EXPECT_EQ((std::vector<int>{384 + 192, 1152 + 96}), writtenStarts(layout.performer(1)));
  EXPECT_EQ((std::vector<int>{384, 1152}), writtenStarts(layout.performer(2)));
  const qocPerfNote* second = layout.performer(1)->notes.get(1);
  EXPECT_EQ(1152 + 96, second->start);
  EXPECT_EQ(1152 + 192, second->writtenEnd);
  EXPECT_EQ(1152 + 192, second->end);
  // The bar sequence keeps its own records unchanged.
  EXPECT_EQ(96, layout.builder.barSequences.get(1)->partSequences.get(1)->notes.get(1)->writtenStart);
  // The bar marks follow the visits.
  const qoPtrList<qocPerfBarMark*>& marks = layout.performer(0)->barMarks;
  ASSERT_EQ(4, marks.count());
  EXPECT_EQ(1152, marks.get(3)->tick);
  EXPECT_EQ(2, marks.get(3)->dispUnitNo);
}

// A pass beyond 8 has mask 0: a marked part then plays only its unmarked
// material, like an unmarked part.
TEST(qocPerfTimeline, APassBeyondEightPlaysTheUnmarkedMaterial) {
  Layout layout(2);
  layout.addBar(384, 1);
  layout.builder.barSequences.get(0)->partSequences.get(1)->passMarks = 0xff;
  layout.addNote(0, 1, 0, 96);
  layout.addNote(0, 1, 96, 192, 0xff);
  layout.visit(0, 9);
  layout.builder.assembleTimeline(layout.order);
  EXPECT_EQ((std::vector<int>{0}), writtenStarts(layout.performer(1)));
}

// A bar of length 0 gets no mark, so no UNIT events, and moves nothing.
TEST(qocPerfTimeline, ABarOfNoLengthHasNoMark) {
  Layout layout(2);
  layout.addBar(384, 1);
  layout.addBar(0, 0);
  layout.addBar(288, 2);
  for (int i = 0; i < 3; ++i) layout.visit(i);
  layout.addNote(2, 1, 0, 96);
  EXPECT_EQ(672, layout.builder.assembleTimeline(layout.order));
  EXPECT_EQ((std::vector<int>{384}), writtenStarts(layout.performer(1)));
  layout.builder.emitTimeline(672);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, kindUnit}, {384, kindUnit}}),
            ticksAndKinds(layout.builder.timeline, kindUnit));
}

// Tempo records: equal tempi give one event, two at one tick the later.
// A signature equal to the one before gives no event.
TEST(qocPerfTimeline, MergedTempiAndSignatures) {
  Layout layout(1);
  qocPerfBarSequence* first = layout.addBar(384, 1);
  qocPerfBarSequence* second = layout.addBar(384, 2);
  addTimed(first->tempoRecords, 0)->bpm = 100;
  addTimed(first->tempoRecords, 96)->bpm = 100;
  addTimed(first->tempoRecords, 192)->bpm = 90;
  addTimed(first->tempoRecords, 192)->bpm = 80;  // the same tick: this one
  addTimed(second->tempoRecords, 0)->bpm = 80;
  addTimed(first->sigRecords, 0);
  addTimed(second->sigRecords, 0);  // 4/4 again
  qocPerfSigRecord* change = addTimed(second->sigRecords, 192);
  change->numerator = 3;
  layout.visit(0);
  layout.visit(1);
  const int total = layout.builder.assembleTimeline(layout.order);
  EXPECT_EQ(4, layout.performer(0)->tempoRecords.count());  // 0, 96, 192, 384
  layout.builder.emitTimeline(total);
  std::vector<std::pair<int, double>> tempi;
  std::vector<std::pair<int, int>> signatures;
  for (int i = 0; i < layout.builder.timeline.count(); ++i) {
    const qocPerfEvent* event = layout.builder.timeline.get(i);
    if (const auto* tempo = dynamic_cast<const qocPerfEventTempo*>(event)) tempi.push_back({tempo->tick, tempo->bpm});
    if (const auto* sig = dynamic_cast<const qocPerfEventSig*>(event)) signatures.push_back({sig->tick, sig->numerator});
  }
  EXPECT_EQ((std::vector<std::pair<int, double>>{{0, 100.0}, {192, 80.0}}), tempi);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 4}, {576, 3}}), signatures);
}

// finishTimeline on hand-made bar and signature events.
struct BeatCase {
  int numerator;
  int denominator;
  unsigned char compound;
  std::vector<int> ticks;  // of the beats before the closing one
  int beatCount;
};

std::vector<int> beatTicks(const qoPtrList<qocPerfEvent*>& events, int* beatCount = nullptr) {
  std::vector<int> out;
  for (int i = 0; i < events.count(); ++i) {
    const auto* beat = dynamic_cast<const qocPerfEventBeat*>(events.get(i));
    if (!beat || beat->beatCount == 0) continue;
    out.push_back(beat->tick);
    if (beatCount) *beatCount = beat->beatCount;
  }
  return out;
}

void addBarStart(qoPtrList<qocPerfEvent*>& events, int tick, int numerator = 0, int denominator = 4,
                 unsigned char compound = 0) {
  qocPerfEventUnit* unit = new qocPerfEventUnit();
  unit->tick = tick;
  events.append(unit);
  if (numerator == 0) return;
  qocPerfEventSig* sig = new qocPerfEventSig();
  sig->tick = tick;
  sig->numerator = numerator;
  sig->denominator = denominator;
  sig->hukugou = compound;
  events.append(sig);
}

TEST(qocPerfTimeline, BeatsFollowTheSignature) {
  const std::vector<BeatCase> cases = {
      {4, 4, 0, {0, 96, 192, 288}, 4},
      {6, 8, 1, {0, 144}, 2},
      {6, 8, 0, {0, 48, 96, 144, 192, 240}, 6},
      {3, 4, 1, {0}, 1},  // compound 3/4: one dotted-half beat
  };
  for (const BeatCase& c : cases) {
    qocPerfBuilder builder;
    addBarStart(builder.timeline, 0, c.numerator, c.denominator, c.compound);
    const int total = 96 * 4 * c.numerator / c.denominator;
    builder.finishTimeline(builder.timeline, total, 96.0);
    int count = 0;
    EXPECT_EQ(c.ticks, beatTicks(builder.timeline, &count)) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(c.beatCount, count);
  }
}

// Every beat is released, not one per passing event: a bar holding one
// whole note beats four times, and a bar of rests (no events but its
// UNIT) beats too. The closing BEAT 0/0 and END follow the total.
TEST(qocPerfTimeline, BarsWithFewEventsStillBeatEveryBeat) {
  qocPerfBuilder builder;
  addBarStart(builder.timeline, 0, 4, 4);
  qocPerfEventNoteOn* on = new qocPerfEventNoteOn();
  on->tick = 0;
  builder.timeline.append(on);
  qocPerfEventNoteOff* off = new qocPerfEventNoteOff();
  off->tick = 383;
  builder.timeline.append(off);
  addBarStart(builder.timeline, 384);  // rests only
  addBarStart(builder.timeline, 768, 3, 4);
  builder.finishTimeline(builder.timeline, 1056, 96.0);
  EXPECT_EQ((std::vector<int>{0, 96, 192, 288, 384, 480, 576, 672, 768, 864, 960}), beatTicks(builder.timeline));
  // Beat numbers restart with every bar.
  std::vector<int> numbers;
  for (int i = 0; i < builder.timeline.count(); ++i) {
    if (const auto* beat = dynamic_cast<const qocPerfEventBeat*>(builder.timeline.get(i))) numbers.push_back(beat->beat);
  }
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 0}), numbers);
  const qocPerfEvent* last = builder.timeline.last();
  EXPECT_EQ(kindEnd, last->kind);
  EXPECT_EQ(1056 + 192, last->tick);
  const auto* closing = dynamic_cast<const qocPerfEventBeat*>(builder.timeline.get(builder.timeline.count() - 2));
  ASSERT_NE(nullptr, closing);
  EXPECT_EQ(1056, closing->tick);
  EXPECT_EQ(0, closing->beatCount);
}

TEST(qocPerfTimeline, AnEmptyTimelineGetsTheClosingBeatAndEnd) {
  qocPerfBuilder builder;
  builder.finishTimeline(builder.timeline, 0, 96.0);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, kindBeat}, {192, kindEnd}}), ticksAndKinds(builder.timeline));
}

// Events equal in tick and kind keep the order they were made in.
TEST(qocPerfTimeline, SortingKeepsTheOrderOfEqualEvents) {
  qocPerfBuilder builder;
  for (int i = 0; i < 40; ++i) {
    qocPerfEventControl* control = new qocPerfEventControl(10, i);
    control->tick = (i % 2) * 96;
    builder.timeline.append(control);
  }
  qocPerfEventUnit* unit = new qocPerfEventUnit();
  unit->tick = 96;
  builder.timeline.append(unit);
  qocPerfBuilder::sortTimeline(builder.timeline);
  std::vector<int> values;
  for (int i = 0; i < builder.timeline.count(); ++i) {
    if (const auto* control = dynamic_cast<const qocPerfEventControl*>(builder.timeline.get(i)))
      values.push_back(control->value);
  }
  for (int i = 0; i < 40; ++i) EXPECT_EQ(i < 20 ? 2 * i : 2 * (i - 20) + 1, values[i]);
  EXPECT_EQ(kindUnit, builder.timeline.get(20)->kind);
}

// 65 notes at once: the 65th gets no voice (-1) and gives none back; a
// note that ends frees its voice for the next note on.
TEST(qocPerfTimeline, SixtyFiveNotesNumberTheirVoices) {
  Layout layout(2);
  layout.addBar(384, 1);
  layout.addNote(0, 1, 0, 49);  // its note off at 48
  for (int i = 1; i < 65; ++i) layout.addNote(0, 1, 0, 384);
  layout.addNote(0, 1, 48, 384);
  layout.visit(0);
  layout.builder.emitTimeline(layout.builder.assembleTimeline(layout.order));
  std::vector<int> onVoices;
  int firstOffVoice = 0;
  int lastOffVoice = 0;
  for (int i = 0; i < layout.builder.timeline.count(); ++i) {
    const qocPerfEvent* event = layout.builder.timeline.get(i);
    if (const auto* on = dynamic_cast<const qocPerfEventNoteOn*>(event)) onVoices.push_back(on->voiceNumber);
    if (const auto* off = dynamic_cast<const qocPerfEventNoteOff*>(event)) {
      if (off->serial == 1) firstOffVoice = off->voiceNumber;
      if (off->serial == 65) lastOffVoice = off->voiceNumber;
    }
  }
  ASSERT_EQ(66u, onVoices.size());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(i + 1, onVoices[i]);
  EXPECT_EQ(-1, onVoices[64]);
  EXPECT_EQ(1, onVoices[65]);
  EXPECT_EQ(1, firstOffVoice);
  EXPECT_EQ(-1, lastOffVoice);
}

// A note off whose note on is not open keeps voice 0.
TEST(qocPerfTimeline, ANoteOffWithoutItsNoteOnKeepsVoiceZero) {
  qocPerfBuilder builder;
  qocPerfEventNoteOff* off = new qocPerfEventNoteOff();
  off->serial = 7;
  builder.timeline.append(off);
  builder.assignVoiceNumbers();
  EXPECT_EQ(0, off->voiceNumber);
}

template <class E>
E* addEvent(qoPtrList<qocPerfEvent*>& events, int tick) {
  E* event = new E();
  event->tick = tick;
  events.append(event);
  return event;
}

qocPerfEventControl* addControl(qoPtrList<qocPerfEvent*>& events, int tick, int number, int value) {
  qocPerfEventControl* control = addEvent<qocPerfEventControl>(events, tick);
  control->setControl(number, value);
  return control;
}

TEST(qocPerfTimeline, SampleTimesFollowTempoCorrectionsAndFermatas) {
  qocPerfBuilder builder;
  qoPtrList<qocPerfEvent*>& events = builder.timeline;
  addEvent<qocPerfEventBeat>(events, 0);
  addEvent<qocPerfEventBeat>(events, 96);                   // 22050
  addEvent<qocPerfEventTempo>(events, 192)->bpm = 60;       // still at 120: 44100
  addEvent<qocPerfEventBeat>(events, 288);                  // still at 120: 66150, then 60
  addEvent<qocPerfEventTempo>(events, 384)->bpm = 0;        // ignored: 110250
  addControl(events, 480, 4, 0);                            // ignored: 154350
  addControl(events, 576, 3, 100);                          // 198450
  addEvent<qocPerfEventBeat>(events, 672);                  // 242550, then 60 x 2
  addControl(events, 768, 4, 50);                           // 264600
  addControl(events, 768, 3, 0);                            // 264600, then 60 x 2 x 0.5
  addEvent<qocPerfEventBeat>(events, 864);                  // 308700, then 60 x 1 x 0.5
  addEvent<qocPerfEventBeat>(events, 960);                  // 30 bpm: 918.75 frames a tick
  builder.computeSampleTimes(44100.0);
  const std::vector<double> expected = {0,      22050,  44100,  66150,  110250, 154350,
                                        198450, 242550, 264600, 264600, 308700, 308700 + 96 * 918.75};
  ASSERT_EQ(expected.size(), (size_t)events.count());
  for (int i = 0; i < events.count(); ++i) EXPECT_DOUBLE_EQ(expected[i], events.get(i)->time) << i;
  // Another rate recomputes every time.
  builder.computeSampleTimes(48000.0);
  EXPECT_DOUBLE_EQ(24000.0, events.get(1)->time);
}

TEST(qocPerfTimeline, TempoCorrectionFactor) {
  const std::vector<std::pair<int, double>> cases = {{100, 2.0}, {-100, 0.5}, {0, 1.0}, {50, 1.4142135623730951}};
  for (const auto& c : cases) {
    qocPerfEventControl control(3, c.first);
    EXPECT_DOUBLE_EQ(c.second, qocPerfBuilder::tempoCorrectionFactor(&control)) << c.first;
  }
}

// A builder whose part bars play four quarter notes each and whose
// conductor state is 4/4 at 120, standing in for the note making and the
// direction passes that are not in yet.
class QuarterBuilder : public qocPerfBuilder {
public:
  int readPartBar(qocPerfBarRecord* record, qocPerfBarSequence* sequence, qocPartPerformer* performer,
                  int barIndex, int ticks, qocPartBar* partBar, qocPartBar* conductorBar) override {
    qocPerfBuilder::readPartBar(record, sequence, performer, barIndex, ticks, partBar, conductorBar);
    qocPerfPartSequence* part = sequence->partSequenceAt(performer->partIndex);
    for (int beat = 0; beat < 4; ++beat) {
      qocPerfNote* note = new qocPerfNote();
      note->part = performer->partIndex;
      note->writtenStart = note->start = beat * ticks;
      note->writtenEnd = note->end = (beat + 1) * ticks;
      note->key = note->naturalKey = (unsigned char)(59 + performer->partIndex);
      note->velocity = 100;
      note->velocitySpread = spread;
      note->timingSpread = spread;
      part->notes.append(note);
    }
    return 4 * ticks;
  }
  bool collectConductorState() override {
    for (int j = 0; j < barSequences.count(); ++j) {
      barSequences.get(j)->sigRecords.append(new qocPerfSigRecord());
      barSequences.get(j)->tempoRecords.append(new qocPerfTempoRecord());
    }
    return true;
  }
  short spread = 0;
};

// The conductor part and two parts over two bars.
struct PlainScore {
  PlainScore() {
    score.parts.append(new qocPartConductor());
    score.parts.append(new qocPartNormal());
    score.parts.append(new qocPartNormal());
    for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->partIndex = i;
    for (int j = 0; j < 2; ++j) {
      qocBar* bar = new qocBar();
      bar->displayNumber = j + 1;
      score.bars.append(bar);
      for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->appendBar();
    }
  }
  qocScore score;
};

typedef std::tuple<int, int, double, int, int, int> EventRow;  // tick, kind, time, key, velocity, voice

std::vector<EventRow> rowsOf(const qoPtrList<qocPerfEvent*>& events) {
  std::vector<EventRow> rows;
  for (int i = 0; i < events.count(); ++i) {
    const qocPerfEvent* event = events.get(i);
    int key = 0, velocity = 0, voice = 0;
    if (const auto* on = dynamic_cast<const qocPerfEventNoteOn*>(event)) {
      key = on->key;
      velocity = on->velocity;
      voice = on->voiceNumber;
    } else if (const auto* off = dynamic_cast<const qocPerfEventNoteOff*>(event)) {
      key = off->key;
      voice = off->voiceNumber;
    }
    rows.push_back(EventRow(event->tick, event->kind, event->time, key, velocity, voice));
  }
  return rows;
}

TEST(qocPerfTimeline, APlainTwoPartScoreAt120) {
  PlainScore plain;
  QuarterBuilder builder;
  ASSERT_TRUE(builder.build(&plain.score, false));
  builder.computeSampleTimes(44100.0);
  const std::vector<EventRow> rows = rowsOf(builder.timeline);
  // Bar 1: UNIT, SIG, BEAT, TEMPO, UNIT.NOTE, then the two parts' notes.
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(EventRow(0, kindUnit, 0.0, 0, 0, 0), rows[0]);
  EXPECT_EQ(kindSig, std::get<1>(rows[1]));
  EXPECT_EQ(kindBeat, std::get<1>(rows[2]));
  EXPECT_EQ(kindTempo, std::get<1>(rows[3]));
  EXPECT_EQ(kindUnitNote, std::get<1>(rows[4]));
  EXPECT_EQ(EventRow(0, kindNoteOn, 0.0, 60, 100, 1), rows[5]);
  EXPECT_EQ(EventRow(0, kindNoteOn, 0.0, 61, 100, 2), rows[6]);
  // The first notes end at 95; the next ones take their voices at 96,
  // 22050 frames in.
  const std::vector<EventRow> at96 = {EventRow(96, kindBeat, 22050.0, 0, 0, 0),
                                      EventRow(96, kindNoteOn, 22050.0, 60, 100, 2),
                                      EventRow(96, kindNoteOn, 22050.0, 61, 100, 1)};
  std::vector<EventRow> found;
  for (const EventRow& row : rows) {
    if (std::get<0>(row) == 96) found.push_back(row);
  }
  EXPECT_EQ(at96, found);
  EXPECT_EQ(EventRow(768 + 192, kindEnd, 960 * 229.6875, 0, 0, 0), rows.back());
  // 16 notes, each on and off; 8 beats and the closing one; 2 bars.
  EXPECT_EQ(2u * 2 + 1 + 1 + 9 + 32 + 1, rows.size());
}

// With spreads in play the jitter differs from note to note, yet two
// builds of one score give the same timeline.
TEST(qocPerfTimeline, TwoBuildsOfOneScoreAreIdentical) {
  PlainScore plain;
  QuarterBuilder builder;
  builder.spread = 100;
  builder.build(&plain.score, false);
  builder.computeSampleTimes(44100.0);
  const std::vector<EventRow> first = rowsOf(builder.timeline);
  builder.build(&plain.score, false);
  builder.computeSampleTimes(44100.0);
  EXPECT_EQ(first, rowsOf(builder.timeline));
  QuarterBuilder other;
  other.spread = 100;
  other.build(&plain.score, false);
  other.computeSampleTimes(44100.0);
  EXPECT_EQ(first, rowsOf(other.timeline));
  // The spreads did move something.
  bool moved = false;
  for (const EventRow& row : first) {
    if (std::get<1>(row) == kindNoteOn && (std::get<0>(row) % 96 != 0 || std::get<4>(row) != 100)) moved = true;
  }
  EXPECT_TRUE(moved);
}

}  // namespace perftimeline
