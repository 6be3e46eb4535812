#pragma once
// A controller message object: the ready-made bytes of the MIDI message
// that sets one parameter of an external module, bound to the module, one
// of its port bindings and (for channel messages) a channel or a note.
// Setting a value rewrites only the value bytes (and a checksum); send
// writes the message to the output device the binding has found. Every
// bind clears the message first, so a value set before binding is lost.
// Sends run on the caller's thread (the timer thread during playback).

#include "qoStr.h"

class midiModule;
class midiModulePort;

class midiCtrlMsg {
public:
  // Kind codes.
  enum {
    kindNone = 0,
    kindPitchBend = 1,
    kindProgram = 2,
    kindControl = 3,
    kindRpn = 4,
    kindNrpn = 5,
    kindSysEx = 6,
    kindNote = 7,
  };

  midiCtrlMsg();
  midiCtrlMsg(const midiCtrlMsg&) = delete;
  midiCtrlMsg& operator=(const midiCtrlMsg&) = delete;
  virtual ~midiCtrlMsg();

  // Empties the prepared message; true.
  virtual bool clearMessage();
  // clearMessage, then the module and its port 0; true.
  virtual bool bindModule(midiModule* owner);
  // clearMessage, then the module and its port binding of that index; the
  // base ignores the channel. True.
  virtual bool bindChannel(midiModule* owner, int port, int channel);
  // As bindChannel; the base ignores the note.
  virtual bool bindNote(midiModule* owner, int port, int channel, int note);
  // The base forwards to setValue.
  virtual bool setValueAt(int position, int value);
  virtual bool setValue(int value);
  virtual bool setValuePair(int index, int value);
  // Bytes of the prepared message; 0 for a channel kind that has not been
  // bound to a channel, which has no status byte to send.
  virtual int messageLength();
  // The prepared bytes into the caller's buffer of messageLength bytes.
  virtual bool copyMessage(unsigned char* destination);
  // False when no binding, the binding has no output device or there is no
  // prepared message; otherwise the device's answer.
  virtual bool send();

  int kind;
  qoStr name;  // the definition entry's name
  midiModule* module;    // not owned; none until bound
  midiModulePort* port;  // not owned
  int scalingKind;       // 1: the module's fade factor scales values

protected:
  // Scaled by the module (when bound), then limited to low..high.
  int scaledClamped(int value, int low, int high) const;
  // The bound port has found an output device.
  bool hasDevice() const;
  // One short message of up to three bytes through the bound port's device.
  bool sendShortBytes(const unsigned char* bytes) const;
};
