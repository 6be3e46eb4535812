/*
 * Checks how a variation resolves its sound variation by name, and how the list holding variations
 * adds, copies, filters and hands them back. Small stub settings play the part of instruments:
 * each fixes its kind, and the kind chosen on a variation's sound decides which setting counts as
 * active. Variations are allocated with new and pass to the list once added, while the settings
 * stay locals of the test and are only pointed to.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qocPartSound.h"
#include "qocVariation.h"
#include "qocVariationList.h"

namespace {

// A built-in setting whose instrument offers the named variations.
class VariedSound : public qocPartSound {
public:
  // The array is borrowed and must end in a null pointer, which is what stops the search in
  // variationIndexOf.
  explicit VariedSound(const char* const* names) : names(names) { kind = 2; }
  int variationIndexOf(qoStr name) const override {
    for (int i = 0; names[i]; ++i) {
      if (std::strcmp(names[i], name.text()) == 0) return i;
    }
    return -1;
  }
  const char* const* names;
};

TEST(qocVariation, SoundVariationFallsBackToNormal) {
  const char* const names[] = {"soft", "normal", "hard", nullptr};
  VariedSound sound(names);
  qocVariation v;
  EXPECT_EQ(v.shownSoundVariation(), "normal");
  EXPECT_FALSE(v.setSoundVariation("hard"));  // no active setting: index 0
  EXPECT_EQ(v.soundVariationIndexOf(), 0);
  v.sound.setKind(2);
  v.sound.setActiveSetting(&sound);
  EXPECT_TRUE(v.setSoundVariation("hard"));
  EXPECT_EQ(v.soundVariationIndexOf(), 2);
  // An unknown name still succeeds because "normal" exists at index 1; the name asked for stays
  // stored until resolveOrReset replaces it.
  EXPECT_TRUE(v.setSoundVariation("missing"));
  EXPECT_EQ(v.soundVariationIndexOf(), 1);
  EXPECT_EQ(v.soundVariationName(), "missing");
  EXPECT_TRUE(v.resolveOrReset());
  EXPECT_EQ(v.soundVariationName(), "normal");
}

TEST(qocVariationList, RemoveUnlinkedKeepsVariationsWithACondition) {
  qocVariationList list;
  const struct {
    const char* name;
    int head, decoration, linkC;
    bool kept;
  } cases[] = {{"", 0, 2, 0, true}, {"", 0, 0, 5, false}, {"pizz", 0, 0, 0, true},
               {"", 3, 0, 0, true}, {"", 0, 0, 0, false}};
  for (const auto& c : cases) {
    qocVariation* v = new qocVariation();
    v->partVariation = c.name;
    v->noteHead = c.head;
    v->decoration = c.decoration;
    v->linkC = c.linkC;
    ASSERT_TRUE(list.add(v));
  }
  // A part variation, a note head or a decoration keeps an entry; linkC alone does not, so the
  // second and the last go and the other three keep their order.
  list.removeUnlinked();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.at(0)->decoration, 2);
  EXPECT_EQ(list.at(1)->partVariation, "pizz");
  EXPECT_EQ(list.at(2)->noteHead, 3);
}

TEST(qocVariationList, CopyMakesNewVariationsSharingTheSettings) {
  const char* const names[] = {"normal", nullptr};
  VariedSound sound(names);
  qocVariationList list;
  qocVariation* v = new qocVariation();
  v->partVariation = "mute";
  v->sound.setKind(2);
  v->sound.setActiveSetting(&sound);
  list.add(v);
  qocVariationList copy;
  // The entry already in the target must go, or the count after copying would be 2.
  copy.add(new qocVariation());
  ASSERT_TRUE(copy.copyFrom(list));
  ASSERT_EQ(copy.count(), 1);
  EXPECT_NE(copy.at(0), v);
  EXPECT_EQ(copy.at(0)->partVariation, "mute");
  EXPECT_EQ(copy.at(0)->sound.activeSetting(), &sound);
  EXPECT_TRUE(copy.at(0)->isLinked());
}

TEST(qocVariationList, AccessOutsideTheList) {
  qocVariationList list;
  EXPECT_EQ(list.at(0), nullptr);
  EXPECT_EQ(list.takeAt(-1), nullptr);
  EXPECT_FALSE(list.removeAt(0));
  EXPECT_FALSE(list.insertAt(1, nullptr));
  qocVariation* v = new qocVariation();
  // A refused insert leaves the variation with the caller, so the same pointer can go in at 0,
  // which equals the count and appends.
  EXPECT_FALSE(list.insertAt(1, v));
  EXPECT_TRUE(list.insertAt(0, v));
  EXPECT_EQ(list.indexOf(v), 0);
  EXPECT_EQ(list.takeAt(0), v);
  EXPECT_EQ(list.count(), 0);
  delete v;
}

// A setting played through a MIDI module, ready or not.
class MidiSound : public qocPartSound {
public:
  explicit MidiSound(bool ready) : midiReady(ready) { kind = 1; }
  bool isMidiReady() const override { return midiReady; }
  bool midiReady;
};

// Flagged: some variation's sound is a ready MIDI setting that needs its
// channel set up.
TEST(qocVariationList, AnyFlaggedAsksEveryVariationsSound) {
  MidiSound waiting(false), ready(true);
  qocVariationList list;
  EXPECT_FALSE(list.anyFlagged());
  qocVariation* first = new qocVariation();
  first->sound.setKind(1);
  first->sound.setActiveSetting(&waiting);
  list.add(first);
  qocVariation* second = new qocVariation();
  second->sound.setKind(2);
  second->sound.midiSetting = &ready;  // not the active kind
  list.add(second);
  EXPECT_FALSE(list.anyFlagged());
  // Switching the kind alone brings the ready setting into play, as midiSetting was filled
  // beforehand.
  second->sound.setKind(1);
  EXPECT_TRUE(list.anyFlagged());
  list.clearSounds();
  EXPECT_FALSE(list.anyFlagged());
}

TEST(qocVariationList, TakeAtOutsideLeavesTheListAsItWas) {
  qocVariationList list;
  qocVariation* v = new qocVariation();
  list.add(v);
  // Index 1 equals the count: a valid place to insert, but with nothing to take.
  for (int index : {-1, 1, 5}) EXPECT_EQ(list.takeAt(index), nullptr) << index;
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0), v);
}

}  // namespace
