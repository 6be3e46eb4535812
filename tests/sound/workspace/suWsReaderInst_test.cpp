// Instrument records of older workspaces read through the real workstation
// over a scratch preset tree: references found at their place, through the
// information list when the file has moved, or replaced by a placeholder
// that names them; embedded instruments of every version read back,
// rendered and marked modified; damaged lengths and kinds refused before
// anything is made; documents handed to the workstation or deleted.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../../base/core/qoTestFolderFiles.h"
#include "../data/suFileTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoWinStatus.h"
#include "suBakeProgress.h"
#include "suFileWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suMissingInst.h"
#include "suObjWriter.h"
#include "suOpenInstList.h"
#include "suWs.h"
#include "suWsReader.h"
#include "suWsWriter.h"

namespace {

std::string txt(const qoStr& text) { return text.text() ? text.text() : ""; }

class instHost : public suFileScratch {
public:
  std::string work(const std::string& file) { return at("inst\\Work Preset\\" + file); }
  std::string installed(const std::string& space, const std::string& file) {
    return at("inst\\System Preset\\" + space + "\\" + file);
  }
};

// A kind-1 instrument file with one content "normal", written by the
// sound source's own writer.
void putInstrument(instHost& host, const std::string& path, int area, int program, int category) {
  suContentInstFile doc;
  doc.header.kind = area;
  doc.header.instType = 1;
  doc.header.program = program;
  doc.header.category = category;
  doc.header.name = qoStr(path.c_str()).fileTitle();
  suInstContent* content = doc.contents.append(new suInstContent());
  content->newKeyMap();
  content->name = "normal";
  ASSERT_TRUE(host.makeFolderOf(path));
  suInstId id;
  id.create();
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header)) << path;
}

// A kind-1 document that records its renders and its end.
struct trackedDoc : suContentInstFile {
  explicit trackedDoc(int* deaths) : deaths(deaths) {}
  ~trackedDoc() override { ++*deaths; }
  bool renderSoundData(suBakeProgress* progress) override {
    ++renders;
    renderedWith = progress ? txt(progress->text) : "(none)";
    return suContentInstFile::renderSoundData(progress);
  }
  int* deaths;
  int renders = 0;
  std::string renderedWith;
};

// The real workstation, its kind-1 documents tracked and every request
// for a document counted.
struct trackingWs : suWs {
  suInstFile* createInstrumentDocument(int kind) override {
    requested.push_back(kind);
    if (kind == 1) {
      ++made;
      return new trackedDoc(&deaths);
    }
    return suWs::createInstrumentDocument(kind);
  }
  std::vector<int> requested;
  int made = 0;
  int deaths = 0;
};

void attach(suWsReader& reader, suWs& ws) {
  reader.workstation = &ws;
  reader.instList = &ws.openInstruments;
}

// A document filed as given, holding a content of that name.
void fill(suContentInstFile& doc, int instType, const char* folder, const char* name, const char* content) {
  doc.header.kind = 1;
  doc.header.instType = instType;
  doc.header.nameFromFile = false;
  doc.header.space = "Work Preset";
  doc.header.folder = folder;
  doc.header.name = name;
  doc.header.program = 41;
  doc.header.category = 6;
  suInstContent* c = doc.contents.append(new suInstContent());
  c->newKeyMap();
  c->name = content;
}

// A reference as the writer stores it for a document filed at path.
void refTo(qoByteBuffer& out, const std::string& path, int area, int program, int category, const char* folder) {
  suContentInstFile doc;
  doc.header.kind = area;
  doc.header.folder = folder;
  doc.header.path = path.c_str();
  doc.header.program = program;
  doc.header.category = category;
  suWsWriter writer;
  EXPECT_EQ(0, writer.writeInstRef(out, doc));
}

}  // namespace

// A reference loads the file at its own place; when it has moved, the
// entry of the same storage area, name and codes is taken before an entry
// that merely has the name; found nowhere, it becomes a placeholder whose
// memo names the error and the place, with an entry in `missing`, and the
// read still succeeds.
TEST(suWsReaderInst, ReferencesAreFollowedUntilFoundOrNamedAsMissing) {
  instHost host;
  const std::string atPlace = host.work("Old\\Piano.vqswork");
  const std::string moved = host.work("Piano.vqswork");
  const std::string otherArea = host.installed("Acme", "Piano.vqsinst");
  const std::string otherCodes = host.work("Keys\\Piano.vqswork");
  putInstrument(host, moved, 1, 1, 1);
  putInstrument(host, otherArea, 2, 1, 1);
  putInstrument(host, otherCodes, 1, 2, 1);

  struct row {
    const char* what;
    bool fileAtPlace;
    std::vector<std::string> listed;  // the information list, in order
    std::string loaded;               // empty: a placeholder
  };
  const row rows[] = {
      {"at its place", true, {moved}, atPlace},
      {"moved, same area, name and codes", false, {otherArea, otherCodes, moved}, moved},
      {"moved, only the name matches", false, {otherArea}, otherArea},
      {"moved, the name matches with other codes", false, {otherCodes}, otherCodes},
      {"found nowhere", false, {}, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    DeleteFileA(atPlace.c_str());
    if (r.fileAtPlace) putInstrument(host, atPlace, 1, 1, 1);
    suWs ws;
    for (const std::string& path : r.listed) ASSERT_TRUE(ws.instInfo.append(ws.instInfo.readInfo(path.c_str())));
    suWsReader reader;
    attach(reader, ws);
    qoByteBuffer ref;
    refTo(ref, atPlace, 1, 1, 1, "Old");
    ref.appendUInt8(0x5A);  // what follows the record
    qoMemReader in(ref.data, ref.size);
    suInstFile* doc = nullptr;
    ASSERT_EQ(0, reader.readInstRef(in, &doc));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(0x5A, in.readUInt8());
    EXPECT_FALSE(in.failed);
    if (!r.loaded.empty()) {
      EXPECT_EQ(r.loaded, txt(doc->header.path));
      EXPECT_NE(suInstFile::statePlaceholder, doc->state);
      EXPECT_EQ(0, reader.missing.count());
    } else {
      EXPECT_EQ(suInstFile::statePlaceholder, doc->state);
      EXPECT_EQ(1, doc->kind);
      EXPECT_EQ(atPlace, txt(doc->header.path));
      EXPECT_EQ("Piano", txt(doc->header.name));
      EXPECT_EQ(5, doc->header.loadResult);
      EXPECT_EQ("楽器が存在しないか読み込めません。エラーコード(5)\n対象ファイル「 " + atPlace + " 」",
                txt(doc->header.memo));
      ASSERT_EQ(1, reader.missing.count());
      const suMissingInst* m = reader.missing.at(0);
      EXPECT_EQ(1, m->program);
      EXPECT_EQ(1, m->category);
      EXPECT_EQ("Old", txt(m->folder));
      EXPECT_EQ("Piano", txt(m->name));
      EXPECT_EQ(5, m->error);
    }
    // The reader hands the document over and keeps nothing of it.
    EXPECT_EQ(0, ws.openInstruments.count());
    delete doc;
  }
}

// A file that is there but cannot be read counts as missing with the
// reader's own error, and the codes of the reference survive in both the
// placeholder and the entry.
TEST(suWsReaderInst, AnUnreadableFileIsMissingWithItsError) {
  instHost host;
  const std::string broken = host.work("Broken.vqswork");
  ASSERT_TRUE(host.makeFolderOf(broken));
  suFilePut(broken, FsBytes{'n', 'o', 'p', 'e', 0, 0, 0, 0});
  suWs ws;
  suWsReader reader;
  attach(reader, ws);
  qoByteBuffer ref;
  refTo(ref, broken, 1, 130, 18, "");
  qoMemReader in(ref.data, ref.size);
  suInstFile* doc = nullptr;
  ASSERT_EQ(0, reader.readInstRef(in, &doc));
  ASSERT_NE(nullptr, doc);
  ASSERT_EQ(1, reader.missing.count());
  const int error = reader.missing.at(0)->error;
  EXPECT_NE(0, error);
  EXPECT_NE(5, error);  // it opened
  EXPECT_EQ(error, doc->header.loadResult);
  EXPECT_EQ(130, doc->header.program);
  EXPECT_EQ(18, doc->header.category);
  EXPECT_EQ(130, reader.missing.at(0)->program);
  EXPECT_EQ(18, reader.missing.at(0)->category);
  delete doc;
}

// Embedded instruments of versions 2, 1 and 0 come back with their place,
// name and contents, of the kind the version says, rendered once with the
// composed path and marked modified; the reader stands after the record.
TEST(suWsReaderInst, EmbeddedInstrumentsOfEveryVersionReadBack) {
  instHost host;
  suObjWriter obj;
  struct row {
    const char* what;
    int version;
    int storedType;  // the header's instrument kind
    int kind;        // the document made
  };
  const row rows[] = {
      {"version 2", 2, 1, 1},
      {"version 1 makes kind 1 whatever the header says", 1, 6, 1},
      {"version 0", 0, 1, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    suContentInstFile src;
    fill(src, r.storedType, "Strings", "Violin", "pizz");
    qoByteBuffer rec;
    if (r.version > 0) {
      suWsWriter writer;
      ASSERT_EQ(0, writer.writeInstEmbedded(rec, src));
      rec.data[0] = (unsigned char)r.version;
    } else {
      qoByteBuffer body;
      ASSERT_EQ(0, obj.writeInstBody(&body, src));
      ASSERT_EQ(0, obj.writeInstInfo(&rec, src.header));
      rec.appendShortString("dropped");
      rec.appendShortString("Violin");
      rec.appendInt32(3);
      rec.appendBytes("abc", 3);
      rec.appendInt32(body.size);
      rec.appendBytes(body.data, body.size);
    }
    rec.appendUInt8(0x5A);
    trackingWs ws;
    suWsReader reader;
    attach(reader, ws);
    qoMemReader in(rec.data, rec.size);
    suInstFile* doc = nullptr;
    int rc = -1;
    if (r.version == 2) rc = reader.readInstEmbedded(in, &doc);
    if (r.version == 1) rc = reader.readInstEmbeddedV1(in, &doc);
    if (r.version == 0) rc = reader.readInstEmbeddedV0(in, &doc);
    ASSERT_EQ(0, rc);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(0x5A, in.readUInt8());
    EXPECT_FALSE(in.failed);
    EXPECT_EQ(std::vector<int>{r.kind}, ws.requested);
    EXPECT_EQ(r.kind, doc->kind);
    EXPECT_EQ(r.kind, doc->header.instType);
    EXPECT_EQ("Violin", txt(doc->header.name));
    const std::string place = r.version > 0 ? host.work("Strings\\Violin.vqswork") : host.work("Violin.vqswork");
    EXPECT_EQ(place, txt(doc->header.path));
    EXPECT_EQ(41, doc->header.program);
    EXPECT_EQ(6, doc->header.category);
    ASSERT_EQ(1, doc->contentCount());
    EXPECT_EQ("pizz", txt(doc->contentName(0)));
    trackedDoc* tracked = dynamic_cast<trackedDoc*>(doc);
    ASSERT_NE(nullptr, tracked);
    EXPECT_EQ(1, tracked->renders);
    EXPECT_EQ(place, tracked->renderedWith);
    EXPECT_EQ(1, doc->modified);
    delete doc;
  }
}

// A performance instrument embedded in version 2 is made of its own kind.
TEST(suWsReaderInst, EmbeddedPerformanceInstrumentKeepsItsKind) {
  instHost host;
  suPerfInstFileKeyed src;
  src.header.kind = 1;
  src.header.instType = 5;
  src.header.name = "Pad";
  src.header.nameFromFile = false;
  suWsWriter writer;
  qoByteBuffer rec;
  ASSERT_EQ(0, writer.writeInstEmbedded(rec, src));
  trackingWs ws;
  suWsReader reader;
  attach(reader, ws);
  qoMemReader in(rec.data, rec.size);
  suInstFile* doc = nullptr;
  ASSERT_EQ(0, reader.readInstEmbedded(in, &doc));
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ(5, doc->kind);
  EXPECT_NE(nullptr, dynamic_cast<suPerfInstFileKeyed*>(doc));
  EXPECT_EQ(1, doc->modified);
  EXPECT_EQ(in.size, in.position);
  delete doc;
}

// A body length the record cannot hold (or a negative one) is damage,
// found before any document is made; a kind the workstation cannot make
// answers 28 and leaves nothing behind.
TEST(suWsReaderInst, DamagedLengthsAndUnknownKindsAreRefused) {
  instHost host;
  suContentInstFile src;
  fill(src, 1, "", "Flute", "normal");
  suWsWriter writer;
  qoByteBuffer good;
  ASSERT_EQ(0, writer.writeInstEmbedded(good, src));
  // The body's length field: the int32 right before the body bytes.
  qoByteBuffer body;
  suObjWriter obj;
  ASSERT_EQ(0, obj.writeInstBody(&body, src));
  const int field = good.size - body.size - 4;

  struct row {
    const char* what;
    int64_t length;
    bool pastLeft;  // length counts on from the bytes left after the field
  };
  const row rows[] = {
      {"one byte more than is left", 1, true},
      {"negative", -1, false},
      {"the largest int32", INT32_MAX, false},
      {"the smallest int32", INT32_MIN, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int version : {2, 1, 0}) {
      SCOPED_TRACE(version);
      qoByteBuffer rec;
      if (version > 0) {
        rec.appendBytes(good.data, good.size);
        rec.data[0] = (unsigned char)version;
        const int64_t length = r.pastLeft ? body.size + r.length : r.length;
        const uint32_t v = (uint32_t)(int32_t)length;
        for (int i = 0; i < 4; ++i) rec.data[field + i] = (unsigned char)(v >> (8 * i));
      } else {
        ASSERT_EQ(0, obj.writeInstInfo(&rec, src.header));
        rec.appendShortString("");
        rec.appendShortString("Flute");
        // The dropped block damaged; after its length come the body's.
        const int64_t length = r.pastLeft ? 4 + body.size + r.length : r.length;
        rec.appendInt32((int32_t)length);
        rec.appendInt32(body.size);
        rec.appendBytes(body.data, body.size);
      }
      trackingWs ws;
      suWsReader reader;
      attach(reader, ws);
      qoMemReader in(rec.data, rec.size);
      suContentInstFile sentinel;
      suInstFile* doc = &sentinel;  // must be cleared
      int rc = 0;
      if (version == 2) rc = reader.readInstEmbedded(in, &doc);
      if (version == 1) rc = reader.readInstEmbeddedV1(in, &doc);
      if (version == 0) rc = reader.readInstEmbeddedV0(in, &doc);
      EXPECT_EQ(int(suCodec::kDamaged), rc);
      EXPECT_EQ(nullptr, doc);
      EXPECT_TRUE(ws.requested.empty());
    }
  }

  // Instrument kind 0 is no kind the workstation makes.
  suContentInstFile none;
  fill(none, 0, "", "Nothing", "normal");
  qoByteBuffer rec;
  ASSERT_EQ(0, writer.writeInstEmbedded(rec, none));
  trackingWs ws;
  suWsReader reader;
  attach(reader, ws);
  qoMemReader in(rec.data, rec.size);
  suInstFile* doc = nullptr;
  EXPECT_EQ(int(suWsReader::kNoSuchKind), reader.readInstEmbedded(in, &doc));
  EXPECT_EQ(nullptr, doc);
  EXPECT_EQ(std::vector<int>{0}, ws.requested);
}

// The lists hand each document to the workstation, which keeps it once,
// when keepInstruments is set; otherwise every document is deleted. A
// count the bytes left cannot hold is damage before the first entry.
TEST(suWsReaderInst, ListsHandDocumentsOverOrDeleteThem) {
  instHost host;
  suOpenInstList docs;
  for (const char* name : {"One", "Two"}) {
    suContentInstFile* d = new suContentInstFile();
    fill(*d, 1, "", name, "normal");
    ASSERT_TRUE(docs.append(d));
  }
  suWsWriter writer;
  qoByteBuffer list;
  ASSERT_EQ(0, writer.writeInstEmbeddedList(list, docs));

  for (int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    trackingWs ws;
    suWsReader reader;
    attach(reader, ws);
    reader.keepInstruments = (uint8_t)keep;
    qoMemReader in(list.data, list.size);
    ASSERT_EQ(0, reader.readInstEmbeddedList(in));
    EXPECT_EQ(in.size, in.position);
    EXPECT_EQ(2, ws.made);
    if (keep) {
      ASSERT_EQ(2, ws.openInstruments.count());
      EXPECT_EQ("One", txt(ws.openInstruments.at(0)->header.name));
      EXPECT_EQ("Two", txt(ws.openInstruments.at(1)->header.name));
      EXPECT_EQ(0, ws.deaths);
      // Handed again, a document is still held once.
      EXPECT_EQ(ws.openInstruments.at(0), ws.addInstFile(ws.openInstruments.at(0)));
      EXPECT_EQ(2, ws.openInstruments.count());
      ws.openInstruments.deleteAll();
    } else {
      EXPECT_EQ(0, ws.openInstruments.count());
      EXPECT_EQ(2, ws.deaths);
    }
  }

  // Counts that the bytes left cannot hold.
  for (int count : {1000, -1}) {
    SCOPED_TRACE(count);
    qoByteBuffer bad;
    bad.appendBytes(list.data, list.size);
    bad.data[1] = (unsigned char)(count & 0xff);
    bad.data[2] = (unsigned char)((count >> 8) & 0xff);
    trackingWs ws;
    suWsReader reader;
    attach(reader, ws);
    reader.keepInstruments = 1;
    qoMemReader in(bad.data, bad.size);
    EXPECT_EQ(int(suCodec::kDamaged), reader.readInstEmbeddedList(in));
    EXPECT_TRUE(ws.requested.empty());
    qoMemReader in2(bad.data, bad.size);
    EXPECT_EQ(int(suCodec::kDamaged), reader.readInstRefList(in2));
    EXPECT_EQ(0, ws.openInstruments.count());
  }
}

// The instruments of a state: unsaved documents embedded, stored ones
// referenced, instRefs in the order a reader meets them; read back into a
// workstation in that order, placeholders included, with the block form
// (a byte before the reference list) read the same way.
TEST(suWsReaderInst, TheInstrumentsOfAStateReadBackInOrder) {
  instHost host;
  const std::string stored = host.work("Cello.vqswork");
  putInstrument(host, stored, 1, 43, 6);
  suOpenInstList docs;
  suContentInstFile* cello = new suContentInstFile();
  cello->header.kind = 1;
  cello->header.path = stored.c_str();
  ASSERT_TRUE(docs.append(cello));
  suContentInstFile* draft = new suContentInstFile();
  fill(*draft, 1, "", "Draft", "normal");
  ASSERT_TRUE(docs.append(draft));
  suContentInstFile* gone = new suContentInstFile();
  gone->header.kind = 1;
  gone->header.path = host.work("Gone.vqswork").c_str();
  gone->header.program = 7;
  gone->header.category = 2;
  ASSERT_TRUE(docs.append(gone));

  suWsWriter writer;
  qoByteBuffer state;
  ASSERT_EQ(0, writer.writeInstRefsOfState(state, docs));
  ASSERT_EQ(3, writer.instRefs.count());
  EXPECT_EQ(0, writer.indexOfInst(draft));
  EXPECT_EQ(1, writer.indexOfInst(cello));
  EXPECT_EQ(2, writer.indexOfInst(gone));
  suContentInstFile stranger;
  EXPECT_EQ(-1, writer.indexOfInst(&stranger));
  EXPECT_EQ(-1, writer.indexOfInst(nullptr));

  suWs ws;
  suWsReader reader;
  attach(reader, ws);
  reader.keepInstruments = 1;
  qoMemReader in(state.data, state.size);
  ASSERT_EQ(0, reader.readInstEmbeddedList(in));
  ASSERT_EQ(0, reader.readInstRefList(in));
  EXPECT_EQ(in.size, in.position);
  ASSERT_EQ(3, ws.openInstruments.count());
  EXPECT_EQ("Draft", txt(ws.openInstruments.at(0)->header.name));
  EXPECT_EQ(stored, txt(ws.openInstruments.at(1)->header.path));
  EXPECT_EQ(43, ws.openInstruments.at(1)->header.program);
  EXPECT_EQ(suInstFile::statePlaceholder, ws.openInstruments.at(2)->state);
  ASSERT_EQ(1, reader.missing.count());
  EXPECT_EQ("Gone", txt(reader.missing.at(0)->name));
  EXPECT_EQ(7, reader.missing.at(0)->program);

  // The block: a byte, then the reference list.
  qoByteBuffer block;
  block.appendUInt8(0);
  suWsWriter refs;
  ASSERT_EQ(0, refs.writeInstRefList(block, docs));
  EXPECT_EQ(2, refs.instRefs.count());
  suWs ws2;
  suWsReader reader2;
  attach(reader2, ws2);
  reader2.keepInstruments = 1;
  qoMemReader in2(block.data, block.size);
  ASSERT_EQ(0, reader2.readInstRefBlock(in2));
  EXPECT_EQ(in2.size, in2.position);
  ASSERT_EQ(2, ws2.openInstruments.count());
  EXPECT_EQ(stored, txt(ws2.openInstruments.at(0)->header.path));
  EXPECT_EQ(suInstFile::statePlaceholder, ws2.openInstruments.at(1)->state);
}

// A status window shows the place of the instrument being read.
TEST(suWsReaderInst, TheStatusWindowShowsThePlaceRead) {
  instHost host;
  suContentInstFile src;
  fill(src, 1, "Winds", "Oboe", "normal");
  suWsWriter writer;
  qoByteBuffer rec;
  ASSERT_EQ(0, writer.writeInstEmbedded(rec, src));
  trackingWs ws;
  suWsReader reader;
  attach(reader, ws);
  qoWinStatus status;
  reader.status = &status;
  qoMemReader in(rec.data, rec.size);
  suInstFile* doc = nullptr;
  ASSERT_EQ(0, reader.readInstEmbedded(in, &doc));
  EXPECT_EQ(host.work("Winds\\Oboe.vqswork"), txt(status.barText));
  status.close();
  delete doc;
}

// A shared score names its instruments by space, folder and name: texts
// that lead out of the preset folder refuse the record (44) before any
// file is opened, rendered or written, whether an instrument file lies at
// the place they name or not.
TEST(suWsReaderInst, PlacesThatLeadOutOfThePresetFolderAreRefused) {
  instHost host;
  // A real instrument where the hostile texts lead: loading it would
  // rebuild its sound data beside it.
  const std::string outside = host.at("outside\\Piano.vqswork");
  putInstrument(host, outside, 1, 1, 1);
  const struct {
    const char* space;
    const char* folder;
    const char* name;
  } places[] = {
      {"Work Preset", "..\\..\\outside", "Piano"},
      {"Work Preset", "..\\..\\..\\..\\..\\..\\..\\..\\Users\\Public\\Desktop", "Piano"},
      {"Work Preset", "", "..\\..\\outside\\Piano"},
      {"Work Preset", "a/../../../outside", "Piano"},
      {"Work Preset", "C:\\outside", "Piano"},
      {"Work Preset", "\\outside", "Piano"},
      {"Work Preset", "", "CON"},
      {"..\\..\\..", "", "Piano"},
  };
  const std::vector<std::string> before = qoTestFilesBelow(host.folder.path);
  const std::vector<std::string> desktop = qoTestFilesBelow("C:\\Users\\Public\\Desktop");
  for (const auto& p : places) {
    SCOPED_TRACE(std::string(p.space) + " | " + p.folder + " | " + p.name);
    // The reference record, byte by byte as the format gives it.
    qoByteBuffer ref;
    ref.appendUInt8(0);
    ref.appendUInt8(suCodec().toStoredSwap12A(1));
    ref.appendShortString(p.space);
    ref.appendShortString(p.folder);
    ref.appendShortString(p.name);
    ref.appendInt16(1);
    ref.appendInt16(1);
    // The embedded record of version 2 with the same place.
    suContentInstFile src;
    fill(src, 1, p.folder, p.name, "normal");
    src.header.space = p.space;
    qoByteBuffer embedded;
    suWsWriter writer;
    ASSERT_EQ(0, writer.writeInstEmbedded(embedded, src));
    for (qoByteBuffer* rec : {&ref, &embedded}) {
      trackingWs ws;
      ASSERT_TRUE(ws.instInfo.append(ws.instInfo.readInfo(outside.c_str())));
      suWsReader reader;
      attach(reader, ws);
      qoMemReader in(rec->data, rec->size);
      suContentInstFile sentinel;
      suInstFile* doc = &sentinel;
      const int rc = rec == &ref ? reader.readInstRef(in, &doc) : reader.readInstEmbedded(in, &doc);
      EXPECT_EQ(int(suCodec::kOutsideFolder), rc);
      EXPECT_EQ(nullptr, doc);
      EXPECT_TRUE(ws.requested.empty());
      EXPECT_EQ(0, ws.openInstruments.count());
    }
  }
  EXPECT_EQ(before, qoTestFilesBelow(host.folder.path));
  EXPECT_EQ(desktop, qoTestFilesBelow("C:\\Users\\Public\\Desktop"));
}

// The information list is a file too: a reference that is found nowhere
// in the preset folders is not followed to an entry outside them, so the
// instrument there is neither loaded nor given new sound data.
TEST(suWsReaderInst, TheInformationListIsNotFollowedOutOfThePresetFolders) {
  instHost host;
  const std::string outside = host.at("outside\\Piano.vqswork");
  putInstrument(host, outside, 1, 1, 1);
  const std::vector<std::string> before = qoTestFilesBelow(host.folder.path);
  trackingWs ws;
  ASSERT_TRUE(ws.instInfo.append(ws.instInfo.readInfo(outside.c_str())));
  suWsReader reader;
  attach(reader, ws);
  qoByteBuffer ref;
  refTo(ref, host.work("Piano.vqswork"), 1, 1, 1, "");
  qoMemReader in(ref.data, ref.size);
  suInstFile* doc = nullptr;
  ASSERT_EQ(0, reader.readInstRef(in, &doc));
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ(suInstFile::statePlaceholder, doc->state);
  EXPECT_EQ(1, reader.missing.count());
  EXPECT_EQ(1, ws.made);  // the placeholder alone
  EXPECT_EQ(before, qoTestFilesBelow(host.folder.path));
  EXPECT_FALSE(suFileExists(host.at("outside\\Piano.vqsdata")));
  delete doc;
}
