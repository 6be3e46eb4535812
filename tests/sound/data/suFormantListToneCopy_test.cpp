// A tone's formant, tremolo and vibrato lists copied together, as a tone
// copies them: the copied formants must end up referring to the copied
// settings at the same positions, and deleting the copy must free every
// clone made along the way.

#include <gtest/gtest.h>

#include <vector>

#include "suBandSet.h"
#include "suFormantList.h"
#include "suFormantListTestUtil.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
#include "suToneLayerSet.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

// The three lists of one tone.
struct suFormantCopyTone {
  suFormantList formants;
  suTremoloList tremolos;
  suVibratoList vibratos;

  // The tone copy's order: the three lists, then every formant re-linked
  // against this tone's lists.
  bool copyFrom(const suFormantCopyTone& other) {
    bool ok = tremolos.copyFrom(other.tremolos);
    ok = vibratos.copyFrom(other.vibratos) && ok;
    ok = formants.copyFrom(other.formants) && ok;
    for (int i = 0; i < formants.count() && i < other.formants.count(); ++i) {
      ok = formants.at(i)->remapReferences(*other.formants.at(i), &tremolos, &other.tremolos,
                                           &vibratos, &other.vibratos) &&
           ok;
    }
    return ok;
  }
};

// Every reference slot of a formant that a tone copy re-links, in a fixed
// order: its own, both filter partials', and per group its explicit
// partials' and its band set master's.
struct suFormantCopyRefs {
  std::vector<const suToneTremolo*> amp;
  std::vector<const suToneVibrato*> pitch;
};

void suFormantCopyAddPartial(const suPartial& p, suFormantCopyRefs& out) {
  out.amp.push_back(p.ampModRef());
  out.pitch.push_back(p.pitchModRef());
}

suFormantCopyRefs suFormantCopyRefsOf(const suToneLayerSet& f) {
  suFormantCopyRefs out;
  out.amp.push_back(f.ampModRef());
  out.pitch.push_back(f.pitchModRef());
  suFormantCopyAddPartial(f.node1, out);
  suFormantCopyAddPartial(f.node2, out);
  for (int g = 0; g < f.layers().count(); ++g) {
    const suPartialGroup* group = f.layerAt(g);
    for (int i = 0; i < group->partials.count(); ++i)
      suFormantCopyAddPartial(*group->partials.at(i), out);
    suFormantCopyAddPartial(group->bands.master(), out);
  }
  return out;
}

class suFormantToneCopy : public ::testing::Test {
protected:
  void SetUp() override {
    suCountedTremolo::live() = 0;
    suCountedVibrato::live() = 0;
    suFormantTestSet::live() = 0;
    for (const char* n : {"Tr01", "Tr02", "Tr03"}) source.tremolos.append(new suCountedTremolo(n));
    for (const char* n : {"Tr01", "Tr02", "Tr03"}) source.vibratos.append(new suCountedVibrato(n));
    suToneTremolo* t[3] = {source.tremolos.at(0), source.tremolos.at(1), source.tremolos.at(2)};
    suToneVibrato* v[3] = {source.vibratos.at(0), source.vibratos.at(1), source.vibratos.at(2)};

    // Own references, a filter partial and one group that generates.
    suToneLayerSet* f0 = source.formants.append(new suFormantTestSet(0.0));
    f0->setAmpModRef(t[1]);
    f0->setPitchModRef(v[2]);
    f0->node1.setAmpModRef(t[0]);
    suPartialGroup* g = suFormantTestAddGroup(*f0);
    g->partials.at(0)->setPitchModRef(v[0]);
    g->bands.master().setAmpModRef(t[2]);
    g->bands.master().setPitchModRef(v[1]);
    // References only through its second filter partial and two groups.
    suToneLayerSet* f1 = source.formants.append(new suFormantTestSet(0.5));
    f1->node2.setPitchModRef(v[1]);
    suFormantTestAddGroup(*f1)->partials.at(0)->setAmpModRef(t[1]);
    suPartialGroup* g2 = suFormantTestAddGroup(*f1, 700.0);
    g2->partials.append(new suPartial())->setAmpModRef(t[0]);
    g2->bands.master().setPitchModRef(v[2]);
    // A disabled formant is copied and re-linked like the others.
    suToneLayerSet* f2 = source.formants.append(new suFormantTestSet(1.0, false));
    f2->setAmpModRef(t[2]);
    f2->setPitchModRef(v[0]);
    // The band sets generate partials, which the copy must free as well;
    // twice, so that both of a band set's generated lists hold partials,
    // as they do in a copy once re-linking has generated again.
    source.formants.setFrequencies(100.0);
    source.formants.setFrequencies(100.0);
  }

  void TearDown() override {
    source.formants.clear();
    source.tremolos.clear();
    source.vibratos.clear();
    EXPECT_EQ(0, suCountedTremolo::live());
    EXPECT_EQ(0, suCountedVibrato::live());
    EXPECT_EQ(0, suFormantTestSet::live());
  }

  suFormantCopyTone source;
};

}  // namespace

TEST_F(suFormantToneCopy, EveryCopiedReferencePointsAtTheCopiedEntryAtItsPosition) {
  const suFormantCopyRefs before = suFormantCopyRefsOf(*source.formants.at(0));
  // The source's generated partials hold clones of their band set's
  // settings: what lives before the copy must live after it, no more.
  const int tremolosBefore = suCountedTremolo::live();
  const int vibratosBefore = suCountedVibrato::live();
  suFormantCopyTone* copy = new suFormantCopyTone();
  ASSERT_TRUE(copy->copyFrom(source));
  ASSERT_EQ(3, copy->formants.count());
  ASSERT_EQ(3, copy->tremolos.count());
  ASSERT_EQ(3, copy->vibratos.count());
  // Re-linking freed the clones the formant copies made: the copy holds
  // as many settings as the source.
  EXPECT_EQ(2 * tremolosBefore, suCountedTremolo::live());
  EXPECT_EQ(2 * vibratosBefore, suCountedVibrato::live());

  int linked = 0;
  for (int i = 0; i < 3; ++i) {
    const suFormantCopyRefs from = suFormantCopyRefsOf(*source.formants.at(i));
    const suFormantCopyRefs to = suFormantCopyRefsOf(*copy->formants.at(i));
    ASSERT_EQ(from.amp.size(), to.amp.size()) << i;
    for (size_t k = 0; k < from.amp.size(); ++k) {
      const int t = source.tremolos.indexOf(from.amp[k]);
      const int v = source.vibratos.indexOf(from.pitch[k]);
      // Every source reference is one of the tone's own entries or none.
      EXPECT_TRUE(from.amp[k] == nullptr || t >= 0) << i << "/" << k;
      EXPECT_TRUE(from.pitch[k] == nullptr || v >= 0) << i << "/" << k;
      EXPECT_EQ(from.amp[k] ? copy->tremolos.at(t) : nullptr, to.amp[k]) << i << "/" << k;
      EXPECT_EQ(from.pitch[k] ? copy->vibratos.at(v) : nullptr, to.pitch[k]) << i << "/" << k;
      linked += (from.amp[k] != nullptr) + (from.pitch[k] != nullptr);
    }
    EXPECT_EQ(source.formants.at(i)->enabled, copy->formants.at(i)->enabled);
    EXPECT_EQ(source.formants.at(i)->timeMs, copy->formants.at(i)->timeMs);
  }
  EXPECT_EQ(12, linked);
  // The source keeps its own references.
  const suFormantCopyRefs after = suFormantCopyRefsOf(*source.formants.at(0));
  EXPECT_EQ(before.amp, after.amp);
  EXPECT_EQ(before.pitch, after.pitch);

  // The copy's lists are used by the copy only: dropping a copied setting
  // reaches the copied formants and leaves the source's alone.
  suToneTremolo* copied = copy->tremolos.at(1);
  EXPECT_TRUE(copy->formants.usesAmpMod(copied));
  EXPECT_FALSE(source.formants.usesAmpMod(copied));
  copy->formants.dropAmpMod(copied);
  EXPECT_TRUE(copy->tremolos.remove(copied));
  EXPECT_FALSE(copy->formants.usesAmpMod(copied));
  EXPECT_TRUE(source.formants.usesAmpMod(source.tremolos.at(1)));

  delete copy;
  // Only what the source holds is left.
  EXPECT_EQ(tremolosBefore, suCountedTremolo::live());
  EXPECT_EQ(vibratosBefore, suCountedVibrato::live());
  EXPECT_EQ(3, suFormantTestSet::live());
}

TEST_F(suFormantToneCopy, DeletingACopyThatWasNeverRelinkedFreesItsClones) {
  // A plain list copy refers to clones that the copied formants own.
  const int tremolosBefore = suCountedTremolo::live();
  suFormantList* copy = new suFormantList();
  ASSERT_TRUE(copy->copyFrom(source.formants));
  EXPECT_GT(suCountedTremolo::live(), tremolosBefore);
  EXPECT_FALSE(copy->usesAmpMod(source.tremolos.at(1)));
  // Deleting the source tone first leaves the copy nothing to point at.
  source.formants.clear();
  source.tremolos.clear();
  source.vibratos.clear();
  ASSERT_NE(nullptr, copy->at(0)->ampModRef());
  EXPECT_EQ("Tr02", std::string(copy->at(0)->ampModRef()->name.text()));
  suFormantList* second = new suFormantList();
  EXPECT_TRUE(second->copyFrom(*copy));
  delete copy;
  delete second;
}

TEST_F(suFormantToneCopy, CopyingAToneTwiceReplacesTheFirstCopy) {
  suFormantCopyTone copy;
  ASSERT_TRUE(copy.copyFrom(source));
  const int tremolosAfterOne = suCountedTremolo::live();
  const int vibratosAfterOne = suCountedVibrato::live();
  ASSERT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(tremolosAfterOne, suCountedTremolo::live());
  EXPECT_EQ(vibratosAfterOne, suCountedVibrato::live());
  EXPECT_EQ(copy.tremolos.at(1), copy.formants.at(0)->ampModRef());
  copy.formants.clear();
  copy.tremolos.clear();
  copy.vibratos.clear();
}
