#pragma once
// Reads the workstation's settings record (what suWsSettingsWriter writes,
// version 8, and every older version) from the application settings' block
// into a state record (suWsState), which the workstation loads, or straight
// into a workstation: the output filter, the instrument list's last space
// and subfolder, the tone editor's switch and view type and the audition
// level. Versions 0-6 also empty the performance items and set the master
// attenuation and gain; their legacy items are read and dropped.
//
// Values past the end of the block read as zero. A false answer stops the
// read where it failed; what was stored before that step stays stored.
// Made on the stack for one read; interface thread only.

#include "suCodec.h"

class qoMemReader;
class suAudioTap;
class suFilterStage;
class suPerfItem;
class suPerfItemList;
class suWs;
class suWsState;

class suWsSettingsReader : public suCodec {
public:
  suWsSettingsReader();
  ~suWsSettingsReader() override;

  // A byte (ignored), then a filter record into the state's filter.
  virtual bool readFilterBlock(qoMemReader& r, suWsState& state);
  // The record's frequencies, gain steps and switches go straight into the
  // stage's fields as stored: no setter clamps them and no coefficient or
  // gain factor is recomputed. True.
  virtual bool readFilterRecord(qoMemReader& r, suFilterStage& stage);
  // Version 7; versions 0-6 go on to readSettingsOld.
  virtual bool readSettingsV7(int version, qoMemReader& r, suWsState& state);
  // Versions 0-6. False when a legacy item cannot be read.
  virtual bool readSettingsOld(int version, qoMemReader& r, suWsState& state);
  // Byte, int16 count, then each item read and dropped; the first false
  // ends the list with false. Nothing is added to items.
  virtual bool skipOldItemList(qoMemReader& r, suPerfItemList& items);
  // Byte, kind byte (fromStoredSwap12B): 1 an item without a wave, 2 with
  // one, read into a temporary item. False for any other kind.
  virtual bool skipOldItem(qoMemReader& r, suPerfItemList& items);
  // The wave's frames go into item's wave (readWaveRaw); false when they
  // cannot be read as stored, a frame count beyond the bytes left among
  // them: nothing is allocated for such a count.
  virtual bool skipOldWaveItem(qoMemReader& r, suPerfItem& item);
  virtual bool skipOldPlainItem(qoMemReader& r, suPerfItem& item);
  // Byte (ignored), two bytes, then a filter record into the state's filter.
  virtual bool readOldFilterBlock(qoMemReader& r, suWsState& state);
  // Three bytes and a filter record, dropped.
  virtual bool skipOldFilterBlock(qoMemReader& r);
  // The whole record of any version (above 8 read as 8) into state, whose
  // sections say what was read. False for an empty block (nothing read)
  // and when an older version's read fails (the sections before it read).
  virtual bool readState(qoMemReader& r, suWsState& state);
  // readState, then what was read stored into ws at once, both parts on
  // this thread (no block may render meanwhile). readState's answer.
  virtual bool readSettings(qoMemReader& r, suWs& ws);
};
