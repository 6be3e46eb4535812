// The instrument catalogue over a preset tree written here: listing the
// files, synchronising with them (reading only new files, rebuilding when
// files vanish), its order and look-ups, renaming, and the index it keeps
// in the sound-data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinStatus.h"
#include "suFileRecord.h"
#include "suFileTestUtil.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suObjWriter.h"
#include "suPresetEntry.h"
#include "suPresetStore.h"
#include "suSoundUiUtil.h"
#include "suSpcList.h"
#include "suTestText.h"

namespace {

void le(FsBytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back((unsigned char)((v >> (8 * i)) & 0xff));
}

// A version-5 instrument file: identifier, the header record of the given
// kind, codes and type, and an empty content block. The name follows the
// file name.
FsBytes instFile(int kind, int program, int category, int instType = 5) {
  suPresetStore store;
  store.kind = kind;
  store.instType = instType;
  store.program = program;
  store.category = category;
  store.name = "from header";
  suObjWriter w;
  qoByteBuffer rec;
  w.writeInstHeader(&rec, store);
  FsBytes f;
  for (const char* p = "QOSU-INST"; *p; ++p) f.push_back((unsigned char)*p);
  f.push_back(0);
  le(f, 5, 2);
  le(f, 20260101, 4);
  le(f, 120000, 4);
  for (int i = 0; i < 5; ++i) le(f, (uint32_t)(i + 1), 4);
  auto block = [&f](const unsigned char* d, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum = (sum + d[i]) & 0xffff;
    le(f, (uint32_t)n, 4);
    le(f, (uint32_t)sum, 4);
    f.insert(f.end(), d, d + n);
  };
  block(rec.data, rec.size);
  block(nullptr, 0);
  return f;
}

// A scratch preset tree with its places, as the preset list names them.
struct tree {
  suFileScratch s;
  std::string work, acme, pads;
  suSpcList places;
  qoPtrList<suFileRecord*> records;
  suInstInfoList list;

  tree() {
    work = str(s.workPresetFolder());
    acme = str(s.systemPresetFolder()) + "\\Acme";
    pads = acme + "\\Pads";
    place(1, "Work Preset", "", work);
    place(2, "Acme", "", acme);
    place(2, "Acme", "Pads", pads);
  }
  ~tree() {
    list.clearList(records);
  }
  void place(int kind, const char* space, const char* folder, const std::string& path) {
    suPresetEntry* e = new suPresetEntry();
    e->number = kind;
    e->text1 = space;
    e->text2 = folder;
    e->text3 = path.c_str();
    places.append(e);
  }
  std::string put(const std::string& path, const FsBytes& bytes) {
    s.makeFolderOf(path);
    suFilePut(path, bytes);
    return path;
  }
  bool refresh(bool force = false) {
    return list.listFiles(records, places) && list.sync(nullptr, records, force);
  }
  std::string index() { return str(vqsIndexPath()); }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(str(list.at(i)->path));
    return out;
  }
};

}  // namespace

// Each place lists the files of its kind lying directly in its folder;
// deeper files, other extensions and other kinds are not listed; records
// come by kind, then path as bytes (folder "Pads" before file "lead").
TEST(suInstInfoList, ListsTheFilesOfEachPlaceOneFolderDeep) {
  tree t;
  t.put(t.work + "\\b.vqswork", instFile(1, 1, 1));
  t.put(t.work + "\\a.vqswork", instFile(1, 1, 1));
  t.put(t.work + "\\x.vqsinst", instFile(2, 1, 1));
  t.put(t.work + "\\Sub\\deep.vqswork", instFile(1, 1, 1));
  t.put(t.acme + "\\lead.vqsinst", instFile(2, 1, 1));
  t.put(t.pads + "\\warm.vqsinst", instFile(2, 1, 1));
  t.put(t.pads + "\\w.vqswork", instFile(1, 1, 1));
  t.place(0, "Other", "", t.work);
  t.place(1, "Work Preset", "Missing", t.work + "\\Missing");

  ASSERT_TRUE(t.list.listFiles(t.records, t.places));
  struct row {
    int kind;
    std::string space, folder, path;
  } want[] = {
      {1, "Work Preset", "", t.work + "\\a.vqswork"},
      {1, "Work Preset", "", t.work + "\\b.vqswork"},
      {2, "Acme", "Pads", t.pads + "\\warm.vqsinst"},
      {2, "Acme", "", t.acme + "\\lead.vqsinst"},
  };
  ASSERT_EQ(t.records.count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const suFileRecord* r = t.records.get(i);
    EXPECT_EQ(r->kind, want[i].kind);
    EXPECT_EQ(str(r->space), want[i].space);
    EXPECT_EQ(str(r->folder), want[i].folder);
    EXPECT_EQ(str(r->path), want[i].path);
  }
  // A second listing replaces the first.
  ASSERT_TRUE(t.list.listFiles(t.records, t.places));
  EXPECT_EQ(t.records.count(), 4);
}

// The first sync reads every file; a second reads none (a file rewritten
// under the same path keeps its entry); the index is written and a fresh
// list loads the same entries from it.
TEST(suInstInfoList, ASecondSyncReadsNothingAndTheIndexKeepsTheList) {
  tree t;
  std::string organ = t.put(t.work + "\\Organ.vqswork", instFile(1, 20, 3));
  t.put(t.acme + "\\Bass.vqsinst", instFile(2, 33, 5));
  ASSERT_TRUE(t.refresh());
  ASSERT_EQ(t.list.count(), 2);
  EXPECT_EQ(t.paths(), (std::vector<std::string>{t.acme + "\\Bass.vqsinst", organ}));
  const suInstInfo* o = t.list.findByPath(qoStr(organ.c_str()));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(str(o->name), "Organ");
  EXPECT_EQ(o->storageArea, 1);
  EXPECT_EQ(o->category, 20);
  EXPECT_EQ(o->group, 3);
  EXPECT_EQ(o->dataState, 0);
  EXPECT_FALSE(t.list.hasProblems);
  ASSERT_TRUE(suFileExists(t.index()));

  t.put(organ, instFile(1, 99, 9));
  ASSERT_TRUE(t.refresh());
  ASSERT_EQ(t.list.count(), 2);
  EXPECT_EQ(t.list.findByPath(qoStr(organ.c_str()))->category, 20);

  suInstInfoList fresh;
  ASSERT_EQ(fresh.loadDefaultIndex(), 0);
  ASSERT_EQ(fresh.count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(str(fresh.at(i)->path), str(t.list.at(i)->path));
    EXPECT_EQ(str(fresh.at(i)->name), str(t.list.at(i)->name));
    EXPECT_EQ(fresh.at(i)->category, t.list.at(i)->category);
    EXPECT_EQ(fresh.at(i)->group, t.list.at(i)->group);
    EXPECT_EQ(fresh.at(i)->storageArea, t.list.at(i)->storageArea);
  }
}

// The progress window shown during a refresh takes the number of files as
// its range and steps once per file, known files included.
TEST(suInstInfoList, TheProgressWindowStepsOncePerFile) {
  tree t;
  t.put(t.work + "\\A.vqswork", instFile(1, 1, 1));
  t.put(t.work + "\\B.vqswork", instFile(1, 1, 1));
  t.put(t.acme + "\\C.vqsinst", instFile(2, 1, 1));
  ASSERT_TRUE(t.list.listFiles(t.records, t.places));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    qoWinStatus progress;
    ASSERT_TRUE(progress.openRangeFor(GetModuleHandleA(nullptr), nullptr, qoStr("refresh"), 0));
    ASSERT_TRUE(t.list.sync(&progress, t.records, false));
    EXPECT_EQ(progress.range, 3);
    EXPECT_EQ(progress.current, 3);
    EXPECT_EQ(t.list.count(), 3);
    progress.close();
  }
}

// Fewer files than entries rebuilds the whole catalogue: the deleted
// file's entry goes and every file is read again.
TEST(suInstInfoList, ADeletedFileForcesTheRebuild) {
  tree t;
  std::string a = t.put(t.work + "\\A.vqswork", instFile(1, 10, 2));
  std::string b = t.put(t.work + "\\B.vqswork", instFile(1, 11, 2));
  ASSERT_TRUE(t.refresh());
  ASSERT_EQ(t.list.count(), 2);

  t.put(b, instFile(1, 77, 4));
  ASSERT_TRUE(DeleteFileA(a.c_str()));
  ASSERT_TRUE(t.refresh());
  ASSERT_EQ(t.list.count(), 1);
  EXPECT_EQ(t.list.findByPath(qoStr(a.c_str())), nullptr);
  EXPECT_EQ(t.list.at(0)->category, 77);
  // The forced flag alone rebuilds too.
  t.put(b, instFile(1, 78, 4));
  ASSERT_TRUE(t.refresh(true));
  EXPECT_EQ(t.list.at(0)->category, 78);
}

// A file whose header cannot be read is listed once, with its path and
// state 4, however often the list is synchronised; an instrument with
// sound data but no sound-data file is listed as stale.
TEST(suInstInfoList, AnUnreadableFileIsListedOnceWithItsPath) {
  tree t;
  std::string bad = t.put(t.work + "\\Broken.vqswork", FsBytes{'N', 'O', 'P', 'E'});
  std::string kind1 = t.put(t.acme + "\\Piano.vqsinst", instFile(2, 1, 1, 1));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(t.refresh());
    ASSERT_EQ(t.list.count(), 2);
    const suInstInfo* e = t.list.findByPath(qoStr(bad.c_str()));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->dataState, 4);
    EXPECT_EQ(t.list.findByPath(qoStr(kind1.c_str()))->dataState, 1);
    EXPECT_TRUE(t.list.hasProblems);
  }
  suInstInfoList fresh;
  ASSERT_EQ(fresh.loadDefaultIndex(), 0);
  ASSERT_NE(fresh.findByPath(qoStr(bad.c_str())), nullptr);
  EXPECT_EQ(fresh.findByPath(qoStr(bad.c_str()))->dataState, 4);
}

namespace {

suInstInfo* entry(const char* path, const char* space, const char* folder, int kind, int group,
                  int program) {
  suInstInfo* e = new suInstInfo();
  e->setPath(path);
  e->space = space;
  e->subfolder = folder;
  e->storageArea = kind;
  e->group = group;
  e->category = program;
  return e;
}

}  // namespace

// Order: file title (not the folder), space, folder, category code, then
// program code; texts as unsigned bytes. findByCategory and findByProgram
// answer the first entry of the kind in that order.
TEST(suInstInfoList, SortOrderAndLookUps) {
  suInstInfoList list;
  list.append(entry("c:\\z\\\xe9t.vqsinst", "S", "", 2, 1, 1));
  list.append(entry("c:\\a\\Same.vqsinst", "S2", "", 2, 1, 1));
  list.append(entry("c:\\z\\Same.vqsinst", "S1", "F", 2, 1, 1));
  list.append(entry("c:\\y\\Same.vqsinst", "S1", "", 2, 1, 1));
  list.append(entry("c:\\w\\Piano.vqswork", "Work Preset", "", 1, 7, 5));
  list.append(entry("c:\\w\\Piano2.vqswork", "Work Preset", "", 1, 7, 2));
  list.append(entry("c:\\w\\Harp.vqswork", "Work Preset", "", 1, 4, 9));
  list.append(entry("c:\\v\\Harp.vqswork", "Work Preset", "", 1, 4, 8));
  list.append(entry("c:\\v\\Bell.vqsinst", "A", "", 2, 7, 5));
  ASSERT_TRUE(list.sort());
  std::vector<std::string> want = {
      "c:\\v\\Bell.vqsinst", "c:\\v\\Harp.vqswork", "c:\\w\\Harp.vqswork",
      "c:\\w\\Piano.vqswork", "c:\\w\\Piano2.vqswork", "c:\\y\\Same.vqsinst",
      "c:\\z\\Same.vqsinst",  "c:\\a\\Same.vqsinst",  "c:\\z\\\xe9t.vqsinst",
  };
  ASSERT_EQ(list.count(), (int)want.size());
  for (int i = 0; i < list.count(); ++i) EXPECT_EQ(str(list.at(i)->path), want[i]) << i;

  // Bell (installed) sorts before Piano; the work look-ups skip it.
  EXPECT_EQ(str(list.findByCategory(1, 7)->path), "c:\\w\\Piano.vqswork");
  EXPECT_EQ(str(list.findByCategory(2, 7)->path), "c:\\v\\Bell.vqsinst");
  EXPECT_EQ(list.findByCategory(1, 1), nullptr);
  EXPECT_EQ(str(list.findByProgram(1, 9)->path), "c:\\w\\Harp.vqswork");
  EXPECT_EQ(str(list.findByKindName(2, "Same")->path), "c:\\y\\Same.vqsinst");
  EXPECT_EQ(list.findByKindName(1, "Same"), nullptr);
}

// Entries in and out by index: bad indexes answer none or false.
TEST(suInstInfoList, InsertAndRemoveByIndex) {
  suInstInfoList list;
  EXPECT_EQ(list.insertAt(1, new suInstInfo()), nullptr);
  EXPECT_EQ(list.insertAt(-1, new suInstInfo()), nullptr);
  suInstInfo* a = list.insertAt(0, entry("a.vqswork", "", "", 1, 0, 0));
  suInstInfo* b = list.insertAt(1, entry("b.vqswork", "", "", 1, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(list.indexOf(b), 1);
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_TRUE(list.remove(a));
  EXPECT_FALSE(list.remove(a));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(1), nullptr);
}

// renamePath moves the entry to its new path (the name follows it), sorts
// and saves; an unknown path answers false and writes nothing.
TEST(suInstInfoList, RenamePath) {
  tree t;
  std::string a = t.put(t.work + "\\Alto.vqswork", instFile(1, 1, 1));
  t.put(t.work + "\\Bass.vqswork", instFile(1, 1, 1));
  ASSERT_TRUE(t.refresh());
  ASSERT_TRUE(t.list.deleteIndex());

  EXPECT_FALSE(t.list.renamePath("c:\\nowhere.vqswork", "c:\\x.vqswork"));
  EXPECT_FALSE(suFileExists(t.index()));

  std::string moved = t.work + "\\Zither.vqswork";
  ASSERT_TRUE(t.list.renamePath(qoStr(a.c_str()), qoStr(moved.c_str())));
  EXPECT_EQ(str(t.list.at(1)->path), moved);
  EXPECT_EQ(str(t.list.at(1)->name), "Zither");
  suInstInfoList fresh;
  ASSERT_EQ(fresh.loadDefaultIndex(), 0);
  EXPECT_NE(fresh.findByPath(qoStr(moved.c_str())), nullptr);
  EXPECT_EQ(fresh.findByPath(qoStr(a.c_str())), nullptr);
}

// A save that fails at any step keeps the old index byte for byte and
// leaves the list as it was.
TEST(suInstInfoList, AFailedSaveKeepsTheOldIndex) {
  tree t;
  t.put(t.work + "\\Alto.vqswork", instFile(1, 1, 1));
  ASSERT_TRUE(t.refresh());
  FsBytes before = suFileBytes(t.index());
  ASSERT_FALSE(before.empty());
  t.list.append(entry("c:\\New.vqswork", "", "", 1, 0, 0));
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    suFileFailingWrite failing(step);
    EXPECT_FALSE(t.list.saveIndex());
    EXPECT_EQ(suFileBytes(t.index()), before);
    EXPECT_EQ(t.list.count(), 2);
  }
  EXPECT_TRUE(t.list.saveIndex());
  EXPECT_NE(suFileBytes(t.index()), before);
}

namespace {

// A host without a sound folder.
class noSoundFolder : public muiMain {
public:
  noSoundFolder() : m_before(muiMain::install(this)) {}
  ~noSoundFolder() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(""); }

private:
  muiMain* m_before;
};

}  // namespace

// Without a sound-data folder the index cannot be saved, deleted or
// loaded (3); a sync still builds the list in memory.
TEST(suInstInfoList, NoSoundDataFolder) {
  qoFsTempFolder folder;
  std::string file = folder.path + "\\Solo.vqswork";
  suFilePut(file, instFile(1, 4, 2));
  noSoundFolder host;
  suInstInfoList list;
  qoPtrList<suFileRecord*> records;
  list.addFileRecord(records, "Work Preset", "", 1, qoStr(file.c_str()));
  EXPECT_TRUE(list.sync(nullptr, records, false));
  EXPECT_EQ(list.count(), 1);
  EXPECT_FALSE(list.saveIndex());
  EXPECT_FALSE(list.deleteIndex());
  EXPECT_EQ(list.loadDefaultIndex(), 3);
  list.clearList(records);
  EXPECT_EQ(records.count(), 0);
}
