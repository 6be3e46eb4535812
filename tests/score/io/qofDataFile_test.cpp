// The record store saved and loaded as a typed-record file, and damaged
// files refused. The coded kinds only read themselves (kind 143 also
// writes itself); the test gives the others their serial form as writers
// of its own, so a store holding them saves through the store's own file
// operations.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "qoFsFmt.h"
#include "qoFsMem.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec143.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec155.h"
#include "qofDataRec174.h"
#include "qofDataRec176.h"
#include "qofDataRec199.h"
#include "qofDataRec232.h"
#include "qofTestBytes.h"

// The largest single allocation since it was reset: the test executable's
// allocations all pass through here, unchanged otherwise, so a load can be
// shown to size nothing by a length the file cannot hold.
static std::atomic<size_t> g_largestAllocation{0};

static void* trackedAllocation(size_t n) {
  size_t seen = g_largestAllocation.load();
  while (n > seen && !g_largestAllocation.compare_exchange_weak(seen, n)) {
  }
  return std::malloc(n ? n : 1);
}

void* operator new(size_t n) {
  void* p = trackedAllocation(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n) {
  void* p = trackedAllocation(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return trackedAllocation(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return trackedAllocation(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

// --- writers of the serial forms ---------------------------------------------

class Writing142 : public qofDataRec142 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeCString(editor);
    s.writeInt8(versionMajor);
    s.writeInt8(versionMinor);
    s.writeInt32(thirdNumber);
    s.writeCString(saveStamp);
    return true;
  }
};

class Writing147 : public qofDataRec147 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeInt32(unitIndex);
    s.writeInt32(value);
    s.writeInt8(mark);
    s.writeInt8(startBarLine);
    s.writeInt8(endBarLine);
    return true;
  }
};

class Writing148 : public qofDataRec148 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeInt16(itemIndex);
    s.writeInt32(offset);
    s.writeInt32(unit);
    // writeStream leaves the source's position as it was.
    s.writeStream(const_cast<qoFsMem&>(data1));
    s.writeStream(const_cast<qoFsMem&>(data2));
    s.writeStream(const_cast<qoFsMem&>(data3));
    return true;
  }
};

class Writing155 : public qofDataRec155 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeUInt16(number);
    s.writeCString(name);
    s.writeUInt8(portNumber);
    s.writeUInt8(channelNumber);
    return true;
  }
};

class Writing174 : public qofDataRec174 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeInt16(number);
    s.writeStream(const_cast<qoFsMem&>(data));
    return true;
  }
};

// Version 2, which carries the text.
class Writing199 : public qofDataRec199 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeUInt8(2);
    s.writeInt16(number);
    s.writeUInt8(firstFlag);
    s.writeCString(deviceName);
    s.writeCString(secondName);
    for (unsigned char f : portFlags) s.writeUInt8(f);
    s.writeInt8(firstValue);
    s.writeInt32(secondValue);
    s.writeUInt8(lastFlag);
    s.writeCString(text);
    return true;
  }
};

class Writing232 : public qofDataRec232 {
public:
  bool write(qoFsFmt& s) const override {
    s.writeUInt8(0);
    s.writeCString(title);
    s.writeCString(rightsNotice);
    s.writeCString(memo);
    s.writeCString(lyricist);
    s.writeCString(composer);
    s.writeCString(arranger);
    s.writeInt8(titleStyle);
    s.writeUInt8(partKeyFlag);
    s.writeInt32(barCount);
    return true;
  }
};

std::string memText(qoFsMem& mem) {
  std::string bytes;
  mem.setPosition(0);
  for (int i = 0; i < mem.size(); ++i) bytes += (char)mem.data()[i];
  return bytes;
}

void fillMem(qoFsMem& mem, const std::string& bytes) {
  mem.reset();
  mem.writeRaw(bytes.data(), (int)bytes.size());
}

// --- the sample store ---------------------------------------------------------

const int kKinds[] = {142, 143, 147, 148, 155, 174, 176, 199, 232, 0};
const int kKindsWithRecords[] = {142, 143, 147, 148, 155, 174, 199, 232};
const char* const kDataFileMagic = "QOMV-0800-DATA";

void fillSample(qofData& store) {
  Writing142* stamp = new Writing142();
  stamp->editor = "編集者";
  stamp->versionMajor = 8;
  stamp->versionMinor = -14;
  stamp->thirdNumber = 70000;
  stamp->saveStamp = "20240102030405";
  store.list(142)->append(stamp);

  for (int i = 0; i < 2; ++i) {
    qofDataRec143* info = new qofDataRec143();
    info->title = i == 0 ? "題名" : "";
    info->composer = "Composer";
    info->arranger = "Arr.";
    info->titleStyle = 2 - i;
    info->partKeyFlag = (unsigned char)i;
    store.list(143)->append(info);
  }

  const int units[][5] = {{0, 50, 1, 2, 0}, {1, 200, 0, 3, 4}, {2, -1, 2, 4, 1}};
  for (const auto& u : units) {
    Writing147* unit = new Writing147();
    unit->unitIndex = u[0];
    unit->value = u[1];
    unit->mark = u[2];
    unit->startBarLine = u[3];
    unit->endBarLine = u[4];
    store.list(147)->append(unit);
  }

  Writing148* item = new Writing148();
  item->itemIndex = -7;
  item->offset = 3;
  item->unit = 12;
  fillMem(item->data1, std::string("\x01\x02\x00\x03", 4));
  fillMem(item->data3, "payload");
  store.list(148)->append(item);

  for (int i = 0; i < 2; ++i) {
    Writing155* setting = new Writing155();
    setting->number = 65535 - i;
    setting->name = i == 0 ? "GS" : "";
    setting->portNumber = 255;
    setting->channelNumber = (unsigned char)(9 + i);
    store.list(155)->append(setting);
  }

  Writing174* block = new Writing174();
  block->number = -2;
  fillMem(block->data, std::string("\x00\x01\x00\x06\x40\x01\x34\x40", 8));
  store.list(174)->append(block);

  Writing199* port = new Writing199();
  port->number = 3;
  port->firstFlag = 0;
  port->deviceName = "MIDI 出力";
  port->secondName = "second";
  for (int i = 0; i < 5; ++i) port->portFlags[i] = (unsigned char)(i * 60);
  port->firstValue = -5;
  port->secondValue = 123456;
  port->lastFlag = 0;
  port->text = "text";
  store.list(199)->append(port);

  Writing232* score = new Writing232();
  score->title = "Title";
  score->rightsNotice = "(c)";
  score->memo = "memo";
  score->lyricist = "作詞";
  score->titleStyle = 1;
  score->partKeyFlag = 0;
  score->barCount = 96;
  store.list(232)->append(score);
}

// --- comparing records ---------------------------------------------------------

void expect142(const qofDataRec142& a, const qofDataRec142& b) {
  EXPECT_EQ(a.editor, b.editor);
  EXPECT_EQ(a.versionMajor, b.versionMajor);
  EXPECT_EQ(a.versionMinor, b.versionMinor);
  EXPECT_EQ(a.thirdNumber, b.thirdNumber);
  EXPECT_EQ(a.saveStamp, b.saveStamp);
}

// Kind 232 carries kind 143's fields under the same names, and more.
template <class R>
void expectSameTitleFields(const R& a, const R& b) {
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.rightsNotice, b.rightsNotice);
  EXPECT_EQ(a.memo, b.memo);
  EXPECT_EQ(a.lyricist, b.lyricist);
  EXPECT_EQ(a.composer, b.composer);
  EXPECT_EQ(a.arranger, b.arranger);
  EXPECT_EQ(a.titleStyle, b.titleStyle);
  EXPECT_EQ(a.partKeyFlag, b.partKeyFlag);
}

void expect143(const qofDataRec143& a, const qofDataRec143& b) {
  expectSameTitleFields(a, b);
}

void expect147(const qofDataRec147& a, const qofDataRec147& b) {
  EXPECT_EQ(a.unitIndex, b.unitIndex);
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.mark, b.mark);
  EXPECT_EQ(a.startBarLine, b.startBarLine);
  EXPECT_EQ(a.endBarLine, b.endBarLine);
}

void expect148(qofDataRec148& a, qofDataRec148& b) {
  EXPECT_EQ(a.itemIndex, b.itemIndex);
  EXPECT_EQ(a.offset, b.offset);
  EXPECT_EQ(a.unit, b.unit);
  EXPECT_EQ(memText(a.data1), memText(b.data1));
  EXPECT_EQ(memText(a.data2), memText(b.data2));
  EXPECT_EQ(memText(a.data3), memText(b.data3));
}

void expect155(const qofDataRec155& a, const qofDataRec155& b) {
  EXPECT_EQ(a.number, b.number);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.portNumber, b.portNumber);
  EXPECT_EQ(a.channelNumber, b.channelNumber);
}

void expect174(qofDataRec174& a, qofDataRec174& b) {
  EXPECT_EQ(a.number, b.number);
  EXPECT_EQ(memText(a.data), memText(b.data));
}

void expect199(const qofDataRec199& a, const qofDataRec199& b) {
  EXPECT_EQ(a.number, b.number);
  EXPECT_EQ(a.firstFlag, b.firstFlag);
  EXPECT_EQ(a.deviceName, b.deviceName);
  EXPECT_EQ(a.secondName, b.secondName);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.portFlags[i], b.portFlags[i]) << i;
  EXPECT_EQ(a.firstValue, b.firstValue);
  EXPECT_EQ(a.secondValue, b.secondValue);
  EXPECT_EQ(a.lastFlag, b.lastFlag);
  EXPECT_EQ(a.text, b.text);
}

void expect232(const qofDataRec232& a, const qofDataRec232& b) {
  expectSameTitleFields(a, b);
  EXPECT_EQ(a.barCount, b.barCount);
}

template <class R>
R& recordAt(qofData& store, int kind, int i) {
  return *static_cast<R*>(store.list(kind)->at(i));
}

// Compares the records of one kind pairwise; the counts are already equal.
template <class R, class Expect>
void expectEach(qofData& a, qofData& b, int kind, Expect expect) {
  for (int i = 0; i < a.list(kind)->count(); ++i) {
    SCOPED_TRACE(kind);
    expect(recordAt<R>(a, kind, i), recordAt<R>(b, kind, i));
  }
}

void expectEqualStores(qofData& a, qofData& b) {
  for (int kind : kKinds) {
    if (kind == 0) break;
    ASSERT_EQ(a.list(kind)->count(), b.list(kind)->count()) << kind;
  }
  expectEach<qofDataRec142>(a, b, 142, expect142);
  expectEach<qofDataRec143>(a, b, 143, expect143);
  expectEach<qofDataRec147>(a, b, 147, expect147);
  expectEach<qofDataRec148>(a, b, 148, expect148);
  expectEach<qofDataRec155>(a, b, 155, expect155);
  expectEach<qofDataRec174>(a, b, 174, expect174);
  expectEach<qofDataRec199>(a, b, 199, expect199);
  expectEach<qofDataRec232>(a, b, 232, expect232);
}

// --- the file's own layout, taken apart and put together again ----------------

// Magic field, version, links (key, start, length, checksum), stream.
struct StoreFile {
  std::string magicField;
  std::string version;
  std::vector<int> keys;
  std::vector<std::string> sections;  // in the order of the links
};

unsigned readLE(const std::string& b, size_t at, int n) {
  unsigned v = 0;
  for (int i = 0; i < n; ++i) v |= (unsigned)(unsigned char)b[at + i] << (8 * i);
  return v;
}

std::string le16(unsigned v) {
  return le32(v).substr(0, 2);
}

StoreFile parseStoreFile(const std::string& bytes) {
  StoreFile f;
  f.magicField = bytes.substr(0, 16);
  f.version = bytes.substr(16, 2);
  int links = (int)readLE(bytes, 18, 2);
  size_t content = 20 + 12 * links + 4;
  for (int i = 0; i < links; ++i) {
    size_t at = 20 + 12 * i;
    f.keys.push_back((int)readLE(bytes, at, 2));
    f.sections.push_back(bytes.substr(content + readLE(bytes, at + 2, 4), readLE(bytes, at + 6, 4)));
  }
  return f;
}

// The sections laid end to end, each with its checksum as the stream layer
// computes it.
std::string buildStoreFile(const StoreFile& f) {
  std::string content;
  for (const std::string& s : f.sections) content += s;
  qoFsMem mem;
  fillMem(mem, content);
  std::string links = le16((unsigned)f.keys.size());
  int start = 0;
  for (size_t i = 0; i < f.keys.size(); ++i) {
    int length = (int)f.sections[i].size();
    links += le16(f.keys[i]) + le32(start) + le32(length) + le16(mem.checksum(start, start + length - 1));
    start += length;
  }
  return f.magicField + f.version + links + le32((unsigned)content.size()) + content;
}

std::string& sectionOf(StoreFile& f, int kind) {
  for (size_t i = 0; i < f.keys.size(); ++i)
    if (f.keys[i] == kind) return f.sections[i];
  static std::string none;
  ADD_FAILURE() << "no section " << kind;
  return none;
}

// The file rebuilt with one section changed; the checksums fit the change.
template <class Change>
std::string withSection(const std::string& file, int kind, Change change) {
  StoreFile f = parseStoreFile(file);
  change(sectionOf(f, kind));
  return buildStoreFile(f);
}

class qofDataFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int serial = 0;
    path = tempFilePath("qofDataFile", (std::to_string(++serial) + ".dat").c_str());
  }
  void TearDown() override { DeleteFileA(path.c_str()); }

  void saveSample() {
    qofData out;
    fillSample(out);
    ASSERT_TRUE(out.save(path.c_str(), 16, kDataFileMagic, 8, 14, kKinds));
    ASSERT_EQ(out.failure(), 0);
  }

  // Loads the file into a store that held a record of every listed kind;
  // the load must fail with code and leave every listed kind empty.
  void expectRefused(int code, const char* magic = kDataFileMagic) {
    qofData in;
    fillSample(in);
    int major = -1, minor = -1;
    EXPECT_FALSE(in.load(path.c_str(), 16, magic, &major, &minor, kKinds));
    EXPECT_EQ(in.failure(), code);
    for (int kind : kKinds) {
      if (kind == 0) break;
      EXPECT_EQ(in.list(kind)->count(), 0) << kind;
    }
  }

  std::string path;
};

TEST_F(qofDataFileTest, SeveralKindsSaveAndLoadAsEqualRecords) {
  saveSample();
  qofData out;
  fillSample(out);
  qofData in;
  int major = 0, minor = 0;
  ASSERT_TRUE(in.load(path.c_str(), 16, kDataFileMagic, &major, &minor, kKinds));
  EXPECT_EQ(in.failure(), 0);
  EXPECT_EQ(major, 8);
  EXPECT_EQ(minor, 14);
  expectEqualStores(out, in);
  EXPECT_EQ(in.list(176)->count(), 0);  // listed, no records
  // The loaded records are the kinds' own classes, found by the lookups.
  EXPECT_EQ(in.findPort(3), in.list(199)->at(0));
  EXPECT_EQ(in.findNamedSettingByFlags(-1, 10), in.list(155)->at(1));
  EXPECT_EQ(in.firstHeader(), in.list(142)->at(0));
  EXPECT_EQ(in.findSetupBlock(-2), in.list(174)->at(0));
}

// The layout of the saved file: the magic field, the version, one link per
// listed kind in the order listed, and kind 143 in its own written form.
TEST_F(qofDataFileTest, TheFileHoldsOneSectionPerListedKind) {
  saveSample();
  StoreFile f = parseStoreFile(::bytesOf(path));
  EXPECT_EQ(f.magicField, std::string("QOMV-0800-DATA\0\0", 16));
  EXPECT_EQ(f.version, "\x08\x0E");
  EXPECT_EQ(f.keys, (std::vector<int>{142, 143, 147, 148, 155, 174, 176, 199, 232}));
  EXPECT_EQ(sectionOf(f, 176), le32(0));
  EXPECT_EQ(sectionOf(f, 143), le32(2) + std::string("題名\0\0\0\0Composer\0Arr.\0\x02\x00", 24) +
                                   std::string("\0\0\0\0Composer\0Arr.\0\x01\x01", 20));
  // The rebuilt file is the file: the checksums here are the stream's.
  EXPECT_EQ(buildStoreFile(f), ::bytesOf(path));
}

TEST_F(qofDataFileTest, AKindMissingFromTheFileStaysEmpty) {
  const int fewer[] = {142, 232, 0};
  qofData out;
  fillSample(out);
  ASSERT_TRUE(out.save(path.c_str(), 16, kDataFileMagic, 8, 14, fewer));
  qofData in;
  in.needTemperament();
  const int more[] = {142, 150, 232, 0};
  ASSERT_TRUE(in.load(path.c_str(), 16, kDataFileMagic, nullptr, nullptr, more));
  EXPECT_EQ(in.list(142)->count(), 1);
  EXPECT_EQ(in.list(232)->count(), 1);
  EXPECT_EQ(in.list(150)->count(), 0);
}

TEST_F(qofDataFileTest, AWrongMagicIsRefused) {
  saveSample();
  expectRefused(3, "QOMV-0800-DATB");
  expectRefused(3, "qomv-0800-data");
}

TEST_F(qofDataFileTest, AChangedSectionByteIsRefused) {
  saveSample();
  const std::string original = ::bytesOf(path);
  // The section checksum always takes in the section's first byte: change
  // the first byte of a section in the middle and of the last one.
  for (int kind : {155, 232}) {
    SCOPED_TRACE(kind);
    StoreFile f = parseStoreFile(original);
    std::string changed = sectionOf(f, kind);
    changed[0] = (char)(changed[0] ^ 0x01);
    std::string damaged = original;
    size_t at = damaged.find(sectionOf(f, kind), 20 + 12 * f.keys.size() + 4);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, changed.size(), changed);
    ::writeBytes(path, damaged);
    expectRefused(13);
  }
}

// A section that ends inside its last record, with a checksum that fits
// what is there: the record runs past the end of the content.
TEST_F(qofDataFileTest, ARecordCutShortAtTheEndIsRefused) {
  saveSample();
  ::writeBytes(path, withSection(::bytesOf(path), 232, [](std::string& score) { score.resize(score.size() - 2); }));
  expectRefused(10);
}

// The same inside the file: the record would take the next section's bytes.
TEST_F(qofDataFileTest, ARecordCutShortBeforeTheNextSectionIsRefused) {
  saveSample();
  for (int kind : {142, 147, 148, 155, 174, 199}) {
    SCOPED_TRACE(kind);
    std::string original = ::bytesOf(path);
    ::writeBytes(path, withSection(original, kind, [](std::string& section) { section.resize(section.size() - 1); }));
    expectRefused(10);
    ::writeBytes(path, original);
  }
}

TEST_F(qofDataFileTest, ARecordCountBeyondTheBytesLeftIsRefused) {
  saveSample();
  for (unsigned count : {0x7FFFFFFFu, 0xFFFFFFFFu /* negative */}) {
    ::writeBytes(path, withSection(::bytesOf(path), 155, [&](std::string& s) { s.replace(0, 4, le32(count)); }));
    expectRefused(10);
  }
}

// Blocks whose stored length the file cannot hold: the item's data, the
// setup block's data and kind 176's parameter count. None of them may size
// an allocation.
TEST_F(qofDataFileTest, ABlockBeyondTheBytesLeftIsRefusedWithoutAllocating) {
  saveSample();
  const std::string original = ::bytesOf(path);
  const unsigned kHuge = 300u << 20;  // 300 MB
  const size_t kFileSize = original.size() + 1024;

  // Data 1's length.
  std::string item = withSection(original, 148, [&](std::string& s) { s.replace(4 + 2 + 4 + 4, 4, le32(kHuge)); });
  std::string block = withSection(original, 174, [&](std::string& s) { s.replace(4 + 2, 4, le32(kHuge)); });
  // One plug-in parameter set: number, program, name, no chunk, a
  // parameter count of 300 M (12 bytes each), then one parameter only.
  std::string params = withSection(original, 176, [&](std::string& s) {
    s = le32(1) + le16(1) + le16(2) + std::string("vst\0", 4) + le32(0) + le32(kHuge) + le32(0) + std::string(8, '\0');
  });

  for (const std::string* damaged : {&item, &block, &params}) {
    ::writeBytes(path, *damaged);
    g_largestAllocation = 0;
    expectRefused(10);
    EXPECT_LT(g_largestAllocation.load(), kFileSize);
  }
}

TEST_F(qofDataFileTest, ALinkListOrStreamBeyondTheFileIsRefused) {
  saveSample();
  const std::string original = ::bytesOf(path);
  std::string links = original;
  links.replace(18, 2, le16(0xFFFF));
  ::writeBytes(path, links);
  expectRefused(10);

  StoreFile f = parseStoreFile(original);
  size_t streamLength = 20 + 12 * f.keys.size();
  std::string stream = original;
  stream.replace(streamLength, 4, le32(0x7FFFFFF0));
  ::writeBytes(path, stream);
  expectRefused(10);
}

TEST_F(qofDataFileTest, AFileCutAnywhereNeverLoads) {
  saveSample();
  const std::string whole = ::bytesOf(path);
  for (size_t cut : {size_t(0), size_t(8), size_t(17), size_t(30), whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(cut);
    ::writeBytes(path, whole.substr(0, cut));
    qofData in;
    fillSample(in);
    EXPECT_FALSE(in.load(path.c_str(), 16, kDataFileMagic, nullptr, nullptr, kKinds));
    EXPECT_NE(in.failure(), 0);
    for (int kind : kKindsWithRecords) EXPECT_EQ(in.list(kind)->count(), 0) << kind;
  }
}

TEST_F(qofDataFileTest, AMissingFileIsRefusedWithCodeOne) {
  qofData in;
  EXPECT_FALSE(in.load((path + ".missing").c_str(), 16, kDataFileMagic, nullptr, nullptr, kKinds));
  EXPECT_EQ(in.failure(), 1);
}

// A kind without a record kind cannot be read: the whole load is refused.
TEST_F(qofDataFileTest, AListedCodeWithoutAKindIsRefused) {
  saveSample();
  const int withUnknown[] = {142, 143, 162, 0};
  qofData in;
  EXPECT_FALSE(in.load(path.c_str(), 16, kDataFileMagic, nullptr, nullptr, withUnknown));
  EXPECT_EQ(in.failure(), 16);
  EXPECT_EQ(in.list(142)->count(), 0);
  EXPECT_EQ(in.list(143)->count(), 0);
}

}  // namespace
