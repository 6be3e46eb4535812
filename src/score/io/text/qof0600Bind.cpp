/*
 * Gives every MIDI port whose module name has a definition in the rack an instance name and a port
 * number within that instance. bindModules works in two passes: the first looks up each distinct
 * name and adds its records to the store, the second walks the ports in list order and deals them
 * out over instances. The passes are joined by the rows, which have the same index as the names in
 * the counter.
 */
#include "qof0600.h"

#include <new>
#include <vector>

#include "mdefInfo.h"
#include "qoMessageBox.h"
#include "qoNameCounter.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qofData.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec199.h"
#include "qofMidiPortRec.h"
#include "suModuleInstanceName.h"
#include "suRack.h"

static const char* const kBindTag = "qof0600";

namespace {

// One row per distinct module name of the ports.
struct BindingRow {
  // Ports of this name dealt out so far; both the instance number and the port within it are
  // worked out from this count.
  int boundPorts = 0;
  qoStr baseName;
  // Stays 0 when no definition was found, which makes the second pass skip the name's ports and
  // keeps 0 out of its divisions.
  int portsPerInstance = 0;
};

}  // namespace

// The definition of a port's module name: by short name first, then by
// name; none without a rack.
static mdefInfo* findModuleDefinition(qoStr moduleName) {
  suRack* rack = suRack::instance();
  // A missing rack looks to the caller just like a missing definition, so the user gets the same
  // message.
  if (!rack) return nullptr;
  mdefInfo* found = rack->definitions.findByLabel(moduleName);
  return found ? found : rack->definitions.findByName(moduleName);
}

static void reportMissingDefinition(qoWin* owner, qoStr moduleName) {
  qoStr text = strFormat("音源定義「 %s 」が見つかりません。手動で音源環境を設定してください。", moduleName.text());
  HWND__* window = owner ? owner->hwnd : nullptr;
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) {
    boxes->info(window, text);
  } else {
    qoMessageBox plain;
    plain.info(window, text);
  }
}

// The module, port, device (first module only) and effect setup (GS
// modules) records of one found definition. False, logged, when memory
// runs out.
static bool addModuleRecords(qof0600& reader, qofData& store, const mdefInfo& definition, bool first) {
  qoDataRecordList* modules = store.list(qofDataRec199::kKind);
  qofDataRec199* module = new (std::nothrow) qofDataRec199();
  if (module) {
    // Taken before the record joins the list, so the first module gets 0.
    module->number = modules->count();
    module->firstFlag = 1;
    // The same label and number 1 that bindModules uses for the first instance, so the record and
    // those ports carry the same name.
    module->deviceName = moduleInstanceName(definition.label, 1);
    module->secondName = definition.memo;
    module->portFlags[0] = definition.noteOffMode == 2 ? 1 : 0;
    module->portFlags[1] = definition.drumOnEveryPort;
    module->portFlags[2] = definition.useProgramPage;
    module->portFlags[3] = definition.useBank;
    module->portFlags[4] = 1;
    module->firstValue = definition.numberA;
    module->secondValue = 50;
    module->lastFlag = 0;
  }
  // A failed allocation arrives here as null; the uses of module further down rely on adopt
  // answering false for it.
  if (!qofData::adopt(modules, module)) {
    traceLog("E:%s:%d\n", kBindTag, 1171);
    return false;
  }
  qoDataRecordList* bindings = store.list(qofDataRec159::kKind);
  qofDataRec159* binding = new (std::nothrow) qofDataRec159();
  if (binding) {
    binding->number = bindings->count();
    // Links the binding to its module by number; the device and effect setup records below carry
    // the binding's number in turn.
    binding->portNumber = module->number;
    binding->moduleName = definition.name;
  }
  if (!qofData::adopt(bindings, binding)) {
    traceLog("E:%s:%d\n", kBindTag, 1172);
    return false;
  }
  if (first) {
    qoDataRecordList* devices = store.list(qofDataRec160::kKind);
    qofDataRec160* device = new (std::nothrow) qofDataRec160();
    if (device) {
      device->number = devices->count();
      device->bindingNumber = binding->number;
      device->code = 0;
      device->deviceName = "MIDI MAPPER";
    }
    if (!qofData::adopt(devices, device)) {
      traceLog("E:%s:%d\n", kBindTag, 1173);
      return false;
    }
  }
  if (definition.name == "GS" || definition.name == "Roland SC-D70") {
    qoDataRecordList* setups = store.list(qofDataRec174::kKind);
    qofDataRec174* setup = new (std::nothrow) qofDataRec174();
    if (setup) setup->number = binding->number;
    if (!qofData::adopt(setups, setup)) {
      traceLog("E:%s:%d\n", kBindTag, 1174);
      return false;
    }
    reader.buildSystemEffects(setup->data);
  }
  return true;
}

bool qof0600::bindModules(qoWin* owner, qofData& store) {
  qoDataRecordList& ports = store.lists[qofData::kMidiPortList];
  qoNameCounter names;
  for (int i = 0; i < ports.count(); ++i) names.add(static_cast<qofMidiPortRec*>(ports.at(i))->moduleName);
  if (names.count() == 0) return true;
  std::vector<BindingRow> rows(names.count());
  for (int i = 0; i < names.count(); ++i) {
    qoStr moduleName = names.entries.get(i)->name;
    const mdefInfo* definition = findModuleDefinition(moduleName);
    if (!definition) {
      // Once per name, not per port; its ports stay unbound.
      reportMissingDefinition(owner, moduleName);
      continue;
    }
    rows[i].baseName = definition->label;
    rows[i].portsPerInstance = definition->ports;
    // Running out of memory ends this pass only. Rows already filled, this one included, still
    // have their ports bound below, while later names keep 0 and are skipped.
    if (!addModuleRecords(*this, store, *definition, i == 0)) break;
  }
  for (int i = 0; i < ports.count(); ++i) {
    qofMidiPortRec* port = static_cast<qofMidiPortRec*>(ports.at(i));
    int row = names.indexOf(port->moduleName);
    if (row < 0 || rows[row].portsPerInstance <= 0) continue;
    BindingRow& binding = rows[row];
    // With 2 ports per instance, the third port of a name finds boundPorts at 2: 2 / 2 + 1 gives
    // instance 2, and 2 % 2 gives port 0. The two before it got instance 1, ports 0 and 1.
    port->instanceName = moduleInstanceName(binding.baseName, binding.boundPorts / binding.portsPerInstance + 1);
    port->modulePort = binding.boundPorts % binding.portsPerInstance;
    ++binding.boundPorts;
  }
  return true;
}
