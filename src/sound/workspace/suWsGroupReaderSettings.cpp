// The module settings store read from the group list
// suWsGroupWriter::writeSettingsStore writes.
#include "midiChannelState.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"
#include "qoTrace.h"
#include "suCodec.h"
#include "suWsGroupReader.h"

// One parameter record per value list; false when one cannot be made.
static bool groupReaderSettingsValues(midiParamRecordList& params, const suWsValueLists& lists) {
  // Records are added in list order. Each takes its size from its value list before the copy, so a
  // list without values still yields a record with both names.
  for (int i = 0; i < lists.count(); ++i) {
    const suWsValueList* list = lists.at(i);
    midiParamRecord* record = params.addNew();
    if (!record || !record->allocValues(list->values.count())) return false;
    record->groupName = list->name;
    record->entryName = list->text;
    for (int k = 0; k < record->count; ++k) record->values[k] = list->values.get(k);
  }
  return true;
}

// Rebuilds one port from its entry: each slot becomes the channel numbered by its first byte, with
// the slot's code as mode and its second byte as the extended-effect value. A slot of first 9,
// code 1, second 0 gives channel 9 with mode 1 and extendFx 0.
static bool groupReaderSettingsPort(midiPortState& port, const suWsGroupEntry& entry) {
  port.portName = entry.name;
  for (int c = 0; c < entry.slots.count(); ++c) {
    const suWsGroupSlot* slot = entry.slots.at(c);
    midiChannelState* channel = port.addChannel(slot->first);
    if (!channel) return false;
    channel->mode = slot->code;
    // The value was read from a single byte, so the narrowing loses nothing.
    channel->extendFx = (unsigned char)slot->second;
    if (!groupReaderSettingsValues(channel->params, slot->valueLists)) return false;
  }
  return true;
}

// Fills a module record from its group. An entry's flag is the port index, so an entry with flag 2
// becomes port 2; the group's own value lists become the parameters of the module itself, apart
// from those of its channels.
static bool groupReaderSettingsRecord(midiModuleState& record, const suWsGroup& group) {
  for (int p = 0; p < group.entries.count(); ++p) {
    const suWsGroupEntry* entry = group.entries.at(p);
    midiPortState* port = record.addPort(entry->flag);
    if (!port || !groupReaderSettingsPort(*port, *entry)) return false;
  }
  return groupReaderSettingsValues(record.params, group.valueLists);
}

// Works in three stages: the stream into a local group list, that list into a second store, and
// then the records into the caller's store. The first two can fail without touching the caller's
// store.
int suWsGroupReader::readSettingsStore(qoMemReader& in, muiModuleSettingsStore& store) {
  suWsGroupList groups;
  int result = readGroupList(in, groups);
  if (result != 0) return result;
  // Made aside, so a failure leaves the store as it was.
  muiModuleSettingsStore read;
  for (int i = 0; i < groups.count(); ++i) {
    const suWsGroup* group = groups.at(i);
    midiModuleState* record = read.add(group->name);
    if (!record || !groupReaderSettingsRecord(*record, *group)) {
      traceLog("E:%s:%d\n", "suWsGroupReader", __LINE__);
      return suCodec::kDamaged;
    }
  }
  store.clear();
  // Inserting at the current count appends, so the records keep their stored order. The pointers
  // themselves move over; nothing is copied.
  for (int i = 0; i < read.count(); ++i)
    if (!store.records.insert(store.records.count(), read.at(i))) delete read.at(i);
  // The records are no longer read's, so it must drop its pointers before it goes out of scope.
  read.records.clear();
  return 0;
}
