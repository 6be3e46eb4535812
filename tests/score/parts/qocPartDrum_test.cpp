/*
 * Checks the drum part, whose drums decide both how notes look and how they sound. A note is
 * matched to a drum by row and head to find its stem direction. Settings travel both ways:
 * writeSettings turns the drums into kit entries, and applySettings replaces the drums with those
 * of a kit and, given an instrument choice, adds sounds to the global score. Sound calls on the
 * part reach its own sound and its drums. The item factory is set up before notes are made, the
 * score before a choice is applied.
 */
#include <gtest/gtest.h>

#include "qocDrumDef.h"
#include "qocDrumKitEntry.h"
#include "qocInstChoice.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocPartSettings.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"

namespace {

class qocPartDrumTest : public ::testing::Test {
protected:
  // The notes come from this global factory. Locals of a test body, parts included, are destroyed
  // before TearDown runs, so they never outlive it.
  void SetUp() override { ASSERT_TRUE(qocItemFactory::createGlobal()); }
  void TearDown() override { qocItemFactory::destroyGlobal(); }

  // A note on row with head.
  qocItem* note(int row, int head) {
    qocItem* item = qocItemFactory::instance()->createFromText("note");
    EXPECT_NE(item, nullptr);
    item->startRow = row;
    // Parameter 5 is the head; parameter 4, used further down, is the stem, with 1 for down and -1
    // for up.
    item->setParam(5, head);
    return item;
  }
};

qocDrumKitEntry* entry(const char* name, int row, int head, int direction, int code) {
  // The code ends up as the instrumentCode of the drum; with 0 the drum gets no score setting when
  // a choice is applied.
  return new qocDrumKitEntry(name, row, head, direction, 0, 1, code);
}

TEST_F(qocPartDrumTest, NewDrumPartHoldsTheDefaultKit) {
  qocPartDrum part;
  EXPECT_EQ(part.kind, 3);
  EXPECT_TRUE(part.isDrum());
  EXPECT_FALSE(part.isPitched());
  EXPECT_TRUE(part.soundFlag());
  const char* const names[] = {"Bass Drum",   "Snare Drum",   "Crash Cymbal", "Ride Cymbal",
                               "Open Hi-Hat", "Close Hi-Hat", "Pedal Hi-Hat", "Hi Tom",
                               "Low Tom",     "Floor Tom"};
  ASSERT_EQ(part.drumCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(part.drums.at(i)->name, names[i]) << i;
    EXPECT_EQ(part.drums.at(i)->flagB, 1) << i;
    EXPECT_EQ(part.drums.at(i)->variationName(), "") << i;
  }
}

TEST_F(qocPartDrumTest, StemDirectionsComeFromTheDrums) {
  qocPartDrum part;
  const struct {
    int row, head, direction;
  } cases[] = {
      {3, 2, 1},    // bass drum: down
      {-1, 2, -1},  // snare: up
      {0, 2, -1},   // no drum on the middle line
      {5, 3, 1},    // pedal hi-hat: down
      {5, 2, -1},   // the row alone does not match
      {-7, 3, -1},  // crash cymbal
      {1, 2, -1},   // floor tom
  };
  // Up is also the answer when no drum matches, so a -1 alone does not prove a match. The two down
  // cases do: row 5 with head 3 finds the pedal hi-hat, while row 5 with head 2 falls back to -1.
  for (const auto& c : cases) {
    qocItem* n = note(c.row, c.head);
    EXPECT_EQ(part.drumStemOfNote(n), c.direction) << c.row << " " << c.head;
    delete n;
  }
  qocPartDrum empty;
  empty.drums.deleteAll();
  qocItem* n = note(3, 2);
  EXPECT_EQ(empty.drumStemOfNote(n), -1);
  EXPECT_EQ(empty.drumStemOfNote(nullptr), -1);
  delete n;
}

TEST_F(qocPartDrumTest, EveryNoteOfABarTakesItsDrumsStem) {
  qocPartDrum part;
  part.appendBar();
  part.appendBar();
  qocItem* bass = note(3, 2);
  qocItem* snare = note(-1, 2);
  qocItem* hihat = note(5, 3);
  qocItem* rest = qocItemFactory::instance()->createFromText("rest");
  // Both stems start out the wrong way round, so the call has to turn each of them.
  bass->setParam(4, -1);
  snare->setParam(4, 1);
  part.bar(0)->addItem(bass);
  part.bar(0)->addItem(snare);
  part.bar(0)->addItem(rest);
  part.bar(1)->addItem(hihat);
  EXPECT_TRUE(part.applyDrumStemsInBar(0));
  EXPECT_EQ(bass->param(4), 1);
  EXPECT_EQ(snare->param(4), -1);
  EXPECT_EQ(hihat->param(4), -1);  // not its bar
  // The part has bars 0 and 1 only; an index past them is accepted and still returns true.
  EXPECT_TRUE(part.applyDrumStemsInBar(7));
  EXPECT_TRUE(part.applyDrumStems());
  EXPECT_EQ(hihat->param(4), 1);
  part.drums.deleteAll();
  part.applyDrumStems();
  EXPECT_EQ(bass->param(4), -1);  // without drums every stem goes up
}

TEST_F(qocPartDrumTest, WriteSettingsListsTheDrums) {
  qocPartDrum part;
  part.name = "Drums";
  part.clefCode = 4;
  // Flag and variation name are moved off their defaults, 1 and empty, so the entry must be filled
  // from this drum and not from a fresh kit.
  part.drums.at(1)->flagB = 0;
  part.drums.at(1)->setVariationName("rim");
  qocPartSettings settings;
  ASSERT_TRUE(part.writeSettings(settings));
  EXPECT_EQ(settings.kind, 3);
  EXPECT_EQ(settings.name, "Drums");
  EXPECT_EQ(settings.clefCode, 4);
  EXPECT_EQ(settings.instrumentCode, 129);  // a whole kit when nothing names one
  ASSERT_EQ(settings.drumKit.count(), 10);
  const qocDrumKitEntry* snare = settings.drumKit.at(1);
  EXPECT_EQ(snare->name, "Snare Drum");
  EXPECT_EQ(snare->row, -1);
  EXPECT_EQ(snare->head, 2);
  EXPECT_EQ(snare->direction, -1);
  EXPECT_EQ(snare->flag, 0);
  EXPECT_EQ(snare->variationName, "rim");
  EXPECT_EQ(snare->soundCode, 0);
  EXPECT_EQ(snare->receivedNote.note, part.drums.at(1)->receivedNote.note);
  EXPECT_EQ(settings.drumKit.at(6)->direction, 1);
  part.instrumentCode = 140;
  part.writeSettings(settings);
  EXPECT_EQ(settings.instrumentCode, 140);
}

TEST_F(qocPartDrumTest, NormalSettingsAreRefused) {
  qocPartDrum part;
  part.name = "Kit";
  qocPartSettings settings;
  // Kind 2 is that of the normal part. A refusal must leave the part as it was, so the kind has to
  // be tested before the name or the drums are touched.
  settings.kind = 2;
  settings.name = "Piano";
  settings.drumKit.append(entry("Bongo", 0, 2, -1, 0));
  EXPECT_FALSE(part.applySettings(settings, nullptr));
  EXPECT_EQ(part.name, "Kit");
  EXPECT_EQ(part.drumCount(), 10);
}

TEST_F(qocPartDrumTest, AKitOfOneEntryGivesOneDrum) {
  qocPartDrum part;
  qocPartSettings settings;
  settings.kind = 3;
  settings.name = "Cowbell";
  settings.staffKind = 3;
  settings.drumKit.append(entry("Cowbell", 0, 2, 1, 160));
  // The kit replaces the ten default drums instead of adding to them, so one entry leaves one
  // drum.
  ASSERT_TRUE(part.applySettings(settings, nullptr));
  EXPECT_EQ(part.name, "Cowbell");
  EXPECT_EQ(part.lineCode, 2);
  ASSERT_EQ(part.drumCount(), 1);
  EXPECT_EQ(part.drums.at(0)->name, "Cowbell");
  EXPECT_EQ(part.drums.at(0)->direction, 1);
  EXPECT_EQ(part.drums.at(0)->instrumentCode, 160);
  EXPECT_FALSE(part.isPitched());
}

TEST_F(qocPartDrumTest, EveryKitEntryBecomesADrumInOrder) {
  qocPartDrum part;
  qocPartSettings settings;
  settings.kind = 3;
  settings.drumKit.append(entry("Conga", 1, 2, -1, 0));
  settings.drumKit.append(entry("Bongo", -3, 3, 1, 0));
  settings.drumKit.at(1)->flag = 0;
  ASSERT_TRUE(part.applySettings(settings, nullptr));
  ASSERT_EQ(part.drumCount(), 2);
  EXPECT_EQ(part.drums.at(0)->name, "Conga");
  EXPECT_EQ(part.drums.at(1)->name, "Bongo");
  EXPECT_EQ(part.drums.at(1)->row, -3);
  EXPECT_EQ(part.drums.at(1)->head, 3);
  EXPECT_EQ(part.drums.at(1)->flagB, 0);
  settings.drumKit.deleteAll();
  // An empty kit is valid input and removes the two drums from the call before.
  ASSERT_TRUE(part.applySettings(settings, nullptr));
  EXPECT_EQ(part.drumCount(), 0);
  EXPECT_TRUE(part.isPitched());  // a drum part without drums plays pitches
}

TEST_F(qocPartDrumTest, ChosenDrumSoundsBecomeScoreSettings) {
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  qocPartSettings settings;
  settings.kind = 3;
  settings.drumKit.append(entry("Kick", 3, 2, 1, 140));
  settings.drumKit.append(entry("Clap", 0, 3, -1, 0));
  settings.drumKit.append(entry("Snare", -1, 2, -1, 142));
  qocInstChoice choice;
  qocPartDrum part;
  // Clap has code 0 and is passed over, so three entries make two settings: drum 2, the Snare,
  // uses setting 1. The indexes of drums and settings therefore drift apart.
  ASSERT_TRUE(part.applySettings(settings, &choice));
  ASSERT_EQ(score->midiSettings.count(), 2);
  EXPECT_EQ(score->midiSettings.get(0)->name, "Kick");
  EXPECT_EQ(score->midiSettings.get(1)->name, "Snare");
  EXPECT_EQ(part.drums.at(0)->sound.kind, 1);
  EXPECT_EQ(part.drums.at(0)->sound.activeSetting(), score->midiSettings.get(0));
  EXPECT_EQ(part.drums.at(1)->sound.activeSetting(), nullptr);
  EXPECT_EQ(part.drums.at(2)->sound.activeSetting(), score->midiSettings.get(1));
  qocScore::destroyGlobal();
}

TEST_F(qocPartDrumTest, CopyAndSoundForwarding) {
  qocPartDrum part;
  // Nine drums differ from the default ten, so the count in the copy shows that the drums were
  // copied and not built anew.
  part.drums.remove(9);
  part.setSoundFlag(0);
  qocPart* copy = part.clone();
  qocPartDrum* drum = dynamic_cast<qocPartDrum*>(copy);
  ASSERT_NE(drum, nullptr);
  ASSERT_EQ(drum->drumCount(), 9);
  EXPECT_NE(drum->drums.at(0), part.drums.at(0));
  EXPECT_FALSE(drum->soundFlag());
  delete copy;
  part.setSoundKind(2);
  EXPECT_EQ(part.sound.kind, 2);
  EXPECT_EQ(part.drums.at(8)->sound.kind, 2);
  qoPtrList<qocPartSoundRef*> refs;
  part.collectSoundRefs(refs);
  // Nine drums plus the part's own sound.
  EXPECT_EQ(refs.count(), 10);
  qocPartSoundMidi midi;
  midi.ready = 1;
  part.setSoundKind(1);
  part.drums.at(2)->sound.setActiveSetting(&midi);
  // Only the setting on drum 2 is present and ready, so one entry is counted, and one is enough
  // for needsSetup.
  EXPECT_EQ(part.soundEntryCount(), 1);
  EXPECT_TRUE(part.needsSetup());
  qoPtrList<qocPartSound*> active;
  part.collectActiveSounds(active);
  ASSERT_EQ(active.count(), 1);
  EXPECT_EQ(active.get(0), &midi);
  // With null lists no setting can be found, so each counts as missing and the pointer to the
  // local midi is cleared.
  part.dropMissingSounds(nullptr, nullptr);
  EXPECT_EQ(part.drums.at(2)->sound.activeSetting(), nullptr);
  EXPECT_EQ(part.drumSoundCode(nullptr), 0);
  // No main window exists here, so the panel cannot be shown, yet binding it to the part still
  // works.
  EXPECT_FALSE(part.showSoundPanel());
  EXPECT_FALSE(part.soundPanelShown());
  EXPECT_FALSE(part.soundPanelExtra());
  EXPECT_TRUE(part.bindSoundPanel());
  EXPECT_EQ(part.panel.part, &part);
}

}  // namespace
