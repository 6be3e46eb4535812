#pragma once
// How an effect unit reaches the workstation above this library: the
// workstation's attach (the unit takes its output rate and block length
// through setFormat, and the workstation through setWorkstation) and
// retire (the unit is deleted at the start of the next rendered block, so
// that the audio thread no longer uses it). The workstation's library
// installs one link at start-up; tests install their own.

class suFx;
class suSource;
class suWs;
class waveBuffer;

class suFxWsLink {
public:
  virtual ~suFxWsLink() {}

  // False for a null workstation or unit.
  virtual bool attachEffect(suWs* ws, suFx* unit) = 0;
  // False for a null workstation or unit (the unit is then not taken).
  virtual bool retireEffect(suWs* ws, suFx* unit) = 0;

  // The workstation's output block length in frames and output rate; 0
  // for a null workstation (and in links that do not know them).
  virtual int blockFrames(suWs*) { return 0; }
  virtual double sampleRate(suWs*) { return 0.0; }
  // A one-shot voice of the wave's sample type over all its frames, read at
  // rate and played at the workstation's output rate, pitch 1, gain 1, by
  // the workstation's sample-voice set. The voice reads the wave's samples
  // in place: the wave must outlive it or be stopped first. Null on any
  // failure (nothing is left playing then).
  virtual suSource* startPreview(suWs*, const waveBuffer&, double) { return nullptr; }
  // Removes a voice that startPreview gave through the set's stop, which
  // takes the set's lock: once it returns the output thread no longer reads
  // the voice's samples. False for a null workstation or voice.
  virtual bool stopPreview(suWs*, suSource*) { return false; }

  // Not owned; null uninstalls. True.
  static bool install(suFxWsLink* link);
  static suFxWsLink* installed();
};

// Through the installed link; without one (logged) false and the unit is
// neither attached nor taken.
bool attachEffect(suWs* ws, suFx* unit);
bool retireEffect(suWs* ws, suFx* unit);
// Through the installed link; without one (logged) 0, null or false.
int blockFrames(suWs* ws);
double sampleRate(suWs* ws);
suSource* startPreview(suWs* ws, const waveBuffer& wave, double rate);
bool stopPreview(suWs* ws, suSource* voice);
