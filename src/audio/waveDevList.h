#pragma once
// What the wave-output and wave-input device lists share: the entries of
// the usable devices in the platform's order, their look-ups, and the
// steps and log lines of a detection. Positions in the list need not equal
// the device ids. Interface thread only.

#include <windows.h>

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "waveDevEntry.h"
#include "waveFormat.h"

class waveDevList {
public:
  waveDevList();
  waveDevList(const waveDevList&) = delete;
  waveDevList& operator=(const waveDevList&) = delete;
  virtual ~waveDevList();

  virtual bool clear();
  // Rebuilds the list from the platform's devices, with its log lines. A
  // device whose capabilities cannot be read is logged and left out. True.
  virtual bool detect() = 0;
  virtual waveDevEntry* addEntry(int deviceIndex, qoStr name, uint32_t formatFlags);
  // Null outside 0 .. count - 1.
  virtual waveDevEntry* entryAt(int position) const;
  // The device id of the first entry of that name (exactly) whose device,
  // when a format is given, supports it; -1 when none.
  virtual int findByName(qoStr name, const waveFormat* format = nullptr) const;
  // The format flags of the first entry of that name; 0 when none.
  virtual uint32_t formatsByName(qoStr name) const;

  // Whether the format flags hold a stereo 8-bit or 16-bit format at
  // 11025, 22050, 44100, 48000 or 96000 Hz.
  static bool offersStereo(uint32_t formatFlags);

  qoPtrList<waveDevEntry*> entries;  // owned, in detection order

protected:
  // Clears and logs "<tag>：検出 ...".
  bool beginDetect(const char* tag);
  // One device's capabilities: read says whether the query succeeded,
  // accepted whether the device is usable. Logs and adds as detection does.
  bool addDetected(int deviceIndex, bool read, bool accepted, const char* name, uint32_t formatFlags);
  bool endDetect(const char* tag);
};
