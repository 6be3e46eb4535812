#pragma once
// Reader of the text score format 2.5: the 2.0 format with drum notation.
// A "drum" section lists the drum instruments that every drum part of the
// file shares; a note line carries its head style and the kind of a
// companion item; drum parts get a drum rack slot with one drum key and
// one drum-map record per instrument. Everything else reads as in 2.0.

#include "qoPtrList.h"
#include "qof0200.h"

class qofDataRec198;
class qofDrumEntry;
class qofPartRec;

class qof0250 : public qof0200 {
public:
  qof0250();

  // A note line (code 20000) of five arguments; every other code is
  // decoded by the 2.0 table.
  bool readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) override;
  // Normal parts as in 2.0, drum parts by convertDrumPartSound.
  bool convertPartSounds(qofData& store) override;
  ~qof0250() override;
  bool readFile(qoStr path, qofData& store) override;

  // Head, stem and mark from the type 0..5; another type leaves them as
  // they are. True.
  virtual bool normaliseDrumEntry(qofDrumEntry& entry);
  // The "drum" section; the ten default instruments when no entry has
  // been read at its end.
  virtual bool readDrumSection(FILE* file, qofData& store);
  // A drum rack slot with the part's instrument entry and no effect places.
  virtual bool convertDrumPartSound(qofData& store, qofPartRec& part);
  // Every drum part's drum keys and drum-map records; the drum entries are
  // deleted afterwards.
  virtual bool convertDrumMap(qofData& store);

protected:
  // The entry is owned by the list from then on; false (entry deleted)
  // when the list cannot grow.
  bool appendDrumEntry(qofDrumEntry* entry);
  // The drum-map record of drum key key for drum, code its number in the
  // map; clef and clefRow: the part's first clef. False, logged, when it
  // cannot be kept.
  bool addDrumMapRecord(qofData& store, const qofDataRec198& key, const qofDrumEntry& drum, int code, int clef,
                        int clefRow);

  qoPtrList<qofDrumEntry*> drumEntries;  // owned
};
