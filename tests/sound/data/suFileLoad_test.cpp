// Instruments saved and loaded through their files: the document of the
// stored kind, its sound data matched by identifier and rebuilt when stale,
// performance instruments rebuilt on load, placeholders for files that
// cannot be loaded, and saves that fail without costing the old file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qoByteBuffer.h"
#include "suBakedTestUtil.h"
#include "suBakeProgress.h"
#include "suFileReader.h"
#include "suFileTestUtil.h"
#include "suFileWriter.h"
#include "suFxCodecTestUtil.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suKeyMap.h"
#include "suKeyNodeList.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suTestText.h"
#include "suWaveItem.h"
#include "waveOpContext.h"

namespace {

// Workstation services with the test effect catalogue that count the
// documents they make and the rebuilds and renders those documents do.
class loadServices;

class countedContentInst : public suContentInstFile {
public:
  explicit countedContentInst(loadServices& ws) : m_ws(ws) {}
  ~countedContentInst() override;
  bool renderSoundData(suBakeProgress* progress) override;

private:
  loadServices& m_ws;
};

class countedKeyedInst : public suPerfInstFileKeyed {
public:
  explicit countedKeyedInst(loadServices& ws) : m_ws(ws) {}
  ~countedKeyedInst() override;
  bool rebuildContents(const suTemperament* temperament) override;

private:
  loadServices& m_ws;
};

class countedFixedInst : public suPerfInstFileFixed {
public:
  explicit countedFixedInst(loadServices& ws) : m_ws(ws) {}
  ~countedFixedInst() override;
  bool rebuildContents(const suTemperament* temperament) override;

private:
  loadServices& m_ws;
};

class loadServices : public fxCodecServices {
public:
  suInstFile* createInstrument(int kind) override {
    if (refuseKinds) return nullptr;
    suInstFile* doc = nullptr;
    if (kind == 1) doc = new countedContentInst(*this);
    if (kind == 5) doc = new countedKeyedInst(*this);
    if (kind == 6) doc = new countedFixedInst(*this);
    if (doc) ++live;
    return doc;
  }
  const suTemperament* temperament() override { return reinterpret_cast<const suTemperament*>(&live); }

  bool refuseKinds = false;
  int live = 0;      // documents made and not yet deleted
  int renders = 0;   // renderSoundData calls
  int rebuilds = 0;  // rebuildContents calls with the workstation's temperament
};

countedContentInst::~countedContentInst() { --m_ws.live; }
bool countedContentInst::renderSoundData(suBakeProgress* progress) {
  ++m_ws.renders;
  return suContentInstFile::renderSoundData(progress);
}
countedKeyedInst::~countedKeyedInst() { --m_ws.live; }
bool countedKeyedInst::rebuildContents(const suTemperament* t) {
  if (t == m_ws.temperament()) ++m_ws.rebuilds;
  return true;
}
countedFixedInst::~countedFixedInst() { --m_ws.live; }
bool countedFixedInst::rebuildContents(const suTemperament* t) {
  if (t == m_ws.temperament()) ++m_ws.rebuilds;
  return true;
}

// A kind-1 work instrument named name with two contents: the first with
// two waves and an effect set holding a unit, the second empty.
void fillInstrument(suContentInstFile& doc, const char* name) {
  doc.header.kind = 1;
  doc.header.instType = 1;
  doc.header.name = name;
  doc.header.program = 12;
  doc.header.category = 4;
  suInstContent* first = doc.contents.append(new suInstContent());
  first->newKeyMap();
  first->name = "Grand";
  waveOpContext ctx;
  const char* names[] = {"Attack", "Body"};
  for (int i = 0; i < 2; ++i) {
    suWaveItem* wave = first->waves.append(new suWaveItem());
    wave->setup(ctx, names[i], 22050.0);
  }
  suFxSetItem* wet = first->effects.append(new suFxSetItem());
  wet->setName("Hall");
  wet->effects.set(3, fxMakeUnit(1234, 0.5, "Echo"));
  suInstContent* second = doc.contents.append(new suInstContent());
  second->newKeyMap();
  second->name = "Soft";
}

suInstId idAt(int32_t time) {
  suInstId id;
  id.valid = true;
  id.date = 20261215;
  id.time = time;
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = 100u + i;
  return id;
}

// The identifier record of an instrument file lies right after the magic
// and the version: seven int32 from byte 12.
FsBytes withoutId(FsBytes b) {
  if (b.size() >= 40) b.erase(b.begin() + 12, b.begin() + 40);
  return b;
}

}  // namespace

// Save, load and save again give the same file but for the identifier;
// the sound data saved with it belongs to it and is loaded, not rendered.
TEST(suFileLoad, AKind1InstrumentRoundTripsWithItsSoundData) {
  suFileScratch scratch;
  loadServices ws;
  fxServicesScope installed(&ws);
  const std::string path = scratch.at("inst\\Work Preset\\Piano.vqswork");
  ASSERT_TRUE(scratch.makeFolderOf(path));
  {
    suContentInstFile doc;
    fillInstrument(doc, "Piano");
    doc.header.setFromPath(path.c_str());
    suFileWriter writer;
    ASSERT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(100000), doc.header), 0);
    ASSERT_EQ(writer.writeSoundData(path.c_str(), &doc, idAt(100000)), 0);
  }
  const FsBytes first = suFileBytes(path);
  suFileReader reader;
  EXPECT_EQ(reader.checkDataMatchesInst(path.c_str()), 0);

  suInstFile* loaded = nullptr;
  ASSERT_EQ(reader.loadInstrument(nullptr, path.c_str(), &ws, false, &loaded), 0);
  ASSERT_NE(loaded, nullptr);
  std::unique_ptr<suInstFile> doc(loaded);
  EXPECT_EQ(ws.renders, 0);
  EXPECT_EQ(doc->kind, 1);
  EXPECT_EQ(str(doc->header.path), path);
  EXPECT_EQ(str(doc->header.name), "Piano");
  EXPECT_EQ(doc->id.time, 100000);
  ASSERT_EQ(doc->contentCount(), 2);
  EXPECT_EQ(str(doc->contentName(1)), "Soft");

  suFileWriter writer;
  const std::string again = scratch.at("inst\\Work Preset\\Again.vqswork");
  ASSERT_EQ(writer.writeInstrument(again.c_str(), doc.get(), idAt(200000), doc->header), 0);
  EXPECT_EQ(withoutId(suFileBytes(again)), withoutId(first));
  EXPECT_NE(suFileBytes(again), first);
  suFileExport(path, "Piano.vqswork", "magic QOSU-INST\nversion 20\nblocks 2\ndate 20261215\ntime 100000\n");
  suFileExport(str(scratch.soundDataPath(path.c_str())), "Piano.vqsdata",
               "magic QOSU-DATA\nversion 6\nblocks 2\ndate 20261215\ntime 100000\n");
}

// Saved again under a new identifier, the old sound data no longer
// matches: loading renders it anew and rewrites the file with the new
// identifier, so the next load matches again.
TEST(suFileLoad, StaleSoundDataIsRebuiltAndRewritten) {
  suFileScratch scratch;
  loadServices ws;
  fxServicesScope installed(&ws);
  const std::string path = scratch.at("inst\\Work Preset\\Organ.vqswork");
  ASSERT_TRUE(scratch.makeFolderOf(path));
  suContentInstFile doc;
  fillInstrument(doc, "Organ");
  doc.header.setFromPath(path.c_str());
  suFileWriter writer;
  ASSERT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(100000), doc.header), 0);
  ASSERT_EQ(writer.writeSoundData(path.c_str(), &doc, idAt(100000)), 0);
  ASSERT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(110000), doc.header), 0);
  suFileReader reader;
  EXPECT_EQ(reader.checkDataMatchesInst(path.c_str()), 1);

  suInstFile* loaded = nullptr;
  suBakeProgress progress;
  ASSERT_EQ(reader.loadInstrument(&progress, path.c_str(), &ws, false, &loaded), 0);
  delete loaded;
  EXPECT_EQ(ws.renders, 1);
  // The progress says where the instrument is stored and its name.
  EXPECT_EQ(str(progress.text), "Work Preset : Organ");
  EXPECT_EQ(reader.checkDataMatchesInst(path.c_str()), 0);
  suInstId dataId;
  EXPECT_EQ(reader.readDataId(path.c_str(), dataId), 0);
  EXPECT_EQ(dataId.time, 110000);

  // Building at once renders without looking at the file.
  ASSERT_EQ(reader.loadInstrument(nullptr, path.c_str(), &ws, true, &loaded), 0);
  delete loaded;
  EXPECT_EQ(ws.renders, 2);
  EXPECT_EQ(ws.live, 0);
}

// Kinds 5 and 6 rebuild their contents with the workstation's temperament
// at every load; they have no sound data.
TEST(suFileLoad, PerformanceInstrumentsRebuildTheirContentsOnLoad) {
  for (int kind : {5, 6}) {
    suFileScratch scratch;
    loadServices ws;
    fxServicesScope installed(&ws);
    const std::string path = scratch.at("inst\\Work Preset\\Perf.vqswork");
    ASSERT_TRUE(scratch.makeFolderOf(path));
    std::unique_ptr<suInstFile> doc(ws.suWsServices::createInstrument(kind));
    ASSERT_NE(doc, nullptr);
    doc->header.kind = 1;
    doc->header.instType = kind;
    doc->header.setFromPath(path.c_str());
    suFileWriter writer;
    ASSERT_EQ(writer.writeInstrument(path.c_str(), doc.get(), idAt(1), doc->header), 0) << kind;
    EXPECT_EQ(writer.writeSoundData(path.c_str(), doc.get(), idAt(1)), 28) << kind;

    suFileReader reader;
    suInstFile* loaded = nullptr;
    ASSERT_EQ(reader.loadInstrument(nullptr, path.c_str(), &ws, false, &loaded), 0) << kind;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->kind, kind);
    EXPECT_EQ(ws.rebuilds, 1) << kind;
    EXPECT_EQ(ws.renders, 0) << kind;

    // Reloading keeps the document and rebuilds again; a file of another
    // kind is refused with the file closed.
    EXPECT_EQ(reader.reloadInstrument(nullptr, &ws, *loaded), 0) << kind;
    EXPECT_EQ(ws.rebuilds, 2) << kind;
    loaded->kind = kind == 5 ? 6 : 5;
    EXPECT_EQ(reader.reloadInstrument(nullptr, &ws, *loaded), 28) << kind;
    delete loaded;
    EXPECT_TRUE(DeleteFileA(path.c_str())) << kind;
    EXPECT_EQ(ws.live, 0);
  }
}

// A file that cannot be loaded gives a placeholder that keeps the error,
// the file's path and name, and a message naming both; the partly built
// document is deleted.
TEST(suFileLoad, AFailedLoadHandsOutAPlaceholder) {
  struct Case {
    const char* what;
    int expected;
  };
  const Case cases[] = {{"missing", 5}, {"flipped content byte", 21}, {"kind not made", 28}, {"newer", 11}};
  for (const Case& c : cases) {
    suFileScratch scratch;
    loadServices ws;
    fxServicesScope installed(&ws);
    const std::string path = scratch.at("inst\\Work Preset\\Gone.vqswork");
    ASSERT_TRUE(scratch.makeFolderOf(path));
    const std::string what = c.what;
    if (what != "missing") {
      suContentInstFile doc;
      fillInstrument(doc, "Gone");
      suFileWriter writer;
      ASSERT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(5), doc.header), 0);
    }
    if (what == "flipped content byte") suFileFlip(path, suFileBytes(path).size() - 5);
    if (what == "kind not made") ws.refuseKinds = true;
    if (what == "newer") suFileSetVersion(path, 9, 21);

    suFileReader reader;
    suInstFile* placeholder = nullptr;
    EXPECT_EQ(reader.loadOrPlaceholder(nullptr, path.c_str(), &ws, &placeholder), c.expected) << c.what;
    ASSERT_NE(placeholder, nullptr) << c.what;
    std::unique_ptr<suInstFile> owned(placeholder);
    EXPECT_EQ(placeholder->kind, 1) << c.what;
    EXPECT_EQ(placeholder->state, 5) << c.what;
    EXPECT_EQ(placeholder->header.loadResult, c.expected) << c.what;
    EXPECT_EQ(str(placeholder->header.path), path) << c.what;
    EXPECT_EQ(str(placeholder->header.name), "Gone") << c.what;
    EXPECT_EQ(str(placeholder->header.memo),
              str(qoStr(strFormat("音源が見つかりません。エラー(%d)\n\n", c.expected) + path.c_str())))
        << c.what;
    owned.reset();
    EXPECT_EQ(ws.live, 0) << c.what;
    DeleteFileA(path.c_str());
  }
}

// A save failing at any step keeps the old file byte for byte and leaves
// no new file beside it: 5 when the file cannot be made, 44 when a write
// or the replace fails. A record that cannot be written touches nothing.
TEST(suFileLoad, AFailedSaveKeepsTheOldInstrumentFile) {
  for (int step : {1, 2, 3}) {
    suFileScratch scratch;
    loadServices ws;
    fxServicesScope installed(&ws);
    const std::string path = scratch.file("Keep.vqswork");
    const FsBytes old{1, 2, 3, 4, 5};
    suFilePut(path, old);
    suContentInstFile doc;
    fillInstrument(doc, "Keep");
    suFileWriter writer;
    {
      suFileFailingWrite failing(step);
      EXPECT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(5), doc.header), step == 1 ? 5 : 44) << step;
    }
    EXPECT_EQ(suFileBytes(path), old) << step;
    EXPECT_EQ(scratch.folder.names(), std::vector<std::string>{"Keep.vqswork"}) << step;
  }
  suFileScratch scratch;
  const std::string path = scratch.file("None.vqswork");
  suFileWriter writer;
  suPresetStore header;
  EXPECT_EQ(writer.writeInstrument(path.c_str(), nullptr, idAt(5), header), 13);
  EXPECT_FALSE(suFileExists(path));
}

namespace {


// A main node on note 60 of the first content with two tone groups, a PCM
// tone, and a baked cache of one sample node per group.
suMainKeyNode* addBakedMainNode(suContentInstFile& doc) {
  suMainKeyNode* node = new suMainKeyNode();
  node->toneGroups.append(new suToneGroup())->name = "a";
  node->toneGroups.append(new suToneGroup())->name = "b";
  node->tones.append(new suPcmTone());
  node->baked.add(suTestBakedNode(0.5, 5), node->toneGroups.keyAt(0));
  node->baked.add(suTestBakedNode(-0.25, 3), node->toneGroups.keyAt(1));
  doc.contents.at(0)->layers.at(0)->notes.setAt(60, node);
  return node;
}

}  // namespace

// The baked caches of main key nodes come back from the sound-data file
// when it belongs to the instrument: written again from the loaded
// document, the sound-data file is the same byte for byte.
TEST(suFileLoad, BakedMainNodesComeBackFromTheSoundDataFile) {
  suFileScratch scratch;
  loadServices ws;
  fxServicesScope installed(&ws);
  const std::string path = scratch.at("inst\\System Preset\\Keys\\EP.vqsinst");
  ASSERT_TRUE(scratch.makeFolderOf(path));
  {
    suContentInstFile doc;
    fillInstrument(doc, "EP");
    addBakedMainNode(doc);
    doc.header.setFromPath(path.c_str());
    suFileWriter writer;
    ASSERT_EQ(writer.writeInstrument(path.c_str(), &doc, idAt(7), doc.header), 0);
    ASSERT_EQ(writer.writeSoundData(path.c_str(), &doc, idAt(7)), 0);
  }
  const std::string data = str(scratch.soundDataPath(path.c_str()));
  EXPECT_EQ(data, scratch.at("data\\System Preset\\Keys\\EP.vqsdata"));
  const FsBytes firstData = suFileBytes(data);

  suFileReader reader;
  suInstFile* loaded = nullptr;
  ASSERT_EQ(reader.loadInstrument(nullptr, path.c_str(), &ws, false, &loaded), 0);
  std::unique_ptr<suInstFile> doc(loaded);
  EXPECT_EQ(ws.renders, 0);
  suContentInstFile* content = dynamic_cast<suContentInstFile*>(doc.get());
  ASSERT_NE(content, nullptr);
  suMainKeyNode* node = dynamic_cast<suMainKeyNode*>(content->contents.at(0)->layers.at(0)->notes.at(60));
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->baked.count(), 2);

  suFileWriter writer;
  const std::string other = scratch.at("inst\\System Preset\\Keys\\Copy.vqsinst");
  ASSERT_EQ(writer.writeSoundData(other.c_str(), doc.get(), doc->id), 0);
  EXPECT_EQ(suFileBytes(str(scratch.soundDataPath(other.c_str()))), firstData);
  suFileExport(data, "EP.vqsdata", "magic QOSU-DATA\nversion 6\nblocks 2\ndate 20261215\ntime 7\n");

  // A flipped byte in the body: the data cannot be read, so the
  // instrument renders instead of playing half-read caches.
  suFileFlip(data, firstData.size() - 3);
  ASSERT_EQ(reader.loadInstrument(nullptr, path.c_str(), &ws, false, &loaded), 0);
  delete loaded;
  EXPECT_EQ(ws.renders, 1);
}
