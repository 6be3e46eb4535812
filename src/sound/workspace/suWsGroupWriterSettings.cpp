// The module settings store written as a group list: the group levels
// carry a module's port and channel records, the value lists its
// parameter records.
#include "midiChannelState.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"
#include "qoTrace.h"
#include "suCodec.h"
#include "suWsGroupWriter.h"

// One value list per parameter record; false when one cannot be made.
static bool groupWriterSettingsValues(suWsValueLists& lists, const midiParamRecordList& params) {
  // Each list is sized from its record before the copy, because the values are then assigned to
  // existing places by index.
  for (int i = 0; i < params.count(); ++i) {
    const midiParamRecord* record = params.at(i);
    suWsValueList* list = lists.appendNew();
    if (!list || !list->setValueCount(record->count)) return false;
    list->name = record->groupName;
    list->text = record->entryName;
    for (int k = 0; k < record->count; ++k) *list->values.at(k) = record->values[k];
  }
  return true;
}

// Turns a port into an entry, with one slot per channel in the port's order. The field pairing
// mirrors groupReaderSettingsPort: port index in flag, channel number in first, mode in code and
// extendFx in second. Both sides must change together.
static bool groupWriterSettingsPort(suWsGroupEntry& entry, const midiPortState& port) {
  entry.flag = port.portIndex;
  entry.name = port.portName;
  for (int c = 0; c < port.channels.count(); ++c) {
    const midiChannelState* channel = port.channels.get(c);
    suWsGroupSlot* slot = entry.slots.appendNew();
    if (!slot) return false;
    slot->first = channel->channel;
    slot->code = channel->mode;
    slot->second = channel->extendFx;
    if (!groupWriterSettingsValues(slot->valueLists, channel->params)) return false;
  }
  return true;
}

// Ports become entries, and the module's own parameters become the group's value lists. Channel
// parameters stay with their slots, so the two sets do not mix.
static bool groupWriterSettingsRecord(suWsGroup& group, const midiModuleState& record) {
  group.name = record.name;
  for (int p = 0; p < record.ports.count(); ++p) {
    suWsGroupEntry* entry = group.entries.appendNew();
    if (!entry || !groupWriterSettingsPort(*entry, *record.ports.get(p))) return false;
  }
  return groupWriterSettingsValues(group.valueLists, record.params);
}

// Builds the whole group list in memory before the first byte goes out, so a failure to make an
// item leaves the buffer untouched. Level limits are tested only while writing: a module with 256
// ports is built here, and writeGroupList then answers kTooMany with part of the list already
// appended.
int suWsGroupWriter::writeSettingsStore(qoByteBuffer& out, const muiModuleSettingsStore& store) {
  suWsGroupList groups;
  for (int i = 0; i < store.count(); ++i) {
    suWsGroup* group = groups.appendNew();
    if (!group || !groupWriterSettingsRecord(*group, *store.at(i))) {
      traceLog("E:%s:%d\n", "suWsGroupWriter", __LINE__);
      return suCodec::kDamaged;
    }
  }
  return writeGroupList(out, groups);
}
