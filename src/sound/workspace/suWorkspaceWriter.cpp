/*
 * Turns a rack into one version-3 workspace block by appending to a byte buffer. writeAll sets the
 * order: byte 3, the module section, the rack's name, a byte 1, then the workstation part; the
 * first error ends the block and leaves the bytes already appended in the buffer. A module's own
 * record holds just its definition's name and its label, because its settings travel in the rack's
 * store behind the module list.
 */
#include "suWorkspaceWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suWs.h"
#include "suWsGroupWriter.h"

suWorkspaceWriter::suWorkspaceWriter() {}

suWorkspaceWriter::~suWorkspaceWriter() {}

int suWorkspaceWriter::writeModules(qoByteBuffer& out, suRack& rack) {
  out.appendUInt8(0);
  // Refreshes the store from the live modules before it is written below; without this the block
  // would carry whatever settings the store held earlier.
  rack.forEachModuleSlot([&rack](muiSlotMidi* slot) { rack.saveModuleSettings(slot); });
  int result = writeModuleList(out, rack);
  if (result != 0) return result;
  suWsGroupWriter groups;
  // Any failure becomes 10006 here, whether a level was too long or the group list could not be
  // built.
  if (groups.writeSettingsStore(out, rack.moduleSettings) != 0) {
    traceLog("E:%s:%d\n", "suWorkspaceWriter", 4);
    return 10006;
  }
  return 0;
}

int suWorkspaceWriter::writeModuleList(qoByteBuffer& out, const suRack& rack) {
  // The count field has 16 bits, so 65535 modules still fit and 65536 are refused before the
  // list's version byte goes out.
  if (rack.moduleCount() > 65535) {
    traceLog("E:%s:%d\n", "suWorkspaceWriter", 1);
    return 10009;
  }
  out.appendUInt8(0);
  out.appendUInt16(rack.moduleCount());
  for (int i = 0; i < rack.moduleCount(); ++i) {
    int result = writeModule(out, *rack.moduleSlotAt(i));
    if (result != 0) return result;
  }
  return 0;
}

int suWorkspaceWriter::writeModule(qoByteBuffer& out, const muiSlotMidi& module) {
  out.appendUInt8(0);
  out.appendShortString(module.moduleDefinition().info.name);
  return writeModuleLabel(out, module);
}

int suWorkspaceWriter::writeModuleLabel(qoByteBuffer& out, const muiSlotMidi& module) {
  out.appendUInt8(0);
  out.appendShortString(module.label.text);
  out.appendUInt8(module.label.autoLabel);
  return 0;
}

int suWorkspaceWriter::writeRackName(qoByteBuffer& out, const suRack& rack) {
  out.appendUInt8(0);
  out.appendShortString(rack.name);
  return 0;
}

int suWorkspaceWriter::writeWorkstation(qoByteBuffer& out, bool storeTones) {
  if (!wsWriter.workstation) {
    traceLog("E:%s:%d\n", "suWorkspaceWriter", 2);
    return 10013;
  }
  out.appendUInt8(1);
  // wsWriter takes this choice from its field, not as an argument, so it must be set before the
  // record is written.
  wsWriter.writeTones = storeTones ? 1 : 0;
  if (wsWriter.writeWorkstation(out) != 0) {
    traceLog("E:%s:%d\n", "suWorkspaceWriter", 4);
    return 10013;
  }
  return 0;
}

int suWorkspaceWriter::bindWriter(suWs* workstation) {
  wsWriter.setWorkstation(workstation);
  if (!workstation) {
    traceLog("E:%s:%d\n", "suWorkspaceWriter", 3);
    return 10013;
  }
  return 0;
}

int suWorkspaceWriter::writeAll(qoByteBuffer& out, suRack& rack, bool storeTones) {
  // A workstation bound earlier through bindWriter takes precedence over the rack's own.
  if (!wsWriter.workstation) wsWriter.setWorkstation(&rack.workstation);
  out.appendUInt8(3);
  int result = writeModules(out, rack);
  if (result == 0) result = writeRackName(out, rack);
  if (result != 0) return result;
  out.appendUInt8(1);
  return writeWorkstation(out, storeTones);
}

int suWorkspaceWriter::writeBuiltInInstrument(qoByteBuffer& out, int selection, int value) {
  out.appendUInt8(0);
  out.appendInt16(selection);
  out.appendInt16(value);
  return 0;
}
