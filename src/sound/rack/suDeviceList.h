#pragma once
// The names of the system's devices of one kind (wave output, wave input,
// MIDI output, MIDI input), in the system's device order. The system is asked through
// one replaceable table of calls, so tests run with devices a headless
// machine lacks. Interface thread only.

#include "qoStr.h"
#include "qoStrList.h"

// The calls a device list makes; the real ones ask winmm.
struct suDeviceApi {
  int (*count)(int kind);
  // The name of device index of the kind into out (size bytes, NUL ended);
  // false when the system cannot tell.
  bool (*name)(int kind, int index, char* out, int size);
};

class suDeviceList {
public:
  enum { kWaveOut = 1, kWaveIn = 2, kMidiOut = 3, kMidiIn = 4 };

  explicit suDeviceList(int kind);
  suDeviceList(const suDeviceList&) = delete;
  suDeviceList& operator=(const suDeviceList&) = delete;
  virtual ~suDeviceList();

  // Forgets the names and asks the system again; a device whose name the
  // system cannot tell is left out. True.
  virtual bool enumerate();
  virtual int count() const;
  // The name of entry index; false (name unchanged) outside the list.
  virtual bool entry(int index, qoStr* name) const;

  // Makes api the table of calls (null: winmm); answers the one before
  // (null for winmm), so a test can put it back.
  static const suDeviceApi* installApi(const suDeviceApi* api);

  int kind;

private:
  qoStrList m_names;
};
