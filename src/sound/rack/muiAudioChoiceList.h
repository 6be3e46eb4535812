#pragma once
// What the audio output (or input) of the rack can be bound to: one device
// record per wave device of the system, in the system's order. The output
// list holds muiSelOutInfo records, the input list muiSelInInfo records;
// the list owns them. Interface thread only.

#include "muiSelOutInfo.h"
#include "qoPtrList.h"
#include "qoStr.h"

class muiAudioChoiceList {
public:
  // input: the recording direction (wave-in devices, muiSelInInfo records).
  explicit muiAudioChoiceList(bool input);
  muiAudioChoiceList(const muiAudioChoiceList&) = delete;
  muiAudioChoiceList& operator=(const muiAudioChoiceList&) = delete;
  virtual ~muiAudioChoiceList();

  // Deletes every record; true.
  virtual bool clear();
  // clear, then one wave record ("WAVE - " + name) per device the wave
  // device list of the direction detects; true.
  virtual bool rebuild();
  // A new record of that kind, appended; none when memory runs out.
  virtual muiSelOutInfo* add(int kind);
  // None outside 0 .. count - 1.
  virtual muiSelOutInfo* at(int index) const;
  // The first record of that kind whose device name equals the name byte
  // for byte; none when there is none.
  virtual muiSelOutInfo* find(int kind, qoStr deviceName) const;
  int count() const;

  const bool input;
  qoPtrList<muiSelOutInfo*> records;  // owned
};
