#pragma once
// Reads the workstation record of the sound workspace in every version it
// was written in (0 to 9): the effect sets, the tone set-up, the master
// values and, in versions 0 to 3, the instruments, part slots, old groups
// and temperaments of older workspaces. Instrument references that find no
// file become placeholders and entries of `missing`; the parts of old
// workspaces are kept in `slots` for the score reader to apply to its parts
// (applySlot, applySlotForEntry). Every operation answers 0 or the first
// error of a nested codec, which ends the read.

#include <cstdint>

#include "qoPtrList.h"
#include "suAmbReader.h"
#include "suCodec.h"
#include "suFxReader.h"
#include "suMissingInst.h"
#include "suObjReader.h"
#include "suOldPartSlot.h"
#include "suWaveReader.h"

class qoMemReader;
class qoWinStatus;
class suInstFile;
class suOpenInstList;
class suTemperament;
class suVqsInst;
class suWs;

class suWsReader : public suCodec {
public:
  // An embedded instrument of a kind the workstation cannot make.
  static const int kNoSuchKind = 28;

  suWsReader();
  ~suWsReader() override;

  // ---- Older workstation records
  virtual int readWorkstationV4(qoMemReader& in, int version);
  virtual int readWorkstationV2(qoMemReader& in, int version);
  virtual int readWorkstationV1(qoMemReader& in);
  virtual int readWorkstationV0(qoMemReader& in);
  // ---- Instruments of versions 0 to 3
  // Byte (ignored), then readInstRefList.
  virtual int readInstRefBlock(qoMemReader& in);
  virtual int readInstEmbeddedList(qoMemReader& in);
  virtual int readInstRefList(qoMemReader& in);
  // Each answers the document read (the caller's) in *out.
  virtual int readInstEmbedded(qoMemReader& in, suInstFile** out);
  virtual int readInstEmbeddedV1(qoMemReader& in, suInstFile** out);
  virtual int readInstEmbeddedV0(qoMemReader& in, suInstFile** out);
  // Never fails for a file that cannot be found: *out is then a
  // placeholder and `missing` has an entry for it.
  virtual int readInstRef(qoMemReader& in, suInstFile** out);
  // ---- Parts of old workspaces
  virtual int readPartRecord(qoMemReader& in, suVqsInst& part);
  virtual int readPartParams(qoMemReader& in, suVqsInst& part);
  virtual int readPartParamsOld(qoMemReader& in, suVqsInst& part, int version);
  // Into temperament; temporary ones are read and dropped by the caller.
  virtual int readTemperament(qoMemReader& in, suTemperament& temperament);
  virtual int readOldSlotBlock(qoMemReader& in);
  virtual int readOldGroupBlock(qoMemReader& in);
  virtual int readOldGroupList(qoMemReader& in);
  virtual int readOldGroup(qoMemReader& in);
  virtual int readOldGroupKey(qoMemReader& in, int& key);
  virtual int readOldGroupEntries(qoMemReader& in, int key);
  virtual int readOldGroupEntry(qoMemReader& in, int key);
  virtual int skipOldGroupEntry(qoMemReader& in);
  virtual int readOldSlotList(qoMemReader& in);
  virtual int readOldSlot(qoMemReader& in);
  virtual int readOldSlotV0(qoMemReader& in, int version);
  virtual int readSlotKey(qoMemReader& in, int& a, int& b);
  // ---- The slots of old workspaces
  virtual int clearSlots();
  // The slot found, else a new one appended.
  virtual suOldPartSlot* slotFor(int a, int b);
  virtual suOldPartSlot* slotForEntry(int b, int c);
  // Null when there is none.
  virtual suOldPartSlot* findSlot(int a, int b);
  virtual suOldPartSlot* findSlotForEntry(int b, int c);
  // The part takes the slot's settings and copies of its effects. 0.
  virtual int applySlot(suVqsInst& part, int a, int b);
  virtual int applySlotForEntry(suVqsInst& part, int b, int c);
  // ---- Current records
  // Stores both, instList from the workstation, and empties `missing`. 0.
  virtual int setWorkstation(qoWinStatus* status, suWs* ws);
  // Any version; 10013 without a workstation.
  virtual int readWorkstation(qoMemReader& in);

  // ---- Members, in order
  suObjReader objReader;  // tone set-up records and embedded bodies
  suFxReader fxReader;
  suAmbReader ambReader;  // ambience of legacy parts
  suWaveReader waveReader;  // not used by the workspace records
  // Instruments of legacy lists go to the workstation when set, else they
  // are deleted after reading.
  uint8_t keepInstruments;
  qoWinStatus* status;  // may be null
  suWs* workstation;
  suOpenInstList* instList;  // the workstation's instrument documents
  suMissingInstList missing;
  qoPtrList<suOldPartSlot*> slots;  // owned
};
