/*
 * Checks the pads that show and play a drum. A pad only points to a drum owned by the drum list
 * and takes its name, sound, variation and note from it, so without a drum it falls back to an
 * empty name and note 60. Because the pointer is not owned, pads must be unlinked before their
 * drum is destroyed. The pad list, in contrast, owns its pads.
 */
#include <gtest/gtest.h>

#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDrumPad.h"
#include "qocDrumPadList.h"
#include "qocTestSound.h"

namespace {

TEST(qocDrumPad, PadWithoutDrumShowsAndPlaysNothing) {
  qocDrumPad pad;
  EXPECT_EQ(nullptr, pad.drum);
  EXPECT_EQ(0, pad.state);
  EXPECT_STREQ("", pad.name().text());
  EXPECT_EQ(nullptr, pad.activeSound());
  EXPECT_EQ(60, pad.receivedNote());
  EXPECT_FALSE(pad.playOn(100));
  EXPECT_FALSE(pad.playOff(100));
}

TEST(qocDrumPad, PadPlaysItsDrumWithTheDrumsVariation) {
  const char* const variations[] = {"normal", "rim", nullptr};
  qocTestSound setting(2, variations);
  qocDrumList drums;
  qocDrumDef* snare = drums.at(1);
  snare->sound.setKind(2);
  snare->sound.setActiveSetting(&setting);
  snare->setVariationName("rim");
  qocDrumPad pad;
  pad.drum = snare;
  pad.state = 2;
  EXPECT_STREQ("Snare Drum", pad.name().text());
  EXPECT_EQ(&setting, pad.activeSound());
  EXPECT_EQ(38, pad.receivedNote());
  EXPECT_TRUE(pad.playOn(90));
  EXPECT_STREQ("on", setting.last);
  // "rim" is at index 1 of the variations; the pad passes on the drum's choice along with the
  // velocity.
  EXPECT_EQ(1, setting.lastVariation);
  EXPECT_EQ(90, setting.lastVelocity);
  EXPECT_TRUE(pad.playOff(0));
  EXPECT_STREQ("off", setting.last);
  // The value counts even while the received note is unset.
  snare->receivedNote.clear();
  EXPECT_EQ(38, pad.receivedNote());
  // Reset only drops the link and the state; the drum stays in its list.
  EXPECT_TRUE(pad.reset());
  EXPECT_EQ(nullptr, pad.drum);
  EXPECT_EQ(0, pad.state);
}

// A drum removed from the list must be unlinked from the pads first; the
// pads that showed it then play nothing and show no name.
TEST(qocDrumPad, UnlinkedPadsForgetTheirDrum) {
  qocTestSound setting;
  qocDrumList drums;
  qocDrumDef* kick = drums.at(0);
  kick->sound.setKind(2);
  kick->sound.setActiveSetting(&setting);
  qocDrumPadList pads;
  for (int i = 0; i < 3; ++i) {
    qocDrumPad* pad = new qocDrumPad();
    // Pads 0 and 2 share the kick and pad 1 has the snare, so unlinking must reach several pads
    // and spare the others.
    pad->drum = i == 1 ? drums.at(1) : kick;
    pads.append(pad);
  }
  EXPECT_TRUE(pads.unlinkDrum(kick));
  drums.remove(0);
  EXPECT_EQ(nullptr, pads.at(0)->drum);
  EXPECT_EQ(nullptr, pads.at(2)->drum);
  EXPECT_STREQ("", pads.at(0)->name().text());
  EXPECT_FALSE(pads.at(2)->playOn(100));
  EXPECT_EQ(0, setting.calls);
  EXPECT_STREQ("Snare Drum", pads.at(1)->name().text());
}

TEST(qocDrumPadList, ListAccessAndRemoval) {
  qocDrumPadList pads;
  qocDrumPad* a = new qocDrumPad();
  qocDrumPad* b = new qocDrumPad();
  EXPECT_TRUE(pads.append(a));
  EXPECT_TRUE(pads.insert(0, b));
  EXPECT_EQ(0, pads.indexOf(b));
  EXPECT_EQ(1, pads.indexOf(a));
  qocDrumPad outside;
  EXPECT_EQ(-1, pads.indexOf(&outside));
  // With two pads, 2 is the last valid insert position. The refused pad is on the stack and must
  // not become the list's.
  EXPECT_FALSE(pads.insert(3, &outside));
  EXPECT_FALSE(pads.append(nullptr));
  EXPECT_EQ(nullptr, pads.at(2));
  EXPECT_EQ(nullptr, pads.at(-1));
  EXPECT_FALSE(pads.remove(2));
  EXPECT_TRUE(pads.remove(0));
  EXPECT_EQ(0, pads.indexOf(a));
  EXPECT_TRUE(pads.deleteAll());
  EXPECT_EQ(0, pads.count());
}

}  // namespace
