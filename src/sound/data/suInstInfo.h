#pragma once
// The workstation's one-line summary of an instrument file: what the file's
// header says, where the file lies and whether its sound data belongs to
// it, kept in the instrument index so the instrument lists need not open
// every file. Made empty, then filled from a header (fromHeader, setId) or
// from the index file (suInfoListReader). A plain record: one thread at a
// time.

#include "qoStr.h"
#include "suInstId.h"

class suPresetStore;

class suInstInfo {
public:
  // Sound-data states (dataState) that make the instrument unusable.
  static constexpr int dataNoId = 3;        // the instrument file has no identifier
  static constexpr int dataUnreadable = 4;  // the file (or its header) cannot be read
  static constexpr int dataTooNew = 5;      // the sound data's version is too new

  // Reset; the identifier cleared.
  suInstInfo();
  virtual ~suInstInfo();

  // headerFlag 1, every other field 0 or empty; the identifier is kept.
  // True.
  virtual bool reset();
  // Every field of other but the identifier. True.
  virtual bool copyFrom(const suInstInfo& other);
  // The identifier becomes a copy of id (flags, date, time and words).
  // What the copy answers.
  virtual bool setId(const suInstId& id);
  // The place, codes and texts of an instrument header; dataState,
  // dataFlag and the identifier are not touched. True.
  virtual bool fromHeader(const suPresetStore& header);
  // Stores the path; with headerFlag set the name becomes its file title
  // (no folder, no extension). True.
  virtual bool setPath(qoStr p);
  // False when dataState is 3, 4 or 5.
  virtual bool isUsable() const;
  // instKind is 1 (the kind with a sound-data file).
  virtual bool isKind1() const;

  // ---- Fields, in order
  suInstId id;          // identifier of the instrument file
  int storageArea;      // 1 work preset area, 2 system preset area (header's kind)
  int headerFlag;       // byte; header's nameFromFile: the name follows the path
  qoStr name;           // instrument name
  int instKind;         // 1, 5 or 6 (header's instType)
  // The header calls this code program: the 1-192 instrument code.
  int category;
  // The header calls this code category: the 1-18 category code.
  int group;
  int dataState;        // 0 up to date, 1 to be rebuilt, 3-5 unusable (above)
  int distributable;    // byte; header's extraFlag
  int dataFlag;         // byte; the flag of the sound-data summary, 0 without one
  qoStr space;          // header's space
  qoStr subfolder;      // header's folder
  qoStr path;           // full path of the instrument file: the list's key
};
