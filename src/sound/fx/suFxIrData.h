#pragma once
// The impulse response of the convolution unit: the WAVE file it comes from,
// the file rescaled in time for the unit's rate, cut and shaped with an
// attack and a release envelope and a gain, and published as per-channel
// impulse blocks as long as the impulse (at most the frames the unit allows).
//
// The blocks live in two banks: publish builds the one not in use (the
// standby bank) and then switches to it, so a unit can hand the new blocks
// to its standby convolvers while the audio thread still convolves with
// convolvers built from the old ones. Interface thread only: nothing here
// is read by the audio thread.
//
// A file that cannot be read changes nothing, and a stored impulse whose
// file is gone keeps its path and settings (silent until the file returns),
// so that saving again loses nothing.
//
// Stored blob (little-endian): format byte 0 (read and ignored), path
// length n (at most 255), n path bytes, gain, scaleSemitones (doubles),
// attackAdjust, releaseAdjust (bytes), attackEnd, releaseEnd, attackCurve,
// releaseCurve (doubles). The samples are read again from the file.

#include <cstdint>

#include "qoStr.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"

class qoByteBuffer;
class qoMemReader;

class suFxIrData {
public:
  static constexpr int32_t kMaxImpulseFrames = 441000;
  static constexpr double kDefaultAttackCurve = 0.5;
  static constexpr double kDefaultReleaseCurve = -0.5;
  static constexpr double kDefaultGain = -12.0;
  // The end times read from a blob are kept to 0 .. this until a wave is
  // there to limit them, far beyond any impulse a block can hold.
  static constexpr double kMaxStoredEnd = 3600.0;
  // Bank slots.
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  static constexpr int kMid = 2;

  // Reset: no file, no impulse, the first bank published.
  suFxIrData();
  suFxIrData(const suFxIrData&) = delete;
  suFxIrData& operator=(const suFxIrData&) = delete;

  // Seconds of the loudest frame of scaledWave.
  virtual double peakTime() const;
  // Over count frames of channelCount samples each, the first frame whose
  // |left| + |right| (right at rightOffset) is largest, divided by rate; 0
  // without frames or for a rate that is not positive.
  virtual double findPeakTime(const double* frames, int32_t count, double rate) const;
  // One channel (at offset within frames of scaledWave's channels) of the
  // envelope without gain into out, laid out as scaledWave: frames below
  // attackFrames rise when attackAdjust is on, frames attackFrames ..
  // endFrames - 1 fall over releaseFrames when releaseAdjust is on; the
  // rest is copied. False for an offset outside the frame.
  virtual bool shapeChannel(double* out, const double* in, int32_t attackFrames,
                            int32_t endFrames, int32_t releaseFrames, int offset) const;
  // shapedWave from scaledWave: end frames of frameRange, each channel by
  // shapeChannel; freed when frameRange is empty.
  virtual bool shape();
  // One channel of an impulse block (one value per frame) with envelope and
  // gain; a cut impulse without the release envelope fades out with the
  // curvature -0.5 from attackFrames to endFrames. False for an offset
  // outside the frame.
  virtual bool renderChannel(double* out, const double* in, int32_t attackFrames,
                             int32_t endFrames, bool cut, int32_t releaseFrames,
                             int offset) const;
  // The standby bank built as long as the impulse's end frame, at most
  // maxFrames (an impulse cut there fades out over its release part),
  // freed when there is nothing to publish, and switched to; dirty cleared.
  virtual bool publish(int32_t maxFrames);
  // out[i] = (left[i] + right[i]) x 0.5 for i below count.
  virtual bool mixMid(double* out, const double* left, const double* right,
                      int32_t count) const;
  virtual ~suFxIrData();
  // No path, no waves, no channels, the first bank published and all six
  // blocks freed, publishedRate 44100, settings at their defaults, clean.
  virtual bool reset();
  // The settings at their defaults. True.
  virtual bool resetSettings();
  // path, publishedRate, peak time, settings, dirty, the six blocks and the
  // choice of published bank; not the waves nor the channel layout.
  virtual bool assign(const suFxIrData& other);
  // A new object after assign; null without memory.
  virtual suFxIrData* clone() const;
  // assign, then the loaded file (sourceWave) and its channel layout
  // copied too, the other waves freed: a second unit with the same impulse,
  // without reading the file again. False when a copy failed.
  bool copyLoadedFrom(const suFxIrData& other);
  virtual bool save(qoByteBuffer& buffer) const;
  // The blob's path and settings, each setting limited as its setter does
  // (NaN gives the default; the end times finite and not negative), the
  // previous waves emptied, then the path's file as loadWave reads it, but
  // only where a stored path may be opened on load (suRefFileLoad: the
  // sound folders or beside the document, never the network; a refused
  // path keeps its text, as a missing file does). A blob without its
  // length byte or with a path longer than the bytes left is refused:
  // false, nothing changed. Fields cut off by the blob's end take their
  // defaults. Otherwise true, whether the file could be read or not.
  virtual bool load(qoMemReader& reader);
  // The file into sourceWave normalised to a peak of 1.0, with path and
  // the channel layout. A file that cannot be read, or holds no frames,
  // answers false and changes nothing.
  virtual bool loadWave(const qoStr& file);
  // No path, the three waves and six blocks freed, peak time 0, default
  // settings. True.
  virtual bool clear();
  // scaledWave: sourceWave at rate x scaleFactor, 64-bit float, relabelled
  // with rate; the peak time found and the end times kept inside the
  // impulse. False (scaledWave freed, peak time 0) without a source or a
  // usable rate.
  virtual bool prepareForRate(double rate);
  // shape, then publish. True.
  virtual bool build(int32_t maxFrames);
  virtual bool setDirty(bool flag);
  virtual bool secondBankPublished() const;
  virtual waveDblBuf* standbyLeft();
  virtual waveDblBuf* standbyRight();
  virtual waveDblBuf* standbyMid();
  // Publishes the standby bank; publishedRate = rate.
  virtual bool switchBank(double rate);
  // -48 .. +48; NaN gives 0.
  virtual bool setScaleSemitones(double value);
  // 0 .. releaseTime; with releaseAdjust off a releaseEnd below it follows.
  virtual bool setAttackEnd(double seconds);
  // attackTime .. duration; with attackAdjust off an attackEnd above it
  // follows.
  virtual bool setReleaseEnd(double seconds);
  // -1 .. +1; NaN gives the default.
  virtual bool setAttackCurve(double value);
  virtual bool setReleaseCurve(double value);
  // -30 .. +30 dB; NaN gives the default.
  virtual bool setGain(double db);
  // setScaleSemitones (12 x log2 (1 / factor)).
  virtual bool setScaleFactor(double factor);
  // 1 / 2^(scaleSemitones / 12).
  virtual double scaleFactor() const;
  virtual int32_t maxImpulseFrames() const;
  // Seconds of scaledWave; 0 when empty.
  virtual double duration() const;
  // attackEnd when attackAdjust is on, else the peak time.
  virtual double attackTime() const;
  // releaseEnd when releaseAdjust is on, else duration.
  virtual double releaseTime() const;
  // releaseTime longer than frames at the rate of scaledWave.
  virtual bool exceeds(int32_t frames) const;
  // The file name of path without its folder.
  virtual qoStr displayName() const;
  // attackEnd = peak time, releaseEnd = duration. True.
  virtual bool resetTimes();
  // The frames of attackTime and releaseTime at the rate of scaledWave
  // (+0.5, truncated); end limited to maxImpulseFrames and to the frames of
  // scaledWave, start to end. False, with end 0, when end is not above 0.
  virtual bool frameRange(int32_t* start, int32_t* end) const;

  // The published blocks (one bank).
  const waveDblBuf* publishedLeft() const { return m_published[kLeft]; }
  const waveDblBuf* publishedRight() const { return m_published[kRight]; }
  const waveDblBuf* publishedMid() const { return m_published[kMid]; }
  // The envelope without gain, for display and the tail length.
  const waveBuffer& shaped() const { return shapedWave; }

  double scaleSemitones;        // -48 .. +48
  unsigned char attackAdjust;   // the attack envelope is on
  unsigned char releaseAdjust;  // the release envelope is on
  double attackEnd;             // seconds
  double releaseEnd;            // seconds
  double attackCurve;           // -1 .. +1
  double releaseCurve;          // -1 .. +1
  double gain;                  // dB, -30 .. +30
  qoStr path;                   // empty when none
  waveBuffer sourceWave;        // the file, peak 1.0
  waveBuffer scaledWave;        // for the rate and scale, codes 5 or 10
  waveBuffer shapedWave;        // cut and enveloped, without gain
  int32_t channelCount;         // 1 or 2 once loaded, 0 without a file
  int32_t rightOffset;          // 1 for a two-channel file, else 0
  double peakSeconds;           // the loudest frame of scaledWave
  waveDblBuf banks[2][3];       // [bank][kLeft, kRight, kMid]
  double publishedRate;         // Hz of the published bank
  unsigned char dirty;          // changed since the last publish

private:
  // loadWave with the given reader of the file.
  bool loadWaveWith(const qoStr& file, int (*read)(qoStr, waveBuffer&));
  bool freeWaves();
  bool freeBank(int bank);
  int standbyIndex() const;
  // Samples per frame of scaledWave (1 or 2; 0 when empty).
  int32_t scaledStride() const;

  waveDblBuf* m_published[3];
};
