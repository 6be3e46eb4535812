#pragma once
// The base of the objects that receive audio blocks from the engine: the
// recording member of a performance (suPerfMode) and the spectrum settings
// that analyse what is heard (suAnalysisSet). Every operation of the base
// accepts the block and does nothing, so a kind overrides only the streams
// it takes. The two pair operations pass the second stream before the
// first. Calls arrive on the device thread: nothing here may block or
// allocate.
class suAudioFeed {
public:
  suAudioFeed();
  virtual ~suAudioFeed();

  // True.
  virtual bool reset();
  // feedSecond (second, ...), then feedFirst (first, ...); true when both
  // answer true. Frames of the sample type code at rate Hz.
  virtual bool feedPair(const void* first, const void* second, int frames, double rate,
                        int type);
  // True.
  virtual bool feedSecond(const void* block, int frames, double rate, int type);
  // True.
  virtual bool feedFirst(const void* block, int frames, double rate, int type);
  // Blocks of doubles: analyseSecond (second, count), then analyseFirstPair
  // (firstLeft, firstRight, count); true when both answer true.
  virtual bool feedPair2(const double* firstLeft, const double* firstRight,
                         const double* second, int count);
  // count doubles of the second stream. True.
  virtual bool analyseSecond(const double* samples, int count);
  // count doubles of each channel of the first stream. True.
  virtual bool analyseFirstPair(const double* left, const double* right, int count);
  // count doubles of the first stream, one channel. True.
  virtual bool analyseFirst(const double* samples, int count);

private:
  suAudioFeed(const suAudioFeed&) = delete;
  suAudioFeed& operator=(const suAudioFeed&) = delete;
};
