/*
 * Runs one table of 42 record kinds through the behaviour they share, then sends records through a
 * real file with a small store. The table pairs each code with a maker, and the store's prototype
 * answers from that same table. Saving and loading use two separate stores, and the first is gone
 * before the second starts, so what arrives can only have come from the file. Read answers true
 * even for broken bytes, so the damaged cases watch the stream's failure code and the code handed
 * to fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "qoDataStore.h"
#include "qofDataRec142.h"
#include "qofDataRec143.h"
#include "qofDataRec144.h"
#include "qofDataRec145.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec149.h"
#include "qofDataRec150.h"
#include "qofDataRec151.h"
#include "qofDataRec152.h"
#include "qofDataRec153.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec156.h"
#include "qofDataRec157.h"
#include "qofDataRec158.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec161.h"
#include "qofDataRec174.h"
#include "qofDataRec175.h"
#include "qofDataRec176.h"
#include "qofDataRec177.h"
#include "qofDataRec178.h"
#include "qofDataRec179.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofDataRec183.h"
#include "qofDataRec184.h"
#include "qofDataRec185.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec194.h"
#include "qofDataRec195.h"
#include "qofDataRec196.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "qofRecordCases.h"
#include "qofTestBytes.h"

// What every coded record kind shares: its code, clone, write, keyIndex,
// and reading through a typed-record file.

namespace {

// The code is the one written by hand in the table, kKind the one the class itself declares;
// keeping both lets a test compare them. What make returns belongs to the caller.
struct Kind {
  int code;
  int kKind;
  std::function<qoDataRecord*()> make;
};

template <class R>
Kind kind(int code) {
  return {code, R::kKind, [] { return new R(); }};
}

const std::vector<Kind>& allKinds() {
  // Built once, on the first call, and shared by the tests and the store. A new kind needs a row
  // here, or the store answers null for its code.
  static const std::vector<Kind> kinds = {
      kind<qofDataRec142>(142), kind<qofDataRec143>(143), kind<qofDataRec144>(144), kind<qofDataRec145>(145),
      kind<qofDataRec146>(146), kind<qofDataRec147>(147), kind<qofDataRec148>(148), kind<qofDataRec149>(149),
      kind<qofDataRec150>(150), kind<qofDataRec151>(151), kind<qofDataRec152>(152), kind<qofDataRec153>(153),
      kind<qofDataRec154>(154), kind<qofDataRec155>(155), kind<qofDataRec156>(156), kind<qofDataRec157>(157),
      kind<qofDataRec158>(158), kind<qofDataRec159>(159), kind<qofDataRec160>(160), kind<qofDataRec161>(161),
      kind<qofDataRec174>(174), kind<qofDataRec175>(175), kind<qofDataRec176>(176), kind<qofDataRec177>(177),
      kind<qofDataRec178>(178), kind<qofDataRec179>(179), kind<qofDataRec180>(180), kind<qofDataRec181>(181),
      kind<qofDataRec182>(182), kind<qofDataRec183>(183), kind<qofDataRec184>(184), kind<qofDataRec185>(185),
      kind<qofDataRec192>(192), kind<qofDataRec193>(193), kind<qofDataRec194>(194), kind<qofDataRec195>(195),
      kind<qofDataRec196>(196), kind<qofDataRec197>(197), kind<qofDataRec198>(198), kind<qofDataRec199>(199),
      kind<qofDataRec231>(231), kind<qofDataRec232>(232),
  };
  return kinds;
}

TEST(qofDataRecKinds, FortyTwoKindsEachWithItsCode) {
  // The codes run 142 to 161, 174 to 185, 192 to 199 and 231 to 232, which is 20 + 12 + 8 + 2 =
  // 42.
  EXPECT_EQ(allKinds().size(), 42u);
  for (const auto& k : allKinds()) EXPECT_EQ(k.kKind, k.code);
}

TEST(qofDataRecKinds, CloneOfAFreshRecordIsAFreshRecordOfTheSameKind) {
  for (const auto& k : allKinds()) {
    SCOPED_TRACE(k.code);
    std::unique_ptr<qoDataRecord> r(k.make());
    std::unique_ptr<qoDataRecord> c(r->clone());
    // Must stop the test here, because typeid on a null pointer's target throws.
    ASSERT_TRUE(c);
    // Applied to the objects, not the pointers, typeid gives the class actually made, so a clone
    // of another kind is caught.
    EXPECT_EQ(typeid(*c), typeid(*r));
  }
}

TEST(qofDataRecKinds, OnlyKind143WritesAndNoKindNamesAField) {
  for (const auto& k : allKinds()) {
    SCOPED_TRACE(k.code);
    std::unique_ptr<qoDataRecord> r(k.make());
    qoFsMem s;
    EXPECT_TRUE(r->write(s));
    // An empty text still takes one byte for its NUL, hence 6 + 2 = 8 for kind 143. The other
    // kinds answer true without writing anything.
    EXPECT_EQ(s.size(), k.code == 143 ? 8 : 0);  // six empty texts and two bytes
    EXPECT_EQ(r->keyIndex("title"), -1);
    EXPECT_EQ(r->keyIndex(""), -1);
  }
}

TEST(qofDataRecKinds, ReadingFromAnEmptyStreamAnswersTrueAndFailsTheStream) {
  for (const auto& k : allKinds()) {
    SCOPED_TRACE(k.code);
    std::unique_ptr<qoDataRecord> r(k.make());
    qoFsMem s;
    EXPECT_TRUE(r->read(s));
    // The return value says nothing about missing bytes; a caller has to ask the stream, where 10
    // marks the failed read.
    EXPECT_EQ(s.failure(), 10);
  }
}

// Writes the bytes it holds, as any record of a damaged file might.
class RawRecord : public qoDataRecord {
public:
  explicit RawRecord(std::string bytes) : bytes(bytes) {}
  // The stream's writeRaw answers 0 on success, which becomes true here. The size comes from the
  // string, so zero bytes inside it are written too.
  bool write(qoFsFmt& s) const override { return s.writeRaw(bytes.data(), (int)bytes.size()) == 0; }
  std::string bytes;
};

// A store keeping a list per kind; prototypes are the record kinds.
class KindStore : public qoDataStore {
public:
  // The store owns the lists that createList puts in the map.
  ~KindStore() override {
    for (auto& entry : lists) delete entry.second;
  }
  bool fail(int code) override {
    // Keeps each reported code in order, so a test can check both which failure came and how
    // often.
    codes.push_back(code);
    return false;
  }
  // Makes a new record on each call, and answers null for a code that is not in the table.
  qoDataRecord* prototype(int code) override {
    for (const auto& k : allKinds())
      if (k.code == code) return k.make();
    return nullptr;
  }
  qoDataRecordList* createList(int code) override { return lists[code] = new qoDataRecordList(); }
  qoDataRecordList* list(int code) override {
    auto found = lists.find(code);
    return found == lists.end() ? nullptr : found->second;
  }
  // Empties an existing list so that its old records do not mix with new ones. A kind without a
  // list is no error, and none is created.
  bool prepareKind(int code) override {
    if (list(code)) list(code)->clear();
    return true;
  }

  std::map<int, qoDataRecordList*> lists;
  std::vector<int> codes;
};

const char kMagic[] = "QOMV-TEST-REC";

TEST(qofDataRecKinds, Kind143RecordsTravelThroughATypedRecordFile) {
  std::string path = tempFilePath("qofDataRecKinds", "143.dat");
  // The array is passed without a count, so the 0 marks its end.
  const int kinds[] = {143, 0};
  {
    // The inner block destroys this store before the loading one is made.
    KindStore out;
    for (int i = 0; i < 3; ++i) {
      qofDataRec143* r = new qofDataRec143();
      // The middle record has an empty title between two multi-byte ones, so a text read with the
      // wrong length would shift the fields after it.
      r->title = i == 1 ? "" : "第一楽章";
      r->composer = "C";
      r->titleStyle = i;
      r->partKeyFlag = (unsigned char)i;
      out.listOrCreate(143)->append(r);
    }
    ASSERT_TRUE(out.save(path.c_str(), 16, kMagic, 8, 14, kinds));
  }
  KindStore in;
  int major = 0, minor = 0;
  ASSERT_TRUE(in.load(path.c_str(), 16, kMagic, &major, &minor, kinds));
  EXPECT_EQ(major, 8);
  EXPECT_EQ(minor, 14);
  qoDataRecordList* l = in.list(143);
  ASSERT_TRUE(l);
  ASSERT_EQ(l->count(), 3);
  for (int i = 0; i < 3; ++i) {
    const auto& r = qofRecordAs<qofDataRec143>(*l->at(i));
    EXPECT_STREQ(r.title.text(), i == 1 ? "" : "第一楽章");
    EXPECT_STREQ(r.composer.text(), "C");
    EXPECT_EQ(r.titleStyle, i);
    EXPECT_EQ(r.partKeyFlag, i);
  }
  remove(path.c_str());
}

// read never answers false: a record cut short or holding a count it
// cannot have must still fail the load, through the stream, and keep none
// of the section's records.
TEST(qofDataRecKinds, ADamagedRecordFailsTheLoadThroughTheStream) {
  // Start of both plug-in cases: 4 + 3 + 1 + 4 = 12 bytes, after which each case adds its own
  // count. The explicit lengths keep the zero bytes at which a plain literal would end.
  std::string plugHead = std::string("\x01\x00\x02\x00", 4) + "VST" + std::string("\0", 1) + le32(0);
  // The first record of a case is whole and the second is broken. A unit, for example, takes 4 + 4
  // + 3 = 11 bytes, and its second record stops after 6, inside the second number.
  const struct {
    const char* name;
    int code;
    std::string first, second;  // the bytes of two stored records
  } cases[] = {
      {"unit cut inside its length", 147, std::string("\0\0\0\0\x32\0\0\0\0\0\0", 11), std::string("\x01\0\0\0\x32\0", 6)},
      {"page cut short", 146, le32(1), std::string("\x02\0", 2)},
      {"text without its NUL", 156, std::string("a\0", 2), "abc"},
      {"block longer than the file", 174, std::string("\x01\0", 2) + le32(0), std::string("\x02\0", 2) + le32(1000)},
      {"plug-in count beyond the bytes left", 176, plugHead + le32(0), plugHead + le32(0x10000000)},
      {"plug-in negative count", 176, plugHead + le32(0), plugHead + le32(0xFFFFFFFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = tempFilePath("qofDataRecKinds", "damaged.dat");
    const int kinds[] = {c.code, 0};
    {
      KindStore out;
      // The bytes are stored under the code of the real kind, so loading hands them to that kind's
      // read.
      out.listOrCreate(c.code)->append(new RawRecord(c.first));
      out.listOrCreate(c.code)->append(new RawRecord(c.second));
      ASSERT_TRUE(out.save(path.c_str(), 16, kMagic, 8, 0, kinds));
    }
    KindStore in;
    EXPECT_FALSE(in.load(path.c_str(), 16, kMagic, nullptr, nullptr, kinds));
    // Exactly one report is expected, with the same code 10 that the stream gives.
    EXPECT_EQ(in.codes, std::vector<int>{10});
    qoDataRecordList* l = in.list(c.code);
    ASSERT_TRUE(l);
    // The first, whole record was read; the damaged one is not kept.
    EXPECT_EQ(l->count(), 1);
    remove(path.c_str());
  }
}

}  // namespace
