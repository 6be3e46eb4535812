#pragma once
// The part presets of one folder: every "*.prs" file in a form this
// program reads becomes a part settings record named after its file title,
// and the list is kept sorted by that name for the add-part dialog. One
// program-wide instance. Files in other forms, or damaged ones, are skipped
// without a message.
//
// Forms, by the first bytes of the file (the NUL takes part in the
// comparison): "QOMV-0900-PART" 900 (read), "QOMV-PART-0805" 805 (read),
// "QOMV-PART" 701, "QOMV-PART-2" 702, "QOMVA.PART" 700 (recognised only),
// anything else 0.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPartSettings;

class qocPartPresets {
public:
  qocPartPresets();
  qocPartPresets(const qocPartPresets&) = delete;
  qocPartPresets& operator=(const qocPartPresets&) = delete;

  // The form code of the file; 0 when it cannot be opened or is shorter
  // than 16 bytes.
  virtual int probe(qoStr path);
  // Forms 701 and 702: their layout is not read. True.
  virtual bool readOlderFormA(qoStr path);
  virtual bool readOlderFormB(qoStr path);
  // Appends a record read from a "QOMV-PART-0805" file (version 3 or
  // later); false, nothing appended, for another magic or version.
  virtual bool read0805(qoStr path);
  // Appends a record read from a "QOMV-0900-PART" container; false,
  // nothing appended, on any container error.
  virtual bool read0900(qoStr path);
  // Deletes the records.
  virtual ~qocPartPresets();
  virtual bool deleteAll();
  // Replaces the list by the presets of folder (no sub-folders); a record
  // of kind 0 becomes a normal part (2); sorted by preset name, byte by
  // byte. True.
  virtual bool loadFolder(qoStr folder);
  // None outside the list.
  virtual qocPartSettings* at(int index) const;

  int count() const { return records.count(); }

  // The program's presets (the add-part dialog's last loaded folder); none
  // before createGlobal and after destroyGlobal.
  static qocPartPresets* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocPartSettings*> records;  // owned
};
