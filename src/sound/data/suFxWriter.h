#pragma once
// Writes what the sound source stores of effect units: the descriptor
// record, the parameter record (the unit's stored layout number, its data
// blob and its identified values) and whole effect sets, the workstation's
// three among them. A member of the file and object record writers; one
// record per call. Every operation answers 0 or the first error of a nested
// record; without a stream nothing is written and 0 is answered. The slot
// order of the virtual operations is part of the contract.

#include "suCodec.h"

class qoByteBuffer;
class suFx;
class suFxDesc;
class suFxSet;
class suWsServices;

class suFxWriter : public suCodec {
public:
  // The unit could not save its data blob.
  static const int kFxSaveFailed = 38;

  suFxWriter();
  ~suFxWriter() override;

  // Byte 1, type code and catalogue code (translated), the source and long
  // name as short texts, then the user's name and the modified flag.
  virtual int writeFxDesc(qoByteBuffer* out, const suFxDesc& desc) const;
  // Byte 1, the unit's stored layout number (paramVersion), its blob and
  // its values.
  virtual int writeFxParams(qoByteBuffer* out, const suFx& unit) const;
  // Byte 0, size, and for a size above 0 the checksum and the bytes. 38
  // when the unit cannot save (the byte 0 is already written).
  virtual int writeFxBlob(qoByteBuffer* out, const suFx& unit) const;
  // Byte 2, unsigned 16-bit count, then each stored id's typed value.
  virtual int writeFxValues(qoByteBuffer* out, const suFx& unit) const;
  // Byte 0, byte n = the set's usable positions (count - 1; position 0 is
  // never used), then for each position 1..n either byte 0 or the
  // position, the unit's descriptor and its parameters.
  virtual int writeFxSet(qoByteBuffer* out, const suFxSet& set) const;
  // The workstation's three sets (null services: the installed ones). The
  // first stores its positions 1, 2, 3 as 2, 3, 4 (toStoredFxSlot); the
  // others store them as they are. Without a set the record holds no
  // position.
  virtual int writeWsFxSet1(qoByteBuffer* out, suWsServices* ws) const;
  virtual int writeWsFxSet2(qoByteBuffer* out, suWsServices* ws) const;
  virtual int writeWsFxSet3(qoByteBuffer* out, suWsServices* ws) const;

private:
  int writeSetRecord(qoByteBuffer* out, const suFxSet* set, bool slotCodes) const;
};
