#pragma once
// Writes a part settings record as a part preset: the container
// "QOMV-0900-PART" 9.05 whose payload is the record (version byte, part
// kind, then the normal or drum body). Every enumerated value passes
// through the codec's translation pairs. Made for one call.
//
// Result codes: 0 success; 3 the file could not be written (an old file
// is kept byte for byte); 12 a part kind other than normal (2) or drum
// (3); 16 a variation list or drum kit of 256 or more entries. A payload
// that fails touches no file.

#include "qofCodec.h"
#include "qoStr.h"

class qoByteBuffer;
class qocDrumKit;
class qocDrumKitEntry;
class qocPartSettings;
class qocVariationSettings;
class qocVariationSettingsList;

class qofPartDocWriter : public qofCodec {
public:
  qofPartDocWriter();
  ~qofPartDocWriter() override;

  virtual int writePartPayload(qoByteBuffer& out, const qocPartSettings& settings);
  virtual int writeNormalBody(qoByteBuffer& out, const qocPartSettings& settings);
  virtual int writeDrumBody(qoByteBuffer& out, const qocPartSettings& settings);
  virtual int writeVariationList(qoByteBuffer& out, const qocVariationSettingsList& list);
  virtual int writeVariation(qoByteBuffer& out, const qocVariationSettings& entry);
  virtual int writeDrumKit(qoByteBuffer& out, const qocDrumKit& kit);
  virtual int writeKitEntry(qoByteBuffer& out, const qocDrumKitEntry& entry);
  // The entry point: builds the payload, then writes the container.
  virtual int writePart(qoStr path, const qocPartSettings& settings);
};
