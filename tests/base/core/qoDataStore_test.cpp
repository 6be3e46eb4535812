/*
 * Saves small sets of records to a temporary file, loads them back and compares records, version
 * numbers, raw bytes and reported error codes. Many tests start with saveSample, which writes
 * three records through one TestStore, then load the file, as saved or damaged through writeFile,
 * into a second TestStore. That store makes lists and prototypes on request and notes the calls to
 * fail and prepareKind, so a test can tell how far an operation got. Arrays of kinds end with 0. A
 * live count shared by the records exposes leaks.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qoDataRecord.h"
#include "qoDataStore.h"
#include "qoFsFmt.h"
#include "qoFsLinkList.h"
#include "qoFsMem.h"
#include "qoStr.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Fields: value (4 bytes), then a text (length and bytes).
class StoreRecord : public qoDataRecord {
public:
  explicit StoreRecord(int value = 0, const char* text = "") : value(value), text(text) { ++live; }
  // The copy must count itself too: clone uses this constructor and the destructor subtracts one,
  // so an uncounted copy would drive live too low.
  StoreRecord(const StoreRecord& other) : qoDataRecord(), value(other.value), text(other.text) { ++live; }
  ~StoreRecord() override { --live; }
  qoDataRecord* clone() const override { return new StoreRecord(*this); }
  // A result of 0 from the stream means success; a failed value stops the text from being written.
  // read must take the fields in this same order.
  bool write(qoFsFmt& s) const override { return s.writeInt32(value) == 0 && s.writeString(text) == 0; }
  bool read(qoFsFmt& s) override {
    value = s.readInt32();
    text = s.readString();
    return true;
  }

  int value;
  qoStr text;
  // Records alive right now. SetUp sets it to 0 for fixture tests; a plain TEST that relies on it
  // has to do so itself.
  static int live;
};
int StoreRecord::live = 0;

// A store that keeps a list per kind it is asked for and records every code
// it is told.
class TestStore : public qoDataStore {
public:
  ~TestStore() override {
    for (auto& entry : lists) delete entry.second;
  }
  bool fail(int code) override {
    codes.push_back(code);
    return false;
  }
  qoDataRecord* prototype(int kind) override {
    if (kind == refusedKind) return nullptr;
    ++prototypes;
    return new StoreRecord();
  }
  // Stores a new list under its kind, overwriting the map entry without deleting an earlier list,
  // so it must run only when list answers null for that kind.
  qoDataRecordList* createList(int kind) override {
    if (kind == listlessKind) return nullptr;
    qoDataRecordList* l = new qoDataRecordList();
    lists[kind] = l;
    return l;
  }
  qoDataRecordList* list(int kind) override {
    auto found = lists.find(kind);
    return found == lists.end() ? nullptr : found->second;
  }
  bool prepareKind(int kind) override {
    prepared.push_back(kind);
    return true;
  }

  // The result of listOrCreate is used without a null check, so kind must not be listlessKind. The
  // list takes ownership of the new record.
  void add(int kind, int value, const char* text) { listOrCreate(kind)->append(new StoreRecord(value, text)); }
  // "value:text" of every record of the kind; "-" without a list.
  std::vector<std::string> contents(int kind) {
    std::vector<std::string> out;
    qoDataRecordList* l = list(kind);
    if (!l) return {"-"};
    for (int i = 0; i < l->count(); ++i) {
      StoreRecord* r = static_cast<StoreRecord*>(l->at(i));
      out.push_back(std::to_string(r->value) + ":" + r->text.text());
    }
    return out;
  }

  std::map<int, qoDataRecordList*> lists;
  std::vector<int> codes;
  std::vector<int> prepared;
  // 0 refuses nothing in these tests, since 0 ends an array of kinds and is no kind itself.
  int refusedKind = 0;
  int listlessKind = 0;
  int prototypes = 0;
};

class qoDataStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id and a serial number that grows with each test keep parallel runs and
    // successive tests on separate files.
    static int serial = 0;
    path = std::string(temp) + "qoDataStore_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial) + ".dat";
    StoreRecord::live = 0;
  }
  void TearDown() override { DeleteFileA(path.c_str()); }

  Bytes fileBytes() {
    Bytes bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // An int, not a char, so that a byte of 0xFF stays distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
    fclose(f);
    return bytes;
  }
  void writeFile(const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  // A store holding two records of kind 5 and one of kind 7, saved.
  void saveSample(const int* kinds) {
    // Covers a negative value, multi-byte text and empty text. The records go with the local
    // store, so later live counts contain only what the test itself made.
    TestStore out;
    out.add(5, 1, "one");
    out.add(5, -2, "表二");
    out.add(7, 300, "");
    ASSERT_TRUE(out.save(path.c_str(), 16, magic, 9, 62, kinds));
    ASSERT_TRUE(out.codes.empty());
  }

  std::string path;
  qoStr magic = "QOMV-TEST";
};

const int kFiveSeven[] = {5, 7, 0};
const int kFiveSevenNine[] = {5, 7, 9, 0};

TEST_F(qoDataStoreTest, SavedKindsLoadBackWithTheirVersion) {
  saveSample(kFiveSeven);
  TestStore in;
  int major = -1, minor = -1;
  ASSERT_TRUE(in.load(path.c_str(), 16, magic, &major, &minor, kFiveSeven));
  EXPECT_TRUE(in.codes.empty());
  EXPECT_EQ(major, 9);
  EXPECT_EQ(minor, 62);
  EXPECT_EQ(in.contents(5), (std::vector<std::string>{"1:one", "-2:表二"}));
  EXPECT_EQ(in.contents(7), (std::vector<std::string>{"300:"}));
  EXPECT_EQ(in.prepared, (std::vector<int>{5, 7}));
  EXPECT_EQ(StoreRecord::live, 3);  // the prototypes are gone
}

TEST_F(qoDataStoreTest, LoadingReplacesTheRecordsOfEveryKindFound) {
  saveSample(kFiveSeven);
  TestStore in;
  in.add(5, 99, "old");
  in.add(5, 98, "old");
  ASSERT_TRUE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSeven));
  EXPECT_EQ(in.contents(5), (std::vector<std::string>{"1:one", "-2:表二"}));
}

TEST_F(qoDataStoreTest, KindsMissingFromAnOlderFileStayEmpty) {
  saveSample(kFiveSeven);
  TestStore in;
  in.add(9, 1, "stale");
  ASSERT_TRUE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSevenNine));
  EXPECT_TRUE(in.codes.empty());
  EXPECT_EQ(in.contents(5).size(), 2u);
  EXPECT_EQ(in.contents(7).size(), 1u);
  // An empty result, unlike "-", means that a list for kind 9 exists but its stale record was
  // removed.
  EXPECT_TRUE(in.contents(9).empty());
  EXPECT_EQ(StoreRecord::live, 3);
}

TEST_F(qoDataStoreTest, KindsWithoutAListAreSkipped) {
  // Writing: kind 9 has no list and gets no section.
  saveSample(kFiveSevenNine);
  TestStore in;
  in.listlessKind = 7;
  ASSERT_TRUE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSevenNine));
  EXPECT_EQ(in.contents(5).size(), 2u);
  EXPECT_EQ(in.contents(7), (std::vector<std::string>{"-"}));
  EXPECT_EQ(StoreRecord::live, 2);
}

TEST_F(qoDataStoreTest, EmptyKindsGiveTheBareFrame) {
  const int none[] = {0};
  TestStore out;
  out.add(5, 1, "not written");
  ASSERT_TRUE(out.save(path.c_str(), 16, magic, 9, 62, none));
  // The nine characters of the magic are padded with zeros to 16 bytes; with version, link count
  // and stream length that makes 24.
  Bytes expected = {'Q', 'O', 'M', 'V', '-', 'T', 'E', 'S', 'T', 0, 0, 0, 0, 0, 0, 0,  // magic field
                    9, 62,                                                           // version
                    0, 0,                                                            // no links
                    0, 0, 0, 0};                                                     // empty stream
  EXPECT_EQ(fileBytes(), expected);
}

TEST_F(qoDataStoreTest, OtherMagicIsRefusedBeforeAnyRecord) {
  saveSample(kFiveSeven);
  TestStore in;
  in.add(5, 42, "kept");
  // One differing last character is enough. The surviving record and the prototype count of 0 show
  // that lists are not cleared before the magic is checked.
  EXPECT_FALSE(in.load(path.c_str(), 16, "QOMV-TESS", nullptr, nullptr, kFiveSeven));
  EXPECT_EQ(in.codes, (std::vector<int>{3}));
  EXPECT_EQ(in.contents(5), (std::vector<std::string>{"42:kept"}));
  EXPECT_EQ(in.prototypes, 0);
}

TEST_F(qoDataStoreTest, AChangedSectionByteIsReportedBeforeAnyRecordIsRead) {
  saveSample(kFiveSeven);
  Bytes bytes = fileBytes();
  // The section checksum always takes in a section's first byte: change the
  // first byte of the last section (kind 7, the second link's start).
  size_t stream = 16 + 2 + 2 + 2 * 12 + 4;
  // The frame has 16 magic, 2 version and 2 count bytes, so the links start at 20 and, at 12 bytes
  // each, the second at 32. Its kind is at 32 and its start at 34 to 37, low byte first, relative
  // to the stream at 48.
  size_t start = bytes[34] | bytes[35] << 8 | bytes[36] << 16 | bytes[37] << 24;
  ASSERT_EQ(bytes[32], 7);
  ASSERT_LT(stream + start, bytes.size());
  bytes[stream + start] ^= 0x01;
  writeFile(bytes);
  TestStore in;
  in.add(5, 42, "kept");
  EXPECT_FALSE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSeven));
  EXPECT_EQ(in.codes, (std::vector<int>{13}));
  EXPECT_EQ(in.contents(5), (std::vector<std::string>{"42:kept"}));
  EXPECT_EQ(in.prototypes, 0);
}

TEST_F(qoDataStoreTest, VerifyAnswersTheFirstKindThatFails) {
  qoFsMem content;
  qoFsLinkList links;
  qoDataRecordPtrList one;
  StoreRecord record(7, "x");
  // The record lives on the stack, so this pointer list must not delete it.
  one.append(&record);
  ASSERT_EQ(content.writeRecordListLinked(&links, 5, one), 0);
  ASSERT_EQ(content.writeRecordListLinked(&links, 7, one), 0);
  TestStore store;
  // 0 means no failure; kind 9 has no link here and does not count as one.
  EXPECT_EQ(store.verify(content, links, kFiveSevenNine), 0);
  links.find(7)->checksum ^= 1;
  EXPECT_EQ(store.verify(content, links, kFiveSevenNine), 7);
  // Both checksums are now wrong, so the answer follows the order of the kinds array: 5 before 7.
  links.find(5)->checksum ^= 1;
  EXPECT_EQ(store.verify(content, links, kFiveSevenNine), 5);
}

TEST_F(qoDataStoreTest, AKindWithoutPrototypeIsRefused) {
  saveSample(kFiveSeven);
  TestStore in;
  in.refusedKind = 7;
  EXPECT_FALSE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSeven));
  EXPECT_EQ(in.codes, (std::vector<int>{16}));
  // Kind 5 came first and was read.
  EXPECT_EQ(in.contents(5).size(), 2u);
}

TEST_F(qoDataStoreTest, AFileThatCannotBeOpenedIsReported) {
  TestStore store;
  EXPECT_FALSE(store.load((path + ".missing").c_str(), 16, magic, nullptr, nullptr, kFiveSeven));
  EXPECT_FALSE(store.save((path + ".nofolder\\x.dat").c_str(), 16, magic, 1, 0, kFiveSeven));
  EXPECT_EQ(store.codes, (std::vector<int>{1, 1}));
}

TEST_F(qoDataStoreTest, AFailedRawWriteFailsTheWrite) {
  writeFile({});
  FILE* readOnly = fopen(path.c_str(), "rb");
  ASSERT_NE(readOnly, nullptr);
  TestStore out;
  out.add(5, 1, "one");
  EXPECT_FALSE(out.write(readOnly, 16, magic, 1, 0, kFiveSeven));
  EXPECT_EQ(out.codes, (std::vector<int>{6}));
  // The file is still the caller's to close, exactly once (its buffered
  // bytes cannot be written: the close reports that too).
  fclose(readOnly);
}

TEST_F(qoDataStoreTest, ACutFileNeverLoads) {
  saveSample(kFiveSeven);
  Bytes whole = fileBytes();
  // Inside the magic, right after it, inside the version, inside the link
  // list, inside the stream's length and inside the stream.
  for (size_t cut : {size_t(4), size_t(16), size_t(17), size_t(25), size_t(46), size_t(48), whole.size() - 1}) {
    SCOPED_TRACE(cut);
    // With two links the link list fills bytes 20 to 43 and the length 44 to 47, so a cut at 25
    // falls in the first link, 46 in the length, and 48 leaves the length without any stream.
    writeFile(Bytes(whole.begin(), whole.begin() + cut));
    TestStore in;
    EXPECT_FALSE(in.load(path.c_str(), 16, magic, nullptr, nullptr, kFiveSeven));
    ASSERT_EQ(in.codes.size(), 1u);
    EXPECT_NE(in.codes[0], 0);
    EXPECT_TRUE(in.contents(5).empty() || in.contents(5) == std::vector<std::string>{"-"});
  }
}

TEST_F(qoDataStoreTest, WriteAndReadOnOneOpenFile) {
  FILE* f = fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  TestStore out;
  out.add(7, 5, "five");
  ASSERT_TRUE(out.write(f, 20, magic, 2, 3, kFiveSeven));
  // Reading starts at the current position, and C requires repositioning a stream between writing
  // and reading it.
  rewind(f);
  TestStore in;
  int major = 0, minor = 0;
  ASSERT_TRUE(in.read(f, 20, magic, &major, &minor, kFiveSeven));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 3);
  EXPECT_EQ(in.contents(7), (std::vector<std::string>{"5:five"}));
  EXPECT_TRUE(in.contents(5).empty());
  // Both operations left the file open.
  EXPECT_EQ(fclose(f), 0);
}

TEST(qoDataRecordList, OwnsItsRecords) {
  StoreRecord::live = 0;
  {
    qoDataRecordList l;
    StoreRecord* first = new StoreRecord(1);
    EXPECT_EQ(l.append(first), first);
    l.append(new StoreRecord(2));
    EXPECT_EQ(l.count(), 2);
    EXPECT_EQ(l.at(0), first);
    EXPECT_EQ(StoreRecord::live, 2);
    EXPECT_TRUE(l.clear());
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(StoreRecord::live, 0);
    // This record is still in the list at the end of the scope, so the list's destructor must
    // delete it.
    l.append(new StoreRecord(3));
  }
  EXPECT_EQ(StoreRecord::live, 0);
}

TEST(qoDataStore, BaseHooksHaveNothing) {
  qoDataStore store;
  EXPECT_FALSE(store.fail(13));
  EXPECT_EQ(store.prototype(1), nullptr);
  EXPECT_EQ(store.list(1), nullptr);
  EXPECT_EQ(store.listOrCreate(1), nullptr);
  EXPECT_TRUE(store.prepareKinds(kFiveSeven));
}

}  // namespace
