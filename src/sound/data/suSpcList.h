#pragma once
// The workstation's list of the places instruments are filed in: the
// "Work Preset" space, every space of the System Preset folder, and the
// folders one level inside each. Entries are suPresetEntry (number the
// kind: 1 work, 2 installed; text1 the space, text2 the folder, empty for
// the space itself; text3 the full path). The list owns its entries.
// Texts compare byte for byte as unsigned bytes, letter case included.
// Log tag "suSpcList". Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"

class suPresetEntry;

class suSpcList {
public:
  suSpcList();
  suSpcList(const suSpcList&) = delete;
  suSpcList& operator=(const suSpcList&) = delete;

  // A space entry, with its folders, for every sub-folder of the System
  // Preset folder but "User Preset", an empty name and names beginning with
  // "-". A missing folder adds nothing. True.
  virtual bool addSystemSpaces(qoStr folder);
  // A folder entry of the space's kind and space for every sub-folder of
  // path (one level) whose name is not empty and does not begin with "-".
  // True.
  virtual bool addFolders(const suPresetEntry* space, qoStr path);
  // Answers the entry; null, with the entry destroyed, for an index outside
  // 0 .. count or when the list cannot grow.
  virtual suPresetEntry* insertAt(int index, suPresetEntry* entry);
  // A space entry (empty folder) inserted at index, its folders appended
  // before it is inserted.
  virtual suPresetEntry* addSpace(int index, int kind, qoStr space, qoStr path);
  virtual suPresetEntry* addFolder(int index, int kind, qoStr space, qoStr folder, qoStr path);
  // Destroys every entry.
  virtual ~suSpcList();
  // Destroys every entry and empties the list. True.
  virtual bool deleteAll();
  virtual suPresetEntry* append(suPresetEntry* entry);
  // Null outside 0 .. count - 1.
  virtual suPresetEntry* at(int index) const;
  // The first entry in list order; null when none matches.
  virtual suPresetEntry* findSpace(qoStr space) const;
  virtual suPresetEntry* findPlace(qoStr space, qoStr folder) const;
  // The first entry of kind 1 with that folder.
  virtual suPresetEntry* findWorkFolder(qoStr folder) const;
  // A distribution space as the information dialog stores it: a space's
  // name, or "space/folder" for a folder inside it (folder names on disk
  // hold no "/"). Null or -1 when no entry is that place.
  virtual suPresetEntry* findDistPlace(qoStr value) const;
  virtual int indexOfDistPlace(qoStr value) const;
  // -1 when absent.
  virtual int indexOf(const suPresetEntry* entry) const;
  virtual int indexOfSpace(qoStr space) const;
  virtual int indexOfPlace(qoStr space, qoStr folder) const;
  // False when the entry is not in the list; else it is destroyed.
  virtual bool remove(suPresetEntry* entry);
  // False when there is no entry at index; else it is destroyed.
  virtual bool removeAt(int index);
  // Reads the places from the host's instrument folder (and the spaces of
  // its factory preset folder when it has another), sorted by kind,
  // space, folder and path. Without a sound folder: error 220, false, the
  // list unchanged.
  virtual bool rebuild();

  int count() const { return m_entries.count(); }

private:
  qoPtrList<suPresetEntry*> m_entries;
};
