/*
 * Reads a whole score with the same sorting and conversion steps as the 4.3 reader, but handles
 * the tempo keys itself and gathers the system effects from one mixed parameter section.
 * readSystemParamSection writes them into the inherited effects object while the file is being
 * read, so they are in place before addEffectSetup runs.
 */
#include "qof0490.h"

#include "qofData.h"
#include "qofDataRec192.h"

qof0490::qof0490() {}

qof0490::~qof0490() {}

bool qof0490::readFile(qoStr path, qofData& store) {
  FILE* file = openScore(path, store);
  if (!file) return false;
  // "tpqn", "drum-version" and the three effect sections are no keys here:
  // the settings keep their defaults and the effects come from
  // "system.prm.49" alone.
  while (readLine(file)) {
    const char* p = scanner.readField(line);
    qoStr key = scanner.text();
    // Only these three keys reach readValueKey; any other goes on to the comparisons below, even
    // one that readValueKey would accept.
    if (key == "title" || key == "copyright" || key == "key") {
      readValueKey(key, p, store);
    } else if (key == "tempo") {
      int value = nextNumber(&p);
      qofDataRec192* settings = store.needScoreParams();
      if (settings) settings->tempo = value;
    } else if (key == "tempo.base") {
      int value = nextNumber(&p);
      qofDataRec192* settings = store.needScoreParams();
      if (settings) settings->setTempoBase(value);
    } else if (key == "tempo.listesso") {
      int value = nextNumber(&p);
      qofDataRec192* settings = store.needScoreParams();
      if (settings) settings->tempoListesso = (unsigned char)value;
    } else if (key == "system.prm.49") {
      readSystemParamSection(file, store);
    } else if (key == "channel.43") {
      readChannelSection(file, store);
    } else if (key == "part.30") {
      readPartSection(file, store);
    } else if (key == "frame.30") {
      readFrameSection(file, store);
    } else if (key == "item.30") {
      readItemSection(file, store);
    } else if (key == "drum.30") {
      readDrumSection(file, store);
    } else if (key == "temper.43") {
      readTemperSection(file, store);
    } else if (key == "module.vst.43") {
      readModuleVstSection(file, store);
    }
  }
  fclose(file);
  store.sortItemsByPlace();
  addDefaultModule(store);
  addEffectSetup(store);
  // Must run before convertChannelsByModule, which copies the module name out of each entry.
  assignChannelModules(store);
  convertChannelsByModule(store, 2);
  convertPartSounds(store);
  convertDrumMap(store);
  convertParts(store);
  return true;
}

// Two things carry over from line to line: whether values are accepted, and the current group. A
// value line ahead of the accepted module line is dropped. The group starts as reverb, and an
// unknown "prm.name" leaves the previous one in force.
bool qof0490::readSystemParamSection(FILE* file, qofData&) {
  bool accepted = false;
  int group = qofSystemEffectParams::kReverb;
  const char* p;
  while (nextEntry(file, &p)) {
    qoStr key = scanner.text();
    if (key == "module") {
      // Written for a GS module: its values hold to the section's end,
      // whatever module a later line names.
      scanner.readRestOfLine(p);
      qoStr name = scanner.text();
      if (name == "GS" || name == "Roland SC-D70") accepted = true;
    } else if (key == "prm.name") {
      scanner.readField(p);
      qoStr name = scanner.text();
      if (name == "reverb") {
        group = qofSystemEffectParams::kReverb;
      } else if (name == "chorus") {
        group = qofSystemEffectParams::kChorus;
      } else if (name == "delay") {
        group = qofSystemEffectParams::kDelay;
      }
    } else if (key == "value" && accepted) {
      p = scanner.readField(p);
      qoStr keyword = scanner.text();
      int index = group == qofSystemEffectParams::kReverb  ? reverbParamIndex(keyword)
                  : group == qofSystemEffectParams::kChorus ? chorusParamIndex(keyword)
                                                            : delayParamIndex(keyword);
      if (index < 0) continue;
      int value = nextNumber(&p);
      // An index counts within its group, so group and index must both match. The feedback is
      // stored 64 lower than written: 64 becomes 0 and 70 becomes 6.
      if (group == qofSystemEffectParams::kDelay && index == qofSystemEffectParams::kDelayFeedback) value -= 64;
      effects.setValue(group, index, value);
    }
  }
  return true;
}
