#pragma once
// The tap hub of the workstation: hands every output block the workstation
// writes and every captured input block to the registered listeners, raw
// or converted to one channel of doubles, and owns the output filter stage
// the render runs on the output bus.
//
// Threads: outputBlock runs on the wave-output thread, inputBlock on the
// wave-input thread. The lists change only through the workstation's
// queued commands, which the output side drains between its blocks; the
// input side keeps its own pace, so its walk and every change of the lists
// hold m_inputLock: a listener that has left is called no more, and its
// owner may destroy it at once.
// No allocation per block: the converted blocks go into the two buffers
// sized by setOutputFormat and setInputFormat.

#include "qoLock.h"
#include "qoPtrList.h"
#include "suFilterStage.h"
#include "waveBuffer.h"

class suTapListener;

class suAudioTap {
public:
  suAudioTap();
  suAudioTap(const suAudioTap&) = delete;
  suAudioTap& operator=(const suAudioTap&) = delete;
  // The lists are emptied; the listeners are not theirs to delete.
  virtual ~suAudioTap();

  // inMono becomes frames frames of silent 64-bit float mono at rate.
  // False (logged) when the block cannot be had.
  virtual bool setInputFormat(double rate, int frames);
  // outMono the same, and the filter stage recomputes its sections for the
  // rate; false (logged) when either refuses.
  virtual bool setOutputFormat(double rate, int frames);
  // Index in allListeners; -1 when absent.
  virtual int indexOf(suTapListener* listener) const;
  // False for a listener registered already, or null (logged). Else it is
  // appended to allListeners and, by its tapKind, to monoListeners or
  // rawListeners.
  virtual bool addListener(suTapListener* listener);
  // Every occurrence leaves all three lists; true also when it was absent.
  virtual bool removeListener(suTapListener* listener);
  // Raw listeners get the block; then, when there are mono listeners, the
  // block is converted into inMono and they get that. A block longer than
  // inMono has room for is converted only as far as inMono reaches (logged
  // once per format), and the mono listeners are given that many frames.
  // False (logged) for a sample type without a conversion.
  virtual bool inputBlock(const void* buffer, int frames, double rate, int typeCode);
  // The same for output blocks with outMono.
  virtual bool outputBlock(const void* buffer, int frames, double rate, int typeCode);

  qoPtrList<suTapListener*> allListeners;   // registration order
  qoPtrList<suTapListener*> rawListeners;
  qoPtrList<suTapListener*> monoListeners;
  suFilterStage filterStage;
  waveBuffer outMono;  // type 5 at the output rate
  waveBuffer inMono;   // type 5 at the input rate

private:
  bool setMonoFormat(waveBuffer& mono, double rate, int frames, bool& longLogged);
  // One block to the listeners of its direction (output or input).
  bool handOn(bool output, const void* buffer, int frames, double rate, int typeCode);
  bool m_outLongLogged;  // a too long output block was logged for this format
  bool m_inLongLogged;
  qoLock m_inputLock;  // an input block's walk against a change of the lists
};
