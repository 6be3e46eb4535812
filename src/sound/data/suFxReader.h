#pragma once
// Reads what suFxWriter writes, and the older records: descriptors and
// parameter records of version 0. Reading a set re-creates every unit
// through the workstation services (catalogue entry of the stored source
// and type, then the effect factory) and places it at its stored position.
// Every operation answers 0 or the first error, which ends the read; the
// units placed before it stay in the set. A stored size, count or position
// that the record cannot hold ends it with 43 (kDamaged) before anything
// of that size is allocated or created. The slot order of the virtual
// operations is part of the contract.

#include "suCodec.h"

class qoMemReader;
class suFx;
class suFxDesc;
class suFxSet;
class suWsServices;

class suFxReader : public suCodec {
public:
  static const int kFxNoCatalogEntry = 31;  // no effect of that source and type
  static const int kFxNotCreated = 32;      // the factory made no unit
  static const int kFxBlobRefused = 39;     // the unit refused its blob
  static const int kFxBlobChecksum = 40;    // the blob's checksum differs

  suFxReader();
  ~suFxReader() override;

  // Resets the descriptor, then reads it; records of version 0 leave the
  // user's name and the modified flag as reset.
  virtual int readFxDesc(qoMemReader* in, suFxDesc& desc) const;
  // Version 0 hands over to readFxParamsOld. Else the stored layout
  // number, the blob and the values, then the unit upgrades from that
  // layout (and rebuilds when it is the unit's current one).
  virtual int readFxParams(qoMemReader* in, suFx& unit) const;
  virtual int readFxParamsOld(qoMemReader* in, suFx& unit) const;
  // 0 for a size of 0 (the unit's load is not called); 40 for a checksum
  // that differs, 39 when the unit refuses the bytes.
  virtual int readFxBlob(qoMemReader* in, suFx& unit) const;
  // Each typed value handed to the unit under its id.
  virtual int readFxValues(qoMemReader* in, suFx& unit) const;
  // After the version byte 0: a byte b, for b other than 0 the stored
  // layout number, then the counted values; b = 0 goes to readFxValuesV0.
  virtual int readFxParamsV0(qoMemReader* in, suFx& unit) const;
  // The counted values, then the layout number 0.
  virtual int readFxValuesV0(qoMemReader* in, suFx& unit) const;
  // One effect (descriptor, unit, parameters) for position 1 of the
  // workstation's second set: the first set's record stores it as 1.
  virtual int readWsFxEntryOne(qoMemReader* in, suWsServices* ws) const;
  // readFxSet after clearing the set's units when clearFirst is set.
  virtual int readFxSetFlagged(qoMemReader* in, suWsServices* ws, suFxSet& set, bool clearFirst) const;
  // The set record into set, without clearing it first: mono units, not
  // wet-only, created switched off (their stored power follows). A unit a
  // stored position replaces is deleted.
  virtual int readFxSet(qoMemReader* in, suWsServices* ws, suFxSet& set) const;
  // The workstation's three sets, each emptied first (its positions
  // stay): stereo units, wet-only in the first two. In the first set's
  // record a stored 1 goes to readWsFxEntryOne and 2, 3, 4 name its
  // positions 1, 2, 3. Null services: the installed ones.
  virtual int readWsFxSet1(qoMemReader* in, suWsServices* ws) const;
  virtual int readWsFxSet2(qoMemReader* in, suWsServices* ws) const;
  virtual int readWsFxSet3(qoMemReader* in, suWsServices* ws) const;

private:
  // How the units of one set record are made and where they go.
  struct SetTarget;
  int readSetRecord(qoMemReader* in, suWsServices* ws, const SetTarget& target) const;
  int readOneEffect(qoMemReader* in, suWsServices* ws, int channels, bool wetOnly, bool power,
                    suFxSet& set, int position) const;
  int readCountedValues(qoMemReader* in, suFx& unit) const;
  int readWsSet(qoMemReader* in, suWsServices* ws, int which, bool wetOnly, bool slotCodes) const;
  void finishParams(suFx& unit, int layout) const;
  static suWsServices* servicesOr(suWsServices* ws);
};
