#pragma once
// Reads a part preset container "QOMV-0900-PART" (newest 9.05) into a part
// settings record. Made for one call.
//
// Result codes: 0 success; the frame's codes (4 cannot open, 5 magic, 6
// newer version, 10 length zero or less, 11 checksum or a length past the
// file); 11 also for a payload that ends before its last field or whose
// entry count exceeds the bytes left; 12 a stored part kind of conductor.
// A failed read leaves the record partly filled.

#include "qofCodec.h"
#include "qoStr.h"

class qoMemReader;
class qocDrumKit;
class qocDrumKitEntry;
class qocPartSettings;
class qocVariationSettings;
class qocVariationSettingsList;

class qofPartDocReader : public qofCodec {
public:
  qofPartDocReader();
  ~qofPartDocReader() override;

  // Resets the record, then reads kind and body into it.
  virtual int readPartPayload(qoMemReader& in, qocPartSettings& settings);
  virtual int readNormalBody(qoMemReader& in, qocPartSettings& settings);
  virtual int readDrumBody(qoMemReader& in, qocPartSettings& settings);
  // Entries are appended before they are read; a list whose flag reads 0
  // loses its blank entries afterwards.
  virtual int readVariationList(qoMemReader& in, qocVariationSettingsList& list);
  virtual int readVariation(qoMemReader& in, qocVariationSettings& entry);
  virtual int readDrumKit(qoMemReader& in, qocDrumKit& kit);
  // Fields newer than the entry's version byte keep the entry's defaults.
  virtual int readKitEntry(qoMemReader& in, qocDrumKitEntry& entry);
  // The entry point: verifies the container, then reads the payload.
  virtual int readPart(qoStr path, qocPartSettings& settings);
};
