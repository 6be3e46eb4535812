#pragma once

#include <atomic>
#include <cstdint>

class qoWin;

// A sound the workstation mixes on top of its output (a sample preview, a
// test tone ...). It plays while `playing` is set and tells its target
// window by a posted WM_COMMAND (wParam = commandId, lParam 0) when it ends.
// The flags are written by the interface thread and read by the output
// thread, and the other way round, so they are atomic; `finish` clears
// `playing` in one exchange so the notification goes out once even when
// the output thread ends a voice while the interface thread stops it.
class suSource {
public:
  suSource();
  suSource(const suSource&) = delete;
  suSource& operator=(const suSource&) = delete;
  virtual ~suSource();

  // stop; true.
  virtual bool reset();
  virtual bool setGain(double value);
  // Plays with no target and command id 0.
  virtual bool start();
  virtual bool startNotify(qoWin* window, int32_t command);
  // Silent: no notification.
  virtual bool stop();
  // Plays again with the same target and command id.
  virtual bool resume();
  // Adds this source into left and right; the base adds nothing. Renders
  // that read a setting per frame take it first (takeSettings).
  virtual bool render(double* left, double* right, int frames, double g);
  // The settings the interface changed meanwhile come into force: the
  // render thread calls it at the start of a render, the interface before
  // the source plays. True.
  virtual bool takeSettings();
  // False when not playing; else stops and posts the end notification to
  // the target (when there is one).
  virtual bool finish();
  // Whether the frames it plays start inside begin .. end (end excluded):
  // a block about to be freed must first lose its readers. The base reads
  // no frames: false.
  virtual bool reads(const void* begin, const void* end) const;

  int32_t tag;    // the caller's; never read here
  intptr_t tag2;  // the caller's object reference; never read here
  std::atomic<uint8_t> removeMark;  // the set deletes it at its next render
  std::atomic<uint8_t> playing;
  // Set by the interface thread (setGain) while a block may render it;
  // per-frame reads use the copy taken at the start of the render.
  std::atomic<double> gain;
  qoWin* target;
  int32_t commandId;

protected:
  double m_blockGain;  // gain as the render under way took it
};
