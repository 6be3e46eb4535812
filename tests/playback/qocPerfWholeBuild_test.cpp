// Whole builds of scores made through the score model from item texts,
// timed by the rhythm layout as the application does, run through the
// real timeline builder: the finished timeline is checked event by event
// (tick, kind, key, velocity, length, sample time).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPerfInterpret.h"
#include "qocPerfLoopRecord.h"
#include "qocPlayTestRig.h"
#include "qocScore.h"
#include "qocScoreTest.h"
#include "qocVariation.h"

namespace wholebuild {

// One line per event; a note on carries its sounding length (up to the
// tick after its note off) and its voice. Times in sample frames at
// 44100 per second.
std::string lineOf(const qocPerfEvent* event, const std::map<int, int>& offTicks) {
  char text[160] = "";
  // The kind alone picks the class for the unchecked casts below, so an event's kind and its class
  // have to agree. A kind without a case prints as its bare number, which makes a comparison fail
  // visibly instead of dropping the event.
  switch (event->kind) {
    case kindUnit:
      std::snprintf(text, sizeof text, "UNIT %d", static_cast<const qocPerfEventUnit*>(event)->dispUnitNo);
      break;
    case kindUnitNote:
      // The unit note event prints as ANCHOR to keep it apart from UNIT. Both carry the display
      // number of the bar, and in the listings UNIT comes first at a tick and ANCHOR just before
      // the notes.
      std::snprintf(text, sizeof text, "ANCHOR %d", static_cast<const qocPerfEventUnitNote*>(event)->dispUnitNo);
      break;
    case kindKey:
      std::snprintf(text, sizeof text, "KEY %d", static_cast<const qocPerfEventKey*>(event)->key);
      break;
    case kindSig: {
      const qocPerfEventSig* sig = static_cast<const qocPerfEventSig*>(event);
      std::snprintf(text, sizeof text, "SIG %d/%d", sig->numerator, sig->denominator);
      break;
    }
    case kindBeat: {
      const qocPerfEventBeat* beat = static_cast<const qocPerfEventBeat*>(event);
      // Beats count from 0 within the bar, so a 4/4 bar runs from 0/4 to 3/4. The closing beat of
      // the timeline has a count of 0 and prints as 0/0.
      std::snprintf(text, sizeof text, "BEAT %d/%d", beat->beat, beat->beatCount);
      break;
    }
    case kindTempo:
      // The %g form drops trailing zeros, so a tempo of 120 reads "TEMPO 120" while a fractional
      // tempo would still show its fraction.
      std::snprintf(text, sizeof text, "TEMPO %g", static_cast<const qocPerfEventTempo*>(event)->bpm);
      break;
    case kindLoop: {
      const qocPerfEventLoop* loop = static_cast<const qocPerfEventLoop*>(event);
      // The last number is how many rows the event's clock holds, not the number of the pattern: 0
      // stands for a stopped or unfound loop. A missing performer prints as p-1.
      std::snprintf(text, sizeof text, "LOOP p%d %d", loop->performer ? loop->performer->partIndex : -1,
                    loop->clock.count());
      break;
    }
    case kindControl: {
      const qocPerfEventControl* control = static_cast<const qocPerfEventControl*>(event);
      // A control without a performer prints as p0, the same as one of the conductor part, whose
      // index is 0. controlsOfTimeline uses the same mapping, so both helpers agree on which part
      // a control belongs to.
      std::snprintf(text, sizeof text, "CTRL p%d #%d=%d", control->performer ? control->performer->partIndex : 0,
                    control->number, control->value);
      break;
    }
    case kindNoteOn: {
      const qocPerfEventNoteOn* on = static_cast<const qocPerfEventNoteOn*>(event);
      // Note on and note off are paired by serial, because key and part can repeat among notes
      // that overlap, as the last tremolo stroke and the notes around it show.
      auto off = offTicks.find(on->serial);
      // The note off lies on the last sounding tick, one before the written end, so 1 is added: on
      // at 0 and off at 95 give a length of 96. A note on whose note off is not in the map shows
      // -1.
      const int length = off == offTicks.end() ? -1 : off->second + 1 - on->tick;
      std::snprintf(text, sizeof text, "ON p%d k%d v%d len%d voice%d", on->performer ? on->performer->partIndex : -1,
                    on->key, on->velocity, length, on->voiceNumber);
      break;
    }
    case kindNoteOff: {
      const qocPerfEventNoteOff* off = static_cast<const qocPerfEventNoteOff*>(event);
      std::snprintf(text, sizeof text, "OFF p%d k%d voice%d", off->performer ? off->performer->partIndex : -1,
                    off->key, off->voiceNumber);
      break;
    }
    case kindEnd:
      std::snprintf(text, sizeof text, "END");
      break;
    default:
      std::snprintf(text, sizeof text, "kind %d", event->kind);
  }
  char line[220];
  // The tick leads the line so that std::stoi on the whole line reads it back, which the test of
  // two builds relies on. The time is rounded to two places: tick 95 at 229.6875 frames a tick is
  // 21820.3125 and prints as 21820.31.
  std::snprintf(line, sizeof line, "%d %s @%.2f", event->tick, text, event->time);
  return line;
}

// The timeline's lines, leaving out the kinds named.
std::vector<std::string> linesOf(const qoPtrList<qocPerfEvent*>& timeline, std::vector<int> without = {}) {
  // The note offs are gathered in a first pass because a note on stands ahead of its note off in
  // the timeline, and its line needs that later tick to give the length.
  std::map<int, int> offTicks;
  for (int i = 0; i < timeline.count(); ++i) {
    if (const qocPerfEventNoteOff* off = dynamic_cast<const qocPerfEventNoteOff*>(timeline.get(i)))
      offTicks[off->serial] = off->tick;
  }
  std::vector<std::string> out;
  // The second pass makes the lines. The kinds left out affect just the output: with kindNoteOff
  // left out, the note on lines still carry their lengths, since the map above was filled from the
  // whole timeline.
  for (int i = 0; i < timeline.count(); ++i) {
    const qocPerfEvent* event = timeline.get(i);
    bool skipped = false;
    for (int kind : without) skipped = skipped || event->kind == kind;
    if (!skipped) out.push_back(lineOf(event, offTicks));
  }
  return out;
}

// The control events of one performer and number as "tick=value".
std::vector<std::string> controlsOfTimeline(const qoPtrList<qocPerfEvent*>& timeline, int performer, int number) {
  std::vector<std::string> out;
  for (int i = 0; i < timeline.count(); ++i) {
    // The cast gives null for an event of another class, so the loop passes over it together with
    // the controls of other numbers.
    const qocPerfEventControl* control = dynamic_cast<const qocPerfEventControl*>(timeline.get(i));
    if (!control || control->number != number) continue;
    // A control without a performer counts as part 0, as in lineOf, so asking for performer 0
    // finds the conductor's controls either way.
    if ((control->performer ? control->performer->partIndex : 0) != performer) continue;
    out.push_back(std::to_string(control->tick) + "=" + std::to_string(control->value));
  }
  return out;
}

// The program-wide score (the dynamics come from it) with the conductor,
// two normal parts and a drum part; settings with every parameter 0, so
// no spread applies unless a test sets one.
class WholeBuild : public qocScoreTest {
protected:
  void SetUp() override {
    // A failed assertion here ends SetUp, and the test body is then not run on a half-made
    // fixture.
    ASSERT_TRUE(openScore());
    // Items go in position order, as the editor places them.
    placeSorted = true;
    // The order of the parts fixes the numbers in the expected lines: the conductor is p0, the
    // upper part p1, the lower part p2 and the drum part p3.
    conductor = new qocPartConductor();
    upper = new qocPartNormal();
    lower = new qocPartNormal();
    drum = new qocPartDrum();
    for (qocPart* part : std::vector<qocPart*>{conductor, upper, lower, drum}) score->parts.append(part);
    // The index is set from the place in the list. The tests look performers up by it, as in
    // performers.get(3) for the drums, so the two must stay the same.
    for (int i = 0; i < score->parts.count(); ++i) score->parts.get(i)->partIndex = i;
    // Each sounding part gets a setting of its own, so a test can change one part's sound, such as
    // the upper part's spreads, without touching the others.
    upper->soundRef()->setKind(1);
    upper->soundRef()->setActiveSetting(&upperSound);
    lower->soundRef()->setKind(1);
    lower->soundRef()->setActiveSetting(&lowerSound);
    lowerSound.moduleChannel = 2;
    drum->soundRef()->setKind(1);
    drum->soundRef()->setActiveSetting(&kitSound);
    kitSound.moduleChannel = 10;
    // The drum part starts without entries, so the drum test finds just the two it adds, and a row
    // without an entry goes to the main channel of the kit.
    drum->drums.deleteAll();
    // One bar has to exist before the clefs can be placed in it. Tests that need more bars call
    // setBars again; the tests of 65 notes and of loops make do with this one.
    setBars(1);
    // Under this clef iy 6 is key 60, and a smaller iy is higher on the staff: iy 5 is 62, iy 3 is
    // 65, iy -1 is 72 and iy 8 is 57. The expected keys of both normal parts can be worked out
    // from this.
    put(upper, 0, 0, "clef.g");
    put(lower, 0, 0, "clef.g");
  }
  void TearDown() override {
    // The builder is emptied while the parts and the score still exist. Loop events, for one, hold
    // pointers to the score's own pattern rows and to sound settings rather than copies.
    builder.resetAll();
    // The fixture deletes the four parts itself, so they are first taken out of the score's list.
    // That way closeScore finds no pointers to deleted parts.
    score->parts.clear();
    delete conductor;
    delete upper;
    delete lower;
    delete drum;
    closeScore();
  }
  // A span item of the part from (bar, position) to (endBar, endPosition).
  qocItem* span(qocPart* part, const char* text, int bar, int position, int endBar, int endPosition) {
    // The text is the item's kind followed by its values, separated by tabs.
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(text));
    // An ASSERT macro returns without a value and so can't be used in a function that returns a
    // pointer. EXPECT records the failure and the check below hands back null.
    EXPECT_NE(item, nullptr) << text;
    if (!item) return nullptr;
    item->startBar = bar;
    item->startPos = position;
    item->endBar = endBar;
    item->endPos = endPosition;
    part->spanItems.append(item);
    return item;
  }
  // As before playing: every bar is timed by the rhythm layout, then the
  // whole build and the sample times at 44100 frames per second.
  bool build() {
    // The rhythm layout has to run first, since it gives the items their times. The positions 0,
    // 10, 20 and 30 used by the tests are places in the bar, not ticks: with quarter notes they
    // come out at 0, 96, 192 and 288.
    score->updateAllBarResolutions();
    // When the build fails, no sample times are computed and the test stops at its ASSERT_TRUE.
    if (!builder.build(score, false)) return false;
    // The build leaves the times to this separate step. At 120 quarters a minute and 96 ticks a
    // quarter, one tick is 44100 * 60 / (120 * 96) = 229.6875 frames.
    return builder.computeSampleTimes(44100.0);
  }
  std::vector<std::string> controlsOf(int performer, int number) {
    return controlsOfTimeline(builder.timeline, performer, number);
  }

  // The parts only point to these settings. As members they live until the fixture is destroyed,
  // after TearDown has emptied the builder and deleted the parts.
  qocRecordingSound upperSound{1};
  qocRecordingSound lowerSound{1};
  qocRecordingSound kitSound{1};
  qocPartConductor* conductor = nullptr;
  qocPartNormal* upper = nullptr;
  qocPartNormal* lower = nullptr;
  qocPartDrum* drum = nullptr;
  // Declared last, so it is destroyed first among these members, while the settings its performers
  // refer to still exist.
  qocPerfBuilder builder;
};

// Comparing whole vectors checks the order and the number of events too, so an extra or missing
// event fails a test even when the other lines match.
typedef std::vector<std::string> Lines;

// Two parts at the default 120 in 4/4: quarters C D E F then G A B C over
// half notes C and G a sixth below. One tick is 229.6875 frames, so
// the second beat (tick 96) is at frame 22050.
TEST_F(WholeBuild, APlainTwoPartScoreAt120) {
  setBars(2);
  // A rising scale: under the G clef these rows are the keys 60, 62, 64, 65, 67, 69, 71 and 72.
  const char* upperRows[] = {"6", "5", "4", "3", "2", "1", "0", "-1"};
  // k / 4 is the bar and k % 4 the beat. For k = 5 the note goes to bar index 1, position 10, and
  // is expected at tick 384 + 96 = 480 with key 69.
  for (int k = 0; k < 8; ++k)
    put(upper, k / 4, (k % 4) * 10, (std::string("note\tlen=4\tiy=") + upperRows[k]).c_str());
  // Rows 8 and 4 are keys 57 and 64. The longer notes of this part overlap the quarters above, so
  // the two parts give their voices back at different ticks.
  put(lower, 0, 0, "note\tlen=2\tiy=8");
  put(lower, 0, 20, "note\tlen=2\tiy=4");
  put(lower, 1, 0, "note\tlen=1\tiy=8");
  // Voices are reused last in, first out. At tick 191 the upper note returns voice 1 and then the
  // lower one voice 2, so at 192 the upper part takes 2 and the lower part 1. At 95 just voice 1
  // comes back, and the upper part takes it again at 96.
  ASSERT_TRUE(build());
  const Lines lines = linesOf(builder.timeline);
  // Events at one tick stand in a fixed order: UNIT, SIG, BEAT, TEMPO, CTRL, ANCHOR, ON. Bar 2 has
  // no SIG or TEMPO line because neither changes. The drum part has no notes and leaves no line
  // here. END comes 192 ticks after the closing beat at 768.
  EXPECT_EQ(lines, (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 CTRL p2 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k60 v96 len96 voice1 @0.00",
                   "0 ON p2 k57 v96 len192 voice2 @0.00",
                   "95 OFF p1 k60 voice1 @21820.31",
                   "96 BEAT 1/4 @22050.00",
                   "96 ON p1 k62 v96 len96 voice1 @22050.00",
                   "191 OFF p1 k62 voice1 @43870.31",
                   "191 OFF p2 k57 voice2 @43870.31",
                   "192 BEAT 2/4 @44100.00",
                   "192 ON p1 k64 v96 len96 voice2 @44100.00",
                   "192 ON p2 k64 v96 len192 voice1 @44100.00",
                   "287 OFF p1 k64 voice2 @65920.31",
                   "288 BEAT 3/4 @66150.00",
                   "288 ON p1 k65 v96 len96 voice2 @66150.00",
                   "383 OFF p1 k65 voice2 @87970.31",
                   "383 OFF p2 k64 voice1 @87970.31",
                   "384 UNIT 2 @88200.00",
                   "384 BEAT 0/4 @88200.00",
                   "384 ANCHOR 2 @88200.00",
                   "384 ON p1 k67 v96 len96 voice1 @88200.00",
                   "384 ON p2 k57 v96 len384 voice2 @88200.00",
                   "479 OFF p1 k67 voice1 @110020.31",
                   "480 BEAT 1/4 @110250.00",
                   "480 ON p1 k69 v96 len96 voice1 @110250.00",
                   "575 OFF p1 k69 voice1 @132070.31",
                   "576 BEAT 2/4 @132300.00",
                   "576 ON p1 k71 v96 len96 voice1 @132300.00",
                   "671 OFF p1 k71 voice1 @154120.31",
                   "672 BEAT 3/4 @154350.00",
                   "672 ON p1 k72 v96 len96 voice1 @154350.00",
                   "767 OFF p1 k72 voice1 @176170.31",
                   "767 OFF p2 k57 voice2 @176170.31",
                   "768 BEAT 0/0 @176400.00",
                   "960 END @220500.00",
               }));
}

// Tempo marks 90 in bar 1 and 120 in bar 2, a fermata over bar 2's
// second beat and an a tempo correction of 50 on its third: the sample
// times follow each change from the event after the one carrying it.
TEST_F(WholeBuild, TempoMarksAFermataAndATempoCorrection) {
  setBars(2);
  // At tempo 90 a tick is 44100 * 60 / (90 * 96) = 306.25 frames, so beat 2 falls at 96 * 306.25 =
  // 29400 and bar 2 at 117600.
  put(conductor, 0, 0, "tempo\ttempo=90\tbase=4");
  put(conductor, 1, 0, "tempo\ttempo=120\tbase=4");
  // Positions are shared by the parts of a bar, so this conductor item at 20 lands with the third
  // quarter of the upper part, at tick 576.
  put(conductor, 1, 20, "tempo.a\ttempo=50");
  for (int k = 0; k < 8; ++k) {
    // k = 5 is the quarter from tick 480 to 576. The fermata is placed just ahead of that note at
    // the same position, so it is this quarter that slows down.
    if (k == 5) put(upper, 1, 10, "fermata");
    put(upper, k / 4, (k % 4) * 10, "note\tlen=4\tiy=6");
  }
  ASSERT_TRUE(build());
  const Lines lines = linesOf(builder.timeline);
  // Control 4 is a percentage of the tempo. The fermata lowers it from 100 at tick 480 to 50 at
  // tick 574, where a tick lasts 459.375 frames, and sets it back to 100 at 576. Control 3 scales
  // the tempo by 2 to the power value / 100: 50 gives 1.4142, so a tick shrinks from 229.6875 to
  // about 162.41 frames, and this holds to the end.
  EXPECT_EQ(lines, (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 90 @0.00",
                   "0 CTRL p0 #3=0 @0.00",
                   "0 CTRL p0 #4=100 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k60 v96 len96 voice1 @0.00",
                   "95 OFF p1 k60 voice1 @29093.75",
                   "96 BEAT 1/4 @29400.00",
                   "96 ON p1 k60 v96 len96 voice1 @29400.00",
                   "191 OFF p1 k60 voice1 @58493.75",
                   "192 BEAT 2/4 @58800.00",
                   "192 ON p1 k60 v96 len96 voice1 @58800.00",
                   "287 OFF p1 k60 voice1 @87893.75",
                   "288 BEAT 3/4 @88200.00",
                   "288 ON p1 k60 v96 len96 voice1 @88200.00",
                   "383 OFF p1 k60 voice1 @117293.75",
                   "384 UNIT 2 @117600.00",
                   "384 BEAT 0/4 @117600.00",
                   "384 TEMPO 120 @117600.00",
                   "384 ANCHOR 2 @117600.00",
                   "384 ON p1 k60 v96 len96 voice1 @117600.00",
                   "479 OFF p1 k60 voice1 @139420.31",
                   "480 BEAT 1/4 @139650.00",
                   "480 CTRL p1 #4=100 @139650.00",
                   "480 ON p1 k60 v96 len96 voice1 @139650.00",
                   "481 CTRL p1 #4=99 @139879.69",
                   "482 CTRL p1 #4=98 @140109.38",
                   "484 CTRL p1 #4=97 @140573.39",
                   "486 CTRL p1 #4=96 @141042.14",
                   "488 CTRL p1 #4=95 @141515.72",
                   "490 CTRL p1 #4=94 @141994.24",
                   "492 CTRL p1 #4=93 @142477.79",
                   "494 CTRL p1 #4=92 @142966.49",
                   "496 CTRL p1 #4=91 @143460.44",
                   "498 CTRL p1 #4=90 @143959.76",
                   "500 CTRL p1 #4=89 @144464.57",
                   "501 CTRL p1 #4=88 @144719.78",
                   "503 CTRL p1 #4=87 @145235.93",
                   "505 CTRL p1 #4=86 @145757.94",
                   "507 CTRL p1 #4=85 @146285.96",
                   "509 CTRL p1 #4=84 @146820.12",
                   "511 CTRL p1 #4=83 @147360.56",
                   "513 CTRL p1 #4=82 @147907.44",
                   "515 CTRL p1 #4=81 @148460.90",
                   "517 CTRL p1 #4=80 @149021.11",
                   "519 CTRL p1 #4=79 @149588.24",
                   "520 CTRL p1 #4=78 @149875.35",
                   "522 CTRL p1 #4=77 @150456.84",
                   "524 CTRL p1 #4=76 @151045.78",
                   "526 CTRL p1 #4=75 @151642.37",
                   "528 CTRL p1 #4=74 @152246.81",
                   "530 CTRL p1 #4=73 @152859.31",
                   "532 CTRL p1 #4=72 @153480.09",
                   "534 CTRL p1 #4=71 @154109.37",
                   "536 CTRL p1 #4=70 @154747.39",
                   "538 CTRL p1 #4=69 @155394.40",
                   "539 CTRL p1 #4=68 @155722.52",
                   "541 CTRL p1 #4=67 @156388.28",
                   "543 CTRL p1 #4=66 @157063.84",
                   "545 CTRL p1 #4=65 @157749.47",
                   "547 CTRL p1 #4=64 @158445.49",
                   "549 CTRL p1 #4=63 @159152.22",
                   "551 CTRL p1 #4=62 @159870.00",
                   "553 CTRL p1 #4=61 @160599.16",
                   "555 CTRL p1 #4=60 @161340.09",
                   "557 CTRL p1 #4=59 @162093.16",
                   "558 CTRL p1 #4=58 @162475.98",
                   "560 CTRL p1 #4=57 @163254.58",
                   "562 CTRL p1 #4=56 @164046.60",
                   "564 CTRL p1 #4=55 @164852.53",
                   "566 CTRL p1 #4=54 @165672.84",
                   "568 CTRL p1 #4=53 @166508.07",
                   "570 CTRL p1 #4=52 @167358.76",
                   "572 CTRL p1 #4=51 @168225.51",
                   "574 CTRL p1 #4=50 @169108.92",
                   "575 OFF p1 k60 voice1 @169559.29",
                   "576 BEAT 2/4 @170018.66",
                   "576 CTRL p0 #3=50 @170018.66",
                   "576 CTRL p1 #4=100 @170018.66",
                   "576 ON p1 k60 v96 len96 voice1 @170018.66",
                   "671 OFF p1 k60 voice1 @185447.95",
                   "672 BEAT 3/4 @185610.37",
                   "672 ON p1 k60 v96 len96 voice1 @185610.37",
                   "767 OFF p1 k60 voice1 @201039.66",
                   "768 BEAT 0/0 @201202.07",
                   "960 END @232385.48",
               }));
}

// Dynamics in the upper part: the velocity for "f" without a dynamic,
// "mf", an accent (+25), staccato in force (half), a staccato accent at
// one position (75 %), legatissimo (+ half a quarter), a mute (2 ticks)
// and "ppp"; in the lower part a crescendo over three bars of quarters,
// whose control rises tick by tick from 0 to 36.
TEST_F(WholeBuild, DynamicsCrescendoAccentsArticulationsAndMute) {
  setBars(3);
  // No dynamic stands before this note, so it has the velocity of "f", 96. The "mf" at the next
  // position brings it down to 80, which the later upper notes keep until "ppp".
  put(upper, 0, 0, "note\tlen=4\tiy=6");
  put(upper, 0, 10, "dynamic\ttext=mf");
  put(upper, 0, 10, "note\tlen=4\tiy=6");
  // The accent adds 25 to the 80 of "mf" for this note alone: 105 at tick 192, then 80 again at
  // 288.
  put(upper, 0, 20, "accent\tiy=-8");
  put(upper, 0, 20, "note\tlen=4\tiy=6");
  // The quarter keeps half its length, 48 of 96 ticks, so its note off comes at 335.
  put(upper, 0, 30, "t.stacc");
  put(upper, 0, 30, "note\tlen=4\tiy=6");
  // The mark at this one position decides the length here: 75 % of 96 is 72 ticks, not the 48 that
  // the staccato gave the quarter before.
  put(upper, 1, 0, "stacc.m\tiy=-8");
  put(upper, 1, 0, "note\tlen=4\tiy=6");
  // 96 + 48 = 144 ticks, so this note sounds on to tick 623, past the start of the next one at
  // 576. It still holds voice 2 then: the muted note takes the free voice 1 and the lower part has
  // to open voice 3.
  put(upper, 1, 10, "t.legatis");
  put(upper, 1, 10, "note\tlen=4\tiy=6");
  // The mute cuts the half note to 2 ticks. It stays in force, so the whole note under "ppp" in
  // bar 3 also ends after 2 ticks.
  put(upper, 1, 20, "mute");
  put(upper, 1, 20, "note\tlen=2\tiy=6");
  put(upper, 2, 0, "dynamic\ttext=ppp");
  put(upper, 2, 0, "note\tlen=1\tiy=6");
  // Twelve quarters fill the three bars. Their velocity stays at 96 throughout, because the
  // crescendo acts through control 10 and not through the notes.
  for (int k = 0; k < 12; ++k) put(lower, k / 4, (k % 4) * 10, "note\tlen=4\tiy=8");
  // The span ends at the last quarter, tick 1056. The 36 steps from 0 to 36 take about 29.3 ticks
  // each: 1 at tick 30, 2 at 59, and 36 at 1055, just before that quarter.
  span(lower, "cresc\tnum.s=0\tnum.e=36\tadd.len=1", 0, 0, 2, 30);
  ASSERT_TRUE(build());
  // The controls are left out so the notes can be read without the 37 steps of the crescendo
  // between them; those are compared on their own further down.
  EXPECT_EQ(linesOf(builder.timeline, {kindControl}), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k60 v96 len96 voice1 @0.00",
                   "0 ON p2 k57 v96 len96 voice2 @0.00",
                   "95 OFF p1 k60 voice1 @21820.31",
                   "95 OFF p2 k57 voice2 @21820.31",
                   "96 BEAT 1/4 @22050.00",
                   "96 ON p1 k60 v80 len96 voice2 @22050.00",
                   "96 ON p2 k57 v96 len96 voice1 @22050.00",
                   "191 OFF p1 k60 voice2 @43870.31",
                   "191 OFF p2 k57 voice1 @43870.31",
                   "192 BEAT 2/4 @44100.00",
                   "192 ON p1 k60 v105 len96 voice1 @44100.00",
                   "192 ON p2 k57 v96 len96 voice2 @44100.00",
                   "287 OFF p1 k60 voice1 @65920.31",
                   "287 OFF p2 k57 voice2 @65920.31",
                   "288 BEAT 3/4 @66150.00",
                   "288 ON p1 k60 v80 len48 voice2 @66150.00",
                   "288 ON p2 k57 v96 len96 voice1 @66150.00",
                   "335 OFF p1 k60 voice2 @76945.31",
                   "383 OFF p2 k57 voice1 @87970.31",
                   "384 UNIT 2 @88200.00",
                   "384 BEAT 0/4 @88200.00",
                   "384 ANCHOR 2 @88200.00",
                   "384 ON p1 k60 v80 len72 voice1 @88200.00",
                   "384 ON p2 k57 v96 len96 voice2 @88200.00",
                   "455 OFF p1 k60 voice1 @104507.81",
                   "479 OFF p2 k57 voice2 @110020.31",
                   "480 BEAT 1/4 @110250.00",
                   "480 ON p1 k60 v80 len144 voice2 @110250.00",
                   "480 ON p2 k57 v96 len96 voice1 @110250.00",
                   "575 OFF p2 k57 voice1 @132070.31",
                   "576 BEAT 2/4 @132300.00",
                   "576 ON p1 k60 v80 len2 voice1 @132300.00",
                   "576 ON p2 k57 v96 len96 voice3 @132300.00",
                   "577 OFF p1 k60 voice1 @132529.69",
                   "623 OFF p1 k60 voice2 @143095.31",
                   "671 OFF p2 k57 voice3 @154120.31",
                   "672 BEAT 3/4 @154350.00",
                   "672 ON p2 k57 v96 len96 voice3 @154350.00",
                   "767 OFF p2 k57 voice3 @176170.31",
                   "768 UNIT 3 @176400.00",
                   "768 BEAT 0/4 @176400.00",
                   "768 ANCHOR 3 @176400.00",
                   "768 ON p1 k60 v16 len2 voice3 @176400.00",
                   "768 ON p2 k57 v96 len96 voice2 @176400.00",
                   "769 OFF p1 k60 voice3 @176629.69",
                   "863 OFF p2 k57 voice2 @198220.31",
                   "864 BEAT 1/4 @198450.00",
                   "864 ON p2 k57 v96 len96 voice2 @198450.00",
                   "959 OFF p2 k57 voice2 @220270.31",
                   "960 BEAT 2/4 @220500.00",
                   "960 ON p2 k57 v96 len96 voice2 @220500.00",
                   "1055 OFF p2 k57 voice2 @242320.31",
                   "1056 BEAT 3/4 @242550.00",
                   "1056 ON p2 k57 v96 len96 voice2 @242550.00",
                   "1151 OFF p2 k57 voice2 @264370.31",
                   "1152 BEAT 0/0 @264600.00",
                   "1344 END @308700.00",
               }));
  // Performer 2 is the lower part. One event stands for each whole value, placed at the tick where
  // the rising curve reaches it.
  EXPECT_EQ(controlsOf(2, 10), (Lines{
                   "0=0",
                   "30=1",
                   "59=2",
                   "88=3",
                   "118=4",
                   "147=5",
                   "176=6",
                   "205=7",
                   "235=8",
                   "264=9",
                   "293=10",
                   "322=11",
                   "352=12",
                   "381=13",
                   "411=14",
                   "440=15",
                   "470=16",
                   "499=17",
                   "528=18",
                   "557=19",
                   "587=20",
                   "616=21",
                   "645=22",
                   "674=23",
                   "704=24",
                   "733=25",
                   "762=26",
                   "792=27",
                   "822=28",
                   "851=29",
                   "880=30",
                   "909=31",
                   "939=32",
                   "968=33",
                   "997=34",
                   "1026=35",
                   "1055=36",
               }));
}

// Ties across a bar line and within a chord, a trill, a tremolo, a grace
// note, an arpeggio and a chord rhythm.
TEST_F(WholeBuild, TiesOrnamentsArpeggioAndChordRhythm) {
  setBars(4);
  // A chord tied whole into the next bar's chord.
  put(upper, 0, 0, "note\tlen=2\tiy=6");
  // Placed after the lower note, yet listed ahead of it: within one tick the higher key of a chord
  // comes first, so key 64 takes voice 1 and key 60 voice 2.
  put(upper, 0, 0, "note\tlen=2\tiy=4");
  // The one tie item carries the whole chord over, not just the note in its row. Without it both
  // keys would be struck again at tick 192.
  put(upper, 0, 0, "tai\tiy=6");
  put(upper, 0, 20, "note\tlen=2\tiy=6");
  put(upper, 0, 20, "note\tlen=2\tiy=4");
  // This second tie continues the chain across the bar line. The two halves and the quarter in bar
  // 2 sound as one note on per key, 192 + 192 + 96 = 480 ticks long.
  put(upper, 0, 20, "tai\tiy=6");
  put(upper, 1, 0, "note\tlen=4\tiy=6");
  put(upper, 1, 0, "note\tlen=4\tiy=4");
  // A trill, a tremolo, a grace note.
  put(upper, 1, 10, "tr\tiy=-8");
  // Row 3 is key 65, and the trill alternates it with the next step up, 67. Eight strokes of 12
  // ticks fill the quarter; it starts on the written key and ends on the upper one.
  put(upper, 1, 10, "note\tlen=4\tiy=3");
  put(upper, 1, 20, "trem\tiy=-8");
  // The tremolo repeats key 60 in eight strokes of 12 ticks. Each stroke gives voice 2 back one
  // tick before the next takes it, so the number does not change.
  put(upper, 1, 20, "note\tlen=4\tiy=6");
  put(upper, 1, 30, "atk\tshift=50\tiy=5");
  // The grace note, key 62, lasts from tick 666 to 678, half of it before the beat at 672. The
  // main note starts when it ends and keeps its own end at 768, so 90 of its 96 ticks are left.
  // The last tremolo stroke still sounds at 666, hence the second voice.
  put(upper, 1, 30, "note\tlen=4\tiy=6");
  // An upward arpeggio.
  put(upper, 2, 0, "arp.u\tlen=8");
  // The notes are placed from the top down but sound from the bottom up: key 67 at 768, 71 at 780
  // and 74 at 792. All end together at 1152, so the lengths are 384, 372 and 360, and the velocity
  // falls from 96 to 90 and 86.
  put(upper, 2, 0, "note\tlen=1\tiy=-2");
  put(upper, 2, 0, "note\tlen=1\tiy=0");
  put(upper, 2, 0, "note\tlen=1\tiy=2");
  // A chord rhythm: stroke notes under a C major chord item.
  put(conductor, 3, 0, "chord\tdata=0");
  // The row of a stroke note does not give its key: row 0 would be 71, but each stroke sounds the
  // chord's 67, 64 and 60 with a bass of 48. The chord item stands in the conductor part and still
  // governs this one.
  put(lower, 3, 0, "note\tlen=2\thead=normal.st\tiy=0");
  // The chord item is not repeated here; it stays in force for the second stroke. The four voices
  // come back in the order 1, 2, 3, 4, so the same keys now get 4, 3, 2, 1.
  put(lower, 3, 20, "note\tlen=2\thead=normal.st\tiy=0");
  ASSERT_TRUE(build());
  EXPECT_EQ(linesOf(builder.timeline), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k64 v96 len480 voice1 @0.00",
                   "0 ON p1 k60 v96 len480 voice2 @0.00",
                   "96 BEAT 1/4 @22050.00",
                   "192 BEAT 2/4 @44100.00",
                   "288 BEAT 3/4 @66150.00",
                   "384 UNIT 2 @88200.00",
                   "384 BEAT 0/4 @88200.00",
                   "384 ANCHOR 2 @88200.00",
                   "479 OFF p1 k64 voice1 @110020.31",
                   "479 OFF p1 k60 voice2 @110020.31",
                   "480 BEAT 1/4 @110250.00",
                   "480 ON p1 k65 v96 len12 voice2 @110250.00",
                   "491 OFF p1 k65 voice2 @112776.56",
                   "492 ON p1 k67 v96 len12 voice2 @113006.25",
                   "503 OFF p1 k67 voice2 @115532.81",
                   "504 ON p1 k65 v96 len12 voice2 @115762.50",
                   "515 OFF p1 k65 voice2 @118289.06",
                   "516 ON p1 k67 v96 len12 voice2 @118518.75",
                   "527 OFF p1 k67 voice2 @121045.31",
                   "528 ON p1 k65 v96 len12 voice2 @121275.00",
                   "539 OFF p1 k65 voice2 @123801.56",
                   "540 ON p1 k67 v96 len12 voice2 @124031.25",
                   "551 OFF p1 k67 voice2 @126557.81",
                   "552 ON p1 k65 v96 len12 voice2 @126787.50",
                   "563 OFF p1 k65 voice2 @129314.06",
                   "564 ON p1 k67 v96 len12 voice2 @129543.75",
                   "575 OFF p1 k67 voice2 @132070.31",
                   "576 BEAT 2/4 @132300.00",
                   "576 ON p1 k60 v96 len12 voice2 @132300.00",
                   "587 OFF p1 k60 voice2 @134826.56",
                   "588 ON p1 k60 v96 len12 voice2 @135056.25",
                   "599 OFF p1 k60 voice2 @137582.81",
                   "600 ON p1 k60 v96 len12 voice2 @137812.50",
                   "611 OFF p1 k60 voice2 @140339.06",
                   "612 ON p1 k60 v96 len12 voice2 @140568.75",
                   "623 OFF p1 k60 voice2 @143095.31",
                   "624 ON p1 k60 v96 len12 voice2 @143325.00",
                   "635 OFF p1 k60 voice2 @145851.56",
                   "636 ON p1 k60 v96 len12 voice2 @146081.25",
                   "647 OFF p1 k60 voice2 @148607.81",
                   "648 ON p1 k60 v96 len12 voice2 @148837.50",
                   "659 OFF p1 k60 voice2 @151364.06",
                   "660 ON p1 k60 v96 len12 voice2 @151593.75",
                   "666 ON p1 k62 v71 len12 voice1 @152971.88",
                   "671 OFF p1 k60 voice2 @154120.31",
                   "672 BEAT 3/4 @154350.00",
                   "677 OFF p1 k62 voice1 @155498.44",
                   "678 ON p1 k60 v96 len90 voice1 @155728.12",
                   "767 OFF p1 k60 voice1 @176170.31",
                   "768 UNIT 3 @176400.00",
                   "768 BEAT 0/4 @176400.00",
                   "768 ANCHOR 3 @176400.00",
                   "768 ON p1 k67 v96 len384 voice1 @176400.00",
                   "780 ON p1 k71 v90 len372 voice2 @179156.25",
                   "792 ON p1 k74 v86 len360 voice3 @181912.50",
                   "864 BEAT 1/4 @198450.00",
                   "960 BEAT 2/4 @220500.00",
                   "1056 BEAT 3/4 @242550.00",
                   "1151 OFF p1 k74 voice3 @264370.31",
                   "1151 OFF p1 k71 voice2 @264370.31",
                   "1151 OFF p1 k67 voice1 @264370.31",
                   "1152 UNIT 4 @264600.00",
                   "1152 BEAT 0/4 @264600.00",
                   "1152 ANCHOR 4 @264600.00",
                   "1152 ON p2 k67 v96 len192 voice1 @264600.00",
                   "1152 ON p2 k64 v96 len192 voice2 @264600.00",
                   "1152 ON p2 k60 v96 len192 voice3 @264600.00",
                   "1152 ON p2 k48 v96 len192 voice4 @264600.00",
                   "1248 BEAT 1/4 @286650.00",
                   "1343 OFF p2 k67 voice1 @308470.31",
                   "1343 OFF p2 k64 voice2 @308470.31",
                   "1343 OFF p2 k60 voice3 @308470.31",
                   "1343 OFF p2 k48 voice4 @308470.31",
                   "1344 BEAT 2/4 @308700.00",
                   "1344 ON p2 k67 v96 len192 voice4 @308700.00",
                   "1344 ON p2 k64 v96 len192 voice3 @308700.00",
                   "1344 ON p2 k60 v96 len192 voice2 @308700.00",
                   "1344 ON p2 k48 v96 len192 voice1 @308700.00",
                   "1440 BEAT 3/4 @330750.00",
                   "1535 OFF p2 k67 voice4 @352570.31",
                   "1535 OFF p2 k64 voice3 @352570.31",
                   "1535 OFF p2 k60 voice2 @352570.31",
                   "1535 OFF p2 k48 voice1 @352570.31",
                   "1536 BEAT 0/0 @352800.00",
                   "1728 END @396900.00",
               }));
}

// A drum part whose kick has an accent entry, beside a normal part that
// switches to its variation "pizz" by name and back to the main sound.
TEST_F(WholeBuild, DrumAccentEntriesAndAVariationByName) {
  setBars(1);
  qocRecordingSound kick(1);
  qocRecordingSound kickAccent(1);
  kick.moduleChannel = kickAccent.moduleChannel = 10;
  // Both entries have the same row and notehead, so just the ornament tells them apart: a plain
  // note in row 3 takes the first and an accented one the second.
  for (int i = 0; i < 2; ++i) {
    qocDrumDef* def = new qocDrumDef();
    def->name = i == 0 ? "Kick" : "Kick accent";
    def->row = 3;
    def->head = 2;
    def->ornament = i;      // 0 every articulation, 1 accent
    def->ornamentSide = 1;  // the accent above the upper voice
    def->sound.setKind(1);
    // Each entry has a setting of its own. The two kicks have the same key and velocity in the
    // listing, so the channels compared at the end are what shows which entry a note used.
    def->sound.setActiveSetting(i == 0 ? &kick : &kickAccent);
    drum->drums.append(def);
  }
  put(drum, 0, 0, "note\tlen=4\thead=normal\tiy=3");
  // The accent chooses the accent entry and is used up by that: the note keeps velocity 96, where
  // a note without such an entry would get 121.
  put(drum, 0, 10, "accent\tiy=-6");
  put(drum, 0, 10, "note\tlen=4\thead=normal\tiy=3");
  // No entry has row -2, so this note plays on the main channel of the kit, with key 64.
  put(drum, 0, 20, "note\tlen=4\thead=normal\tiy=-2");
  qocRecordingSound pizz(1);
  pizz.moduleChannel = 3;
  pizz.variation = 2;
  qocVariation* variation = new qocVariation();
  // The art item at position 10 finds the variation by this name, so the two texts must match.
  variation->partVariation = "pizz";
  variation->sound.setKind(1);
  variation->sound.setActiveSetting(&pizz);
  upper->variations.add(variation);
  put(upper, 0, 0, "note\tlen=4\tiy=6");
  put(upper, 0, 10, "art\tvar=pizz");
  put(upper, 0, 10, "note\tlen=4\tiy=6");
  // This item ends the variation: the quarter at tick 192 is back on the main channel.
  put(upper, 0, 20, "art\tmain=");
  put(upper, 0, 20, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  // The single bar holds three quarters, so although the signature is 4/4 it is played for 288
  // ticks. It gets three beats, and the closing beat stands where the fourth would have been.
  EXPECT_EQ(linesOf(builder.timeline), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 CTRL p3 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k60 v96 len96 voice1 @0.00",
                   "0 ON p3 k69 v96 len96 voice2 @0.00",
                   "95 OFF p1 k60 voice1 @21820.31",
                   "95 OFF p3 k69 voice2 @21820.31",
                   "96 BEAT 1/4 @22050.00",
                   "96 ON p1 k60 v96 len96 voice2 @22050.00",
                   "96 ON p3 k69 v96 len96 voice1 @22050.00",
                   "191 OFF p1 k60 voice2 @43870.31",
                   "191 OFF p3 k69 voice1 @43870.31",
                   "192 BEAT 2/4 @44100.00",
                   "192 ON p1 k60 v96 len96 voice1 @44100.00",
                   "192 ON p3 k64 v96 len96 voice2 @44100.00",
                   "287 OFF p1 k60 voice1 @65920.31",
                   "287 OFF p3 k64 voice2 @65920.31",
                   "288 BEAT 0/0 @66150.00",
                   "480 END @110250.00",
               }));
  // The drum notes: the kick through its entry, the accented kick through
  // the accent entry (its accent taken, no +25), the row without a drum
  // through the kit; the upper part: main, "pizz", main.
  qocPartPerformer* drums = builder.performers.get(3);
  qocPartPerformer* strings = builder.performers.get(1);
  // The counts are asserted before the entries are indexed below, so a missing entry stops the
  // test instead of being read.
  ASSERT_EQ(drums->drumEntries.count(), 2);
  ASSERT_EQ(strings->variationEntries.count(), 1);
  // The event lines name the part but not the sound, so the channel of each note on is collected
  // as a pointer and compared by identity with the channels of the performers.
  std::vector<const qocPartChannel*> channels;
  for (int i = 0; i < builder.timeline.count(); ++i) {
    if (const qocPerfEventNoteOn* on = dynamic_cast<const qocPerfEventNoteOn*>(builder.timeline.get(i)))
      channels.push_back(on->channel);
  }
  // At every tick the upper part comes before the drum part, so the list alternates between the
  // two: main and kick, variation and accented kick, main and kit.
  EXPECT_EQ(channels, (std::vector<const qocPartChannel*>{
                          &strings->mainChannel, &drums->drumEntries.get(0)->channel,
                          &strings->variationEntries.get(0)->channel, &drums->drumEntries.get(1)->channel,
                          &strings->mainChannel, &drums->mainChannel}));
}

// A 4/4 bar of one whole note gives four beats, a bar of rests its beats
// too, and an empty last bar of a 3/4 signature its three.
TEST_F(WholeBuild, EveryBeatOfLongNotesAndRests) {
  setBars(3);
  // This note has no event between tick 0 and its note off at 383. The beats at 96, 192 and 288
  // therefore have to come from the bar and not from the notes passing by.
  put(upper, 0, 0, "note\tlen=1\tiy=6");
  // The two parts divide the bar differently, one whole rest against two half rests. The bar still
  // lasts 384 ticks and has just its UNIT, ANCHOR and four beats.
  put(upper, 1, 0, "rest\tlen=1");
  put(lower, 1, 0, "rest\tlen=2");
  put(lower, 1, 20, "rest\tlen=2");
  // The signature stands in a normal part and not in the conductor part, yet it changes the beats
  // of the whole timeline from tick 768 on.
  put(upper, 2, 0, "sig\tbeat=3\tbase=4");
  // A dotted half is 192 + 96 = 288 ticks, exactly the 3/4 bar, so the timeline ends at 768 + 288
  // = 1056.
  put(upper, 2, 0, "note\tlen=2\tdot=1\tiy=6");
  ASSERT_TRUE(build());
  EXPECT_EQ(linesOf(builder.timeline), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k60 v96 len384 voice1 @0.00",
                   "96 BEAT 1/4 @22050.00",
                   "192 BEAT 2/4 @44100.00",
                   "288 BEAT 3/4 @66150.00",
                   "383 OFF p1 k60 voice1 @87970.31",
                   "384 UNIT 2 @88200.00",
                   "384 BEAT 0/4 @88200.00",
                   "384 ANCHOR 2 @88200.00",
                   "480 BEAT 1/4 @110250.00",
                   "576 BEAT 2/4 @132300.00",
                   "672 BEAT 3/4 @154350.00",
                   "768 UNIT 3 @176400.00",
                   "768 SIG 3/4 @176400.00",
                   "768 BEAT 0/3 @176400.00",
                   "768 ANCHOR 3 @176400.00",
                   "768 ON p1 k60 v96 len288 voice1 @176400.00",
                   "864 BEAT 1/3 @198450.00",
                   "960 BEAT 2/3 @220500.00",
                   "1055 OFF p1 k60 voice1 @242320.31",
                   "1056 BEAT 0/0 @242550.00",
                   "1248 END @286650.00",
               }));
}

// 65 notes sounding at once: the 65th gets no voice; the note after them
// takes the number given back last.
TEST_F(WholeBuild, SixtyFiveSimultaneousNotesNumberTheirVoices) {
  // Rows -30 to 34 inclusive are 65 notes. They run from key 122 down to key 12, so all of them
  // stay within the key range 0 to 127.
  for (int row = -30; row <= 34; ++row)
    put(upper, 0, 0, (std::string("note\tlen=4\tiy=") + std::to_string(row)).c_str());
  // At tick 95 the voices come back in the order 1 to 64, and the note with -1 gives none back.
  // The last one returned is 64, so this note gets voice 64 rather than 1.
  put(upper, 0, 10, "note\tlen=4\tiy=6");
  // The note before it has just returned voice 64, so the same number comes up again. 96 + 96 +
  // 192 ticks fill the 4/4 bar.
  put(upper, 0, 20, "note\tlen=2\tiy=6");
  ASSERT_TRUE(build());
  // The note offs are left out to keep the list readable; the lengths still show that each note on
  // has its partner.
  EXPECT_EQ(linesOf(builder.timeline, {kindNoteOff}), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 BEAT 0/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "0 ON p1 k122 v96 len96 voice1 @0.00",
                   "0 ON p1 k120 v96 len96 voice2 @0.00",
                   "0 ON p1 k119 v96 len96 voice3 @0.00",
                   "0 ON p1 k117 v96 len96 voice4 @0.00",
                   "0 ON p1 k115 v96 len96 voice5 @0.00",
                   "0 ON p1 k113 v96 len96 voice6 @0.00",
                   "0 ON p1 k112 v96 len96 voice7 @0.00",
                   "0 ON p1 k110 v96 len96 voice8 @0.00",
                   "0 ON p1 k108 v96 len96 voice9 @0.00",
                   "0 ON p1 k107 v96 len96 voice10 @0.00",
                   "0 ON p1 k105 v96 len96 voice11 @0.00",
                   "0 ON p1 k103 v96 len96 voice12 @0.00",
                   "0 ON p1 k101 v96 len96 voice13 @0.00",
                   "0 ON p1 k100 v96 len96 voice14 @0.00",
                   "0 ON p1 k98 v96 len96 voice15 @0.00",
                   "0 ON p1 k96 v96 len96 voice16 @0.00",
                   "0 ON p1 k95 v96 len96 voice17 @0.00",
                   "0 ON p1 k93 v96 len96 voice18 @0.00",
                   "0 ON p1 k91 v96 len96 voice19 @0.00",
                   "0 ON p1 k89 v96 len96 voice20 @0.00",
                   "0 ON p1 k88 v96 len96 voice21 @0.00",
                   "0 ON p1 k86 v96 len96 voice22 @0.00",
                   "0 ON p1 k84 v96 len96 voice23 @0.00",
                   "0 ON p1 k83 v96 len96 voice24 @0.00",
                   "0 ON p1 k81 v96 len96 voice25 @0.00",
                   "0 ON p1 k79 v96 len96 voice26 @0.00",
                   "0 ON p1 k77 v96 len96 voice27 @0.00",
                   "0 ON p1 k76 v96 len96 voice28 @0.00",
                   "0 ON p1 k74 v96 len96 voice29 @0.00",
                   "0 ON p1 k72 v96 len96 voice30 @0.00",
                   "0 ON p1 k71 v96 len96 voice31 @0.00",
                   "0 ON p1 k69 v96 len96 voice32 @0.00",
                   "0 ON p1 k67 v96 len96 voice33 @0.00",
                   "0 ON p1 k65 v96 len96 voice34 @0.00",
                   "0 ON p1 k64 v96 len96 voice35 @0.00",
                   "0 ON p1 k62 v96 len96 voice36 @0.00",
                   "0 ON p1 k60 v96 len96 voice37 @0.00",
                   "0 ON p1 k59 v96 len96 voice38 @0.00",
                   "0 ON p1 k57 v96 len96 voice39 @0.00",
                   "0 ON p1 k55 v96 len96 voice40 @0.00",
                   "0 ON p1 k53 v96 len96 voice41 @0.00",
                   "0 ON p1 k52 v96 len96 voice42 @0.00",
                   "0 ON p1 k50 v96 len96 voice43 @0.00",
                   "0 ON p1 k48 v96 len96 voice44 @0.00",
                   "0 ON p1 k47 v96 len96 voice45 @0.00",
                   "0 ON p1 k45 v96 len96 voice46 @0.00",
                   "0 ON p1 k43 v96 len96 voice47 @0.00",
                   "0 ON p1 k41 v96 len96 voice48 @0.00",
                   "0 ON p1 k40 v96 len96 voice49 @0.00",
                   "0 ON p1 k38 v96 len96 voice50 @0.00",
                   "0 ON p1 k36 v96 len96 voice51 @0.00",
                   "0 ON p1 k35 v96 len96 voice52 @0.00",
                   "0 ON p1 k33 v96 len96 voice53 @0.00",
                   "0 ON p1 k31 v96 len96 voice54 @0.00",
                   "0 ON p1 k29 v96 len96 voice55 @0.00",
                   "0 ON p1 k28 v96 len96 voice56 @0.00",
                   "0 ON p1 k26 v96 len96 voice57 @0.00",
                   "0 ON p1 k24 v96 len96 voice58 @0.00",
                   "0 ON p1 k23 v96 len96 voice59 @0.00",
                   "0 ON p1 k21 v96 len96 voice60 @0.00",
                   "0 ON p1 k19 v96 len96 voice61 @0.00",
                   "0 ON p1 k17 v96 len96 voice62 @0.00",
                   "0 ON p1 k16 v96 len96 voice63 @0.00",
                   "0 ON p1 k14 v96 len96 voice64 @0.00",
                   "0 ON p1 k12 v96 len96 voice-1 @0.00",
                   "96 BEAT 1/4 @22050.00",
                   "96 ON p1 k60 v96 len96 voice64 @22050.00",
                   "192 BEAT 2/4 @44100.00",
                   "192 ON p1 k60 v96 len192 voice64 @44100.00",
                   "288 BEAT 3/4 @66150.00",
                   "384 BEAT 0/0 @88200.00",
                   "576 END @132300.00",
               }));
}

// Loop items: the pattern found by its number fills the loop event's own
// clock with the click row and the named tracks that have a sound target;
// one not found keeps the record's empty clock, a stop empties it.
TEST_F(WholeBuild, LoopItemsLoadTheNamedPatterns) {
  ASSERT_TRUE(score->loopPatterns.buildDefault());
  // An item with loop=1 means this first pattern: the numbers in the texts count from 1, the list
  // from 0.
  qocLoopPattern* beat = score->loopPatterns.patterns.at(0);
  ASSERT_NE(beat, nullptr);
  // The two "dr" tracks strike the kit and the lower part's setting;
  // "bass" has none.
  beat->tracks.at(2)->soundRef.setKind(1);
  // A track without a sound target adds no row to the clock, so the counts expected below depend
  // on which tracks get one here.
  beat->tracks.at(2)->soundRef.setActiveSetting(&kitSound);
  beat->tracks.at(3)->soundRef.setKind(1);
  beat->tracks.at(3)->soundRef.setActiveSetting(&lowerSound);
  // Expected are three rows: the click row and the two "dr" tracks, both of which have a target.
  put(upper, 0, 0, "loop\tloop=1\ttr=dr");
  // The notes give the loop items their times: each quarter moves the next item on by 96 ticks.
  put(upper, 0, 0, "note\tlen=4\tiy=6");
  // No pattern has this name. The event is still made, with a clock of 0 rows.
  put(upper, 0, 10, "loop\tloop=Other\ttr=dr");
  put(upper, 0, 10, "note\tlen=4\tiy=6");
  // The pattern is found, but its "bass" track has no target, so the click row is the only one.
  put(upper, 0, 20, "loop\tloop=1\ttr=bass");
  put(upper, 0, 20, "note\tlen=4\tiy=6");
  put(upper, 0, 30, "loop\tplay=0");
  put(upper, 0, 30, "note\tlen=4\tiy=6");
  ASSERT_TRUE(build());
  // With the notes and beats left out, one LOOP line remains for each of the four items. The
  // closing beat is left out as well, so END follows the last loop directly.
  EXPECT_EQ(linesOf(builder.timeline, {kindNoteOff, kindNoteOn, kindBeat}), (Lines{
                   "0 UNIT 1 @0.00",
                   "0 SIG 4/4 @0.00",
                   "0 TEMPO 120 @0.00",
                   "0 LOOP p1 3 @0.00",
                   "0 CTRL p1 #4=100 @0.00",
                   "0 ANCHOR 1 @0.00",
                   "96 LOOP p1 0 @22050.00",
                   "192 LOOP p1 1 @44100.00",
                   "288 LOOP p1 0 @66150.00",
                   "576 END @132300.00",
               }));
  // The click row on the score's first built-in setting, then the tracks'
  // own event rows.
  const qocPerfEventLoop* first = nullptr;
  // The loop stops at the first loop event, the one at tick 0 with three rows.
  for (int i = 0; i < builder.timeline.count() && !first; ++i)
    first = dynamic_cast<const qocPerfEventLoop*>(builder.timeline.get(i));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->clock.count(), 3);
  // Null stands in when the score has no built-in settings, so the check below also covers a click
  // row without an output.
  qocPartSound* clickOutput = score->builtinSettings.count() > 0 ? score->builtinSettings.get(0) : nullptr;
  EXPECT_EQ(first->clock.at(0)->output, clickOutput);
  // The address is compared, not the contents: the clock points to the pattern's own events, so
  // the pattern must outlive the timeline. The same holds for the two tracks.
  EXPECT_EQ(first->clock.at(0)->events, &beat->clicks);
  EXPECT_EQ(first->clock.at(1)->output, &kitSound);
  EXPECT_EQ(first->clock.at(1)->events, &beat->tracks.at(2)->events);
  EXPECT_EQ(first->clock.at(2)->output, &lowerSound);
  EXPECT_EQ(first->clock.at(2)->events, &beat->tracks.at(3)->events);
  // The clock counts 96 ticks to a quarter, the same as the timeline it is placed in.
  EXPECT_EQ(first->clock.ticksPerQuarter, 96);
}

// With timing and velocity spreads in the sound settings the notes move,
// yet two builds of one score, and builds by two builders, give the same
// timeline.
TEST_F(WholeBuild, TwoBuildsOfOneScoreAreIdentical) {
  setBars(2);
  // Just the upper part's setting gets spreads. The lower part's parameters stay 0, so its notes
  // are expected to keep their times.
  upperSound.setCommon(4, 30);
  upperSound.setCommon(5, 20);
  for (int k = 0; k < 8; ++k) put(upper, k / 4, (k % 4) * 10, "note\tlen=4\tiy=6");
  put(lower, 0, 0, "note\tlen=1\tiy=8");
  put(lower, 1, 0, "note\tlen=1\tiy=8");
  ASSERT_TRUE(build());
  const Lines first = linesOf(builder.timeline);
  // The same builder is used again without a reset by the test, so events or random state left
  // over from the first build would show up as a difference.
  ASSERT_TRUE(build());
  EXPECT_EQ(first, linesOf(builder.timeline));
  // A new builder has no earlier build behind it. Equal lines show that the movement comes from
  // the score and not from how often a builder has run.
  qocPerfBuilder other;
  ASSERT_TRUE(other.build(score, false));
  // This builder is used without the fixture's build(), so its sample times have to be asked for
  // here; the compared lines include them.
  ASSERT_TRUE(other.computeSampleTimes(44100.0));
  EXPECT_EQ(first, linesOf(other.timeline));
  // Emptied while the score and its parts still exist, as TearDown does for the fixture's own
  // builder.
  other.resetAll();
  // The spreads did move the upper part's notes.
  int moved = 0;
  for (const std::string& line : first) {
    // The spaces on both sides keep out note offs and the notes of other parts; a p10 would not
    // match either.
    if (line.find(" ON p1 ") == std::string::npos) continue;
    // Conversion stops at the space after the tick, so the rest of the line does not matter.
    const int tick = std::stoi(line);
    // A note counts as moved when it is off the quarter grid or its velocity is no longer 96.
    // Either spread is enough.
    if (tick % 96 != 0 || line.find(" v96 ") == std::string::npos) ++moved;
  }
  // One moved note is enough, since a note can happen to draw a shift of zero. Without this check
  // the comparisons above would also pass if the spreads did nothing.
  EXPECT_GT(moved, 0);
}

// loadLoop on its own: without an item false; a stop empties the clock;
// a pattern not found answers false and leaves the clock as it was; a
// found one replaces its rows: the click row (no setting outside a score),
// then the tracks of the named kind (every track for an empty name) that
// have a target.
TEST(qocPerfInterpret, LoadLoopFollowsTheItemsTexts) {
  // This test does not use the fixture, so it makes the item factory itself and destroys it at the
  // end. createFromText below depends on it.
  ASSERT_TRUE(qocItemFactory::createGlobal());
  // old marks a row that was there before the call. Finding it afterwards shows that the clock was
  // left alone; its absence shows that the clock was emptied or refilled.
  qocRecordingSound a(1), b(1), old(1);
  qocLoopPatternSet patterns;
  ASSERT_TRUE(patterns.buildDefault());
  qocLoopPattern* beat = patterns.patterns.at(0);
  // With this name the pattern can be found in two ways: as "Beat" or by its number, 1.
  beat->name = qoStr("Beat");
  // Just tracks 0 and 3 get a target. So "chord" gives a, "dr" gives b although two tracks are of
  // that kind, and "bass" gives the click row alone.
  beat->tracks.at(0)->soundRef.setKind(1);
  beat->tracks.at(0)->soundRef.setActiveSetting(&a);
  beat->tracks.at(3)->soundRef.setKind(1);
  beat->tracks.at(3)->soundRef.setActiveSetting(&b);
  // The rows are the outputs expected in the clock after the call, in order. The leading null in
  // the found cases is the click row, which has no setting here.
  struct Case {
    const char* text;  // none: no loop item in force
    bool answer;
    std::vector<qocPartSound*> rows;
  } cases[] = {
      {nullptr, false, {&old}},
      {"loop\tplay=0", true, {}},
      {"loop\tloop=Fill\ttr=dr", false, {&old}},
      {"loop\tloop=2\ttr=dr", false, {&old}},
      {"loop\tloop=Beat\ttr=bass", true, {nullptr}},
      {"loop\tloop=Beat\ttr=dr", true, {nullptr, &b}},
      {"loop\tloop=1\ttr=chord", true, {nullptr, &a}},
      {"loop\tloop=1", true, {nullptr, &a, &b}},
  };
  // The number 2 is past the end of the list and counts as not found, like the unknown name
  // "Fill": the answer is false and the old row stays.
  for (const Case& c : cases) {
    // Interpreter and record are new for each case, so no case sees the loop item or the rows of
    // the one before.
    qocPerfInterpret interp;
    interp.loopPatterns = &patterns;
    qocItem* item = c.text ? qocItemFactory::instance()->createFromText(qoStr(c.text)) : nullptr;
    interp.loopItem = item;
    qocPerfLoopRecord record;
    // The clock starts with one row, so an emptied clock can be told from an untouched one.
    record.clock.addRow(&old, nullptr);
    EXPECT_EQ(interp.loadLoop(&record), c.answer) << (c.text ? c.text : "none");
    std::vector<qocPartSound*> rows;
    for (int i = 0; i < record.clock.count(); ++i) rows.push_back(record.clock.at(i)->output);
    EXPECT_EQ(rows, c.rows) << (c.text ? c.text : "none");
    // The item was made by the test and is deleted by it; the interpreter was just lent the
    // pointer. In the case without a text this deletes null, which does nothing.
    delete item;
  }
  // Without the score's patterns nothing is found.
  qocPerfInterpret bare;
  // The text names a pattern that exists, but this interpreter was given no pattern set, so the
  // answer has to be false.
  qocItem* item = qocItemFactory::instance()->createFromText(qoStr("loop\tloop=Beat\ttr=Drums"));
  bare.loopItem = item;
  qocPerfLoopRecord record;
  EXPECT_FALSE(bare.loadLoop(&record));
  delete item;
  // Destroyed after the last item is deleted, so no item outlives the factory that made it.
  qocItemFactory::destroyGlobal();
}

}  // namespace wholebuild
