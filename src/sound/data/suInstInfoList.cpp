/*
 * Keeps an owned, sorted list of instrument summaries in step with the files on disk and with a
 * saved index. listFiles turns a list of places into file records; sync compares these with the
 * entries by path, has readInfo open the unknown files, then sorts, updates hasProblems and saves.
 * The lookups are linear scans from the front, so the sort order decides which of several matches
 * is found.
 */
#include "suInstInfoList.h"

#include <cstring>
#include <new>

#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "suFileReader.h"
#include "suFileRecord.h"
#include "suInfoListReader.h"
#include "suInfoListWriter.h"
#include "suInstId.h"
#include "suInstInfo.h"
#include "suPresetEntry.h"
#include "suPresetStore.h"
#include "suSpcList.h"
#include "suSoundUiUtil.h"

namespace {

// Byte order as unsigned values; a prefix sorts first.
int compareText(qoStr a, qoStr b) {
  const unsigned char* p = (const unsigned char*)a.text();
  const unsigned char* q = (const unsigned char*)b.text();
  int n = a.length(), m = b.length();
  int common = n < m ? n : m;
  int c = std::memcmp(p, q, (size_t)common);
  // memcmp promises only the sign of its answer, so it is reduced to -1 or 1.
  if (c != 0) return c < 0 ? -1 : 1;
  // Reached when the common part is equal: "ab" against "abc" compares 2 bytes, then 2 < 3 gives
  // -1.
  return n < m ? -1 : (n > m ? 1 : 0);
}

int compareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareEntries(const void* a, const void* b) {
  // The sort hands over the addresses of list slots, and each slot is itself a pointer, hence the
  // double step.
  const suInstInfo* x = *(suInstInfo* const*)a;
  const suInstInfo* y = *(suInstInfo* const*)b;
  int c = compareText(x->path.fileTitle(), y->path.fileTitle());
  if (c == 0) c = compareText(x->space, y->space);
  if (c == 0) c = compareText(x->subfolder, y->subfolder);
  // The 1-18 category code (group), then the 1-192 code (category).
  if (c == 0) c = compareInt(x->group, y->group);
  if (c == 0) c = compareInt(x->category, y->category);
  return c;
}

int compareRecords(const void* a, const void* b) {
  const suFileRecord* x = *(suFileRecord* const*)a;
  const suFileRecord* y = *(suFileRecord* const*)b;
  int c = compareInt(x->kind, y->kind);
  if (c == 0) c = compareText(x->path, y->path);
  if (c == 0) c = compareText(x->space, y->space);
  if (c == 0) c = compareText(x->folder, y->folder);
  return c;
}

}  // namespace

suInstInfoList::suInstInfoList() : hasProblems(false) {}

suInstInfoList::~suInstInfoList() {
  clearAll();
}

bool suInstInfoList::clearAll() {
  hasProblems = false;
  // The list holds bare pointers, so the entries have to be destroyed before the slots are
  // dropped.
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

// Success is read from the growth of the count. On false the caller still owns the entry, unlike
// insertAt, which destroys it.
bool suInstInfoList::append(suInstInfo* entry) {
  int before = entries.count();
  entries.append(entry);
  return entries.count() == before + 1;
}

// The entry is taken over in every case: after a null answer the caller's pointer is dead and must
// not be used or deleted.
suInstInfo* suInstInfoList::insertAt(int index, suInstInfo* entry) {
  if (index < 0 || index > entries.count() || !entries.insert(index, entry)) {
    delete entry;
    return nullptr;
  }
  return entry;
}

suInstInfo* suInstInfoList::at(int index) const {
  if (index < 0 || index >= entries.count()) return nullptr;
  return entries.get(index);
}

int suInstInfoList::count() const {
  return entries.count();
}

suInstInfo* suInstInfoList::findSameName(const suInstInfo& entry) const {
  return findByName(entry.name);
}

// The storage area is not looked at, so a name present in both areas gives whichever entry stands
// first; findByKindName tells them apart.
suInstInfo* suInstInfoList::findByName(qoStr name) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->name == name) return entries.get(i);
  return nullptr;
}

suInstInfo* suInstInfoList::findByKindName(int kind, qoStr name) const {
  for (int i = 0; i < entries.count(); ++i) {
    suInstInfo* e = entries.get(i);
    if (e->storageArea == kind && e->name == name) return e;
  }
  return nullptr;
}

suInstInfo* suInstInfoList::findByPath(qoStr path) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->path == path) return entries.get(i);
  return nullptr;
}

suInstInfo* suInstInfoList::findByProgram(int kind, int program) const {
  for (int i = 0; i < entries.count(); ++i) {
    suInstInfo* e = entries.get(i);
    if (e->storageArea == kind && e->category == program) return e;
  }
  return nullptr;
}

suInstInfo* suInstInfoList::findByCategory(int kind, int category) const {
  for (int i = 0; i < entries.count(); ++i) {
    suInstInfo* e = entries.get(i);
    if (e->storageArea == kind && e->group == category) return e;
  }
  return nullptr;
}

int suInstInfoList::indexOf(const suInstInfo* entry) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i) == entry) return i;
  return -1;
}

bool suInstInfoList::remove(suInstInfo* entry) {
  // An entry not in the list gives index -1, which removeAt refuses, so a foreign pointer is
  // neither dereferenced nor destroyed.
  return removeAt(indexOf(entry));
}

bool suInstInfoList::removeAt(int index) {
  if (index < 0 || index >= entries.count()) return false;
  delete entries.removeAt(index);
  return true;
}

bool suInstInfoList::clearList(qoPtrList<suFileRecord*>& records) {
  for (int i = 0; i < records.count(); ++i) delete records.get(i);
  records.clear();
  return true;
}

suFileRecord* suInstInfoList::addFileRecord(qoPtrList<suFileRecord*>& records, qoStr space,
                                            qoStr folder, int kind, qoStr path) {
  suFileRecord* r = new (std::nothrow) suFileRecord();
  if (!r) {
    traceLog("E:%s:%d\n", "suInstInfoList", __LINE__);
    return nullptr;
  }
  r->space = space;
  r->folder = folder;
  r->kind = kind;
  r->path = path;
  int before = records.count();
  records.append(r);
  // A record that did not get into the list has no owner, so it is destroyed here.
  if (records.count() != before + 1) {
    delete r;
    traceLog("E:%s:%d\n", "suInstInfoList", __LINE__);
    return nullptr;
  }
  return r;
}

bool suInstInfoList::listFiles(qoPtrList<suFileRecord*>& records, const suSpcList& places) {
  clearList(records);
  qoFindFile finder;
  for (int i = 0; i < places.count(); ++i) {
    const suPresetEntry* place = places.at(i);
    if (!place) continue;
    const char* pattern = place->number == 2 ? "*.vqsinst" : place->number == 1 ? "*.vqswork" : nullptr;
    // A place of another kind leaves the pattern null and is passed over.
    if (!pattern) continue;
    qoStrList files;
    // A folder that cannot be searched simply holds no instrument.
    finder.listFiles(&files, place->text3, qoStr(pattern));
    for (int k = 0; k < files.count(); ++k)
      addFileRecord(records, place->text1, place->text2, place->number, files.get(k));
  }
  records.sort(compareRecords);
  return true;
}

suInstInfo* suInstInfoList::readInfo(qoStr path) {
  suInstId id;
  suPresetStore store;
  suFileReader reader;
  // The reader fills id and store; both are used only when it answers 0.
  int read = reader.loadInstHeader(path, id, store);
  suInstInfo* e = new (std::nothrow) suInstInfo();
  if (!e) {
    traceLog("E:%s:%d\n", "suInstInfoList", __LINE__);
    return nullptr;
  }
  if (read != 0) {
    // The entry keeps the path it was listed under: without it every
    // later sync would take the file for a new one and list it again.
    e->dataState = suInstInfo::dataUnreadable;
    e->path = path;
    return e;
  }
  // An instrument without sound data has nothing to match and counts as up to date; otherwise the
  // reader's check becomes the state as it stands.
  e->dataState = store.hasSoundData() ? reader.checkDataMatchesInst(path) : 0;
  if (store.hasSoundData()) {
    int flag = 0;
    reader.readDataFlag(path, flag);
    e->dataFlag = flag != 0 ? 1 : 0;
  }
  e->setId(id);
  e->fromHeader(store);
  return e;
}

bool suInstInfoList::sync(qoWinStatus* progress, const qoPtrList<suFileRecord*>& records, bool force) {
  // With distinct paths, 10 entries against 9 records mean that at least one entry has lost its
  // file. sync has no step that removes a single entry, so it starts again from an empty list.
  if (records.count() < entries.count()) force = true;
  if (force) clearAll();
  if (progress) progress->setRange(records.count());
  // New entries wait here, so findByPath searches only the entries known before the loop. found
  // does not own them for good: each one is passed to append or deleted below.
  qoPtrList<suInstInfo*> found;
  for (int i = 0; i < records.count(); ++i) {
    const suFileRecord* r = records.get(i);
    // After a forced clear nothing is found, so every listed file is read again.
    if (r && !findByPath(r->path)) {
      suInstInfo* e = readInfo(r->path);
      if (e) found.append(e);
    }
    // Known files count as a step too, which brings the steps to the range set above.
    if (progress) progress->step();
  }
  for (int i = 0; i < found.count(); ++i)
    if (!append(found.get(i))) delete found.get(i);
  sort();
  // Has to follow the appends, or problems in newly read files would be missed.
  hasProblems = anyProblem();
  saveIndex();
  return true;
}

bool suInstInfoList::renamePath(qoStr oldPath, qoStr newPath) {
  suInstInfo* e = findByPath(oldPath);
  if (!e) return false;
  e->setPath(newPath);
  // The file title is the first sort key, so a new path can move the entry. Pointers to entries
  // stay good, but indexes taken earlier may not.
  sort();
  return saveIndex();
}

bool suInstInfoList::sort() {
  entries.sort(compareEntries);
  return true;
}

bool suInstInfoList::deleteIndex() {
  qoStr path = vqsIndexPath();
  if (path.length() == 0) return false;
  qoFileAccess files;
  return files.deleteFile(path);
}

bool suInstInfoList::saveIndex() {
  qoStr path = vqsIndexPath();
  if (path.length() == 0) return false;
  qoFileAccess files;
  if (!files.createFolderPath(path.directory())) {
    traceLog("E:%s:%d\n", "suInstInfoList", __LINE__);
    return false;
  }
  suInfoListWriter writer;
  // The writer answers 0 for success, which becomes true here.
  return writer.writeInfoFile(path, entries) == 0;
}

int suInstInfoList::loadIndex(qoStr path) {
  suInfoListReader reader;
  // hasProblems is not worked out again on loading; anyProblem gives the state of the loaded
  // entries.
  return reader.readInfoFile(path, entries);
}

int suInstInfoList::loadDefaultIndex() {
  qoStr path = vqsIndexPath();
  if (path.length() == 0) return 3;
  return loadIndex(path);
}

bool suInstInfoList::anyProblem() const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->dataState != 0) return true;
  return false;
}
