#pragma once
// A wave of an instrument: a named wave data object with the key
// information of its recording. The instrument's wave list owns the items;
// key nodes and generators refer to them. Slot order of the virtual
// operations is part of the contract. Interface thread only.

#include <cstdint>

#include "qoStr.h"
#include "suWaveData.h"
#include "waveKeyInfo.h"

class waveOpContext;
class waveSample;

class suWaveItem {
public:
  suWaveItem();
  // Frees the data through a context of its own, then the members.
  virtual ~suWaveItem();
  suWaveItem(const suWaveItem&) = delete;
  suWaveItem& operator=(const suWaveItem&) = delete;

  // Name, flag, the wave data (suWaveData::copyFrom) and key information.
  virtual bool copyFrom(waveOpContext& ctx, const suWaveItem& source);
  // A new item holding a copy; null on failure.
  virtual suWaveItem* clone() const;
  virtual bool clearData(waveOpContext& ctx);
  // One second of silence at rate in type code 2 under the name, then
  // finish. False (data left empty) for a rate that is no positive number.
  virtual bool setup(waveOpContext& ctx, qoStr itemName, double rate);
  // Every mark rebuilds its samples from the data.
  virtual bool finish();
  // The same, as the file reader calls it after reading an item.
  virtual bool finishRead();
  // The item's key information turns pitch into its own, which is the
  // default the data answers for a mark that is not its own.
  virtual double markPitch(const waveSample* mark, double pitch) const;
  // "%04d %s" with index + 1 and the name.
  virtual qoStr label(int index) const;

  qoStr name;
  unsigned char flag;  // kept and copied with the wave
  suWaveData data;
  waveKeyInfo keyInfo;  // root key and pitch of the recording
};
