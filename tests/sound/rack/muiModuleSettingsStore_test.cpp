// The rack's store of module settings: records by key, in the order added,
// found byte for byte.
#include <gtest/gtest.h>

#include "midiModuleState.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"

// Records keep their order and their contents; finding compares whole keys
// byte for byte, case included; the first of two records of one key is
// the one found.
TEST(muiModuleSettingsStore, FindsRecordsByTheirWholeKey) {
  muiModuleSettingsStore store;
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.find("SC"), nullptr);
  midiModuleState* sc = store.add("SC");
  midiModuleState* xg = store.add("XG");
  midiModuleState* again = store.add("SC");
  ASSERT_NE(sc, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(sc, again);
  EXPECT_EQ(sc->name, qoStr("SC"));
  EXPECT_EQ(sc->ports.count(), 0);
  sc->addPort(0)->portName = "Fake MIDI 1";
  EXPECT_EQ(store.count(), 3);

  const struct {
    const char* key;
    int index;
  } cases[] = {{"SC", 0}, {"XG", 1}, {"sc", -1}, {"S", -1}, {"SC ", -1}, {"", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(store.indexOf(c.key), c.index) << c.key;
    EXPECT_EQ(store.find(c.key), store.at(c.index)) << c.key;
  }
  EXPECT_EQ(store.find("SC")->ports.get(0)->portName, qoStr("Fake MIDI 1"));
  EXPECT_EQ(store.at(1), xg);
  EXPECT_EQ(store.at(2), again);
  EXPECT_EQ(store.at(3), nullptr);
  EXPECT_EQ(store.at(-1), nullptr);
  // An empty key is a key like any other.
  midiModuleState* unnamed = store.add("");
  EXPECT_EQ(store.find(""), unnamed);
}

// Removing takes out the first record of the key only; a key the store
// lacks changes nothing and still answers true; clear empties it.
TEST(muiModuleSettingsStore, RemoveAndClear) {
  muiModuleSettingsStore store;
  store.add("SC");
  midiModuleState* xg = store.add("XG");
  midiModuleState* second = store.add("SC");
  EXPECT_TRUE(store.remove("GM"));
  EXPECT_TRUE(store.remove("xg"));
  EXPECT_EQ(store.count(), 3);
  EXPECT_TRUE(store.remove("SC"));
  EXPECT_EQ(store.count(), 2);
  EXPECT_EQ(store.at(0), xg);
  EXPECT_EQ(store.find("SC"), second);
  EXPECT_TRUE(store.remove("SC"));
  EXPECT_EQ(store.find("SC"), nullptr);
  EXPECT_TRUE(store.remove("SC"));
  EXPECT_EQ(store.count(), 1);
  store.add("GS");
  EXPECT_TRUE(store.clear());
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.find("XG"), nullptr);
  EXPECT_TRUE(store.clear());
}
