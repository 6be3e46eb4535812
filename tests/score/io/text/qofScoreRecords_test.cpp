// Binary score containers of versions 7.1 to 8.14: the older record kinds
// are carried over into the current ones, and a damaged container is
// refused whole, leaving the store empty.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "qofData.h"
#include "qofDataRec143.h"
#include "qofDataRec145.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec196.h"
#include "qofDataRec197.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "qofOldContainerBytes.h"
#include "qofScoreRecords.h"
#include "qofTextScoreBytes.h"

using namespace oldContainer;

namespace scoreRecordsTest {

template <class R>
R* recordAt(qofData& store, int kind, int i) {
  return static_cast<R*>(store.list(kind)->at(i));
}

int countOf(qofData& store, int kind) {
  return store.list(kind)->count();
}

class qofScoreRecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int serial = 0;
    path = textScorePath(("container" + std::to_string(++serial) + ".qom").c_str());
  }
  void TearDown() override { DeleteFileA(path.c_str()); }

  bool read(const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    qofScoreRecords reader;
    return reader.readScore(path.c_str(), store);
  }

  // Every kind a score container may hold is empty.
  void expectEmptyStore() {
    for (int i = 0; i < qofData::kCodedKindCount; ++i)
      EXPECT_EQ(countOf(store, qofData::kCodedKinds[i]), 0) << qofData::kCodedKinds[i];
  }

  std::string path;
  qofData store;
};

TEST_F(qofScoreRecordsTest, TwoOlderPartSettingsBecomeTwoCurrentOnesInOrder) {
  std::string parts = part145(0, "Flute", "Fl.", 2, -2) + part145(1, "Drums", "Dr.", 1, 0);
  ASSERT_TRUE(read(container({section(145, 2, parts)}, 7, 1)));
  ASSERT_EQ(countOf(store, 145), 2);  // the older records stay
  ASSERT_EQ(countOf(store, 197), 2);
  qofDataRec197* first = recordAt<qofDataRec197>(store, 197, 0);
  qofDataRec197* second = recordAt<qofDataRec197>(store, 197, 1);
  EXPECT_STREQ(first->name.text(), "Flute");
  EXPECT_STREQ(first->shortName.text(), "Fl.");
  EXPECT_EQ(first->partIndex, 0);
  EXPECT_EQ(first->transposition, -2);
  EXPECT_EQ(first->partKind, 2);
  EXPECT_STREQ(second->name.text(), "Drums");
  EXPECT_EQ(second->partIndex, 1);
  EXPECT_EQ(second->partKind, 1);
  // Fields the older kind lacks keep their defaults.
  EXPECT_EQ(second->staffKind, 0);
  EXPECT_EQ(second->sourceNumber, -1);
}

TEST_F(qofScoreRecordsTest, AnUpgradedModuleHasItsFifthPortFlagSet) {
  std::string modules = module157(3, "Port A", 0) + module157(4, "Port B", 9);
  ASSERT_TRUE(read(container({section(157, 2, modules)})));
  ASSERT_EQ(countOf(store, 199), 2);
  for (int i = 0; i < 2; ++i) {
    qofDataRec199* m = recordAt<qofDataRec199>(store, 199, i);
    EXPECT_EQ(m->portFlags[4], 1) << i;
    EXPECT_EQ(m->portFlags[2], 3) << i;
    EXPECT_EQ(m->secondValue, 77) << i;
  }
  EXPECT_STREQ(recordAt<qofDataRec199>(store, 199, 0)->deviceName.text(), "Port A");
  EXPECT_EQ(recordAt<qofDataRec199>(store, 199, 1)->number, 4);
  EXPECT_EQ(recordAt<qofDataRec199>(store, 199, 1)->portFlags[3], 9);
}

TEST_F(qofScoreRecordsTest, HeaderSettingsSlotsAndNamesAreCarriedOver) {
  ASSERT_TRUE(read(container({section(143, 1, header143("Sonata")), section(149, 1, settings149(90, -3)),
                              section(152, 1, slot152(5, "Slot")), section(156, 2, named156("a") + named156("b"))})));
  ASSERT_EQ(countOf(store, 232), 1);
  qofDataRec232* header = recordAt<qofDataRec232>(store, 232, 0);
  EXPECT_STREQ(header->title.text(), "Sonata");
  EXPECT_STREQ(header->arranger.text(), "arr");
  EXPECT_EQ(header->titleStyle, 2);
  EXPECT_EQ(header->partKeyFlag, 0);
  // The answer text comes from the store's one record of kind 193, made for
  // the header.
  EXPECT_EQ(countOf(store, 193), 1);
  ASSERT_EQ(countOf(store, 192), 1);
  qofDataRec192* settings = recordAt<qofDataRec192>(store, 192, 0);
  EXPECT_EQ(settings->tempo, 90);
  EXPECT_EQ(settings->tempoUnit, 8);
  EXPECT_EQ(settings->unitDotted, 1);
  EXPECT_EQ(settings->ticksPerQuarter, 48);
  EXPECT_EQ(settings->key, -3);
  ASSERT_EQ(countOf(store, 231), 1);
  EXPECT_STREQ(recordAt<qofDataRec231>(store, 231, 0)->name.text(), "Slot");
  EXPECT_EQ(recordAt<qofDataRec231>(store, 231, 0)->number, 5);
  EXPECT_EQ(recordAt<qofDataRec231>(store, 231, 0)->kind, 2);
  ASSERT_EQ(countOf(store, 196), 2);
  EXPECT_STREQ(recordAt<qofDataRec196>(store, 196, 1)->name.text(), "b");
}

TEST_F(qofScoreRecordsTest, KindsWithoutOlderRecordsGetNone) {
  // Older kinds listed with no records, and a container of no sections.
  ASSERT_TRUE(read(container({section(145, 0, ""), section(157, 0, "")})));
  expectEmptyStore();
  qofScoreRecords reader;
  for (bool (qofScoreRecords::*upgrade)(qofData&) :
       {&qofScoreRecords::upgradeHeader, &qofScoreRecords::upgradePrintLayout, &qofScoreRecords::upgradeKind156,
        &qofScoreRecords::upgradePartSettings, &qofScoreRecords::upgradeRackSlots,
        &qofScoreRecords::upgradeRackEntries, &qofScoreRecords::upgradeModules})
    EXPECT_TRUE((reader.*upgrade)(store));
  ASSERT_TRUE(read(container({})));
  expectEmptyStore();
}

struct Damage {
  const char* what;
  std::string bytes;
  int code;  // the store's failure code
};

// Each damaged container is refused as a whole: nothing of it stays, not
// even the records before the damage.
TEST_F(qofScoreRecordsTest, DamagedContainersAreRefusedAndLeaveTheStoreEmpty) {
  const std::string parts = part145(0, "Flute", "Fl.") + part145(1, "Oboe", "Ob.");
  const std::string good = container({section(145, 2, parts), section(157, 1, module157(1, "Port"))});
  // The first byte of the last section, which its checksum always takes in.
  std::string badSum = good;
  badSum[good.size() - (4 + module157(1, "Port").size())] ^= 0x40;
  // A text that runs on past the end of the content: no NUL before the end.
  std::string openText = part145(0, "Flute", "Fl.") + u16(1) + u16(7) + "Unended";
  const Damage cases[] = {
      {"magic", container({section(145, 2, parts)}, 8, 14, "QOMV-SCORX"), 3},
      {"magic case", container({section(145, 2, parts)}, 8, 14, "qomv-score"), 3},
      {"checksum", badSum, 13},
      {"payload length past the end", container({section(145, 2, parts)}, 8, 14, "QOMV-SCORE", 5000), 10},
      {"text past the payload", container({section(157, 1, module157(1, "Port")), section(145, 2, openText)}), 10},
      {"record count past the payload", container({section(145, 3, parts)}), 10},
      {"cut inside the magic field", good.substr(0, 12), 9},
      {"cut inside the link list", good.substr(0, 27), 10},
      {"cut inside the content", good.substr(0, good.size() - 4), 10},
      {"empty file", "", 3},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    store.needHeader();
    EXPECT_FALSE(read(c.bytes));
    EXPECT_EQ(store.failure(), c.code);
    for (int kind : {145, 197, 157, 199}) EXPECT_EQ(countOf(store, kind), 0) << kind;
  }
}

// A length or count of two thousand million in a 200-byte container is
// refused before anything of that size is made: the process runs on.
TEST_F(qofScoreRecordsTest, HugeLengthsInASmallContainerAreRefusedUnallocated) {
  const long long huge = 2000000000;
  // An item record (148) whose first data stream claims the huge length.
  std::string item = u16(0) + u32(0) + u32(0) + u32(huge) + std::string(130, 'x');
  // A section whose record count claims it.
  std::string names;
  for (int i = 0; i < 20; ++i) names += named156("n" + std::to_string(i));
  const Damage cases[] = {
      {"payload length", container({section(156, 1, named156(std::string(150, 'p')))}, 8, 0, "QOMV-SCORE", huge), 10},
      {"record stream length", container({section(148, 1, item)}), 10},
      {"record count", container({section(156, (int)huge, names)}), 10},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LE(c.bytes.size(), 200u);
    EXPECT_FALSE(read(c.bytes));
    EXPECT_EQ(store.failure(), c.code);
    EXPECT_EQ(countOf(store, 148), 0);
    EXPECT_EQ(countOf(store, 156), 0);
    EXPECT_EQ(countOf(store, 196), 0);
  }
}

TEST_F(qofScoreRecordsTest, AMissingFileIsRefused) {
  qofScoreRecords reader;
  EXPECT_FALSE(reader.readScore(textScorePath("no-such.qom").c_str(), store));
  EXPECT_EQ(store.failure(), 1);
}

// The print and part containers run their own upgrades only.
TEST_F(qofScoreRecordsTest, PartFilesUpgradeTheirPartsAndSlots) {
  std::string bytes = container({section(145, 1, part145(2, "Horn", "Hn.")), section(152, 1, slot152(1, "S"))}, 8,
                                3, "QOMV-PART");
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  qofScoreRecords reader;
  ASSERT_TRUE(reader.readPartFile(path.c_str(), store, "QOMV-PART"));
  ASSERT_EQ(countOf(store, 197), 1);
  EXPECT_STREQ(recordAt<qofDataRec197>(store, 197, 0)->name.text(), "Horn");
  EXPECT_EQ(countOf(store, 231), 1);
  qofData other;
  EXPECT_FALSE(reader.readPartFile(path.c_str(), other, "QOMV-OTHER"));
  EXPECT_EQ(other.failure(), 3);
}

}  // namespace scoreRecordsTest
