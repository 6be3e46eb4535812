// The timeline builder's pipeline and its performers: what a build makes
// of a small score, how one part's bar is read against the conductor's,
// the error reports, the temporary items, the channel queries and the
// deletion notices.
#include "qocPerfBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocItemRestMes.h"
#include "qocItemSig.h"
#include "qocItemX.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBarSequence.h"
#include "qocPerfPartSequence.h"
#include "qocPlayTestRig.h"
#include "qocPlayback.h"
#include "qocPlaybackHost.h"
#include "qocRepeatGroup.h"
#include "qocScore.h"
#include "qocVariation.h"

namespace perfbuilder {

// The status texts the builder shows, in order.
class StatusHost : public qocPlaybackHost {
public:
  StatusHost() : m_before(install(this)) {}
  ~StatusHost() override { install(m_before); }
  bool updatePlayCommands() override { return true; }
  bool notifyPlaybackStopped() override {
    ++stopped;
    return true;
  }
  bool requestMonitorRefresh() override { return true; }
  bool showStatusText(qoStr text) override {
    texts.push_back(text.text());
    return true;
  }
  std::vector<std::string> texts;
  int stopped = 0;

private:
  qocPlaybackHost* m_before;
};

// An item at a position of a bar (position units).
template <class T>
T* itemAt(qocPartBar* bar, int position) {
  T* item = new T();
  item->startPos = position;
  bar->addItem(item);
  return item;
}

// A score of the conductor part, a normal part with two variations and a
// drum part with three drums (the middle one without a sound), over
// `bars` bars. The main setting sounds through SC-88 port 1 channel 9;
// the first variation shares that destination, the second has its own;
// drum 0 shares the kit's destination, drum 2 has its own.
struct ScoreFixture {
  explicit ScoreFixture(int barCount = 2)
      : mainSound(1, &log),
        variationA(1, &log),
        variationB(1, &log),
        kitSound(1, &log),
        drumA(1, &log),
        drumC(1, &log) {
    variationB.moduleChannel = 10;
    kitSound.moduleChannel = 10;
    drumC.moduleChannel = 11;
    drumC.modulePort = 2;
    conductor = new qocPartConductor();
    normal = new qocPartNormal();
    drum = new qocPartDrum();
    score.parts.append(conductor);
    score.parts.append(normal);
    score.parts.append(drum);
    for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->partIndex = i;
    normal->name = "Piano";
    normal->soundRef()->setKind(1);
    normal->soundRef()->setActiveSetting(&mainSound);
    for (qocRecordingSound* sound : {&variationA, &variationB}) {
      qocVariation* variation = new qocVariation();
      variation->partVariation = sound == &variationA ? "pizz" : "arco";
      variation->sound.setKind(1);
      variation->sound.setActiveSetting(sound);
      normal->variations.add(variation);
    }
    drum->name = "Drums";
    drum->soundRef()->setKind(1);
    drum->soundRef()->setActiveSetting(&kitSound);
    drum->drums.deleteAll();
    for (qocRecordingSound* sound : {&drumA, (qocRecordingSound*)nullptr, &drumC}) {
      qocDrumDef* def = new qocDrumDef();
      def->name = sound == &drumA ? "Kick" : sound ? "Ride" : "Snare";
      def->row = sound == &drumA ? 3 : -2;
      if (sound) {
        def->sound.setKind(1);
        def->sound.setActiveSetting(sound);
      }
      drum->drums.append(def);
    }
    for (int j = 0; j < barCount; ++j) {
      qocBar* bar = new qocBar();
      bar->displayNumber = j + 1;
      score.bars.append(bar);
      for (int i = 0; i < score.parts.count(); ++i) score.parts.get(i)->appendBar();
    }
  }
  qocCallLog log;
  qocRecordingSound mainSound;
  qocRecordingSound variationA;
  qocRecordingSound variationB;
  qocRecordingSound kitSound;
  qocRecordingSound drumA;
  qocRecordingSound drumC;
  qocScore score;
  qocPartConductor* conductor;
  qocPartNormal* normal;
  qocPartDrum* drum;
};

std::vector<qocPartChannel*> channelsOf(const qoPtrList<qocPartChannel*>& list) {
  std::vector<qocPartChannel*> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.get(i));
  return out;
}

// A performers-only build makes one performer per part with its kind,
// channels, drum entries and variation records, and nothing else.
TEST(qocPerfBuilder, PerformersOnlyBuildMakesThePerformersAndTheirChannels) {
  ScoreFixture f;
  qocPerfBuilder builder;
  ASSERT_TRUE(builder.build(&f.score, true));
  EXPECT_EQ(builder.score, &f.score);
  ASSERT_EQ(builder.performers.count(), 3);
  EXPECT_EQ(builder.timeline.count(), 0);
  EXPECT_EQ(builder.barSequences.count(), 0);
  EXPECT_EQ(builder.barRecords.count(), 0);
  EXPECT_EQ(builder.playOrder.count(), 0);
  EXPECT_EQ(builder.stageList3.count(), 0);

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(builder.performers.get(i)->partIndex, i);
    EXPECT_EQ(builder.performers.get(i)->partIndexCopy, i);
    EXPECT_EQ(builder.performers.get(i)->interp.part, f.score.parts.get(i));
  }

  qocPartPerformer* conductor = builder.performers.get(0);
  EXPECT_EQ(conductor->kind, 1);
  EXPECT_EQ(conductor->mainChannel.part, nullptr);
  EXPECT_EQ(conductor->moduleChannels.count(), 0);
  EXPECT_EQ(conductor->channels.count(), 0);

  qocPartPerformer* normal = builder.performers.get(1);
  EXPECT_EQ(normal->kind, 2);
  EXPECT_EQ(normal->mainChannel.part, f.normal);
  EXPECT_EQ(normal->mainChannel.soundSetting, &f.mainSound);
  EXPECT_EQ(normal->mainChannel.name, "Piano");
  ASSERT_EQ(normal->variationEntries.count(), 2);
  EXPECT_EQ(normal->variationEntries.get(0)->name, "pizz");
  EXPECT_EQ(normal->variationEntries.get(1)->name, "arco");
  EXPECT_EQ(normal->variationEntries.get(0)->channel.variation, f.normal->variations.at(0));
  EXPECT_EQ(normal->variationEntries.get(1)->channel.soundSetting, &f.variationB);
  EXPECT_EQ(normal->variationEntries.get(1)->partNumber, 1);
  EXPECT_EQ(normal->drumEntries.count(), 0);
  // The first variation sounds where the main channel does: counted once.
  EXPECT_EQ(channelsOf(normal->moduleChannels),
            (std::vector<qocPartChannel*>{&normal->mainChannel, &normal->variationEntries.get(1)->channel}));
  EXPECT_EQ(channelsOf(normal->channels),
            (std::vector<qocPartChannel*>{&normal->mainChannel, &normal->variationEntries.get(1)->channel,
                                          &normal->drumDefault.channel}));
  // The interpretation starts with the builder's selection over the
  // records; it admits the nameless variations, and both here are named.
  EXPECT_EQ(normal->interp.variationSelection, &builder.variationSelection);
  EXPECT_EQ(normal->interp.selectedVariations.count(), 0);

  qocPartPerformer* drum = builder.performers.get(2);
  EXPECT_EQ(drum->kind, 3);
  EXPECT_EQ(drum->drumDefault.channel.soundSetting, &f.kitSound);
  EXPECT_EQ(drum->drumDefault.channel.name, "default");
  // The drum without a sound gets no entry; the others keep their index.
  ASSERT_EQ(drum->drumEntries.count(), 2);
  EXPECT_EQ(drum->drumEntries.get(0)->drumIndex, 0);
  EXPECT_EQ(drum->drumEntries.get(1)->drumIndex, 2);
  EXPECT_EQ(drum->drumEntries.get(0)->row, 3);
  EXPECT_EQ(drum->drumEntries.get(0)->channel.name, "Kick");
  EXPECT_EQ(drum->drumEntries.get(0)->channel.drum, f.drum->drums.at(0));
  EXPECT_EQ(drum->drumEntries.get(1)->channel.soundSetting, &f.drumC);
  EXPECT_EQ(drum->drumEntries.get(1)->partNumber, 2);
  EXPECT_EQ(drum->variationEntries.count(), 0);
  // Candidates: main channel, drum entries, the kit's default channel;
  // the default channel plays the main channel's setting and so counts
  // once. The channel list then repeats the drum entries after it.
  EXPECT_EQ(channelsOf(drum->moduleChannels),
            (std::vector<qocPartChannel*>{&drum->mainChannel, &drum->drumEntries.get(0)->channel,
                                          &drum->drumEntries.get(1)->channel}));
  EXPECT_EQ(channelsOf(drum->channels),
            (std::vector<qocPartChannel*>{&drum->mainChannel, &drum->drumEntries.get(0)->channel,
                                          &drum->drumEntries.get(1)->channel, &drum->drumDefault.channel,
                                          &drum->drumEntries.get(0)->channel,
                                          &drum->drumEntries.get(1)->channel}));
  // No record ever goes into the builder's own lists.
  EXPECT_EQ(builder.drumRecords.count(), 0);
  EXPECT_EQ(builder.variationRecords.count(), 0);
  EXPECT_EQ(builder.indexOfRecord(2), 0);
}

// A kit with a fixed key gives the default drum entry that key.
TEST(qocPerfBuilder, AKitWithAFixedKeyGivesTheDefaultDrumItsKey) {
  qocPartDrum part;
  qocPartPerformer performer;
  EXPECT_FALSE(performer.setupDrumKit(&part));
  EXPECT_EQ(performer.drumDefault.channel.soundSetting, nullptr);
  qocRecordingSound kit(1);
  part.soundRef()->setKind(1);
  part.soundRef()->setActiveSetting(&kit);
  EXPECT_TRUE(performer.setupDrumKit(&part));
  EXPECT_EQ(performer.drumDefault.channel.soundSetting, &kit);
  EXPECT_EQ(performer.drumDefault.key, kit.hasFixedKey() ? kit.fixedKeyOr69() : -1);
}

// A disabled channel never stands for its destination.
TEST(qocPerfBuilder, DisabledChannelsAreNotModuleChannels) {
  ScoreFixture f;
  f.mainSound.enabledFlag = false;
  qocPerfBuilder builder;
  builder.build(&f.score, true);
  qocPartPerformer* normal = builder.performers.get(1);
  EXPECT_EQ(normal->mainChannel.enabled, 0);
  // The first variation shares the main destination and now stands for it.
  EXPECT_EQ(channelsOf(normal->moduleChannels),
            (std::vector<qocPartChannel*>{&normal->variationEntries.get(0)->channel,
                                          &normal->variationEntries.get(1)->channel}));
  f.normal->setSoundFlag(0);
  builder.build(&f.score, true);
  EXPECT_EQ(builder.performers.get(1)->moduleChannels.count(), 0);
}

// The part's transposition counts only with the score's transposition
// flag; the octave counts either way.
TEST(qocPerfBuilder, TranspositionFollowsTheScoresFlag) {
  struct Case {
    unsigned char flag;
    int transposition;
    int octave;
    int expectedTransposition;
    int expectedShift;
  };
  const Case cases[] = {{1, -3, 0, -3, 0}, {0, -3, 0, 0, 0}, {0, 2, -1, 0, -12}, {1, 5, 2, 5, 24}};
  for (const Case& c : cases) {
    ScoreFixture f;
    f.score.transposedDisplay = c.flag;
    f.normal->setTransposition(c.transposition);
    f.normal->setChordOctave(c.octave);
    qocPerfBuilder builder;
    builder.build(&f.score, true);
    EXPECT_EQ(builder.performers.get(1)->transposition, c.expectedTransposition) << int(c.flag);
    EXPECT_EQ(builder.performers.get(1)->octaveShift, c.expectedShift) << c.octave;
    EXPECT_EQ(builder.performers.get(2)->transposition, 0);
  }
}

// A full build reads every bar: one bar record and bar sequence per bar,
// one part sequence per performer, and the play order each bar once with
// pass 1 in score order.
TEST(qocPerfBuilder, AFullBuildReadsEveryBarIntoThePlayOrder) {
  ScoreFixture f(3);
  f.score.bars.get(1)->displayNumber = 0;
  f.score.bars.get(2)->displayNumber = 2;
  f.score.bars.get(2)->rightBarLine = 4;
  qocPerfBuilder builder;
  ASSERT_TRUE(builder.build(&f.score, false));
  ASSERT_EQ(builder.barRecords.count(), 3);
  ASSERT_EQ(builder.barSequences.count(), 3);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(builder.barRecords.get(j)->barIndex, j);
    EXPECT_EQ(builder.barSequences.get(j)->barIndex, j);
    EXPECT_EQ(builder.barSequences.get(j)->partSequences.count(), 3);
    EXPECT_EQ(builder.barSequenceAt(j), builder.barSequences.get(j));
  }
  EXPECT_EQ(builder.barSequences.get(1)->displayNumber, 0);
  EXPECT_EQ(builder.barSequenceAt(-1), nullptr);
  EXPECT_EQ(builder.barSequenceAt(3), nullptr);
  // The first counted bar opens a repeat; a closing bar line of kind 4
  // ends one.
  EXPECT_EQ(builder.barRecords.get(0)->barlineWord, 0x100);
  EXPECT_EQ(builder.barRecords.get(0)->anchor, 1);
  EXPECT_EQ(builder.barRecords.get(2)->barlineWord, 0x200);
  // The end-repeat sends the performance back to the first counted bar
  // once; each copy carries the pass on which it is played.
  ASSERT_EQ(builder.playOrder.count(), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(builder.playOrder.get(k)->barIndex, k % 3);
    EXPECT_EQ(builder.playOrder.get(k)->passNumber, k / 3 + 1);
    EXPECT_NE(builder.playOrder.get(k), builder.barRecords.get(k % 3));
  }
  EXPECT_EQ(builder.stageList1.count(), 3);
  EXPECT_EQ(builder.stageList2.count(), 3);
  ASSERT_EQ(builder.stageList3.count(), 1);
  EXPECT_EQ(builder.stageList3.get(0)->passes.count(), 2);
  // A performers-only build that follows leaves nothing of the bars, but
  // the play-order lists only go with the next full build.
  builder.build(&f.score, true);
  EXPECT_EQ(builder.barSequences.count(), 0);
  EXPECT_EQ(builder.playOrder.count(), 0);
  EXPECT_EQ(builder.performers.count(), 3);
}

// A bar sequence that logs its flushes and sets the outputs a, b, c to
// chosen lengths.
class FlushLog : public qocPerfBarSequence {
public:
  bool flushPosition(qocPartPerformer*, qocPerfInterpret*, unsigned char startByte, qocPartBar*, int ticks,
                     int barIndex, int position, int& a, int& b, int& c, unsigned char last) override {
    flushes.push_back(std::to_string(position) + (last ? " last" : ""));
    EXPECT_EQ(ticks, 96);
    EXPECT_EQ(barIndex, 4);
    start = startByte;
    a = outA;
    b = outB;
    c = outC;
    return true;
  }
  std::vector<std::string> flushes;
  int outA = 0;
  int outB = 0;
  int outC = 0;
  unsigned char start = 0;
};

// The flushes of one part's bar against the conductor's items.
TEST(qocPerfBuilder, ReadingAPartBarFlushesAtEveryPosition) {
  struct Case {
    const char* name;
    std::vector<int> partItems;
    std::vector<int> conductorItems;
    std::vector<std::string> flushes;
  };
  const Case cases[] = {
      {"empty bars", {}, {}, {"0 last"}},
      {"part items", {0, 0, 96}, {}, {"0", "96 last"}},
      // The conductor item at 48 waits until the part has moved past it.
      {"conductor between", {0, 96}, {48}, {"0", "96 last"}},
      {"conductor only", {}, {0, 100}, {"0", "100 last"}},
      {"conductor after", {10}, {50}, {"10", "50 last"}},
  };
  for (const Case& c : cases) {
    qocPartBar partBar;
    qocPartBar conductorBar;
    for (int p : c.partItems) itemAt<qocItemX>(&partBar, p);
    for (int p : c.conductorItems) itemAt<qocItemX>(&conductorBar, p);
    qocPerfBuilder builder;
    qocPartPerformer performer;
    FlushLog sequence;
    qocPerfBarRecord record;
    record.anchor = 1;
    EXPECT_EQ(builder.readPartBar(&record, &sequence, &performer, 4, 96, &partBar, &conductorBar), 0) << c.name;
    EXPECT_EQ(sequence.flushes, c.flushes) << c.name;
    EXPECT_EQ(sequence.start, 1) << c.name;
  }
}

// The played length is the largest of the flush outputs, 0 and a whole
// bar rest's length under the time signature in force.
TEST(qocPerfBuilder, PlayedLengthOfAPartBar) {
  qocPerfBuilder builder;
  qocPerfBarRecord record;
  {
    qocPartBar partBar;
    qocItemSig* sig = itemAt<qocItemSig>(&partBar, 0);
    sig->setProperty("beat", "3");
    sig->setProperty("base", "4");
    itemAt<qocItemRestMes>(&partBar, 0);
    qocPartPerformer performer;
    FlushLog sequence;
    EXPECT_EQ(builder.readPartBar(&record, &sequence, &performer, 4, 96, &partBar, nullptr), 288);
    // The signature stays in force for the next bar and is the bar's
    // first signature.
    EXPECT_EQ(sequence.conductorItems.signature, sig);
    qocPartBar next;
    itemAt<qocItemRestMes>(&next, 0);
    FlushLog second;
    EXPECT_EQ(builder.readPartBar(&record, &second, &performer, 4, 96, &next, nullptr), 288);
  }
  {
    qocPartBar partBar;
    itemAt<qocItemRestMes>(&partBar, 0);
    qocPartPerformer performer;
    FlushLog sequence;
    EXPECT_EQ(builder.readPartBar(&record, &sequence, &performer, 4, 96, &partBar, nullptr), 384);
  }
  struct Case {
    int a, b, c, played;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{-5, -1, -7, 0}, Case{10, 300, 20, 300}, Case{5, 6, 700, 700}}) {
    qocPartBar partBar;
    qocPartPerformer performer;
    FlushLog sequence;
    sequence.outA = c.a;
    sequence.outB = c.b;
    sequence.outC = c.c;
    EXPECT_EQ(builder.readPartBar(&record, &sequence, &performer, 4, 96, &partBar, nullptr), c.played);
  }
}

TEST(qocPerfBuilder, ReportedErrorsCarryTheBarNumber) {
  struct Case {
    int bar;
    const char* text;
    const char* stored;
  };
  const Case cases[] = {
      {12, "反復の戻り記号が見つかりません。", "反復の戻り記号が見つかりません。(12 小節目)"},
      {0, "反復の戻り記号が見つかりません。", "反復の戻り記号が見つかりません。"},
      {-3, "2 番括弧が見つかりません。", "2 番括弧が見つかりません。(-3 小節目)"},
  };
  for (const Case& c : cases) {
    qocPerfBuilder builder;
    EXPECT_TRUE(builder.reportError(c.bar, c.text));
    EXPECT_EQ(builder.errorText, c.stored);
  }
  qocPerfBuilder builder;
  builder.setErrorText("x");
  EXPECT_EQ(builder.errorText, "x");
}

// A builder whose direction pass reports, as the repeat resolver does,
// and puts a temporary item into a part bar, as the interpretation does.
class ReportingBuilder : public qocPerfBuilder {
public:
  bool collectAllDirections() override {
    for (const Report& r : reports) reportError(r.bar, r.text);
    if (addTemporary && score) {
      qocPart* part = score->getPart(1);
      qocPartBar* bar = part->bar(0);
      qocItemX* item = itemAt<qocItemX>(bar, 5);
      item->temporary = 1;
      bar->extraFlag = 1;
      part->temporaryItems = 1;
      ++temporaryMade;
    }
    return true;
  }
  struct Report {
    int bar;
    const char* text;
  };
  std::vector<Report> reports;
  bool addTemporary = false;
  int temporaryMade = 0;
};

// The last report of a build wins and reaches the status text at its end;
// the next build clears both at its start.
TEST(qocPerfBuilder, TheLastReportWinsAndTheNextBuildClearsIt) {
  StatusHost host;
  ScoreFixture f;
  ReportingBuilder builder;
  builder.reports = {{3, "2 番括弧が見つかりません。"}, {7, "反復の戻り記号が見つかりません。"}};
  ASSERT_TRUE(builder.build(&f.score, false));
  EXPECT_EQ(builder.errorText, "反復の戻り記号が見つかりません。(7 小節目)");
  EXPECT_EQ(host.texts, (std::vector<std::string>{"", "反復の戻り記号が見つかりません。(7 小節目)"}));
  builder.reports.clear();
  host.texts.clear();
  ASSERT_TRUE(builder.build(&f.score, false));
  EXPECT_EQ(builder.errorText, "");
  EXPECT_EQ(host.texts, (std::vector<std::string>{"", ""}));
  // A performers-only build clears the text too and shows nothing more.
  builder.errorText = "old";
  host.texts.clear();
  builder.build(&f.score, true);
  EXPECT_EQ(builder.errorText, "");
  EXPECT_EQ(host.texts, (std::vector<std::string>{""}));
}

int itemCount(const qocScore& score) {
  int n = 0;
  for (int p = 0; p < score.parts.count(); ++p) {
    qocPart* part = score.parts.get(p);
    for (int b = 0; b < part->bars.count(); ++b) n += part->bars.get(b)->items.count();
  }
  return n;
}

// Two builds in a row leave the score with exactly the items it had, and
// the output targets hold nothing of the first build.
TEST(qocPerfBuilder, TwoBuildsLeaveTheScoreAndTargetsClean) {
  qocPlayback playback;
  qocPlayback* before = qocPlayback::setInstance(&playback);
  {
    ScoreFixture f;
    itemAt<qocItemX>(f.normal->bar(0), 0);
    itemAt<qocItemX>(f.normal->bar(0), 5);
    itemAt<qocItemX>(f.drum->bar(1), 0);
    const int items = itemCount(f.score);
    ReportingBuilder builder;
    builder.addTemporary = true;
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(builder.build(&f.score, false));
      EXPECT_EQ(itemCount(f.score), items);
      EXPECT_EQ(f.normal->temporaryItems, 0);
      EXPECT_EQ(f.normal->bar(0)->extraFlag, 0);
      for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
        // What a locate task gives the targets after a build.
        EXPECT_EQ(target->performers.count(), 0);
        target->performers = builder.performers;
        target->events = builder.timeline;
      }
    }
    EXPECT_EQ(builder.temporaryMade, 2);
    builder.build(&f.score, true);
    for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
      EXPECT_EQ(target->performers.count(), 0);
      EXPECT_EQ(target->events.count(), 0);
    }
  }
  qocPlayback::setInstance(before);
}

// Only flagged parts and bars are looked at; the flagged bar loses every
// temporary item and keeps the others in order.
TEST(qocPerfBuilder, TemporaryItemsGoFromFlaggedBarsOnly) {
  ScoreFixture f;
  qocPartBar* flagged = f.normal->bar(0);
  qocPartBar* unflagged = f.normal->bar(1);
  qocItemX* keep1 = itemAt<qocItemX>(flagged, 0);
  itemAt<qocItemX>(flagged, 1)->temporary = 1;
  qocItemX* keep2 = itemAt<qocItemX>(flagged, 2);
  itemAt<qocItemX>(flagged, 3)->temporary = 1;
  flagged->extraFlag = 1;
  itemAt<qocItemX>(unflagged, 0)->temporary = 1;
  f.normal->temporaryItems = 1;
  // A flagged bar of an unflagged part is not looked at.
  itemAt<qocItemX>(f.drum->bar(0), 0)->temporary = 1;
  f.drum->bar(0)->extraFlag = 1;

  qocPerfBuilder builder;
  builder.score = &f.score;
  EXPECT_TRUE(builder.removeTemporaryItems());
  ASSERT_EQ(flagged->items.count(), 2);
  EXPECT_EQ(flagged->items.get(0), keep1);
  EXPECT_EQ(flagged->items.get(1), keep2);
  EXPECT_EQ(flagged->extraFlag, 0);
  EXPECT_EQ(unflagged->items.count(), 1);
  EXPECT_EQ(f.normal->temporaryItems, 0);
  EXPECT_EQ(f.drum->bar(0)->items.count(), 1);
  EXPECT_EQ(f.drum->bar(0)->extraFlag, 1);
}

// The part controller kinds 10..22 and 24..50: 13 + 27 = 40 numbers (23,
// the modulation switch, is not among them); the list is emptied first.
TEST(qocPerfBuilder, ControllerKindsSkipTheModulationSwitch) {
  qoPtrList<int> kinds;
  kinds.append(99);
  ASSERT_TRUE(qocPerfBuilder::listControllerKinds(kinds));
  ASSERT_EQ(kinds.count(), 40);
  std::vector<int> expected;
  for (int k = 10; k <= 50; ++k) {
    if (k != 23) expected.push_back(k);
  }
  for (int i = 0; i < 40; ++i) EXPECT_EQ(kinds.get(i), expected[i]);
}

// A channel on a recording setting with a chosen destination.
struct Channel {
  Channel(const char* module, int port, int number, bool enabled = true) : sound(1) {
    sound.moduleName = module;
    sound.modulePort = port;
    sound.moduleChannel = number;
    part.soundRef()->setKind(1);
    part.soundRef()->setActiveSetting(&sound);
    sound.enabledFlag = enabled;
    channel.bindToPart(qoStr("c"), nullptr, &part);
  }
  qocRecordingSound sound;
  qocPartNormal part;
  qocPartChannel channel;
};

TEST(qocPerfBuilder, ChannelQueriesCompareDestinations) {
  Channel a("SC-88", 1, 9);
  Channel sameAsA("SC-88", 1, 9);
  Channel otherPort("SC-88", 2, 9);
  Channel otherName("MU", 1, 9);
  Channel unnamed("", 1, 9);
  qocPerfBuilder builder;
  qoPtrList<qocPartChannel*> list;
  for (Channel* c : {&a, &sameAsA, &otherPort, &unnamed, &otherName}) list.append(&c->channel);

  EXPECT_EQ(builder.findChannel("SC-88", 1, 9, list), &a.channel);
  EXPECT_EQ(builder.findChannel("SC-88", 2, 9, list), &otherPort.channel);
  EXPECT_EQ(builder.findChannel("SC-88", 1, 8, list), nullptr);
  EXPECT_EQ(builder.findInList(&sameAsA.channel, list), &sameAsA.channel);
  qocPartChannel stranger;
  EXPECT_EQ(builder.findInList(&stranger, list), nullptr);
  EXPECT_TRUE(builder.hasChannel(list, &sameAsA.channel));
  EXPECT_FALSE(builder.hasChannel(list, &stranger));

  qoPtrList<qocPartChannel*> named;
  named.append(&stranger);
  EXPECT_TRUE(builder.collectNamedChannels(named, list));
  EXPECT_EQ(channelsOf(named),
            (std::vector<qocPartChannel*>{&a.channel, &otherPort.channel, &otherName.channel}));
  qoPtrList<qocPartChannel*> onlyUnnamed;
  onlyUnnamed.append(&unnamed.channel);
  EXPECT_TRUE(builder.collectNamedChannels(named, onlyUnnamed));
  EXPECT_EQ(named.count(), 0);

  // Modules: distinct, in order of first appearance, none left out.
  muiSlotMidi* first = reinterpret_cast<muiSlotMidi*>(&a);
  muiSlotMidi* second = reinterpret_cast<muiSlotMidi*>(&otherName);
  a.sound.slot = first;
  sameAsA.sound.slot = first;
  otherName.sound.slot = second;
  qoPtrList<muiSlotMidi*> modules;
  EXPECT_TRUE(builder.collectModules(modules, list));
  ASSERT_EQ(modules.count(), 2);
  EXPECT_EQ(modules.get(0), first);
  EXPECT_EQ(modules.get(1), second);
  a.sound.slot = sameAsA.sound.slot = otherName.sound.slot = nullptr;
  EXPECT_TRUE(builder.collectModules(modules, list));
  EXPECT_EQ(modules.count(), 0);
}

// Deleting a variation, a drum definition, a setting or a part first
// drops every channel's binding to it; the other channels keep theirs.
TEST(qocPerfBuilder, DeletionNoticesDropTheBindings) {
  ScoreFixture f;
  qocPerfBuilder builder;
  builder.build(&f.score, true);
  qocPartPerformer* normal = builder.performers.get(1);
  qocPartPerformer* drum = builder.performers.get(2);
  qocVariation* pizz = f.normal->variations.at(0);

  EXPECT_TRUE(builder.forgetVariation(pizz));
  qocPartChannel& pizzChannel = normal->variationEntries.get(0)->channel;
  EXPECT_EQ(pizzChannel.variation, nullptr);
  EXPECT_EQ(pizzChannel.part, nullptr);
  EXPECT_EQ(pizzChannel.soundSetting, nullptr);
  EXPECT_EQ(pizzChannel.enabled, 0);
  EXPECT_EQ(normal->variationEntries.get(1)->channel.variation, f.normal->variations.at(1));
  EXPECT_EQ(normal->mainChannel.part, f.normal);

  EXPECT_TRUE(builder.forgetDrum(f.drum->drums.at(2)));
  EXPECT_EQ(drum->drumEntries.get(1)->channel.drum, nullptr);
  EXPECT_EQ(drum->drumEntries.get(0)->channel.drum, f.drum->drums.at(0));

  EXPECT_TRUE(builder.forgetDrums(&f.drum->drums));
  EXPECT_EQ(drum->drumEntries.get(0)->channel.drum, nullptr);
  EXPECT_EQ(drum->drumDefault.channel.part, f.drum);
  EXPECT_TRUE(builder.forgetVariations(&f.normal->variations));
  EXPECT_EQ(normal->variationEntries.get(1)->channel.variation, nullptr);

  EXPECT_TRUE(builder.forgetInstrumentSetting(&f.kitSound));
  EXPECT_EQ(drum->mainChannel.soundSetting, nullptr);
  EXPECT_EQ(drum->drumDefault.channel.soundSetting, nullptr);
  EXPECT_EQ(normal->mainChannel.soundSetting, &f.mainSound);

  EXPECT_TRUE(builder.forgetPart(f.normal));
  EXPECT_EQ(normal->mainChannel.part, nullptr);
  EXPECT_EQ(normal->interp.part, nullptr);
  EXPECT_EQ(drum->interp.part, f.drum);
  // The performers stay: only a build or reset removes them.
  EXPECT_EQ(builder.performers.count(), 3);
  EXPECT_TRUE(builder.forgetPart(nullptr));
  EXPECT_TRUE(builder.forgetDrums(nullptr));
}

// The stop-and-notify road silences everything and tells the application.
TEST(qocPerfBuilder, StopSoundingReleasesAndNotifies) {
  StatusHost host;
  qocRecordingKeyboard keyboard;
  ScoreFixture f;
  qocPerfBuilder builder;
  builder.build(&f.score, true);
  f.log.clear();
  EXPECT_TRUE(builder.stopSoundingAndNotify());
  EXPECT_EQ(keyboard.keys, (std::vector<std::string>{"all up"}));
  // Every bound channel of every performer: 2 of the normal part (its
  // default drum channel is unbound), 6 of the drum part (its drum
  // entries stand in the list twice).
  EXPECT_EQ(f.log.size(), 8u);
  EXPECT_EQ(host.stopped, 1);
}

}  // namespace perfbuilder
