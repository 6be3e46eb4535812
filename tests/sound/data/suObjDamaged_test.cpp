/*
 * Feeds hand-built damaged records to suObjReader and checks how each one is refused. A table of
 * cases supplies the bytes, the reader method to call and a check on what the read left behind.
 * The single test walks the table, giving each case its own byte buffer, target, trace capture and
 * reader, so no case sees another's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suContentList.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suPresetStore.h"
#include "suWaveList.h"

namespace {

// The "E:" lines of a capture.
int errorLines(const qoTraceCapture& log) {
  // rfind with start position 0 can match only at the beginning, so this is a prefix test; an "E:"
  // later in a message does not count.
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// What one damaged record is read into; the check says nothing of the
// stored size was made.
struct suObjDamagedTarget {
  suContentList contents;
  suFxEntryList sets;
  suKeyMap map;
  suPresetStore store;
  suWaveList waves;
};

// build fills the record, read passes it to one reader method and returns its result, and
// nothingMade then judges the target.
struct suObjDamagedCase {
  const char* what;
  std::function<void(suObjBytes&)> build;
  std::function<int(suObjReader&, qoMemReader*, suObjDamagedTarget&)> read;
  std::function<bool(const suObjDamagedTarget&)> nothingMade;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each damaged record answers 43 with one trace line and makes nothing of
// its stored size; the process runs on to the next.
TEST(suObjDamaged, EveryDamagedRecordAnswers43) {
  auto readList = [](suObjReader& rd, qoMemReader* r, suObjDamagedTarget& t) {
    return rd.readContentList(r, t.contents);
  };
  auto noContents = [](const suObjDamagedTarget& t) { return t.contents.count() == 0; };
  auto readMap = [](suObjReader& rd, qoMemReader* r, suObjDamagedTarget& t) {
    return rd.readKeyMap(r, t.map, t.waves, t.sets);
  };
  // The loop runs map.init() before the read, so a refused record must leave 128 items and no
  // notes.
  auto mapKept = [](const suObjDamagedTarget& t) {
    return t.map.items.count() == 128 && t.map.notes.count() == 0;
  };
  auto readHeader = [](suObjReader& rd, qoMemReader* r, suObjDamagedTarget& t) {
    return rd.readInstHeader(r, t.store, qoStr("D:\\x.vqswork"));
  };
  // The error must also be kept in the store's loadResult, besides being returned.
  auto memoEmpty = [](const suObjDamagedTarget& t) {
    return t.store.memo.length() == 0 && t.store.loadResult == 43;
  };
  // The returned builder runs after this call has ended, so it holds bad by value. The bad number
  // is the fourth of the six doubles.
  auto curvesV1 = [](double bad) {
    return [bad](suObjBytes& b) {
      b.u8(2).u8(2).u8(0).u8(0).u8(0).i16(0);
      b.u8(1).u8(69).dbl(0.05).dbl(8.0).dbl(0).dbl(bad).dbl(0).dbl(0);
    };
  };
  // The first record is 1 + 2 + 4 + 2 + 1 = 10 bytes, so only 7 bytes follow a count that claims
  // 65535 entries.
  const suObjDamagedCase cases[] = {
      {"content list count 65535 in a 10-byte block",
       [](suObjBytes& b) { b.u8(1).i16(65535).i32(0).i16(0).u8(0); }, readList, noContents},
      {"old content list count 65535",
       [](suObjBytes& b) { b.u8(0).i16(65535).i32(0).i16(0).u8(0); }, readList, noContents},
      {"effect-set list count 65535",
       [](suObjBytes& b) { b.u8(0).i16(65535).i32(0).i32(0); },
       [](suObjReader& rd, qoMemReader* r, suObjDamagedTarget& t) {
         return rd.readFxSetList(r, t.sets);
       },
       [](const suObjDamagedTarget& t) { return t.sets.count() == 0; }},
      {"a content's effect-set list past its bytes",
       [](suObjBytes& b) { b.u8(1).i16(1).u8(4).u8(1).u8('c').u8(0).u8(0).i16(0).u8(0).i16(60000); },
       readList,
       [](const suObjDamagedTarget& t) {
         // The content itself is read and stays in the list; only its effect sets, whose count of
         // 60000 ends the record, must be missing.
         return t.contents.count() == 1 && t.contents.at(0)->effects.count() == 0;
       }},
      {"key item count 65535",
       [](suObjBytes& b) { b.u8(2).u8(2).u8(0).u8(0).u8(0).i16(65535).u8(0).u8(0); }, readMap,
       mapKept},
      {"key node note byte 200",
       [](suObjBytes& b) { b.u8(2).u8(2).u8(0).u8(200).i16(2).u8(1); }, readMap, mapKept},
      {"NaN in a curve", curvesV1(kNaN), readMap, mapKept},
      {"infinity in a curve", curvesV1(-kInf), readMap, mapKept},
      {"name list count 65535 after marker 0",
       [](suObjBytes& b) {
         b.u8(0).u8(7).u8(2).u8(0).text("n").u8(1).i16(1).i16(1).i16(1).text("").text("")
             .longText("").text("").u8(0).text("");
         b.u8(0).i16(65535).u8(1);
       },
       readHeader, [](const suObjDamagedTarget&) { return true; }},
      {"memo of 2 000 000 000 bytes",
       [](suObjBytes& b) {
         b.u8(1).u8(7).u8(2).u8(0).text("n").u8(1).i16(1).i16(1).i16(1).text("").text("");
         // This length is still positive in an int32, whose maximum is 2147483647, so a sign test
         // alone would let it through.
         b.i32(2000000000).text("abc");
       },
       readHeader, memoEmpty},
      {"negative memo length in an old header",
       [](suObjBytes& b) {
         // A length of -5 is the opposite case: a signed comparison with the bytes left would
         // accept it.
         b.u8(1).u8(4).i16(1).i16(1).text("").i16(1).text("").text("").i32(-5).text("x");
       },
       readHeader, memoEmpty},
  };
  for (const suObjDamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    suObjBytes b;
    c.build(b);
    suObjDamagedTarget target;
    target.map.init();
    // Opened afresh for each case and before the read, so the count of error lines belongs to this
    // record alone.
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(43, c.read(reader, &r, target));
    EXPECT_EQ(1, errorLines(log));
    EXPECT_TRUE(c.nothingMade(target));
  }
}

}  // namespace
