/*
 * Parses a text file into entry objects that the list owns, and holds the one shared instance.
 * load hands the two fields of a line to add, which allocates the entry, appends it and then fills
 * it in. Pointers to entries last only until the next clear or load or the end of the list, since
 * each of these deletes them.
 */
#include "qocTempoList.h"

#include <cstdio>
#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocTempoListEntry.h"
#include "qocTextLine.h"

static const int kTempoListAllocFailed = 39;
static const int kTempoListFileFailed = 59;

// Lines of "tempo.txt" hold at most this many bytes.
static const int kTempoListLineBytes = 1024;

static qocTempoList* g_tempoList = nullptr;

qocTempoList::qocTempoList() {}

qocTempoList::~qocTempoList() {
  clear();
}

bool qocTempoList::clear() {
  return ::deleteOwnedItems(entries);
}

bool qocTempoList::load(qoStr path) {
  clear();
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", "qocTempoList", kTempoListFileFailed);
    return false;
  }
  char line[kTempoListLineBytes + 1];
  while (qocReadTextLine(file, line, kTempoListLineBytes)) {
    qoStr tempo;
    qoStr name;
    const char* pos = readField(line, &tempo);
    // A line with an empty first field adds no entry.
    if (tempo.length() == 0) continue;
    // The name ends at a TAB as the tempo does: a line's later fields are
    // not part of it.
    readField(pos, &name);
    add(tempo.toInt(), name);
  }
  fclose(file);
  return true;
}

qocTempoListEntry* qocTempoList::add(int tempo, qoStr name) {
  qocTempoListEntry* entry = new (std::nothrow) qocTempoListEntry();
  int before = entries.count();
  if (entry) entries.append(entry);
  // The count shows whether append took the pointer. If it did not, the entry still belongs to
  // this method; deleting null does nothing.
  if (!entry || entries.count() != before + 1) {
    delete entry;
    traceLog("E:%s:%d\n", "qocTempoList", kTempoListAllocFailed);
    return nullptr;
  }
  entry->tempo = tempo;
  entry->name = name;
  return entry;
}

qocTempoList* qocTempoList::instance() {
  return g_tempoList;
}

bool qocTempoList::createGlobal() {
  // Pointers obtained earlier from instance() are invalid from here on, even if the new allocation
  // fails.
  delete g_tempoList;
  g_tempoList = new (std::nothrow) qocTempoList();
  return g_tempoList != nullptr;
}

bool qocTempoList::destroyGlobal() {
  delete g_tempoList;
  g_tempoList = nullptr;
  return true;
}
