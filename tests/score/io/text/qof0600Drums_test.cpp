#include <gtest/gtest.h>

#include <string>

#include "qof0600TestFile.h"
#include "qofDataRec154.h"
#include "qofDataRec198.h"

// Drum maps, drum channels and drum keys: the entries of a "drum.map"
// preset take their notes from the "drum.ch" keys of their drum part's
// port and channel, and every sounding entry becomes a drum key with a
// drum-map record.

namespace drums60Test {

// The note line of a drum channel: key 0 plays 127, key 35 36, key 37 38,
// key 59 200 (no note); 70 values, six more than the channel's 64 keys.
std::string noteLine() {
  std::string line = "data\tdrum.ch.note";
  for (int i = 0; i < 70; ++i) {
    int note = i == 0 ? 127 : i == 35 ? 36 : i == 37 ? 38 : i == 59 ? 200 : 128;
    line += "\t" + std::to_string(note);
  }
  return line + "\n";
}

// 40 names for a preset of 32 entries.
std::string longNameLine() {
  std::string line = "data\tname\tKick\tSnare";
  for (int i = 2; i < 40; ++i) line += "\t";
  return line + "\n";
}

// Conductor, a normal part, and a drum part (index 2) on MIDI port 1
// channel 9 with the clef item given.
std::string drumScore(const char* clefEntry) {
  return std::string(
             "QOMVA 6.0\n"
             "part.60\n{\nhead\nnormal\tline5\t0\tPiano\t1\t0\ndrum\tline5\t0\tKit\t1\t9\n}\n"
             "preset.score.60\n{\nprs.type\tdrum.map\n"
             "data\tname\tBefore the part line\n"
             "part\t2\n") +
         longNameLine() +
         "data\tY\t5\t5\t5\t5\t5\n"
         "data\tdrum.map.style\t5\t2\t0\t1\t7\t3\n"
         "data\tinst\t36\t38\t1\t60\t1\n"
         "}\n"
         "preset.midi.60\n{\nprs.type\tdrum.ch\n"
         "data\tnote\t99\n"
         "slot\tport.midi\nport\t1\nch\t9\n" +
         noteLine() +
         "}\n"
         "frame.30\n{\n1 0 1920 0 0\n}\n"
         "item.30\n{\n" +
         clefEntry + "\n}\n";
}

struct Key {
  const char* name;
  int note;
  int flag;
  int head;
  int stem;
  int position;  // before the clef
  int mark;
};

TEST(qof0600Drums, DrumKeysAndMaps) {
  // Entry 2 (style 0) has no instrument; entries 5 to 31 were never given
  // a style but entry 5 (style 3); entries without a key play 60, flagged.
  Key keys[31] = {
      {"Kick", 36, 1, 2, 1, 5, 0},  {"Snare", 38, 1, 3, -1, 5, 0}, {"", 60, 0, 2, -1, 5, 0},
      {"", 127, 1, 3, 1, 5, 0},     {"", 60, 0, 3, -1, 0, 2},
  };
  for (int i = 5; i < 31; ++i) keys[i] = Key{"", 60, 0, 3, 1, 0, 0};
  struct Clef {
    const char* entry;
    int shift;  // the clef's shift plus its row
  };
  const Clef clefs[] = {{"60 1 0 2 0 2 9001", 6 + 2}, {"60 1 0 2 0 2 9002", -6 + 2}, {"60 1 0 1 0 2 9002", 6}};
  for (const Clef& clef : clefs) {
    SCOPED_TRACE(clef.entry);
    qofData store;
    ASSERT_TRUE(readScore60(store, drumScore(clef.entry)));
    qoDataRecordList* entries = store.list(qofDataRec198::kKind);
    qoDataRecordList* maps = store.list(qofDataRec154::kKind);
    // Piano: 9 entries; Kit: its instrument entry (9), then 31 drum keys.
    ASSERT_EQ(entries->count(), 10 + 31);
    ASSERT_EQ(maps->count(), 31);
    for (int n = 0; n < 31; ++n) {
      SCOPED_TRACE(n);
      const Key& k = keys[n];
      qofDataRec198* key = static_cast<qofDataRec198*>(entries->at(10 + n));
      EXPECT_EQ(key->role, 3);
      EXPECT_EQ(key->assignmentNumber, 1);
      EXPECT_EQ(key->secondCode, n);
      EXPECT_EQ(std::string(key->name.text()), k.name);
      EXPECT_EQ(key->setup[15], k.flag);
      EXPECT_EQ(key->setup[16], k.note);
      qofDataRec154* map = static_cast<qofDataRec154*>(maps->at(n));
      EXPECT_EQ(map->number, n);
      EXPECT_EQ(map->secondNumber, 10 + n);
      EXPECT_EQ(map->code1, n + 1);
      EXPECT_EQ(map->code2, k.head);
      EXPECT_EQ(map->code3, k.stem);
      EXPECT_EQ(map->value, k.position + clef.shift);
      EXPECT_EQ(map->articulation, k.mark);
    }
  }
}

// Entries of a part that is no drum part, and a part index the file
// lacks, give no drum keys; the audio notes (mode 3) are looked up on the
// audio port's keys.
TEST(qof0600Drums, OnlyDrumPartsGetKeys) {
  qofData store;
  ASSERT_TRUE(readScore60(store,
                          "QOMVA 6.0\n"
                          "part.60\n{\nhead\nnormal\tline5\t0\tPiano\t1\t9\n}\n"
                          "preset.score.60\n{\nprs.type\tdrum.map\npart\t1\npart\t8\n"
                          "data\tstyle\t1\t1\n}\n"
                          "preset.midi.60\n{\nprs.type\tdrum.ch\nslot\tport.midi\nport\t1\nch\t9\n"
                          "data\tnote\t36\n}\n"));
  EXPECT_EQ(store.list(qofDataRec154::kKind)->count(), 0);
  EXPECT_EQ(store.list(qofDataRec198::kKind)->count(), 9);
}

TEST(qof0600Drums, AudioModeTakesTheAudioNotes) {
  qof0600 reader;
  qofData store;
  std::string path = writeTextScore("drums60.txt",
                                    "{\nhead\ndrum\tline5\t0\tKit\t0\t0\t2\t3\n}\n"
                                    "prs.type\tdrum.map\npart\t1\ndata\tstyle\t1\ndata\tinst\t2\n}\n"
                                    "slot\tport.audio\nport\t2\nch\t3\ndata\tnote\t0\t42\n}\n");
  FILE* file = fopen(path.c_str(), "rt");
  ASSERT_NE(file, nullptr);
  reader.readPartSection(file, store);
  char typeLine[64];
  ASSERT_NE(fgets(typeLine, sizeof typeLine, file), nullptr);
  reader.readDrumMapPreset(file, store);
  reader.readDrumChannelPreset(file, store);
  fclose(file);
  DeleteFileA(path.c_str());
  ASSERT_TRUE(reader.resolveDrumNotes(store));
  ASSERT_TRUE(reader.convertChannelsByModule(store, 3));
  ASSERT_TRUE(reader.convertPartSoundsByKind(store, 3));
  ASSERT_TRUE(reader.addDrumKeys(store, 3));
  ASSERT_EQ(store.list(qofDataRec154::kKind)->count(), 32);
  qofDataRec198* key = static_cast<qofDataRec198*>(store.list(qofDataRec198::kKind)->at(1));
  EXPECT_EQ(key->setup[15], 1);
  EXPECT_EQ(key->setup[16], 42);
  // The lists are consumed: a second call adds nothing.
  ASSERT_TRUE(reader.addDrumKeys(store, 3));
  EXPECT_EQ(store.list(qofDataRec154::kKind)->count(), 32);
  EXPECT_EQ(reader.findDrumChannelKey(2, 2, 3, 1), nullptr);
}

}  // namespace drums60Test
