#pragma once
// The start-up layout container "QOMV-0900-STARTUP" 9.00 ("startup.dat" in
// the configuration folder): where the main window was and whether it was
// maximized, so the next start opens it there. The main window hands its
// stored placement to the writer when it closes and takes it from the
// reader while it is being created.
//
// Payload: a leading byte 0, a version byte 0, left, top, width, height
// (signed 16-bit each; wider values keep their low 16 bits) and the
// maximized flag (1 or 0).

#include "qofCodec.h"
#include "qoStr.h"

class qoByteBuffer;
class qoMemReader;

// The main window's stored placement; the defaults are what a start
// without a readable file uses: placed by the system, 800 x 600 restored,
// maximized.
struct qofWindowPlacement {
  int left = -1;
  int top = -1;
  int width = 800;
  int height = 600;  // the width x 0.75
  unsigned char maximized = 1;
};

class qofStartupWriter : public qofCodec {
public:
  // The leading byte, then the placement; 0.
  virtual int writePayload(qoByteBuffer& out, const qofWindowPlacement& placement);
  // The version byte, the four values and the flag; 0.
  virtual int writePlacement(qoByteBuffer& out, const qofWindowPlacement& placement);
  // The container in one safe step: 0, or 3 when the file cannot be
  // written (the old file stays).
  virtual int write(qoStr path, const qofWindowPlacement& placement);
};

class qofStartupReader : public qofCodec {
public:
  // Skips the leading byte, then the placement; 0, or 11 for a payload
  // that ends early (placement unchanged).
  virtual int readPayload(qoMemReader& in, qofWindowPlacement& placement);
  virtual int readPlacement(qoMemReader& in, qofWindowPlacement& placement);
  // 0, or a frame result (4, 5, 6 above 9.00, 10, 11); on any failure the
  // placement is left as it was.
  virtual int read(qoStr path, qofWindowPlacement& placement);
};
