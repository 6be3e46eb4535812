#pragma once
// Renders the score through the built-in sound source's workstation and
// writes it as a PCM RIFF WAVE file: the chosen leading silence, the
// performance block by block until its end, then the trailing time, under
// a progress window whose close box interrupts the export. The file is
// written beside the target and replaces it at the end (qoFileSafeWriter):
// a block the workstation fails to render, a failed write, a file past the 32-bit RIFF size fields or a failed
// replace answers false and keeps the file that was there; an interrupted
// export keeps what was written, with its sizes right. Made for one export
// on the interface thread; the caller has stopped playback. Log tag
// "qocWaveWriter".

#include <cstdint>
#include <vector>

#include "qoStr.h"
#include "qocWaveRenderSource.h"

class qoFileSafeWriter;
class qoWinStatus;
class qocWaveExportSettings;
class suWs;

class qocWaveWriter {
public:
  // The largest value of the file's 32-bit size fields.
  static const int64_t riffFieldMax = 0xFFFFFFFFLL;
  // Header bytes the RIFF size counts besides the data.
  static const int riffSizeExtra = 36;

  // Renders with the rack's workstation; none without a rack.
  qocWaveWriter();
  // Renders with the given workstation (not owned).
  explicit qocWaveWriter(suWs* workstation);
  qocWaveWriter(const qocWaveWriter&) = delete;
  qocWaveWriter& operator=(const qocWaveWriter&) = delete;

  // The block buffer freed, its sizes 0. True.
  virtual bool freeBuffer();
  // A block of the settings' block frames in their format; false (logged)
  // for a layout no sample type code has, no frames, or no memory.
  virtual bool allocBuffer(const qocWaveExportSettings& settings);
  // The export at the workstation's present format (exportFile sets it):
  // true when the file was written to its end, or interrupted after it was
  // begun; false (logged, the target untouched) otherwise.
  virtual bool writeFile(qoStr path, const qocWaveExportSettings& settings);
  // The progress window's bar shows the megabytes written (and lets one
  // message through). True.
  virtual bool showProgress(qoWinStatus& window);
  virtual ~qocWaveWriter();
  // The workstation's waiting events and messages dropped, the render
  // source started at the settings' rate, the buffer made, nothing written
  // yet; false when any of it fails.
  virtual bool prepare(const qocWaveExportSettings& settings);
  // The buffer freed and the performance finished. True.
  virtual bool release();
  // One block: the source moved on by the block frames (ended: the end of
  // the performance was reached), then the workstation renders the block
  // from the time before that move; both inside a suFloatGuard. The
  // workstation's answer: false stops the export as a failed write.
  virtual bool renderBlock(bool& ended);
  // The settings recomputed; the workstation switched to their format
  // (the rack's output device, when it renders with the rack's
  // workstation and runs, stopped meanwhile) and its output taken as idle,
  // so that commands run at once until the export's first block; the main
  // window disabled around writeFile; then the workstation's format and the
  // device back as they were and the main window redrawn. writeFile's
  // answer.
  virtual bool exportFile(qoStr path, qocWaveExportSettings& settings);

  qocWaveRenderSource source;
  std::vector<unsigned char> block;
  int blockFrames;
  int typeCode;
  int blockBytes;
  int64_t bytesWritten;  // data bytes
  suWs* workstation;     // not owned

protected:
  // bytes more of data at the end of file; false (logged) when the size
  // fields could not hold them or the write fails.
  virtual bool putData(qoFileSafeWriter& file, const void* data, int64_t bytes);
};
