#pragma once
// Reads the sound editor's group list (layout in suWsGroupCodec.h): every
// item is made through its level's appendNew and then filled. A record cut
// short, a value count the bytes left cannot hold (checked before the
// values are allocated) and a failed allocation answer 43, logged; what
// was read before stays in the list.

#include "suWsGroup.h"
#include "suWsGroupCodec.h"

class muiModuleSettingsStore;
class qoMemReader;

class suWsGroupReader : public suWsGroupCodec {
public:
  suWsGroupReader();
  ~suWsGroupReader() override;
  virtual int readGroup(qoMemReader& in, suWsGroup& group);
  virtual int readEntries(qoMemReader& in, suWsGroupEntryList& entries);
  virtual int readEntry(qoMemReader& in, suWsGroupEntry& entry);
  virtual int readSlots(qoMemReader& in, suWsGroupSlotList& slots);
  virtual int readSlot(qoMemReader& in, suWsGroupSlot& slot);
  virtual int readValueLists(qoMemReader& in, suWsValueLists& lists);
  virtual int readValueList(qoMemReader& in, suWsValueList& list);
  // Empties groups first: the stored list replaces it.
  virtual int readGroupList(qoMemReader& in, suWsGroupList& groups);

  // ---- The module settings store as a group list
  // The list suWsGroupWriter::writeSettingsStore writes: read whole, then
  // it replaces the store's records. A list that does not read, or a
  // record that cannot be made, answers 43 (logged) and leaves the store
  // as it was.
  virtual int readSettingsStore(qoMemReader& in, muiModuleSettingsStore& store);
  // ---- end of the module settings store
};
