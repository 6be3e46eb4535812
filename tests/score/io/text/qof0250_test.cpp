#include <gtest/gtest.h>

#include <string>

#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qof0250.h"
#include "qofDrumEntry.h"
#include "qofPartRec.h"
#include "qofTextScoreBytes.h"

// Format 2.5: the drum section, drum parts with their drum keys and drum
// map, and the note line with its head flags and companion.

namespace reader25Test {

// A reader whose drum entries can be looked at before the conversion
// deletes them.
class DrumReader : public qof0250 {
public:
  bool convertDrumMap(qofData& store) override {
    seen.clear();
    for (int i = 0; i < drumEntries.count(); ++i) {
      const qofDrumEntry* e = drumEntries.get(i);
      seen.push_back({e->index, e->note, e->staffPosition, e->type, e->name.text(), e->head, e->stem, e->mark});
    }
    return qof0250::convertDrumMap(store);
  }
  struct Seen {
    int index, note, staffPosition, type;
    std::string name;
    int head, stem, mark;
  };
  std::vector<Seen> seen;
};

template <class T>
T* rec(qofData& store, int i) {
  return static_cast<T*>(store.list(T::kKind)->at(i));
}

int countOf(qofData& store, int kind) {
  return store.list(kind)->count();
}

std::string le32(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

TEST(qof0250, EmptyDrumSectionGivesTheTenDefaultInstruments) {
  DrumReader reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 2.5\ndrum\n{\n}\n"));
  const char* names[] = {"Bass Drum",   "Snare Drum",  "Pedal Hi-Hat", "Close Hi-Hat", "Open Hi-Hat",
                         "Crash Cymbal", "Ride Cymbal", "Tom 1",        "Tom 2",        "Tom 3"};
  const int notes[] = {36, 38, 44, 42, 46, 49, 51, 50, 47, 43};
  const int positions[] = {9, 5, 11, 1, 1, -1, -1, 2, 3, 4};
  const int types[] = {4, 0, 5, 1, 2, 3, 1, 0, 0, 0};
  ASSERT_EQ(reader.seen.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(reader.seen[i].index, i);
    EXPECT_EQ(reader.seen[i].name, names[i]);
    EXPECT_EQ(reader.seen[i].note, notes[i]) << names[i];
    EXPECT_EQ(reader.seen[i].staffPosition, positions[i]) << names[i];
    EXPECT_EQ(reader.seen[i].type, types[i]) << names[i];
  }
  // Passed through the type table: bass drum type 4, open hi-hat type 2.
  EXPECT_EQ(reader.seen[0].head, 2);
  EXPECT_EQ(reader.seen[0].stem, 1);
  EXPECT_EQ(reader.seen[4].head, 3);
  EXPECT_EQ(reader.seen[4].mark, 2);
}

TEST(qof0250, DrumEntryFields) {
  DrumReader reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 2.5\ndrum\n{\nformat a b\nx 38 y 5 0 'Snare Drum' more\n}\n"));
  ASSERT_EQ(reader.seen.size(), 1u);
  const DrumReader::Seen& e = reader.seen[0];
  EXPECT_EQ(e.index, 0);
  EXPECT_EQ(e.note, 38);
  EXPECT_EQ(e.staffPosition, 5);
  EXPECT_EQ(e.name, "Snare Drum");
  EXPECT_EQ(e.head, 2);
  EXPECT_EQ(e.stem, -1);
  EXPECT_EQ(e.mark, 0);

  // A short line reads its missing numbers as 0 and its name as empty; a
  // second section counts from 0 again and adds no defaults.
  DrumReader twice;
  qofData store2;
  ASSERT_TRUE(readTextScore(twice, store2, "QOMVA 2.5\ndrum\n{\nx 40 y 3\n}\ndrum\n{\n}\ndrum\n{\nx 41\n}\n"));
  ASSERT_EQ(twice.seen.size(), 2u);
  EXPECT_EQ(twice.seen[0].note, 40);
  EXPECT_EQ(twice.seen[0].staffPosition, 3);
  EXPECT_EQ(twice.seen[0].type, 0);
  EXPECT_EQ(twice.seen[0].name, "");
  EXPECT_EQ(twice.seen[1].index, 0);
  EXPECT_EQ(twice.seen[1].note, 41);
}

// Head, stem and mark by type; a type outside 0..5 keeps what a new entry
// holds, the drum map's defaults.
TEST(qof0250, HeadStemAndMarkByType) {
  const int expected[][4] = {{0, 2, -1, 0}, {1, 3, -1, 0}, {2, 3, -1, 2}, {3, 3, -1, 1},
                             {4, 2, 1, 0},  {5, 3, 1, 0},  {6, 2, -1, 0}, {-1, 2, -1, 0}};
  qof0250 reader;
  for (const auto& c : expected) {
    qofDrumEntry entry;
    entry.type = c[0];
    EXPECT_TRUE(reader.normaliseDrumEntry(entry));
    EXPECT_EQ(entry.head, c[1]) << c[0];
    EXPECT_EQ(entry.stem, c[2]) << c[0];
    EXPECT_EQ(entry.mark, c[3]) << c[0];
  }
}

const char* const kTwoDrumParts =
    "QOMVA 2.5\n"
    "channel\n{\n"
    "0 1 0 64 100 40 0 0 x Piano\n"
    "9 0 0 64 110 40 0 0 x Kit\n"
    "}\n"
    "part\n{\n0\n9\n9\n}\n"
    "frame\n{\n1 0 1920\n}\n"
    "drum\n{\n"
    "x 36 y 9 4 Bass\n"
    "x 38 y 5 0 Snare\n"
    "x 42 y 1 1 Hat\n"
    "}\n"
    "item\n{\n"
    "1 0 2 0 2 9002\n"
    "1 0 2 10 10 20000 60 1 0 0 0\n"
    "}\n";

// Each drum part gets a drum rack slot with its instrument entry and one
// drum key per instrument; each drum-map record points at a key of its
// own part's slot.
TEST(qof0250, TwoDrumPartsShareOneDrumSection) {
  qof0250 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, kTwoDrumParts));
  ASSERT_EQ(countOf(store, qofDataRec231::kKind), 3);
  EXPECT_EQ(rec<qofDataRec231>(store, 0)->kind, 1);
  EXPECT_EQ(rec<qofDataRec231>(store, 1)->kind, 2);
  EXPECT_EQ(rec<qofDataRec231>(store, 2)->kind, 2);
  // Normal part: instrument entry and eight effect places; each drum part:
  // its instrument entry, then after all parts the drum keys.
  ASSERT_EQ(countOf(store, qofDataRec198::kKind), 9 + 1 + 1 + 6);
  int keys = 0;
  for (int i = 0; i < countOf(store, qofDataRec198::kKind); ++i) {
    qofDataRec198* e = rec<qofDataRec198>(store, i);
    if (e->role != 3) continue;
    ++keys;
    EXPECT_EQ(e->setup[15], 1);
    EXPECT_EQ(e->namedSettingNumber, 1);  // the settings of channel 9
  }
  EXPECT_EQ(keys, 6);
  ASSERT_EQ(countOf(store, qofDataRec154::kKind), 6);
  const char* names[] = {"Bass", "Snare", "Hat"};
  const int notes[] = {36, 38, 42};
  for (int m = 0; m < 6; ++m) {
    qofDataRec154* map = rec<qofDataRec154>(store, m);
    EXPECT_EQ(map->number, m);
    int drumPart = 2 + m / 3;
    int j = m % 3;
    qofDataRec198* key = rec<qofDataRec198>(store, map->secondNumber);
    EXPECT_EQ(key->role, 3);
    EXPECT_EQ(key->assignmentNumber, static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(drumPart))->rackSlotIndex);
    EXPECT_EQ(key->secondCode, j);
    EXPECT_STREQ(key->name.text(), names[j]);
    EXPECT_EQ(key->setup[16], notes[j]);
    EXPECT_EQ(map->code1, j);
  }
  // Part 2's first clef is "clef.f" at row 2: bass drum 9 - 6 + 2 = 5;
  // part 3 has no clef: 9 + 6 = 15.
  EXPECT_EQ(rec<qofDataRec154>(store, 0)->value, 5);
  EXPECT_EQ(rec<qofDataRec154>(store, 1)->value, 5 - 6 + 2);
  EXPECT_EQ(rec<qofDataRec154>(store, 3)->value, 15);
  EXPECT_EQ(rec<qofDataRec154>(store, 5)->value, 7);
  // Head, stem and mark of the bass drum (type 4) and the hi-hat (type 1).
  EXPECT_EQ(rec<qofDataRec154>(store, 0)->code2, 2);
  EXPECT_EQ(rec<qofDataRec154>(store, 0)->code3, 1);
  EXPECT_EQ(rec<qofDataRec154>(store, 2)->code2, 3);
  EXPECT_EQ(rec<qofDataRec154>(store, 2)->code3, -1);
  EXPECT_EQ(rec<qofDataRec154>(store, 2)->articulation, 0);
  // The part settings keep the drum kind and their slots.
  ASSERT_EQ(countOf(store, qofDataRec197::kKind), 4);
  EXPECT_EQ(rec<qofDataRec197>(store, 2)->partKind, 3);
  EXPECT_EQ(rec<qofDataRec197>(store, 2)->assignmentNumber, 1);
  EXPECT_EQ(rec<qofDataRec197>(store, 3)->assignmentNumber, 2);
}

// Without a drum section a drum part keeps its slot and instrument entry
// but gets no drum keys or drum map.
TEST(qof0250, DrumPartWithoutDrumSection) {
  qof0250 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 2.5\nchannel\n{\n9 0 0 64 110 40 0 0 x Kit\n}\npart\n{\n9\n}\n"));
  ASSERT_EQ(countOf(store, qofDataRec231::kKind), 1);
  EXPECT_EQ(rec<qofDataRec231>(store, 0)->kind, 2);
  ASSERT_EQ(countOf(store, qofDataRec198::kKind), 1);
  EXPECT_EQ(rec<qofDataRec198>(store, 0)->role, 1);
  EXPECT_STREQ(rec<qofDataRec198>(store, 0)->name.text(), "Kit");
  EXPECT_EQ(rec<qofDataRec198>(store, 0)->volume, 110);
  EXPECT_EQ(countOf(store, qofDataRec154::kKind), 0);
}

qofDataRec148* onlyItem(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// The item with the keyword, or the first one without any.
qofDataRec148* itemWithKeyword(qofData& store, const char* keyword) {
  for (int i = 0; i < countOf(store, qofDataRec148::kKind); ++i) {
    if (onlyItem(store, i)->keyword == keyword) return onlyItem(store, i);
  }
  return nullptr;
}

// The note line: head flags from bits 0 and 8 of argument 4, the fifth
// argument the companion kind; other codes read as in 2.0.
TEST(qof0250, NoteLinesAndTheirCompanions) {
  struct NoteCase {
    const char* entry;
    std::string data;
    int items;
  };
  const NoteCase cases[] = {
      {"1 0 1 0 10 20000 60 1 0 257 2", byteString({0, 60, 1, 0, 2, 3}), 2},
      {"1 0 1 0 10 20000 60 1 0 0 0", byteString({0, 60, 1, 0, 1, 2}), 1},
      {"1 0 1 0 10 20000 60 1 0 256", byteString({0, 60, 1, 0, 1, 3}), 1},
  };
  for (const NoteCase& c : cases) {
    qof0250 reader;
    qofData store;
    ASSERT_TRUE(readTextScore(reader, store,
                              std::string("QOMVA 2.5\nframe\n{\n1 0 1920\n}\nitem\n{\n") + c.entry + "\n}\n"));
    ASSERT_EQ(countOf(store, qofDataRec148::kKind), c.items) << c.entry;
    qofDataRec148* note = itemWithKeyword(store, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(streamBytes(note->data1), le32(0) + byteString({10, 7, 0})) << c.entry;
    EXPECT_EQ(streamBytes(note->data2), c.data) << c.entry;
    EXPECT_EQ(streamBytes(note->data3), le32(0)) << c.entry;
    if (c.items == 2) {
      // Companion kind 2 below the note: kind 10, data 0, 8, 0.
      qofDataRec148* companion = itemWithKeyword(store, "");
      ASSERT_NE(companion, nullptr);
      EXPECT_EQ(streamBytes(companion->data1), le32(0) + byteString({1, 10, 0}));
      EXPECT_EQ(streamBytes(companion->data2), byteString({0, 8, 0, 0}));
    }
  }
  // A dynamic reads as in 2.0, its row corrected by 1.
  qof0250 reader;
  qofData store;
  ASSERT_TRUE(readTextScore(reader, store, "QOMVA 2.5\nframe\n{\n1 0 1920\n}\nitem\n{\n1 0 1 0 10 17001\n}\n"));
  qofData store20;
  ASSERT_TRUE(readTextScore(store20, "QOMVA 2.0\nframe\n{\n1 0 1920\n}\nitem\n{\n1 0 1 0 10 17001\n}\n"));
  ASSERT_EQ(countOf(store, qofDataRec148::kKind), 1);
  ASSERT_EQ(countOf(store20, qofDataRec148::kKind), 1);
  EXPECT_EQ(streamBytes(onlyItem(store, 0)->data1), le32(0) + byteString({11, 12, 0}));
  EXPECT_EQ(streamBytes(onlyItem(store, 0)->data1), streamBytes(onlyItem(store20, 0)->data1));
  EXPECT_EQ(streamBytes(onlyItem(store, 0)->data2), streamBytes(onlyItem(store20, 0)->data2));
  EXPECT_EQ(streamBytes(onlyItem(store, 0)->data3), streamBytes(onlyItem(store20, 0)->data3));
}

}  // namespace reader25Test
