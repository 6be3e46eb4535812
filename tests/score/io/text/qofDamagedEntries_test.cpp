#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoFailingNew.h"
#include "../../../base/core/qoTraceCapture.h"
#include "qof0250.h"
#include "qof0300.h"
#include "qofData.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofPartRec.h"
#include "qofTextScoreBytes.h"

// Damaged entries of the older text formats: each is refused or read with
// defaults as stated, and the rest of the file is read on.

namespace damagedEntriesTest {

int countOf(qofData& store, int kind) {
  return store.list(kind)->count();
}

qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// The item whose head stream holds the kind (bytes 5 and 6).
qofDataRec148* itemOfKind(qofData& store, int kind) {
  for (int i = 0; i < countOf(store, qofDataRec148::kKind); ++i) {
    std::string head = streamBytes(itemAt(store, i)->data1);
    if (head.size() == 7 && (unsigned char)head[5] + 256 * (unsigned char)head[6] == kind) return itemAt(store, i);
  }
  return nullptr;
}

std::string le16(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

std::string le32(int v) {
  return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF);
}

struct DamagedCase {
  const char* name;
  int version;  // 250 or 300
  std::string file;
  std::function<void(qofData&)> check;
};

const char* const kFrame30 = "QOMVA 3.0\npart.30\n{\n1 0 C\n1 1 P\n}\nframe.30\n{\n1 0 1920 0 0\n}\n";

TEST(qofDamagedEntries, RefusedOrDefaultedAndTheRestRead) {
  const DamagedCase cases[] = {
      // 10000 divided by 0 has no value: the fermata is kept without its
      // range property.
      {"fermata 0", 300, std::string(kFrame30) + "item.30\n{\n30 1 0 1 0 10 40001 0\n30 1 0 1 0 10 17001\n}\n",
       [](qofData& store) {
         ASSERT_EQ(countOf(store, qofDataRec148::kKind), 2);
         qofDataRec148* fermata = itemOfKind(store, 16);
         ASSERT_NE(fermata, nullptr);
         EXPECT_EQ(streamBytes(fermata->data2), byteString({0}));
         EXPECT_EQ(streamBytes(fermata->data3), le32(0));
         EXPECT_NE(itemOfKind(store, 12), nullptr);
       }},
      // A strength outside 0..4 writes 0 in its place, so the flag byte
      // after it stays the last byte.
      {"attack strength 7", 300,
       std::string(kFrame30) + "item.30\n{\n30 1 0 1 0 10 43000 7 0 77\n30 1 0 1 0 10 43001 9 1 5\n30 1 0 1 0 10 17001\n}\n",
       [](qofData& store) {
         ASSERT_EQ(countOf(store, qofDataRec148::kKind), 3);
         std::vector<std::string> datas;
         for (int i = 0; i < 3; ++i) datas.push_back(streamBytes(itemAt(store, i)->data2));
         EXPECT_NE(std::find(datas.begin(), datas.end(), byteString({0, 0, 0})), datas.end());
         EXPECT_NE(std::find(datas.begin(), datas.end(), byteString({0, 0, 1})), datas.end());
         EXPECT_NE(itemOfKind(store, 12), nullptr);
       }},
      // A type outside 0..5 keeps the drum map's defaults: head 2, stem
      // -1, no mark.
      {"drum type 9", 250,
       "QOMVA 2.5\npart\n{\n9\n}\ndrum\n{\nx 38 y 5 9 Odd\nx 46 y 1 2 Open\n}\n",
       [](qofData& store) {
         ASSERT_EQ(countOf(store, qofDataRec154::kKind), 2);
         qofDataRec154* odd = static_cast<qofDataRec154*>(store.list(154)->at(0));
         EXPECT_EQ(odd->code2, 2);
         EXPECT_EQ(odd->code3, -1);
         EXPECT_EQ(odd->articulation, 0);
         qofDataRec154* open = static_cast<qofDataRec154*>(store.list(154)->at(1));
         EXPECT_EQ(open->code2, 3);
         EXPECT_EQ(open->articulation, 2);
       }},
      {"drum.30 type -3", 300, "QOMVA 3.0\npart.30\n{\n10 2 Kit\n}\ndrum.30\n{\n38 x 5 -3 Odd\n36 x 9 4 Bass\n}\n",
       [](qofData& store) {
         ASSERT_EQ(countOf(store, qofDataRec154::kKind), 2);
         qofDataRec154* odd = static_cast<qofDataRec154*>(store.list(154)->at(0));
         EXPECT_EQ(odd->code2, 2);
         EXPECT_EQ(odd->code3, -1);
         EXPECT_EQ(odd->articulation, 0);
         EXPECT_EQ(static_cast<qofDataRec154*>(store.list(154)->at(1))->code3, 1);
       }},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    qofData store;
    if (c.version == 250) {
      qof0250 reader;
      ASSERT_TRUE(readTextScore(reader, store, c.file));
    } else {
      qof0300 reader;
      ASSERT_TRUE(readTextScore(reader, store, c.file));
    }
    c.check(store);
  }
}

// A record of the 3.0 part, channel, frame or drum sections that cannot be
// made ends its section with "E:qof0300:n"; the records made before it
// stay.
struct AllocationCase {
  const char* section;  // the lines after the key line
  const char* logged;
  std::function<bool(qof0300&, FILE*, qofData&)> read;
  std::function<int(qofData&)> count;
};

TEST(qofDamagedEntries, SectionRecordsThatCannotBeMade) {
  const AllocationCase cases[] = {
      {"{\n1 1 0 64 100 40 0 0 x A\n2 1 0 64 100 40 0 0 x B\n}\n", "E:qof0300:251",
       [](qof0300& r, FILE* f, qofData& s) { return r.readChannelSection(f, s); },
       [](qofData& s) { return s.lists[qofData::kChannelEntryList].count(); }},
      {"{\n1 1 A\n2 1 B\n}\n", "E:qof0300:271",
       [](qof0300& r, FILE* f, qofData& s) { return r.readPartSection(f, s); },
       [](qofData& s) { return s.lists[qofData::kPartEntryList].count(); }},
      {"{\n1 1 A\n2 1 B\n}\n", "E:qof0300:272",
       [](qof0300& r, FILE* f, qofData& s) { return r.readPartSection(f, s); },
       [](qofData& s) { return s.lists[qofData::kPartEntryList].count(); }},
      {"{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n", "E:qof0300:293",
       [](qof0300& r, FILE* f, qofData& s) { return r.readFrameSection(f, s); },
       [](qofData& s) { return s.list(qofDataRec147::kKind)->count(); }},
      {"{\n36 x 9 4 Bass\n38 x 5 0 Snare\n}\n", "E:qof0300:501",
       [](qof0300& r, FILE* f, qofData& s) { return r.readDrumSection(f, s); }, nullptr},
  };
  for (const AllocationCase& c : cases) {
    SCOPED_TRACE(c.logged);
    bool seen = false;
    // Fail one allocation after another until the section's record is the
    // one that fails.
    for (int n = 0; n < 200 && !seen; ++n) {
      std::string path = writeTextScore("alloc.txt", c.section);
      FILE* file = fopen(path.c_str(), "rt");
      ASSERT_NE(file, nullptr);
      qofData store;
      qof0300 reader;
      bool answer;
      std::vector<std::string> lines;
      {
        qoTraceCapture trace;
        failNothrowNewAfter(n);
        answer = c.read(reader, file, store);
        failNothrowNewAfter(-1);
        traceOpen("");
        lines = trace.messages();
      }
      // The section ends at the failure: the lines after it are left.
      char rest[64] = "";
      bool more = fgets(rest, sizeof rest, file) != nullptr;
      fclose(file);
      DeleteFileA(path.c_str());
      if (std::find(lines.begin(), lines.end(), c.logged) == lines.end()) continue;
      seen = true;
      EXPECT_FALSE(answer);
      EXPECT_TRUE(more);
      if (c.count) {
        EXPECT_LE(c.count(store), 2);
      }
    }
    EXPECT_TRUE(seen);
  }
}

}  // namespace damagedEntriesTest
