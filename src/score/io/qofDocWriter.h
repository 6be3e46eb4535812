#pragma once
// Writes the checksummed document containers. A container is the magic
// (a 16-byte zero-padded field for scores, else the text and one NUL), the
// major and minor version bytes, a 4-byte checksum (byteSum16 of the
// payload, upper two bytes zero), the 4-byte payload length and the
// payload. The payload is built whole in memory first; only a complete
// payload goes to disk, through fileWriteBlockSafely, so a failure at any
// point keeps the file that was there. Made for one call.
//
// Result codes: 0 success; 3 the file could not be written (the old file
// is kept byte for byte); a payload's own code (12 to 29) when building it
// failed, and then no file is touched.

#include "qoStr.h"
#include "qocTemperColouring.h"
#include "qofCodec.h"

class qoByteBuffer;
class qocPrintLayout;
class qocScore;
class qocTitleBlock;
class suWs;

class qofDocWriter : public qofCodec {
public:
  qofDocWriter();
  ~qofDocWriter() override;

  // "QOMV-SCORE" 9.62: the save-time section, then the score body.
  virtual int writeScore(qoStr path, qocScore* score);
  // "QOMV-0900-ZKW" 9.35: the state of the global sound rack.
  virtual int writeSoundEnv(qoStr path);
  // "QOMV-0900-PRINT" 9.10: a print preset.
  virtual int writePrint(qoStr path, qocPrintLayout* layout);
  // "QOMV-0900-TITLE" 9.00: a title preset.
  virtual int writeTitle(qoStr path, qocTitleBlock* title);
  // Lets the sound-workspace section writer take the workstation's state;
  // run before writeScore and writeSoundEnv. 0, or 28 when that fails.
  virtual int prepareWorkstation(suWs* workstation);

  // The frame: writes magic, major, minor, checksum, length and the
  // payload's bytes to path in one safe step. magicField16 selects the
  // 16-byte magic field (a magic of at most 16 bytes), else text and NUL.
  // 0, or 3 when the file could not be written.
  static int writeContainer(qoStr path, const char* magic, bool magicField16, int major, int minor,
                            const qoByteBuffer& payload);

  // Payload hooks: each appends its section to the buffer and answers 0 or
  // a result code. They live in source files of their own, apart from the
  // frame: qofDocWriterScore.cpp (score payload) and
  // qofDocWriterPresets.cpp (print, title and sound-environment payloads).
  // Score payload: the 14-character save-time section, then the body.
  virtual int writeSaveTime(qoByteBuffer& out, qocScore* score);
  virtual int writeScoreBody(qoByteBuffer& out, qocScore* score);
  // Print preset payload: the print layout section (with its title block).
  virtual int writePrintLayout(qoByteBuffer& out, qocPrintLayout* layout);
  // Title preset payload: the title block section.
  virtual int writeTitleBlock(qoByteBuffer& out, qocTitleBlock* title);
  // Sound-environment payload: the sound-rack section; inScore is false
  // for a sound-environment file.
  virtual int writeSoundRack(qoByteBuffer& out, bool inScore);

  // The temperament chart's colouring that a score is written with; the
  // main window copies its own in before a save.
  qocTemperColouring colouring;

private:
  // The workstation prepareWorkstation took; none: the rack's own.
  suWs* m_workstation = nullptr;
};
