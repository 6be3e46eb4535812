#pragma once
// A sounding voice of a built-in instrument player. The instrument's voice
// factory asks the player for one (suVoiceEngine::makeVoice), sets it up
// for its note and hands it back; the player's voice lists own it from
// then on and delete it through this base. The defaults forward to the
// tone voice, so an instrument's layers sound through it; test and
// special voices override them.

#include <cstdint>

#include "suToneVoice.h"

class suChannelState;
class suTemperament;

class suVoice : public suToneVoice {
public:
  suVoice();
  ~suVoice() override;

  // Still renders something (its layers have not finished).
  virtual bool isSounding() const;
  virtual bool attachChannel(suChannelState* channel);
  virtual bool start();
  virtual bool release();
  // Release over ms milliseconds.
  virtual bool fade(double ms);
  // Adds n samples into block.
  virtual bool render(double* block, int n);
  // Adds n samples of its release into block.
  virtual bool renderRelease(double* block, int n);
  virtual bool takeInt(int32_t p, int32_t value);
  virtual bool takeReal(int32_t p, double value);
  // Asks its key-frequency object for the key's frequency again.
  virtual bool retune();
  // About how loud the voice sounds now (the summed gain of its layers,
  // their release level once released): what a full voice list compares
  // to choose the voice that gives its place up.
  virtual double loudness() const;

  int32_t slotNumber;   // the voice slot the voice was started under
  int32_t key;
  int32_t repeatCount;  // note-ons of its key that a note-off takes back one by one
  suChannelState* channel;           // not owned
  const suTemperament* frequencies;  // not owned; the workstation's
  bool releaseAsked;                 // release or fade was asked for
};
