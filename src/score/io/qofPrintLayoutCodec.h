#pragma once
// The stored form of a print layout: section 9 of the score payload and the
// whole payload of a print preset ("QOMV-0900-PRINT"). Written as version
// 10; every version from 0 is read, and what an older version lacks keeps
// the value the layout had. Results: 0, or the first code of a part of it.

#include "qofCodec.h"

class qoByteBuffer;
class qoMemReader;
class qocPrintLayout;

class qofPrintLayoutCodec : public qofCodec {
public:
  qofPrintLayoutCodec();
  ~qofPrintLayoutCodec() override;
  // 16 when a title row holds more than 65535 texts. A buffer that fails
  // is left failed for the container to see.
  virtual int writePrintLayout(qoByteBuffer& out, const qocPrintLayout& layout);
  // 24 for a title entry of an unknown kind, 11 when the section runs past
  // the end of the payload or a title row counts more texts than the bytes
  // left can hold.
  virtual int readPrintLayout(qoMemReader& in, qocPrintLayout& layout);
};
