#pragma once

#include <cstdint>

class waveBuffer;

// Told the frames of waveRef::extract: a buffer that lives only for the
// call (copy what is needed), or null when the range was empty. owner is
// the value the caller handed to extract.
typedef bool (*waveRefReceiveFn)(void* owner, const waveBuffer* frames);

// A view of sample data owned by somebody else (a waveBuffer or any block
// of interleaved frames) as a ring: frame indexes are taken modulo the frame
// count, and a range is walked in contiguous chunks that wrap from the last
// frame to the first, at most two per pass over the ring. The view keeps a
// cursor and never allocates or frees the frames; it is valid only while
// they live.
//
// Indexes and counts from callers are wrapped or limited so nothing outside
// the ring is touched: an empty ring (no data or no frames) does nothing,
// and the in-place range operations (minMax, fill, scale, peak, normalize)
// visit each frame at most once however long the range.
// minMax, fill, scale, peak and the silence of removeRange act on the mono
// codes 1-5 only; stereo frames are left as they are.
class waveRef {
public:
  waveRef();
  explicit waveRef(const waveBuffer& buffer);
  waveRef(void* block, int32_t count, double rate, int32_t code);
  virtual ~waveRef();

  // Stores the block (empty when block is null or count < 1), ends any
  // chunk walk and rewinds.
  virtual void set(void* block, int32_t count, double rate, int32_t code);
  virtual void setFromBuffer(const waveBuffer& buffer);
  // The other view's block, format and cursor; no chunk walk.
  virtual bool copyFrom(const waveRef& other);
  virtual bool reset();

  // Chunk walk: the first chunk of count frames from wrap(start), its
  // length in chunkFrames; null (length 0) when the ring is empty or count
  // < 1. Each nextChunk gives the next piece until count frames are
  // delivered; the cursor ends after the last frame delivered.
  virtual uint8_t* beginChunks(int32_t start, int32_t count, int32_t& chunkFrames);
  virtual uint8_t* beginChunksHere(int32_t count, int32_t& chunkFrames);
  virtual uint8_t* nextChunk(int32_t& chunkFrames);

  virtual bool seek(int32_t index);
  // Null outside 0 .. frames - 1.
  virtual uint8_t* framePtr(int32_t index) const;
  virtual bool rewind();
  virtual bool advance(int32_t n);
  // index modulo frames, never negative; 0 in an empty ring.
  virtual int32_t wrap(int32_t index) const;
  virtual int32_t cursorPos() const;
  virtual int32_t wrapFromCursor(int32_t offset) const;
  // Frames from the cursor forward to wrap(index).
  virtual int32_t distanceFromCursor(int32_t index) const;

  virtual void writeAdvance(const void* source, int32_t count);
  virtual void readAdvance(void* destination, int32_t count);
  virtual void readStereoAdvance(double* left, double* right, int32_t count);
  // Copy count frames in or out from the cursor on, wrapping; the cursor
  // stays. Null arrays with a positive count are refused.
  virtual bool write(const void* source, int32_t count);
  virtual bool read(void* destination, int32_t count) const;
  // Each frame as doubles (a mono frame in both blocks).
  virtual bool readStereo(double* left, double* right, int32_t count) const;

  // minMax over a .. b, both kept to the ring, in either order.
  virtual void minMaxBetween(double& largest, double& smallest, int32_t a, int32_t b,
                             int32_t points) const;
  // Largest and smallest sample (both from 0.0) of the range, sampled at
  // about points frames per chunk.
  virtual bool minMax(double& largest, double& smallest, int32_t start, int32_t count,
                      int32_t points) const;
  virtual bool fill(int32_t start, int32_t count, double value);
  virtual bool scale(int32_t start, int32_t count, double gain);
  // Largest absolute sample of the range; 0.0 when count < 1.
  virtual double peak(int32_t start, int32_t count) const;
  // Scales the range so its peak becomes target; a silent range is filled
  // with 0.0.
  virtual bool normalize(int32_t start, int32_t count, double target);
  // Copies count frames from start (wrapping) into a new buffer of this
  // rate and code and hands it to receive; count < 1 hands null. Answers
  // what receive answers; false when the buffer cannot be had.
  virtual bool extract(void* owner, waveRefReceiveFn receive, int32_t start,
                       int32_t count) const;
  // In a ring filled up to the cursor, removes count frames at position:
  // the frames from position + count up to the cursor move down to
  // position and the count frames before the cursor become silence.
  virtual bool removeRange(int32_t position, int32_t count);

  uint8_t* data;          // null exactly when frames is 0
  int32_t frames;
  double sampleRate;      // 44100.0 after reset
  int32_t typeCode;       // 0 after reset
  int32_t bytesPerFrame;  // sampleTypeFrameBytes(typeCode)
  int32_t cursor;         // 0 .. frames - 1 (0 in an empty ring)
  int32_t remaining;      // frames the chunk walk still owes

private:
  int32_t wrapWide(int64_t index) const;
  // count limited to the ring's frames, for the operations that change or
  // measure each frame once.
  int32_t onePass(int32_t count) const;
  bool isMono() const;
};
