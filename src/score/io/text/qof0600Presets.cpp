/*
 * Reads the presets of a 6.0 file: a section reader looks for the next "prs.type" line and hands
 * the file to the reader for that type, returning after one preset. MIDI and audio channel presets
 * make a set of channel records at each "port" line, then spread the values of every "data" line
 * over them, one column per channel. Rack presets instead fill channels that the audio port
 * section made earlier, so that section has to come first. System presets pass on effect values
 * only after a matching "setup" line, and mixer presets are read without being kept.
 */
#include "qof0600.h"

#include <climits>
#include <cstring>
#include <new>

#include "qoTrace.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofMidiPortRec.h"
#include "qofRackSlotRec.h"

static const char* const kPresetsTag = "qof0600";

// A stored number counted from 1, counted from 0.
static int fromOne(int value) {
  // INT_MIN stays as it is because subtracting from it would overflow. Otherwise 1 becomes 0, and
  // 0 becomes -1.
  return value == INT_MIN ? value : value - 1;
}

// Entries before the "prs.type" line are read and dropped. False means the entries ran out, and
// type is then left unchanged.
bool qof0600::nextPresetType(FILE* file, qoStr* type) {
  const char* p;
  while (nextTabEntry(file, &p)) {
    if (qoStr(tab.text()) != "prs.type") continue;
    *type = nextTabText(&p);
    return true;
  }
  return false;
}

bool qof0600::readScorePresetSection(FILE* file, qofData& store) {
  qoStr type;
  while (nextPresetType(file, &type)) {
    // A type not listed here sends the loop on to look for another "prs.type" line, which passes
    // over the unknown preset's entries. The other section readers do the same.
    if (type == "drum.map") return readDrumMapPreset(file, store);
  }
  return true;
}

bool qof0600::readMidiPresetSection(FILE* file, qofData& store) {
  qoStr type;
  while (nextPresetType(file, &type)) {
    if (type == "sys") return readSystemPreset(file, store);
    // "ch" means MIDI channels here and audio channels in the audio section, while "drum.ch" goes
    // to the same reader from both.
    if (type == "ch") return readMidiChannelPreset(file, store);
    if (type == "drum.ch") return readDrumChannelPreset(file, store);
  }
  return true;
}

bool qof0600::readAudioPresetSection(FILE* file, qofData& store) {
  qoStr type;
  while (nextPresetType(file, &type)) {
    if (type == "mix") return readMixerPreset(file, store);
    if (type == "vst") return readPluginPreset(file, store);
    if (type == "rack") return readRackPreset(file, store);
    if (type == "ch") return readAudioChannelPreset(file, store);
    if (type == "drum.ch") return readDrumChannelPreset(file, store);
  }
  return true;
}

bool qof0600::readSystemPreset(FILE* file, qofData&) {
  // Values written for another module than a GS one are not ours to take.
  bool accepted = false;
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "setup") {
      qoStr name = nextTabText(&p);
      // The "setup" line has to come before the "data" lines it admits; data read earlier is
      // dropped. Once a name is accepted, a later "setup" line does not take that back.
      if (name == "GS" || name == "Roland SC-D70") accepted = true;
    } else if (key == "data" && accepted) {
      qoStr name = nextTabText(&p);
      // The 6.0 names carry "system." before the effect's own name.
      if (strncmp(name.text(), "system.", 7) == 0) readSystemEffectValue(name.text() + 7, &p);
    }
  }
  return true;
}

bool qof0600::readMidiChannelPreset(FILE* file, qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kMidiChannelList];
  qoPtrList<qofMidiChRec*> current;  // the store's
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "slot") {
      nextTabText(&p);
    } else if (key == "port") {
      int port = nextTabNumber(&p);
      // Only the working list is emptied; the channels of an earlier port stay in the store.
      current.clear();
      for (int channel = 0; channel < kPortChannels; ++channel) {
        qofMidiChRec* r = new (std::nothrow) qofMidiChRec();
        if (r) {
          r->portNumber = port;
          r->channel = channel;
        }
        if (!qofData::adopt(&channels, r)) {
          traceLog("E:%s:%d\n", kPresetsTag, 1181);
          // The working list then holds fewer channels, and the count check in the value loop
          // keeps the surplus columns out.
          break;
        }
        current.append(r);
      }
    } else if (key == "data") {
      qoStr dataKey = withoutPrefix(nextTabText(&p), "ch.");
      // Values past the current channels (or before the first "port"
      // line) have no channel to go to and are passed over.
      for (int i = 0; moreTabValues(p) && i < current.count(); ++i) {
        qoStr value = nextTabText(&p);
        qofMidiChRec* channel = current.get(i);
        if (dataKey == "name") {
          channel->name = value;
        } else if (dataKey == "mode") {
          int mode = value.toInt();
          // The file's 0 and 1 are stored as 1 and 2; any other mode leaves the record's default.
          if (mode == 0) {
            channel->channelMode = 1;
          } else if (mode == 1) {
            channel->channelMode = 2;
          }
        } else {
          // Every other key becomes a parameter record, listed with its channel so that
          // copyChannelSettings can later apply it to the instrument entry of a part on that
          // channel.
          qofRackSlotRec* param = store.addRackSlot(*channel, dataKey, value);
          if (param) channel->params.append(param);
        }
      }
    }
  }
  return true;
}

bool qof0600::readAudioChannelPreset(FILE* file, qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kAudioChannelList];
  qoDataRecordList& params = store.lists[qofData::kAudioChannelParamList];
  qoPtrList<qofAudioChRec*> current;  // the store's
  int port = -1;
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "slot") {
      nextTabText(&p);
    } else if (key == "port") {
      port = nextTabNumber(&p);
      current.clear();
      for (int channel = 0; channel < kPortChannels; ++channel) {
        qofAudioChRec* r = new (std::nothrow) qofAudioChRec();
        if (r) {
          r->portNumber = port;
          r->channel = channel;
        }
        if (!qofData::adopt(&channels, r)) {
          traceLog("E:%s:%d\n", kPresetsTag, 1182);
          break;
        }
        current.append(r);
      }
    } else if (key == "data" && port >= 0) {
      qoStr dataKey = withoutPrefix(nextTabText(&p), "ch.");
      for (int i = 0; moreTabValues(p) && i < current.count(); ++i) {
        qoStr value = nextTabText(&p);
        qofAudioChRec* channel = current.get(i);
        if (dataKey == "name") {
          channel->name = value;
        } else if (dataKey == "mode") {
          // Stored just as the file has it, without the mapping the MIDI channels use.
          channel->channelMode = value.toInt();
        } else {
          qofAudioChPrmRec* param = new (std::nothrow) qofAudioChPrmRec();
          if (param) {
            // The parameter also goes into a list of the whole store, so it carries its own port
            // and channel numbers.
            param->portNumber = channel->portNumber;
            param->channel = channel->channel;
            param->key = dataKey;
            param->value = value;
          }
          if (!qofData::adopt(&params, param)) {
            traceLog("E:%s:%d\n", kPresetsTag, 1183);
            // Drops the remaining columns of this line only; the next "data" line is tried again.
            break;
          }
          channel->params.append(param);
        }
      }
    }
  }
  return true;
}

// One value of a rack data line into its rack channel; keys outside the
// table change nothing.
static void setRackValue(qofAudioRackChRec& channel, qoStr key, qoStr value) {
  if (key == "name") {
    channel.name = value;
    return;
  }
  if (key == "mode") {
    channel.channelMode = value.toInt();
    return;
  }
  if (key == "plug.ch") {
    // The file counts plug-in channels from 1 and the record from 0, so "1" is stored as 0.
    channel.plugChannel = fromOne(value.toInt());
    return;
  }
  // The instrument's key, then the same key of effect slots 1 to 4.
  static const char* const kSlotSuffixes[5] = {"", ".fx1", ".fx2", ".fx3", ".fx4"};
  // Slot 0 has no suffix, so "plug.file" goes to plugFiles[0] and "plug.file.fx2" to plugFiles[2].
  // A slot whose four keys all differ moves on to the next one, and a match returns at once.
  for (int slot = 0; slot < 5; ++slot) {
    const char* suffix = kSlotSuffixes[slot];
    if (key == strFormat("plug.file%s", suffix)) {
      channel.plugFiles[slot] = value;
    } else if (key == strFormat("plug.path%s", suffix)) {
      channel.plugPaths[slot] = value;
    } else if (key == strFormat("plug.pg%s", suffix)) {
      channel.programNumbers[slot] = fromOne(value.toInt());
    } else if (key == strFormat("plug.pg.name%s", suffix)) {
      channel.programNames[slot] = value;
    } else {
      continue;
    }
    return;
  }
}

bool qof0600::readRackPreset(FILE* file, qofData& store) {
  // The rack channels an earlier "rack" port line made; none, and the
  // preset changes nothing, when there was no such line.
  qoPtrList<qofAudioRackChRec*> current;
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "port") {
      store.collectRackChannels(current, nextTabNumber(&p));
    } else if (key == "data" && current.count() == kPortChannels) {
      qoStr dataKey = withoutPrefix(nextTabText(&p), "ch.");
      // Columns beyond kPortChannels are ignored, and a shorter line leaves the remaining channels
      // as they were.
      for (int i = 0; moreTabValues(p) && i < kPortChannels; ++i) {
        qoStr value = nextTabText(&p);
        setRackValue(*current.get(i), dataKey, value);
      }
    }
  }
  return true;
}

bool qof0600::readMixerPreset(FILE* file, qofData&) {
  // The mixer's settings are not kept: the preset is read and dropped.
  const char* p;
  // The empty loop still has to run, since it moves the file past the preset's entries.
  while (nextTabEntry(file, &p)) {
  }
  return true;
}
