/*
 * Feeds small 2.5, 3.0 and 7.0 text scores to their readers and checks what reaches the qofData
 * store when an entry is bad or a record cannot be allocated. Bad values go through a whole-file
 * read and are judged by the stored bytes and fields. Allocation failures are driven one level
 * lower: a single section or table method is called on an open file, over and over, with a later
 * allocation failing each time. The failure countdown is set through free functions rather than
 * through the reader, so each pass arms it right before the read and resets it with -1 right
 * after.
 */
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
#include "qof0700.h"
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

// The cast is unchecked, so the index must be below the count for this kind; callers loop up to
// that count or assert it first.
qofDataRec148* itemAt(qofData& store, int i) {
  return static_cast<qofDataRec148*>(store.list(qofDataRec148::kKind)->at(i));
}

// The item whose head stream holds the kind (bytes 5 and 6).
qofDataRec148* itemOfKind(qofData& store, int kind) {
  // Returns the first match in list order, or nullptr when no item has the kind, so tests can look
  // an item up without relying on its position.
  for (int i = 0; i < countOf(store, qofDataRec148::kKind); ++i) {
    std::string head = streamBytes(itemAt(store, i)->data1);
    // The size is tested first, so bytes 5 and 6 exist when they are read. The kind is stored low
    // byte first: bytes 16 and 0 give 16 + 256 * 0 = 16. The casts keep a byte of 0x80 or more
    // from counting as negative where char is signed.
    if (head.size() == 7 && (unsigned char)head[5] + 256 * (unsigned char)head[6] == kind) return itemAt(store, i);
  }
  return nullptr;
}

// Low byte first: 1920 is 0x0780 and becomes the bytes 0x80, 0x07. Bits above the lowest 16 are
// dropped.
std::string le16(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

// The low half is written before the high half, so the four bytes are in little-endian order; 1
// becomes 1, 0, 0, 0.
std::string le32(int v) {
  return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF);
}

struct DamagedCase {
  const char* name;
  int version;  // 250 or 300
  std::string file;
  // An ASSERT inside this function leaves only the function, so a fatal mismatch in one case does
  // not keep the later cases from running.
  std::function<void(qofData&)> check;
};

// Common opening of the 3.0 item cases: a part section and one frame, closed before the case
// appends its own item.30 section.
const char* const kFrame30 = "QOMVA 3.0\npart.30\n{\n1 0 C\n1 1 P\n}\nframe.30\n{\n1 0 1920 0 0\n}\n";

TEST(qofDamagedEntries, RefusedOrDefaultedAndTheRestRead) {
  const DamagedCase cases[] = {
      // 10000 divided by 0 has no value: the fermata is kept without its
      // range property.
      {"fermata 0", 300, std::string(kFrame30) + "item.30\n{\n30 1 0 1 0 10 40001 0\n30 1 0 1 0 10 17001\n}\n",
       [](qofData& store) {
         // Both rows must give an item. The second row, 17001, is sound and appears as kind 12,
         // which shows that reading went on past the damaged one.
         ASSERT_EQ(countOf(store, qofDataRec148::kKind), 2);
         qofDataRec148* fermata = itemOfKind(store, 16);
         ASSERT_NE(fermata, nullptr);
         // With the range left out, data2 is a single zero byte and data3 a 32-bit zero.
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
         // The rows carry 7 then 0, and 9 then 1. Both strengths turn into 0 while the flag is
         // kept, so the streams end in 0 and 1. They are searched by value, so the order of the
         // items does not matter.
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
         // Type 2 on the following line gives head 3 and mark 2. Both differ from the defaults, so
         // this entry was really mapped and did not inherit anything from the odd one.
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
         // Type 4 gives 1 here, unlike the default -1 of the entry before it.
         EXPECT_EQ(static_cast<qofDataRec154*>(store.list(154)->at(1))->code3, 1);
       }},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    qofData store;
    // Any version other than 250 goes to the 3.0 reader, so a case for another format needs a
    // branch of its own.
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
  // May be left empty, as the drum case does; it has to be tested before the call, because calling
  // an empty std::function throws.
  std::function<int(qofData&)> count;
};

TEST(qofDamagedEntries, SectionRecordsThatCannotBeMade) {
  // The two part cases use the same text but expect different codes, 271 and 272: one section read
  // has two places that can fail, and the loop below goes on until it meets the one named.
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
      // File, store and reader are made anew for each n, so nothing kept by an earlier failed pass
      // can affect the count or the read position.
      std::string path = writeTextScore("alloc.txt", c.section);
      FILE* file = fopen(path.c_str(), "rt");
      ASSERT_NE(file, nullptr);
      qofData store;
      qof0300 reader;
      bool answer;
      std::vector<std::string> lines;
      {
        qoTraceCapture trace;
        // Armed only now, after the file is open and the store and reader exist, so the countdown
        // starts with the read itself.
        failNothrowNewAfter(n);
        answer = c.read(reader, file, store);
        failNothrowNewAfter(-1);
        traceOpen("");
        lines = trace.messages();
      }
      // The section ends at the failure: the lines after it are left.
      char rest[64] = "";
      // The closing brace is the last line of the text. A failure at the first row leaves the
      // second row and the brace, one at the second row leaves the brace; a section read to its
      // end would leave nothing.
      bool more = fgets(rest, sizeof rest, file) != nullptr;
      fclose(file);
      DeleteFileA(path.c_str());
      // Another allocation failed, or none did, so this pass says nothing about the wanted code.
      // The file is already closed and deleted, which lets the next pass write the same name.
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

// 7.0 tables: a row whose record cannot be made ends its table with the
// table's own code; the rows before it stay and the lines after it are left
// to the top level.
struct TableAllocationCase {
  const char* table;
  const char* logged;
  // A pointer to the table method, so the read skips the header check, the dispatch by table name
  // and the finishing steps.
  bool (qof0700::*read)(FILE*, qofData&);
  std::string rows;
  std::function<int(qofData&)> count;
};

// The number is captured by value, so the returned function stays valid after this call ends. This
// one counts in the store's lists array, kindCount through list(kind).
std::function<int(qofData&)> listCount(int list) {
  return [list](qofData& s) { return s.lists[list].count(); };
}

std::function<int(qofData&)> kindCount(int kind) {
  return [kind](qofData& s) { return s.list(kind)->count(); };
}

TEST(qofDamagedEntries, TableRecordsThatCannotBeMade) {
  // One pair of rows serves nearly all tables. Each row starts with a TAB, which leaves the first
  // field empty, so the values begin at column 2.
  const std::string two = "\t1\t2\tthree\t4\tfive\n\t6\t7\teight\t9\tten\n";
  const TableAllocationCase cases[] = {
      {"art", "E:qof0700:301", &qof0700::readArtTable, two, listCount(qofData::kArtList)},
      {"art.midi", "E:qof0700:302", &qof0700::readArtMidiTable, two, listCount(qofData::kArtMidiList)},
      {"art.vst", "E:qof0700:303", &qof0700::readArtVstTable, two, listCount(qofData::kArtVstList)},
      {"art.local", "E:qof0700:304", &qof0700::readArtLocalTable, two, listCount(qofData::kArtLocalList)},
      {"midi.port", "E:qof0700:305", &qof0700::readMidiPortTable, two, listCount(qofData::kMidiPortList)},
      {"midi.ch", "E:qof0700:306", &qof0700::readMidiChTable, two, listCount(qofData::kMidiChannelList)},
      {"midi.ch.prm", "E:qof0700:307", &qof0700::readMidiChPrmTable, two, listCount(qofData::kRackSlotList)},
      {"audio.port", "E:qof0700:311", &qof0700::readAudioPortTable, two, listCount(qofData::kAudioPortList)},
      {"audio.ins", "E:qof0700:312", &qof0700::readAudioInsTable, two, kindCount(180)},
      {"audio.snd", "E:qof0700:313", &qof0700::readAudioSndTable, two, kindCount(181)},
      {"audio.total", "E:qof0700:314", &qof0700::readAudioTotalTable, two, kindCount(182)},
      {"audio.ch", "E:qof0700:315", &qof0700::readAudioChTable, two, listCount(qofData::kAudioChannelList)},
      {"audio.ch.prm", "E:qof0700:316", &qof0700::readAudioChPrmTable, two,
       listCount(qofData::kAudioChannelParamList)},
      {"audio.rack.ch", "E:qof0700:317", &qof0700::readAudioRackChTable, two,
       listCount(qofData::kAudioRackChannelList)},
      {"vst", "E:qof0700:318", &qof0700::readVstTable, two, listCount(qofData::kVstList)},
      {"vst.prm", "E:qof0700:319", &qof0700::readVstPrmTable, two, listCount(qofData::kVstParamList)},
      {"vst.bank", "E:qof0700:320", &qof0700::readVstBankTable, two, listCount(qofData::kVstBankList)},
      {"vst.bank.data", "E:qof0700:321", &qof0700::readVstBankDataTable, "\t1\t0\t2\tab\n\t1\t2\t2\tcd\n",
       listCount(qofData::kVstBankDataList)},
      {"mix.0600", "E:qof0700:323", &qof0700::readMixTable, two, listCount(qofData::kMixUnitList)},
      {"local.ch", "E:qof0700:324", &qof0700::readLocalChTable, two, listCount(qofData::kLocalChannelList)},
      {"local.ch.prm", "E:qof0700:325", &qof0700::readLocalChPrmTable, two,
       listCount(qofData::kLocalChannelParamList)},
      {"write", "E:qof0700:331", &qof0700::readWriteTable, two, kindCount(142)},
      {"score.info", "E:qof0700:332", &qof0700::readScoreInfoTable, two, kindCount(232)},
      {"part", "E:qof0700:333", &qof0700::readPartTable, two, listCount(qofData::kPartList)},
      {"part.drum", "E:qof0700:334", &qof0700::readPartDrumTable, two, listCount(qofData::kPartDrumList)},
      {"page", "E:qof0700:394", &qof0700::readPageTable, two, kindCount(146)},
      {"symbol", "E:qof0700:527", &qof0700::readSymbolTable, two, kindCount(148)},
      {"symbol.prm", "E:qof0700:528", &qof0700::readSymbolPrmTable, two, listCount(qofData::kSymbolParamList)},
      {"unit", "E:qof0700:335", &qof0700::readUnitTable, two, kindCount(147)},
      {"score.prm", "E:qof0700:336", &qof0700::readScorePrmTable, two, kindCount(192)},
      {"temper", "E:qof0700:337", &qof0700::readTemperTable, two, kindCount(150)},
  };
  for (const TableAllocationCase& c : cases) {
    SCOPED_TRACE(c.table);
    int seen = 0;
    // Starts below any real count, so a table whose code never shows up cannot pass for one that
    // kept no rows.
    int mostKept = -1;
    // Fail each allocation of the read in turn, until one past its last.
    for (int n = 0; n < 400; ++n) {
      std::string path = writeTextScore("alloc70.txt", "{\n" + c.rows + "}\nafter\n");
      FILE* file = fopen(path.c_str(), "rt");
      ASSERT_NE(file, nullptr);
      qofData store;
      qof0700 reader;
      bool answer;
      bool failed;
      std::vector<std::string> lines;
      {
        qoTraceCapture trace;
        failNothrowNewAfter(n);
        answer = (reader.*c.read)(file, store);
        // A failure still pending means the read made too few allocations to reach number n. This
        // is asked before the reset to -1, which ends the countdown.
        failed = !nothrowNewFailurePending();
        failNothrowNewAfter(-1);
        traceOpen("");
        lines = trace.messages();
      }
      char rest[64] = "";
      bool more = fgets(rest, sizeof rest, file) != nullptr;
      fclose(file);
      DeleteFileA(path.c_str());
      // The first pass without a failure lies past the last allocation, so larger n would bring
      // nothing new; 400 is only an upper limit.
      if (!failed) break;
      if (std::find(lines.begin(), lines.end(), c.logged) == lines.end()) continue;
      ++seen;
      EXPECT_FALSE(answer);
      EXPECT_TRUE(more);
      // A failure at the first row's record keeps 0 rows and one at the second keeps 1, so the
      // maximum over all passes is expected to be 1.
      mostKept = std::max(mostKept, c.count(store));
    }
    EXPECT_GT(seen, 0);
    // A failure at the second row keeps the first (the writer record is
    // made once, before any row).
    if (std::string(c.table) != "write") {
      EXPECT_EQ(mostKept, 1);
    }
  }
  // Read on after the failure, the second row was still reachable: with no
  // failure both rows are kept.
  qofData whole;
  // No countdown is armed here, so this is the plain read of the same two rows, which must answer
  // true.
  qof0700 reader;
  std::string path = writeTextScore("alloc70.txt", "{\n" + two + "}\n");
  FILE* file = fopen(path.c_str(), "rt");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(reader.readArtTable(file, whole));
  fclose(file);
  DeleteFileA(path.c_str());
  EXPECT_EQ(whole.lists[qofData::kArtList].count(), 2);
}

}  // namespace damagedEntriesTest
