/*
 * Checks the index file that stores a list of suInstInfo records: its byte layout, the translation
 * of codes, older record versions, damaged files and failed saves. The file is a magic with its
 * NUL, an int16 version, the size and byte sum of a block, then the block itself, a list head
 * followed by the records. infoTestBuilder produces these bytes independently of the writer, so a
 * mistake shared by writer and reader would still show. File tests work in a temporary folder and
 * compare its bytes and names, since a failed save must leave both as they were.
 */
#include "suInfoListReader.h"
#include "suInfoListWriter.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMemReader.h"
#include "suInstInfo.h"
#include "suTestText.h"

namespace {

typedef std::vector<unsigned char> infoTestBytes;

// Owns the records it holds, as the workstation's list does.
class infoTestList {
public:
  infoTestList() {}
  // A copy would hold the same pointers, and both destructors would delete them.
  infoTestList(const infoTestList&) = delete;
  infoTestList& operator=(const infoTestList&) = delete;
  ~infoTestList() { deleteOwnedItems(items); }
  // The list keeps ownership; the returned pointer is for filling the record in.
  suInstInfo* add() {
    suInstInfo* info = new suInstInfo();
    items.append(info);
    return info;
  }
  suInstInfo* at(int i) const { return items.get(i); }
  // The reader and writer are given this list directly, so records the reader appends are deleted
  // by the destructor too.
  qoPtrList<suInstInfo*> items;
};

// Little-endian pieces of a hand-made file.
class infoTestBuilder {
public:
  // Keeps the low 8 bits of v, so -1 is stored as 255 and the wider helpers can pass shifted
  // values without masking.
  infoTestBuilder& u8(int v) {
    bytes.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // Low byte first: 0x0104 is stored as 04 01.
  infoTestBuilder& i16(int v) { return u8(v).u8(v >> 8); }
  // Takes 64 bits so that unsigned words above the int range can be passed too; 0x01020304 comes
  // out as 04 03 02 01.
  infoTestBuilder& i32(int64_t v) { return i16(static_cast<int>(v)).i16(static_cast<int>(v >> 16)); }
  // One length byte, then the characters without a terminator; an empty text is the single byte 0.
  infoTestBuilder& text(const std::string& t) {
    u8(static_cast<int>(t.size()));
    bytes.insert(bytes.end(), t.begin(), t.end());
    return *this;
  }
  infoTestBuilder& raw(const infoTestBytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  infoTestBytes bytes;
};

// Bytes are added as unsigned values and the sum is cut to 16 bits, although its field in the file
// takes 32.
int infoTestSum(const infoTestBytes& b) {
  int sum = 0;
  for (unsigned char c : b) sum += c;
  return sum & 0xFFFF;
}

// Magic, version, and the list bytes as the checksummed block.
infoTestBytes infoTestFile(const infoTestBytes& list, int version = 4) {
  // The damage test relies on these offsets: magic 0, NUL 10, version 11, block size 13, sum 17,
  // list 21. Size and sum are computed from the list given, so even a damaged list gets a matching
  // checksum.
  infoTestBuilder f;
  const std::string magic("QOSU-IINFS");
  f.bytes.assign(magic.begin(), magic.end());
  f.u8(0).i16(version).i32(static_cast<int64_t>(list.size())).i32(infoTestSum(list)).raw(list);
  return f.bytes;
}

// The list record's head: byte 0, int32 0, int32 count.
infoTestBuilder infoTestListHead(int count) {
  infoTestBuilder b;
  b.u8(0).i32(0).i32(count);
  return b;
}

void infoTestWrite(const std::string& path, const infoTestBytes& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // An empty vector may have a null data pointer, so the write is skipped and fopen alone leaves
  // an empty file.
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// A record with every field away from its default.
void infoTestFill(suInstInfo& info, int n) {
  info.id.valid = true;
  info.id.date = 20261215 + n;
  info.id.time = 161500;
  // Different for each word and record, so that swapped words or records are noticed.
  for (int i = 0; i < suInstId::wordCount; ++i) info.id.uniqueWords[i] = 0xC0DE0000u + uint32_t(i * 16 + n);
  // The codes stay inside the ranges the file can store, because one outside is written as 0 and
  // would not come back. With n = 1 they are area 2, kind 6, category 62, group 8 and state 2.
  info.storageArea = 1 + n % 2;
  info.headerFlag = n % 2;
  info.name = n ? "Horn" : "ピアノ";
  info.instKind = n % 2 ? 6 : 5;
  info.category = 61 + n;
  info.group = 7 + n;
  info.dataState = 1 + n;
  info.distributable = 1;
  info.dataFlag = 1;
  info.space = "Orchestra";
  info.subfolder = n ? "Brass" : "";
  info.path = n ? "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst"
                : "D:\\snd\\inst\\Work Preset\\ピアノ.vqswork";
}

void infoTestExpectSame(const suInstInfo& a, const suInstInfo& b) {
  EXPECT_EQ(a.id.valid, b.id.valid);
  EXPECT_EQ(a.id.date, b.id.date);
  EXPECT_EQ(a.id.time, b.id.time);
  for (int i = 0; i < suInstId::wordCount; ++i) EXPECT_EQ(a.id.uniqueWords[i], b.id.uniqueWords[i]);
  EXPECT_EQ(a.storageArea, b.storageArea);
  EXPECT_EQ(a.headerFlag, b.headerFlag);
  EXPECT_EQ(str(a.name), str(b.name));
  EXPECT_EQ(a.instKind, b.instKind);
  EXPECT_EQ(a.category, b.category);
  EXPECT_EQ(a.group, b.group);
  EXPECT_EQ(a.dataState, b.dataState);
  EXPECT_EQ(a.distributable, b.distributable);
  EXPECT_EQ(a.dataFlag, b.dataFlag);
  EXPECT_EQ(str(a.space), str(b.space));
  EXPECT_EQ(str(a.subfolder), str(b.subfolder));
  EXPECT_EQ(str(a.path), str(b.path));
}

int infoTestErrorLines(const qoTraceCapture& trace) {
  int n = 0;
  for (const std::string& m : trace.messages()) {
    if (m.compare(0, 2, "E:") == 0) ++n;
  }
  return n;
}

// Installs a table of the safe writer's calls with one step failing, and
// puts back the one before.
class infoTestFailingWrites {
public:
  // The table is copied into the object because the installed pointer must stay valid until the
  // destructor replaces it.
  explicit infoTestFailingWrites(const qoFileSafeWriteApi& api) : m_api(api) {
    m_before = fileSafeWriteInstallApi(&m_api);
  }
  ~infoTestFailingWrites() { fileSafeWriteInstallApi(m_before); }

private:
  qoFileSafeWriteApi m_api;
  const qoFileSafeWriteApi* m_before;
};

// INVALID_HANDLE_VALUE, not null, is how CreateFileA reports failure.
HANDLE WINAPI infoTestNoCreate(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}

// Reports zero bytes written along with the failure, so a caller that looks at either one sees
// that nothing was stored.
BOOL WINAPI infoTestNoWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// Fails the step that puts the new file in place of the old one, when the new content has already
// been written and has to be cleaned up.
BOOL WINAPI infoTestNoMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_SHARING_VIOLATION);
  return FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout

TEST(suInfoListWriter, ARecordHasTheStoredLayoutByteForByte) {
  suInstInfo info;
  info.id.date = 20261215;
  info.id.time = 161500;
  for (int i = 0; i < suInstId::wordCount; ++i) info.id.uniqueWords[i] = 0x01020304u * uint32_t(i + 1);
  info.storageArea = 1;
  info.headerFlag = 1;
  info.name = "Pf";
  info.instKind = 6;
  info.category = 61;
  info.group = 7;
  info.dataState = 5;
  info.distributable = 1;
  info.space = "S";
  info.subfolder = "";
  info.path = "C:\\x";
  info.dataFlag = 1;

  infoTestBuilder want;
  // Record version 3, then date and time. The identifier's valid flag has no byte of its own.
  want.u8(3).i32(20261215).i32(161500);
  // The five words bring the part before the codes to 1 + 4 + 4 + 20 = 29 bytes.
  for (int i = 0; i < suInstId::wordCount; ++i) want.i32(0x01020304LL * (i + 1));
  // Two codes differ from their fields: area 1 is stored as 2 and kind 6 as 5. The texts vary in
  // length, so what follows the name has no fixed offset.
  want.u8(2).u8(1).text("Pf").u8(5).i16(61).i16(7).u8(5).u8(1).text("S").text("").text("C:\\x").u8(1);

  qoByteBuffer w;
  suInfoListWriter writer;
  EXPECT_EQ(writer.writeInfoRecord(&w, info), 0);
  EXPECT_EQ(infoTestBytes(w.data, w.data + w.size), want.bytes);
}

TEST(suInfoListWriter, CodesAreStoredThroughTheirTranslations) {
  struct row {
    const char* what;
    int storageArea, instKind, category, group, dataState;
    int storedArea, storedKind, storedCategory, storedGroup, storedState;
  };
  const row rows[] = {
      {"in range", 2, 1, 1, 18, 1, 1, 1, 1, 18, 1},
      {"upper ends", 1, 5, 192, 1, 4, 2, 4, 192, 1, 4},
      {"outside", 3, 2, 200, 19, 6, 0, 0, 0, 0, 0},
      {"zero", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"negative", -1, -6, -1, -1, -1, 0, 0, 0, 0, 0},
  };
  // Areas 1 and 2 swap places and kinds 1 and 5 become 1 and 4, while categories up to 192, groups
  // up to 18 and the states shown are kept as they are. Values outside, such as kind 2 or category
  // 200, are stored as 0.
  for (const row& r : rows) {
    suInstInfo info;
    info.storageArea = r.storageArea;
    info.instKind = r.instKind;
    info.category = r.category;
    info.group = r.group;
    info.dataState = r.dataState;
    qoByteBuffer w;
    suInfoListWriter().writeInfoRecord(&w, info);
    // After the version and the identifier (29 bytes): area, flag, name.
    const unsigned char* p = w.data + 29;
    EXPECT_EQ(p[0], r.storedArea) << r.what;
    // The name is empty and takes just its length byte at p[2]; the offsets from here on hold for
    // that reason.
    EXPECT_EQ(p[3], r.storedKind) << r.what;
    EXPECT_EQ(p[4] | p[5] << 8, r.storedCategory) << r.what;
    EXPECT_EQ(p[6] | p[7] << 8, r.storedGroup) << r.what;
    EXPECT_EQ(p[8], r.storedState) << r.what;
  }
}

TEST(suInfoListReader, StoredCodesOutsideTheirTranslationsReadAsZero) {
  struct row {
    int storedArea, storedKind, storedCategory, storedGroup, storedState;
    int area, kind, category, group, state;
  };
  const row rows[] = {
      {2, 1, 1, 1, 1, 1, 1, 1, 1, 1},      {1, 4, 192, 18, 5, 2, 5, 192, 18, 5},
      {0, 5, 0, 0, 0, 0, 6, 0, 0, 0},      {3, 2, 193, 19, 6, 0, 0, 0, 0, 0},
      {255, 3, -1, -1, 255, 0, 0, 0, 0, 0},
  };
  // The inverse of the writer's table: stored kinds 1, 4 and 5 become 1, 5 and 6, while 2 and 3
  // become 0. A stored -1 goes in as the bytes FF FF.
  for (const row& r : rows) {
    infoTestBuilder b;
    b.u8(3).i32(1).i32(2).i32(0).i32(0).i32(0).i32(0).i32(0);
    b.u8(r.storedArea).u8(1).text("n").u8(r.storedKind).i16(r.storedCategory).i16(r.storedGroup);
    b.u8(r.storedState).u8(0).text("").text("").text("").u8(0);
    qoMemReader in(b.bytes.data(), static_cast<int>(b.bytes.size()));
    suInstInfo info;
    // An unknown code does not fail the record; its field becomes 0 and reading goes on.
    EXPECT_EQ(suInfoListReader().readInfoRecord(&in, info), 0);
    EXPECT_EQ(info.storageArea, r.area) << r.storedArea;
    EXPECT_EQ(info.instKind, r.kind) << r.storedKind;
    EXPECT_EQ(info.category, r.category) << r.storedCategory;
    EXPECT_EQ(info.group, r.group) << r.storedGroup;
    EXPECT_EQ(info.dataState, r.state) << r.storedState;
  }
}

// ---------------------------------------------------------------------------
// Files

TEST(suInfoListWriter, AListRoundTripsThroughItsFile) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  infoTestList list;
  infoTestFill(*list.add(), 0);
  infoTestFill(*list.add(), 1);
  EXPECT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), list.items), 0);

  infoTestList back;
  EXPECT_EQ(suInfoListReader().readInfoFile(path.c_str(), back.items), 0);
  ASSERT_EQ(back.items.count(), 2);
  infoTestExpectSame(*back.at(0), *list.at(0));
  infoTestExpectSame(*back.at(1), *list.at(1));
  // Written again, the same bytes.
  const FsBytes first = qoFsTempFolder::bytesOf(path);
  // This save meets an existing file, so it goes through replacing it as well.
  EXPECT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), back.items), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), first);
  // The index is the sole name left, so neither save leaves a temporary behind.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"0006.vqsindex"});
}

TEST(suInfoListWriter, AnEmptyListIsANineByteBlockAndReadsBackEmpty) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  infoTestList empty;
  EXPECT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), empty.items), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), infoTestFile(infoTestListHead(0).bytes));
  // The file head takes 11 + 2 + 4 + 4 = 21 bytes and the list head 1 + 4 + 4 = 9.
  EXPECT_EQ(qoFsTempFolder::bytesOf(path).size(), 30u);

  infoTestList back;
  // This record must be gone after reading, not merely followed by what was read.
  back.add();
  EXPECT_EQ(suInfoListReader().readInfoFile(path.c_str(), back.items), 0);
  EXPECT_EQ(back.items.count(), 0);
}

TEST(suInfoListReader, OlderRecordVersionsReadIntoTodaysFields) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  // Each record starts with its own version byte, so one file can mix versions while the file's
  // version stays 4.
  infoTestBuilder list = infoTestListHead(3);
  // Version 0: state, date, time, old kind, codes, area, texts.
  list.u8(0).u8(1).i32(20010203).i32(40506).u8(2).i16(12).i16(3).u8(2);
  // The old order is space, subfolder, name, path; in the newer layout the name comes before the
  // codes.
  list.text("Sp").text("Fo").text("Old").text("C:\\Old.vqswork");
  // Version 1 adds the distribution byte.
  list.u8(1).u8(9).i32(20020304).i32(50607).u8(3).i16(250).i16(4).u8(1);
  // This record's state 9 and category 250 have no translation and are expected back as 0.
  list.text("").text("").text("Old1").text("C:\\Old1.vqsinst").u8(1);
  // Version 2: today's layout without the sound-data flag.
  list.u8(2).i32(20030405).i32(60708).i32(1).i32(2).i32(3).i32(4).i32(5);
  // No flag byte follows the path here; a reader that expected one would run past the end of the
  // block.
  list.u8(2).u8(0).text("Two").u8(4).i16(100).i16(18).u8(3).u8(1).text("S2").text("F2").text("C:\\Two");
  infoTestWrite(path, infoTestFile(list.bytes));

  infoTestList back;
  ASSERT_EQ(suInfoListReader().readInfoFile(path.c_str(), back.items), 0);
  ASSERT_EQ(back.items.count(), 3);

  const suInstInfo& v0 = *back.at(0);
  // Old kind 2 becomes kind 1 with headerFlag 1, although the old layout has no byte for that
  // flag.
  EXPECT_EQ(v0.instKind, 1);
  EXPECT_EQ(v0.headerFlag, 1);
  // What version 0 does not store comes back as 0: distributable, dataFlag and the five identifier
  // words. The identifier still counts as valid.
  EXPECT_EQ(v0.distributable, 0);
  EXPECT_EQ(v0.dataFlag, 0);
  EXPECT_EQ(v0.dataState, 1);
  EXPECT_TRUE(v0.id.valid);
  EXPECT_EQ(v0.id.date, 20010203);
  EXPECT_EQ(v0.id.time, 40506);
  for (int i = 0; i < suInstId::wordCount; ++i) EXPECT_EQ(v0.id.uniqueWords[i], 0u);
  EXPECT_EQ(v0.category, 12);
  EXPECT_EQ(v0.group, 3);
  EXPECT_EQ(v0.storageArea, 1);
  EXPECT_EQ(str(v0.space), "Sp");
  EXPECT_EQ(str(v0.subfolder), "Fo");
  EXPECT_EQ(str(v0.name), "Old");
  EXPECT_EQ(str(v0.path), "C:\\Old.vqswork");

  const suInstInfo& v1 = *back.at(1);
  // Old kind 3 becomes 1 as well.
  EXPECT_EQ(v1.instKind, 1);
  EXPECT_EQ(v1.distributable, 1);
  EXPECT_EQ(v1.dataState, 0);
  EXPECT_EQ(v1.category, 0);
  EXPECT_EQ(v1.storageArea, 2);
  EXPECT_EQ(str(v1.name), "Old1");

  const suInstInfo& v2 = *back.at(2);
  EXPECT_EQ(v2.instKind, 5);
  EXPECT_EQ(v2.headerFlag, 0);
  EXPECT_EQ(v2.dataFlag, 0);
  EXPECT_EQ(v2.group, 18);
  EXPECT_EQ(v2.dataState, 3);
  EXPECT_EQ(v2.id.uniqueWords[4], 5u);
  EXPECT_EQ(str(v2.path), "C:\\Two");
}

TEST(suInfoListReader, BrokenFilesAnswerTheirNumbersAndKeepWhatWasRead) {
  // Two good records, for the cases that damage what follows them.
  infoTestList good;
  infoTestFill(*good.add(), 0);
  infoTestFill(*good.add(), 1);
  qoByteBuffer goodList;
  suInfoListWriter().writeInfoList(&goodList, good.items);
  const infoTestBytes list(goodList.data, goodList.data + goodList.size);
  const infoTestBytes whole = infoTestFile(list);

  infoTestBytes flipped = whole;
  // Offset 21 + 9 = 30 is the first record's version byte. The size still fits, but the byte sum
  // is off by 64.
  flipped[30] ^= 0x40;
  infoTestBytes badMagic = whole;
  badMagic[4] = '_';
  infoTestBytes noNul = whole;
  // The NUL at offset 10 counts as part of the magic.
  noNul[10] = 'X';
  infoTestBytes longBlock = whole;
  // The second byte of the size at 13 to 16, which makes the size at least 0x7F00 = 32512.
  longBlock[14] = 0x7F;  // block size grown past the end of the file
  infoTestBytes negativeBlock = whole;
  // The top byte of the size; its sign bit makes the int32 negative.
  negativeBlock[16] = 0x80;
  // A count of records the block cannot hold.
  infoTestBytes manyRecords = list;
  // The count starts at offset 5 of the list, so it becomes 65535 instead of 2. The checksum is
  // computed afterwards and matches, so the count itself must be refused, before a record is read.
  manyRecords[5] = 0xFF;
  manyRecords[6] = 0xFF;
  // The second record cut short inside a block whose checksum matches.
  infoTestBytes cut(list.begin(), list.end() - 10);
  infoTestBytes emptyBlock;

  struct row {
    const char* what;
    infoTestBytes file;
    int result;
    int kept;
  };
  // 9 stands for the magic, 30 for the version, 21 for the checksum and 43 for a block or list
  // that ends early or claims too much. 0x104 has 4 as its low byte, so both version bytes must be
  // compared. In the last row the half-read second record stays in the list, hence 2 kept.
  const row rows[] = {
      {"version 3", infoTestFile(list, 3), 30, 0},
      {"version 5", infoTestFile(list, 5), 30, 0},
      {"version 0x104", infoTestFile(list, 0x104), 30, 0},
      {"wrong magic", badMagic, 9, 0},
      {"magic without its NUL", noNul, 9, 0},
      {"shorter than the magic", infoTestBytes(whole.begin(), whole.begin() + 6), 9, 0},
      {"empty file", infoTestBytes(), 9, 0},
      {"a flipped byte", flipped, 21, 0},
      {"block size past the end", longBlock, 43, 0},
      {"negative block size", negativeBlock, 43, 0},
      {"block cut short", infoTestBytes(whole.begin(), whole.end() - 1), 43, 0},
      {"half a version", infoTestBytes(whole.begin(), whole.begin() + 12), 30, 0},
      {"no block", infoTestBytes(whole.begin(), whole.begin() + 13), 43, 0},
      {"half a block head", infoTestBytes(whole.begin(), whole.begin() + 19), 43, 0},
      {"an empty block", infoTestFile(emptyBlock), 43, 0},
      {"count past the block", infoTestFile(manyRecords), 43, 0},
      {"record past the block", infoTestFile(cut), 43, 2},
  };
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  for (const row& r : rows) {
    infoTestWrite(path, r.file);
    infoTestList back;
    // A record from before, so a count of 0 shows that the list is emptied even if the file is
    // refused at its magic.
    back.add()->name = "stale";
    qoTraceCapture trace;
    EXPECT_EQ(suInfoListReader().readInfoFile(path.c_str(), back.items), r.result) << r.what;
    EXPECT_EQ(back.items.count(), r.kept) << r.what;
    // One line per failure: the nested reads must not each report the same error.
    EXPECT_EQ(infoTestErrorLines(trace), 1) << r.what;
    if (r.kept > 0) infoTestExpectSame(*back.at(0), *good.at(0));
  }
  // The file was closed on every path: it can be deleted.
  EXPECT_TRUE(DeleteFileA(path.c_str()));

  infoTestList missing;
  missing.add();
  // A file that does not exist answers 5, and the list is emptied here too.
  EXPECT_EQ(suInfoListReader().readInfoFile((folder.path + "\\none.vqsindex").c_str(), missing.items), 5);
  EXPECT_EQ(missing.items.count(), 0);
}

// An entry's path, space or subfolder longer than a short text holds would
// read back naming another place: the list is not written (46), the old
// file stays.
TEST(suInfoListWriter, APlaceLongerThanAShortTextKeepsTheOldFile) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  infoTestList old;
  infoTestFill(*old.add(), 0);
  ASSERT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), old.items), 0);
  const FsBytes before = qoFsTempFolder::bytesOf(path);
  // 256 is the first length that a single length byte cannot hold.
  const std::string longText(256, 'p');
  for (int field = 0; field < 3; ++field) {
    SCOPED_TRACE(field);
    infoTestList newer;
    suInstInfo& entry = *newer.add();
    // Filled with storable values first, so that the one overlong field is what causes the 46.
    infoTestFill(entry, 1);
    if (field == 0) entry.path = ("C:\\" + longText).c_str();
    if (field == 1) entry.space = longText.c_str();
    if (field == 2) entry.subfolder = longText.c_str();
    EXPECT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), newer.items), 46);
    EXPECT_EQ(qoFsTempFolder::bytesOf(path), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"0006.vqsindex"});
  }
}

TEST(suInfoListWriter, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  const std::string path = folder.file("0006.vqsindex");
  infoTestList old;
  infoTestFill(*old.add(), 0);
  ASSERT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), old.items), 0);
  const FsBytes before = qoFsTempFolder::bytesOf(path);

  infoTestList newer;
  // Two records against one before, so a save that went through would change the bytes.
  infoTestFill(*newer.add(), 1);
  infoTestFill(*newer.add(), 0);
  struct row {
    const char* what;
    int result;
  };
  // The steps write and replace share the result 44, so they are picked by name below, while
  // create is picked by its result 5.
  const row rows[] = {{"create", 5}, {"write", 44}, {"replace", 44}};
  for (const row& r : rows) {
    // A fresh copy of the system calls for each row, so that a single step fails at a time.
    qoFileSafeWriteApi api = fileSafeWriteSystemApi();
    if (r.result == 5) api.createFile = infoTestNoCreate;
    if (std::string(r.what) == "write") api.writeFile = infoTestNoWrite;
    if (std::string(r.what) == "replace") api.moveFileEx = infoTestNoMove;
    {
      // The inner braces put the previous table back before the file is inspected and the next row
      // starts.
      infoTestFailingWrites failing(api);
      EXPECT_EQ(suInfoListWriter().writeInfoFile(path.c_str(), newer.items), r.result) << r.what;
    }
    EXPECT_EQ(qoFsTempFolder::bytesOf(path), before) << r.what;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"0006.vqsindex"}) << r.what;
  }
  // Into a folder that does not exist: nothing can be created.
  EXPECT_EQ(suInfoListWriter().writeInfoFile((folder.path + "\\no\\0006.vqsindex").c_str(), newer.items), 5);
}
