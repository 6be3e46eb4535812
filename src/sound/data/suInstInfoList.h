#pragma once
// The workstation's catalogue of every instrument file of the preset tree:
// one suInstInfo per file, kept between runs in the instrument index
// ("0006.vqsindex" in the sound-data folder) so the instrument lists are
// shown without opening every file. sync reads only the files it does not
// know yet; fewer files than entries forces a full rebuild. The list owns
// its entries. One thread at a time.

#include "qoPtrList.h"
#include "qoStr.h"

class qoWinStatus;
class suFileRecord;
class suInstInfo;
class suPresetEntry;
class suSpcList;

class suInstInfoList {
public:
  suInstInfoList();
  // Destroys every entry.
  virtual ~suInstInfoList();

  // hasProblems cleared, every entry destroyed. True.
  virtual bool clearAll();
  virtual bool append(suInstInfo* entry);
  // A bad index (below 0, above the count) destroys the entry: none.
  virtual suInstInfo* insertAt(int index, suInstInfo* entry);
  virtual suInstInfo* at(int index) const;
  virtual int count() const;
  // Each answers the first entry in list order, none when absent.
  virtual suInstInfo* findSameName(const suInstInfo& entry) const;
  virtual suInstInfo* findByName(qoStr name) const;
  virtual suInstInfo* findByKindName(int kind, qoStr name) const;
  virtual suInstInfo* findByPath(qoStr path) const;
  // kind is the storage area (1 work, 2 installed); program the 1-192 code
  // (the entry's category field), category the 1-18 code (its group).
  virtual suInstInfo* findByProgram(int kind, int program) const;
  virtual suInstInfo* findByCategory(int kind, int category) const;
  virtual int indexOf(const suInstInfo* entry) const;
  virtual bool remove(suInstInfo* entry);
  // False when there is no entry there; else destroyed. True.
  virtual bool removeAt(int index);

  // Destroys every record of the list and empties it. True.
  virtual bool clearList(qoPtrList<suFileRecord*>& records);
  // A new record with these values, appended to the list; none when it
  // cannot be made.
  virtual suFileRecord* addFileRecord(qoPtrList<suFileRecord*>& records, qoStr space, qoStr folder,
                                      int kind, qoStr path);
  // The "*.vqsinst" files (kind 2) or "*.vqswork" files (kind 1) lying
  // directly in each entry's path (text3), placed by its space (text1),
  // folder (text2) and kind (number); other kinds skipped. Sorted by kind,
  // path, space, folder. True.
  virtual bool listFiles(qoPtrList<suFileRecord*>& records, const suSpcList& places);
  // A new entry from the file's header; dataState 4 when the header cannot
  // be read, the entry then keeping only the path so a later sync knows
  // the file. None only when no entry can be made.
  virtual suInstInfo* readInfo(qoStr path);
  // Reads the records' files not in the list yet (all of them when force,
  // or when there are fewer records than entries), sorts and saves the
  // index (its answer ignored). progress may be none. True.
  virtual bool sync(qoWinStatus* progress, const qoPtrList<suFileRecord*>& records, bool force);
  // The entry of oldPath takes newPath, the list is sorted and saved; false
  // (nothing written) when no entry has oldPath, else saveIndex's answer.
  virtual bool renamePath(qoStr oldPath, qoStr newPath);
  // By file title of the path, space, folder (bytes as unsigned), then
  // the 1-18 category code and the 1-192 program code ascending. True.
  virtual bool sort();
  // False without a sound-data folder; else whether the index was deleted.
  virtual bool deleteIndex();
  // False without a sound-data folder; the folder made, the list written
  // whole or not at all (the old index kept on failure).
  virtual bool saveIndex();
  // The reader's answer (0 read); the list replaced by what was read.
  virtual int loadIndex(qoStr path);
  // 3 without a sound-data folder, else loadIndex of the index path.
  virtual int loadDefaultIndex();
  // Some entry's dataState is not 0.
  virtual bool anyProblem() const;

  qoPtrList<suInstInfo*> entries;  // owned
  bool hasProblems;                // anyProblem at the last sync
};
