#pragma once
// The player of one part of the built-in sound source as the workstation
// renders it: it keeps the part's timed events and sounding voices, renders
// them into its own one-channel block, and carries the levels, sends,
// insert chain and room the workstation mixes it with. This player sounds
// no instrument yet: its block is silence, and the events it takes are
// consumed without effect. Subclasses render a signal of their own.
//
// Events are posted on the interface thread and taken on the render call
// (one poster and one taker per queue); everything else belongs to the
// render call once the workstation renders the player.

#include <cstdint>
#include <memory>

#include "qoPtrList.h"
#include "suCmd.h"
#include "suEventQueue.h"
#include "suFxSet.h"
#include "waveDblBuf.h"

class suWs;
class suAmbience;
class suInstFile;
class suVqsVoice;

class suVqsInst {
public:
  static const int insertPositions = 13;  // positions 1 .. 12 used
  static const int eventCapacity = 1024;
  static const int auxSendCount = 4;  // sends 1 .. 3 used
  enum { noteQueue = 0, controlQueue = 1 };
  enum { playingVoices = 0, releasingVoices = 1, heldVoices = 2 };

  // Active, volume 0.0, pan 0.0 (centre), level 1.0, no sends, no room in
  // use; 44100 Hz and 4096 frames, but no block until setFormat.
  suVqsInst();
  suVqsInst(const suVqsInst&) = delete;
  suVqsInst& operator=(const suVqsInst&) = delete;
  // Deletes its voices, queued events, room and insert units; never its
  // instrument.
  virtual ~suVqsInst();

  // The block becomes frames doubles (zeroed) and the channel pointer is
  // refreshed; every insert unit and the room take the new format. False
  // (with an "E:" line) when frames is below 1 or the block cannot be
  // allocated: the player then has no channel block.
  virtual bool setFormat(double rate, int frames);
  // Renders the block that starts at stream frame position: the note
  // events due before its end are taken in the order posted; an event at
  // or after the end stays for the next block. Here the block is silence.
  // Render call only.
  virtual bool prepareBlock(suWs* ws, int position);
  // Takes the control events due at position and answers the frames up to
  // the next one or up to end (0 or less when position has reached end),
  // advancing position by that count.
  virtual int nextSegment(int& position, int end);
  // 1: the player renders one channel.
  virtual int channelCount() const;
  // The channel set of the rendered block: channelCount() pointers, null
  // before a successful setFormat.
  virtual double** channelBlocks();

  // Deletes every voice of the three lists and every queued or held event.
  // It takes from the queues, so it runs where the render call does (or
  // while the player is not rendered). True.
  virtual bool reset();
  // An all-off event (release every voice) at frame 0 into the note queue.
  // False when the queue is full.
  virtual bool postZeroEvent();

  // The instrument document it plays; not owned.
  virtual suInstFile* instrument() const;
  // Binds another instrument (or none); answers the one bound before.
  virtual suInstFile* attachInstrument(suInstFile* file);
  // The longest tail of the insert units, in frames.
  virtual int insertTailFrames() const;

  bool active;
  double sampleRate;
  int blockFrames;
  double volume;               // gain 10^(12 x volume / 10)
  double pan;                  // -1 left .. +1 right
  double level;                // used squared
  double sendLevel;            // into the send bus; below 0.008 skipped
  double auxSend[auxSendCount];  // into aux buses 1 .. 3
  bool ambienceOn;
  suAmbience* ambience;  // owned, never null
  suFxSet inserts;

  // Written by the workstation as it mixes the player.
  double blockPeak;
  double peakL, peakR;
  double clipHold[3];  // seconds: block, left, right

  const void* ownerKey;  // the part setting that holds the player; never reached through

  suEventQueue events[2];                // note queue, control queue
  qoPtrList<suVqsVoice*> voices[3];      // owned

  // The rendered block; subclasses write their signal into it.
  waveDblBuf output;

protected:
  double* m_channels[1];
  suInstFile* m_instrument;
  // The event taken from each queue but not yet due.
  std::unique_ptr<suCmd> m_current[2];

  // Takes the events of queue q before end; answers the frame of the one
  // left waiting, or end when the queue ran dry.
  int takeDue(int q, int end);
  bool dropCurrent(int q);
};
