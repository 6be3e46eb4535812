#pragma once
// The stored form of a title block: part of the print layout and the whole
// payload of a title preset ("QOMV-0900-TITLE"). A block is its name and
// four rows; a row its texts and settings. Results: 0 or a code.

#include "qofCodec.h"

class qoByteBuffer;
class qoMemReader;
class qocTitleBlock;
class qocTitleRow;
class qocTitleText;

class qofTitleBlockCodec : public qofCodec {
public:
  qofTitleBlockCodec();
  ~qofTitleBlockCodec() override;
  // 16 when a row holds more than 65535 texts; nothing of that row is
  // written. A buffer that fails is left failed for the container to see.
  virtual int writeTitleBlock(qoByteBuffer& out, const qocTitleBlock& block);
  // Resets the block first. 24 for an entry of an unknown kind, 11 when
  // the block runs past the end of the payload or a row counts more texts
  // than the bytes left can hold (refused before any text is made).
  virtual int readTitleBlock(qoMemReader& in, qocTitleBlock& block);
  virtual int writeTitleRow(qoByteBuffer& out, const qocTitleRow& row);
  // Appends the stored texts to the row.
  virtual int readTitleRow(qoMemReader& in, qocTitleRow& row);
  virtual int writeTitleText(qoByteBuffer& out, const qocTitleText& text);
  virtual int readTitleText(qoMemReader& in, qocTitleText& text);
};
