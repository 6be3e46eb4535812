#pragma once
// Reads the checksummed document containers: magic, major and minor
// version bytes, a 4-byte checksum (byteSum16 of the payload), a 4-byte
// payload length, the payload. The whole payload is loaded and checked
// before any of it is interpreted; a stored length is checked against the
// bytes the file holds before anything is allocated. Made for one call.
//
// Result codes: 0 success, 4 cannot open, 5 magic differs (also a file
// that ends before the version bytes), 6 version newer than the newest
// known, 10 stored length zero or less, 11 checksum differs (also a
// nonzero upper half, a length past the end of the file, a header cut
// short); a payload's own code (12 to 29) when interpreting it failed.

#include "qoStr.h"
#include "qocTemperColouring.h"
#include "qofCodec.h"

class qoByteBuffer;
class qoMemReader;
class qoWinStatus;
class qocPrintLayout;
class qocScore;
class qocTitleBlock;

class qofDocReader : public qofCodec {
public:
  qofDocReader();
  ~qofDocReader() override;

  // "QOMV-SCORE", newest 9.62. Empties the score (qocScore::reset) before
  // the file is opened, then fills it; the progress window (may be none)
  // shows the stages.
  virtual int readScore(qoWinStatus* progress, qoStr path, qocScore* score);
  // "QOMV-0900-ZKW", newest 9.35: restores the global sound rack.
  virtual int readSoundEnv(qoWinStatus* progress, qoStr path);
  // "QOMV-0900-PRINT", newest 9.10, into layout.
  virtual int readPrint(qoStr path, qocPrintLayout* layout);
  // "QOMV-0900-TITLE", newest 9.00, into title.
  virtual int readTitle(qoStr path, qocTitleBlock* title);

  // The frame: opens path, checks magic (magicField16: a 16-byte field
  // whose text ends at its first NUL, else text and NUL), the version
  // (major * 100 + minor at most newestVersion), the length and the
  // checksum, and hands back the verified payload in payload (emptied
  // first) and the stored major * 100 + minor in version (may be none).
  // 0 or a frame code above; on failure payload stays empty.
  static int loadContainer(qoStr path, const char* magic, bool magicField16, int newestVersion,
                           qoByteBuffer& payload, int* version = nullptr);

  // Payload hooks: each reads its section from the verified payload and
  // answers 0 or a result code. They live in source files of their own,
  // apart from the frame: qofDocReaderScore.cpp (score payload) and
  // qofDocReaderPresets.cpp (print, title and sound-environment payloads).
  // Score payload: the save-time section, then the body.
  virtual int readSaveTime(qoMemReader& in, qocScore* score);
  virtual int readScorePayload(qoMemReader& in, qocScore* score);
  // Binds the sound-workspace section reader to the progress window and
  // the workstation; 0, or 25 when that fails.
  virtual int bindWorkstation(qoWinStatus* progress);
  // Print preset payload.
  virtual int readPrintLayout(qoMemReader& in, qocPrintLayout* layout);
  // Title preset payload.
  virtual int readTitleBlock(qoMemReader& in, qocTitleBlock* title);
  // Sound-environment payload: the sound-rack section; inScore is false
  // for a sound-environment file.
  virtual int readSoundRack(qoMemReader& in, bool inScore);

  // The temperament chart's colouring a score was read with; the main
  // window takes it after a read.
  qocTemperColouring colouring;

private:
  // The progress window bindWorkstation took for the sound section.
  qoWinStatus* m_progress = nullptr;
};
