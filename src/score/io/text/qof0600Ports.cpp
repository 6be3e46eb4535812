/*
 * Turns the port and effect lines of a 6.0 file into port, rack channel, plug-in and effect
 * records of the store. Two section readers walk the tab-separated entries and sort their port
 * list once the lines are in; the audio one picks a helper by the first two fields of a line.
 * Lines that name a plug-in go through one shared function, and the number it gives the plug-in is
 * what the port, send, output or insert record made next uses to refer to it. A record that cannot
 * be stored is logged, and the sections still report success.
 */
#include "qof0600.h"

#include <new>

#include "qoTrace.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofMidiPortRec.h"
#include "qofVstRec.h"

static const char* const kPortsTag = "qof0600";

static int comparePortNumbers(int a, int b) {
  // Compared rather than subtracted, so numbers far apart cannot overflow the result.
  return a < b ? -1 : a > b ? 1 : 0;
}

// The sort passes the address of a list element, which is itself a record pointer, hence the
// double indirection.
static int compareMidiPorts(const void* a, const void* b) {
  const qofMidiPortRec* x = *static_cast<qofMidiPortRec* const*>(a);
  const qofMidiPortRec* y = *static_cast<qofMidiPortRec* const*>(b);
  return comparePortNumbers(x->portNumber, y->portNumber);
}

static int compareAudioPorts(const void* a, const void* b) {
  const qofAudioPortRec* x = *static_cast<qofAudioPortRec* const*>(a);
  const qofAudioPortRec* y = *static_cast<qofAudioPortRec* const*>(b);
  int c = comparePortNumbers(x->portNumber, y->portNumber);
  // Ports that share a number are ordered by plug-in number: port 2 with plug-in 0 comes before
  // port 2 with plug-in 3.
  return c != 0 ? c : comparePortNumbers(x->plugNumber, y->plugNumber);
}

bool qof0600::readMidiPortSection(FILE* file, qofData& store) {
  qoDataRecordList& ports = store.lists[qofData::kMidiPortList];
  const char* p;
  while (nextTabEntry(file, &p)) {
    if (qoStr(tab.text()) != "port.midi") continue;
    // Only output ports sound the parts.
    if (nextTabText(&p) != "midi.out") continue;
    qofMidiPortRec* r = new (std::nothrow) qofMidiPortRec();
    if (r) {
      r->portNumber = nextTabNumber(&p);
      // Only a 1 here sets the device name; any other number leaves what the record started with.
      if (nextTabNumber(&p) == 1) r->deviceName = "MIDI MAPPER";
      r->moduleName = nextTabText(&p);
      if (r->moduleName.length() == 0) r->moduleName = "MS-GS";
    }
    if (!qofData::adopt(&ports, r)) {
      traceLog("E:%s:%d\n", kPortsTag, 1161);
      // Ports stored so far are kept and still sorted below.
      break;
    }
  }
  // The binding names instances in port order.
  ports.records.sort(compareMidiPorts);
  return true;
}

bool qof0600::readAudioPortSection(FILE* file, qofData& store) {
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr first = tab.text();
    qoStr second = nextTabText(&p);
    // "rack" counts only on a "port.audio" line; the other kinds all need "vst" as their second
    // field. The helpers get p by value and move their own copy along the line.
    if (first == "port.audio" && second == "rack") {
      addRackAudioPort(store, p);
    } else if (second != "vst") {
      continue;
    } else if (first == "port.audio") {
      addPluginAudioPort(store, p);
    } else if (first == "effect.snd") {
      addSendEffectPlugin(store, p);
    } else if (first == "effect.out") {
      addOutputEffectPlugin(store, p);
    } else if (first == "rack.synth") {
      addRackSynthPlugin(store, p);
    }
  }
  store.lists[qofData::kAudioPortList].records.sort(compareAudioPorts);
  return true;
}

// Makes the port and then one rack channel record for each of its kPortChannels channels, all
// carrying the port's number. readRackPreset later fills these channels and makes none itself, so
// this line has to be read before the preset.
bool qof0600::addRackAudioPort(qofData& store, const char* rest) {
  qofAudioPortRec* port = new (std::nothrow) qofAudioPortRec();
  if (port) {
    port->portNumber = nextTabNumber(&rest);
    port->portKind = 1;
  }
  // The loop below reads port->portNumber, so it relies on adopt refusing a null record.
  if (!qofData::adopt(&store.lists[qofData::kAudioPortList], port)) {
    traceLog("E:%s:%d\n", kPortsTag, 1162);
    return true;
  }
  for (int channel = 0; channel < kPortChannels; ++channel) {
    qofAudioRackChRec* r = new (std::nothrow) qofAudioRackChRec();
    if (r) {
      r->portNumber = port->portNumber;
      r->channel = channel;
    }
    if (!qofData::adopt(&store.lists[qofData::kAudioRackChannelList], r)) {
      traceLog("E:%s:%d\n", kPortsTag, 1163);
      // A port left with fewer than kPortChannels channels gets no preset values, since
      // readRackPreset asks for the full set.
      break;
    }
  }
  return true;
}

// A plug-in record numbered after the plug-ins before it, with the five
// texts of its line in the first, second, fourth, fifth and sixth place;
// rest must stand on the first text. None (logged) when memory runs out.
static qofVstRec* addPluginRecord(qofData& store, qoTabFieldReader& tab, const char* rest, const int numbers[3]) {
  qoDataRecordList& plugins = store.lists[qofData::kVstList];
  qofVstRec* r = new (std::nothrow) qofVstRec();
  if (r) {
    // Taken before the record is adopted, so it equals the record's place in the list: the first
    // plug-in gets 0, the next 1.
    r->plugNumber = plugins.count();
    for (int i = 0; i < 3; ++i) r->numbers[i] = numbers[i];
    // Place 2 is not filled from the line and keeps the record's own default.
    static const int kTextPlaces[5] = {0, 1, 3, 4, 5};
    for (int place : kTextPlaces) {
      rest = tab.readTabField(rest);
      r->texts[place] = tab.text();
    }
  }
  if (!qofData::adopt(&plugins, r)) {
    traceLog("E:%s:%d\n", kPortsTag, 1164);
    return nullptr;
  }
  return r;
}

bool qof0600::addPluginAudioPort(qofData& store, const char* rest) {
  // Only the first number comes from the line; -1 fills the two that this kind of line does not
  // have. The two fields after it are skipped so that rest stands on the first text.
  int numbers[3] = {nextTabNumber(&rest), -1, -1};
  nextTabText(&rest);
  nextTabText(&rest);
  qofVstRec* plugin = addPluginRecord(store, tab, rest, numbers);
  if (!plugin) return true;
  plugin->flag = 1;
  qofAudioPortRec* port = new (std::nothrow) qofAudioPortRec();
  if (port) {
    port->portNumber = plugin->numbers[0];
    port->portKind = 2;
    port->plugNumber = plugin->plugNumber;
  }
  // When the port cannot be stored, the plug-in record stays in the list, so the numbers of later
  // plug-ins do not change.
  if (!qofData::adopt(&store.lists[qofData::kAudioPortList], port)) traceLog("E:%s:%d\n", kPortsTag, 1165);
  return true;
}

bool qof0600::addSendEffectPlugin(qofData& store, const char* rest) {
  const int numbers[3] = {-1, -1, -1};
  // Three fields are passed over to bring rest to the first text.
  for (int i = 0; i < 3; ++i) nextTabText(&rest);
  qofVstRec* plugin = addPluginRecord(store, tab, rest, numbers);
  if (!plugin) return true;
  qoDataRecordList* sends = store.list(qofDataRec181::kKind);
  qofDataRec181* r = new (std::nothrow) qofDataRec181();
  if (r) {
    // Sends are counted on their own, while the plug-in number runs through all plug-ins: the
    // first send after two plug-in ports gets first 0 and second 2.
    r->first = sends->count();
    r->second = plugin->plugNumber;
  }
  if (!qofData::adopt(sends, r)) traceLog("E:%s:%d\n", kPortsTag, 1166);
  return true;
}

bool qof0600::addOutputEffectPlugin(qofData& store, const char* rest) {
  const int numbers[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i) nextTabText(&rest);
  qofVstRec* plugin = addPluginRecord(store, tab, rest, numbers);
  if (!plugin) return true;
  qoDataRecordList* outputs = store.list(qofDataRec182::kKind);
  qofDataRec182* r = new (std::nothrow) qofDataRec182();
  if (r) {
    // Output effects have a count separate from the sends, so the first one is 0 however many
    // sends came before.
    r->first = outputs->count();
    r->second = plugin->plugNumber;
  }
  if (!qofData::adopt(outputs, r)) traceLog("E:%s:%d\n", kPortsTag, 1167);
  return true;
}

bool qof0600::addRackSynthPlugin(qofData& store, const char* rest) {
  int numbers[3];
  // Read in line order; the third number is the slot, and rest then stands on the first text.
  for (int& n : numbers) n = nextTabNumber(&rest);
  qofVstRec* plugin = addPluginRecord(store, tab, rest, numbers);
  if (!plugin) return true;
  int slot = numbers[2];
  // Slot 0 is the rack channel's own instrument; 1 and on are inserts.
  if (slot == 0) {
    plugin->flag = 1;
    return true;
  }
  qoDataRecordList* inserts = store.list(qofDataRec180::kKind);
  qofDataRec180* r = new (std::nothrow) qofDataRec180();
  if (r) {
    // Inserts are counted from 0, so slot 1 is stored as 0 and slot 4 as 3. The line's other two
    // numbers go along in further.
    r->first = slot - 1;
    r->second = plugin->plugNumber;
    r->further[0] = plugin->numbers[0];
    r->further[1] = plugin->numbers[1];
  }
  if (!qofData::adopt(inserts, r)) traceLog("E:%s:%d\n", kPortsTag, 1168);
  return true;
}
