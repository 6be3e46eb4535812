#pragma once

#include <cstdint>

struct HWND__;

class qoStr;
class waveAudioFormat;
class waveOpContext;
class waveRenderReq;

// The one container of PCM sample data: a block of interleaved frames with
// a sample rate and a sample type code (sampleType.h). Every changing
// operation is virtual so derived buffers (document waves, prepared loops,
// recorder takes) can extend it, and takes the edit's waveOpContext to drop
// removed samples into; the base passes it on without using it.
//
// The block holds exactly byteSize bytes, no spare capacity. A format change
// leaves the block and frameCount alone: callers resize afterwards. Copies
// never share blocks. Ranges and indexes reaching outside the buffer are
// clipped or refused, never followed. A failed allocation logs, answers
// false and leaves the buffer as it was.
class waveBuffer {
public:
  waveBuffer();
  // Format and all frames of other.
  waveBuffer(const waveBuffer& other);
  // Frames not initialised; empty when the block cannot be had.
  waveBuffer(int32_t frames, double rate, int32_t code);
  virtual ~waveBuffer();
  // Copy through assign, which can fail and says so.
  waveBuffer& operator=(const waveBuffer&) = delete;

  // The empty state, without freeing (used after a move).
  virtual void reset();
  // Frees own data, takes all of other's fields and leaves other empty.
  virtual bool takeOver(waveOpContext& ctx, waveBuffer& other);
  // Takes the source's format and frames start .. start + count - 1 of it,
  // clipped to the source (the clipboard copies whatever part lies inside);
  // nothing inside leaves an empty block. source may be this buffer.
  virtual bool copyRange(waveOpContext& ctx, const waveBuffer& source, int32_t start,
                         int32_t count);
  virtual bool assign(waveOpContext& ctx, const waveBuffer& source);
  // The base takes everything; derived buffers take only the sample data.
  virtual bool replaceData(waveOpContext& ctx, const waveBuffer& source);
  // A new plain waveBuffer with a copy of format and frames; null on failure.
  virtual waveBuffer* clone() const;
  // typeCode 0: false. frames < 1: freeData. Same byte size: the block is
  // kept as it is. Else a new block: keep copies the frames both sizes
  // share, zeroFill silences the grown frames; the rest is undefined.
  virtual bool resize(waveOpContext& ctx, int32_t frames, bool keep, bool zeroFill);
  virtual bool resizeTo(waveOpContext& ctx, int32_t frames);
  virtual bool freeData(waveOpContext& ctx);
  // setFormat with the record's rate and type code.
  virtual bool setFormatFrom(const waveAudioFormat& format);
  // Resets the record, then stores this buffer's rate and type code in it.
  virtual bool writeFormatTo(waveAudioFormat& format) const;
  virtual bool setFormat(double rate, int32_t code);
  virtual bool assignFormat(const waveBuffer& other);
  virtual int32_t bits() const;
  virtual int32_t channels() const;
  // false when empty; else silence in every frame.
  virtual bool clear();
  virtual int32_t byteSizeCapped() const;
  // 0 for a negative count.
  virtual int32_t bytesFor(int32_t frames) const;
  virtual bool isWhole(int32_t start, int32_t count) const;
  // trunc(seconds x rate + 0.5) silent frames.
  virtual bool resizeSeconds(waveOpContext& ctx, double seconds);
  // null outside 0 .. frameCount - 1.
  virtual uint8_t* framePtr(int32_t index) const;
  // false for a range outside this buffer (destination unchanged); else the
  // destination takes this format and count frames from start.
  virtual bool copyRangeTo(waveOpContext& ctx, waveBuffer& destination, int32_t start,
                           int32_t count) const;
  // Overwrites frames start .. start + count - 1 with the first count
  // frames' bytes of source's block; false for a range outside this buffer
  // or a source block shorter than that.
  virtual bool writeAt(const waveBuffer& source, int32_t start, int32_t count);
  // Stereo reads the mean of the channels; outside the buffer 0.0.
  virtual double readSample(int32_t index) const;
  // Stereo writes both channels; outside the buffer nothing and false.
  virtual bool writeSample(int32_t index, double value);
  // Points the request at this buffer's frames: its range (false when it
  // reaches outside), or its sample's prepared loop block or region; with
  // a sample, false when there is no data.
  virtual bool fillRenderRequest(waveRenderReq& request) const;
  // Frames start .. start + count - 1 as a WAVE file at path: integer
  // codes in their own format, float codes as 16-bit mono at this rate.
  // count <= 0: false. A failed write shows the file-creation failure box
  // for owner and answers false.
  virtual bool exportWave(HWND__* owner, qoStr path, int32_t start, int32_t count) const;

  uint8_t* data;          // null exactly when frameCount and byteSize are 0
  int32_t frameCount;
  int32_t byteSize;       // frameCount x bytesPerFrame after every resize
  int32_t bytesPerFrame;  // sampleTypeFrameBytes(typeCode)
  double sampleRate;      // 44100.0 when empty
  int32_t typeCode;       // 0 when empty

protected:
  // The one place blocks come from, so a test can make it fail; null after
  // logging when there is no memory.
  virtual uint8_t* newBlock(int32_t bytes);
  // The other buffer's block and format become this buffer's (whose own
  // block the caller has freed); the other is left empty.
  void moveFramesFrom(waveBuffer& other);
};
