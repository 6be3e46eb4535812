#pragma once
// The built-in sound source's workstation. This program keeps of it what
// the sound workspace stores: the master level factor and attenuation. Its
// three effect sets hold no effect units yet (their positions are 1..3,
// 1..7 and 1..7). Interface thread only, apart from the timed messages
// below.

#include "qoLock.h"

class suWs {
public:
  // The three effect sets by their stored order.
  static const int fxSetCount = 3;

  // Level factor 1.0, attenuation 0.0.
  suWs();
  suWs(const suWs&) = delete;
  suWs& operator=(const suWs&) = delete;
  virtual ~suWs();

  // Clamped to -1.0 .. 0.0. True.
  virtual bool setAttenuation(double value);
  virtual double attenuation() const;
  // The number of positions of effect set 1..3 (0 for another number).
  virtual int fxPositions(int set) const;

  double levelFactor;  // master level factor

  // ---- Timed messages and block rendering
  // A message that takes effect at its frame inside the block that holds
  // it. source is the sender's identity (a part sound setting); it is not
  // used to reach anything.
  struct timedMessage {
    int kind;  // 1 parameter, 2 note on, 3 note off, 4 sound parameter
    int frame;
    const void* source;
    int voice;
    int key;       // note or parameter number
    int velocity;  // velocity or parameter value
    int flags;
    double value;  // parameter value of kind 1
  };
  enum { messageParameter = 1, messageNoteOn = 2, messageNoteOff = 3, messageSoundParameter = 4 };
  // Messages waiting for their block; more are dropped.
  static constexpr int messageCapacity = 1024;
  // Parameter 1 is the master volume, 0.0 .. 1.0. False when the queue is
  // full.
  virtual bool setParameterAt(int frame, int parameter, double value);
  // The parameter takes the value at once, outside any block: the changes
  // of it still waiting leave the queue, as they were given before. For
  // a sender that is no performance (with no audio running nothing would
  // ever drain its messages). True.
  virtual bool setParameterNow(int parameter, double value);
  virtual bool noteOnAt(const void* source, int frame, int voice, int key, int velocity, int flags);
  virtual bool noteOffAt(const void* source, int frame, int voice, int key, int velocity);
  // A sound parameter (1..40) of the sender's instrument.
  virtual bool parameterAt(const void* source, int frame, int parameter, int value);
  // Renders frames × channels interleaved samples of the block that starts
  // at startFrame: the messages due before its end take effect, in the
  // order given, and leave the queue. The source has no voices yet, so the
  // block is silence. Wave-output thread; no allocation.
  virtual bool render(float* buffer, int frames, int channels, int startFrame);
  // Drops every waiting message; true.
  virtual bool clearMessages();
  virtual int messageCount();
  // A copy of waiting message index; false outside the queue.
  virtual bool messageAt(int index, timedMessage* out);
  // The master volume parameter 1 last took effect at; 1.0.
  double masterVolume;
  // The messages the last render applied, in order, and how many (at most
  // messageCapacity): what the block played.
  timedMessage played[messageCapacity];
  int playedCount;
  // ---- end of timed messages and block rendering

private:
  double m_attenuation;
  bool push(const timedMessage& message);
  qoLock m_queueLock;  // the sender may be another thread than the renderer
  timedMessage m_queue[messageCapacity];
  int m_queueCount;
};
