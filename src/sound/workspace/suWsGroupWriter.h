#pragma once
// Writes the sound editor's group list (layout in suWsGroupCodec.h). A
// level whose items its count cannot store answers 30006 (logged): the
// bytes before that count stay in the buffer and nothing more is written,
// so the caller must fail the whole block.

#include "suWsGroup.h"
#include "suWsGroupCodec.h"

class muiModuleSettingsStore;
class qoByteBuffer;

class suWsGroupWriter : public suWsGroupCodec {
public:
  suWsGroupWriter();
  ~suWsGroupWriter() override;
  virtual int writeGroup(qoByteBuffer& out, const suWsGroup& group);
  virtual int writeEntries(qoByteBuffer& out, const suWsGroupEntryList& entries);
  virtual int writeEntry(qoByteBuffer& out, const suWsGroupEntry& entry);
  virtual int writeSlots(qoByteBuffer& out, const suWsGroupSlotList& slots);
  virtual int writeSlot(qoByteBuffer& out, const suWsGroupSlot& slot);
  virtual int writeValueLists(qoByteBuffer& out, const suWsValueLists& lists);
  virtual int writeValueList(qoByteBuffer& out, const suWsValueList& list);
  virtual int writeGroupList(qoByteBuffer& out, const suWsGroupList& groups);

  // ---- The module settings store as a group list
  // One group per settings record: its name the record's key, an entry
  // per port record (flag the port index, name the output port's name)
  // with a slot per channel record (first the channel, code its mode,
  // second its extended-effect switch), and value lists for the parameter
  // records (name the set's, second text the array's) of the module and
  // of each channel. Answers writeGroupList's result.
  virtual int writeSettingsStore(qoByteBuffer& out, const muiModuleSettingsStore& store);
  // ---- end of the module settings store
};
