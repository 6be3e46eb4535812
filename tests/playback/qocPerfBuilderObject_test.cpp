/*
 * Exercises the playback builder as owner of its performers and timeline: what it deletes, which
 * borrowed pointers it drops, and how its program-wide instance is swapped. A deletion counter and
 * a call log shared by the sounds of the fixtures make the effects visible. Tests that replace a
 * program-wide instance save the earlier one and put it back, since the replacement is a local
 * object.
 */
#include "qocPerfBuilder.h"

#include <gtest/gtest.h>

#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundRef.h"
#include "qocPlayTestRig.h"
#include "qocPlayback.h"

namespace builderobject {

// A performer that counts its deletion.
class CountedPerformer : public qocPartPerformer {
public:
  // Keeps only the address of the counter, so the integer has to outlive the performer.
  explicit CountedPerformer(int* deleted) : deleted(deleted) {}
  ~CountedPerformer() override { ++*deleted; }
  int* deleted;
};

// A part on a recording setting with a performer of two channels.
struct Part {
  explicit Part(qocCallLog* log) : sound(1, log), second(1, log) {
    part.soundRef()->setKind(1);
    part.soundRef()->setActiveSetting(&sound);
  }
  // The performer lists its own main channel plus the extra channel held by this fixture, each on
  // a different sound, so one release of all channels leaves two log entries.
  qocPartPerformer* makePerformer(int* deleted) {
    CountedPerformer* performer = new CountedPerformer(deleted);
    performer->kind = 2;
    performer->mainChannel.bindToPart(qoStr("part"), performer, &part);
    extra.bindToDrumKit(qoStr("extra"), performer, &part, &second);
    performer->channels.append(&performer->mainChannel);
    performer->channels.append(&extra);
    return performer;
  }
  qocPartNormal part;
  qocRecordingSound sound;
  qocRecordingSound second;
  qocPartChannel extra;
};

// Deleting the performers empties the controller's copies first, so no
// target keeps a pointer to a deleted performer or event.
TEST(qocPerfBuilderObject, ClearingEmptiesTheTargetsCopiesFirst) {
  qocPlayback playback;
  // The builder is never handed this playback; installing it as the instance is what lets
  // clearPerformers reach the two targets filled below.
  qocPlayback* before = qocPlayback::setInstance(&playback);
  int deleted = 0;
  {
    qocPerfBuilder builder;
    qocCallLog log;
    Part a(&log);
    builder.performers.append(a.makePerformer(&deleted));
    builder.timeline.append(new qocPerfEventEnd());
    for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
      // Copies the list of pointers, not the performers: builder and both targets now name the
      // same object, yet the count below must be 1.
      target->performers = builder.performers;
      target->events = builder.timeline;
    }
    EXPECT_TRUE(builder.clearPerformers());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(builder.performers.count(), 0);
    for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
      EXPECT_EQ(target->performers.count(), 0);
      EXPECT_EQ(target->events.count(), 0);
    }
    // Only the targets lose their events; the builder's own timeline keeps its end event.
    EXPECT_EQ(builder.timeline.count(), 1);
    // The destructor deletes what is left.
    builder.performers.append(a.makePerformer(&deleted));
  }
  EXPECT_EQ(deleted, 2);
  qocPlayback::setInstance(before);
}

// silenceAll clears the keyboard display, then releases every channel of
// every performer; after resetAll it releases nothing but still clears the
// keyboard.
TEST(qocPerfBuilderObject, SilenceReleasesEveryChannel) {
  qocRecordingKeyboard keyboard;
  qocCallLog log;
  Part a(&log);
  Part b(&log);
  int deleted = 0;
  qocPerfBuilder builder;
  builder.performers.append(a.makePerformer(&deleted));
  // A null entry must be passed over by both silenceAll and resetAll.
  builder.performers.append(nullptr);
  builder.performers.append(b.makePerformer(&deleted));
  EXPECT_TRUE(builder.silenceAll());
  EXPECT_EQ(keyboard.keys, (std::vector<std::string>{"all up"}));
  // Two performers with two channels each give four releases.
  EXPECT_EQ(log, (qocCallLog{"releaseAll", "releaseAll", "releaseAll", "releaseAll"}));
  EXPECT_TRUE(builder.resetAll());
  EXPECT_EQ(deleted, 2);
  log.clear();
  EXPECT_TRUE(builder.silenceAll());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(keyboard.keys.size(), 2u);
}

TEST(qocPerfBuilderObject, LoopClocksAreCleared) {
  qocPerfBuilder builder;
  // One clock on the stack serves both performers, so clearing may only drop the pointers.
  qocLoopClock loop;
  for (int i = 0; i < 2; ++i) {
    qocPartPerformer* performer = new qocPartPerformer();
    performer->activeLoopClock = &loop;
    builder.performers.append(performer);
  }
  EXPECT_TRUE(builder.clearLoopClocks());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(builder.performers.get(i)->activeLoopClock, nullptr);
}

// A build starts without an error text and without a timeline.
TEST(qocPerfBuilderObject, BuildStartsEmpty) {
  qocPerfBuilder builder;
  // Leftovers of an earlier run, which a build without input must still remove while returning
  // true.
  builder.errorText = "反復の戻り記号が見つかりません。";
  builder.timeline.append(new qocPerfEventEnd());
  EXPECT_TRUE(builder.build(nullptr, true));
  EXPECT_EQ(builder.errorText, "");
  EXPECT_EQ(builder.timeline.count(), 0);
  EXPECT_TRUE(builder.computeSampleTimes(44100.0));
}

TEST(qocPerfBuilderObject, ProgramWideInstance) {
  qocPerfBuilder* before = qocPerfBuilder::instance();
  ASSERT_TRUE(qocPerfBuilder::createGlobal());
  qocPerfBuilder* made = qocPerfBuilder::instance();
  ASSERT_NE(made, nullptr);
  qocPerfBuilder mine;
  EXPECT_EQ(qocPerfBuilder::setInstance(&mine), made);
  // The created builder is no longer current here, so destroying it must leave the instance
  // pointing at the local one.
  qocPerfBuilder::destroyGlobal();
  EXPECT_EQ(qocPerfBuilder::instance(), &mine);
  qocPerfBuilder::setInstance(before);
}

}  // namespace builderobject
