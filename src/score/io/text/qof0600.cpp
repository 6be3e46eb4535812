/*
 * Reads a whole 6.0 file in two stages. The main loop takes one line at a time, stores single
 * values at once and hands each section key to a reader that goes on from the same file position;
 * once the last line is in, the finishing steps link up what the sections left behind. The line
 * reads share longLine and tab, so a pointer into the line is good only until the next line is
 * read. Drum entries and drum channel keys gather in member lists across sections until the
 * finishing steps use them up.
 */
#include "qof0600.h"

#include <cstring>

#include "qoaNameTables.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec232.h"
#include "qofDrumChannelKey.h"
#include "qofDrumEntry.h"

qof0600::qof0600() : textTaken(0) {
  longLine[0] = 0;
}

qof0600::~qof0600() {
  // Left over only when the finishing steps did not run to addDrumKeys.
  ::deleteOwnedItems(drumMapEntries);
  ::deleteOwnedItems(drumChannelKeys);
}

bool qof0600::readLongLine(FILE* file, int size) {
  // Keeps fgets inside longLine whatever a caller asks for; at the full 2048 it stores up to 2047
  // characters and the closing zero.
  if (size > kLongLineSize) size = kLongLineSize;
  // fgets keeps the rest of a longer line for the next read, which then
  // counts as a line of its own.
  if (!fgets(longLine, size, file)) {
    // fgets leaves the buffer as it was at the end of the file, so without this the previous line
    // would still stand there.
    longLine[0] = 0;
    return false;
  }
  textTaken += (long long)strlen(longLine);
  return true;
}

// On true, tab still holds the first field, so callers take their key from tab.text() before the
// next field read replaces it. On false, *rest is not set.
bool qof0600::nextTabEntry(FILE* file, const char** rest) {
  while (readLongLine(file)) {
    const char* p = tab.readTabField(longLine);
    qoStr first = tab.text();
    if (first == "{") continue;
    if (first == "}") return false;
    *rest = p;
    return true;
  }
  return false;
}

qoStr qof0600::nextTabText(const char** p) {
  *p = tab.readTabField(*p);
  return qoStr(tab.text());
}

int qof0600::nextTabNumber(const char** p) {
  *p = tab.readTabField(*p);
  return tab.toInt();
}

bool qof0600::moreTabValues(const char* p) {
  return *p != 0 && *p != '\n' && *p != '\r' && *p != '\v';
}

// With the prefix "drum.map.", the key "drum.map.name" gives "name".
qoStr qof0600::withoutPrefix(qoStr key, const char* prefix) {
  size_t n = strlen(prefix);
  if (strncmp(key.text(), prefix, n) != 0) return key;
  return qoStr(key.text() + n);
}

bool qof0600::readSystemEffectValue(const char* name, const char** p) {
  int group;
  int index;
  if (strncmp(name, "reverb.", 7) == 0) {
    group = qofSystemEffectParams::kReverb;
    index = reverbParamIndex(qoStr(name + 7));
  } else if (strncmp(name, "chorus.", 7) == 0) {
    group = qofSystemEffectParams::kChorus;
    index = chorusParamIndex(qoStr(name + 7));
  } else if (strncmp(name, "delay.", 6) == 0) {
    group = qofSystemEffectParams::kDelay;
    index = delayParamIndex(qoStr(name + 6));
  } else if (strncmp(name, "eq.", 3) == 0) {
    group = qofSystemEffectParams::kEqualiser;
    index = eqParamIndex(qoStr(name + 3));
  } else {
    return false;
  }
  // An unknown parameter returns before its number is read, so *p has not moved for the caller.
  if (index < 0) return false;
  int value = nextTabNumber(p);
  // A stored 64 becomes 0 and a stored 0 becomes -64.
  if (group == qofSystemEffectParams::kDelay && index == qofSystemEffectParams::kDelayFeedback) value -= 64;
  effects.setValue(group, index, value);
  return true;
}

// The placement code of a "title.style" keyword; the table's own answer 0
// for a word outside it.
static int placementOf(qoStr keyword) {
  // Without a shared instance the lookup runs on a table built for this one call.
  qoaNameTables* tables = qoaNameTables::instance();
  if (tables) return tables->findPlacement(keyword);
  qoaNameTables local;
  return local.findPlacement(keyword);
}

// False means that the file did not open or lacks the opening mark, and store is then untouched.
// The results of the section readers and the finishing steps do not change the answer.
bool qof0600::readFile60(qoWin* owner, qoStr path, qofData& store) {
  FILE* file = fopen(path.text(), "rt");
  if (!file) return false;
  if (!readLine(file) || strncmp(line, "QOMVA", 5) != 0) {
    fclose(file);
    return false;
  }
  // The first line comes through the inherited line buffer, which readLongLine does not count, so
  // its length is entered here. Assigning it also restarts the count for each file.
  textTaken = (long long)strlen(line);
  // The code below allows for any of these four records being null: the field is still read, and
  // only the storing is skipped.
  qofDataRec193* comment = store.needComment();
  qofDataRec142* stamp = store.needHeader();
  qofDataRec232* header = store.needScoreInfo();
  qofDataRec192* settings = store.needScoreParams();
  while (readLongLine(file)) {
    const char* p = tab.readTabField(longLine);
    qoStr key = tab.text();
    if (key == "test.repeat.ans") {
      tab.readLineField(p);
      if (comment) comment->text = tab.text();
    } else if (key == "editor") {
      qoStr value = nextTabText(&p);
      if (stamp) stamp->editor = value;
    } else if (key == "stump.save") {
      qoStr value = nextTabText(&p);
      if (stamp) stamp->saveStamp = value;
    } else if (key == "title") {
      qoStr value = nextTabText(&p);
      if (header) header->title = value;
    } else if (key == "copyright") {
      qoStr value = nextTabText(&p);
      if (header) header->rightsNotice = value;
    } else if (key == "title.style") {
      qoStr value = nextTabText(&p);
      if (header) header->titleStyle = placementOf(value);
    } else if (key == "tempo") {
      int value = nextTabNumber(&p);
      if (settings) settings->tempo = value;
    } else if (key == "tempo.base") {
      int value = nextTabNumber(&p);
      if (settings) settings->setTempoBase(value);
    } else if (key == "tempo.listesso") {
      int value = nextTabNumber(&p);
      // Only the low byte is kept, so 256 would be stored as 0.
      if (settings) settings->tempoListesso = (unsigned char)value;
    } else if (key == "key") {
      int value = nextTabNumber(&p);
      if (settings) settings->key = value;
    } else if (key == "part.60") {
      // The section reader takes the lines that follow from the same file, and this loop carries
      // on where it stopped. A key that matches nothing is passed over with its own line only.
      readPartSection(file, store);
    } else if (key == "frame.30") {
      readFrameSection(file, store);
    } else if (key == "item.30") {
      readItemSection(file, store);
    } else if (key == "port.midi.60") {
      readMidiPortSection(file, store);
    } else if (key == "port.audio.60") {
      readAudioPortSection(file, store);
    } else if (key == "preset.score.60") {
      readScorePresetSection(file, store);
    } else if (key == "preset.midi.60") {
      readMidiPresetSection(file, store);
    } else if (key == "preset.audio.60") {
      readAudioPresetSection(file, store);
    } else if (key == "temper.43") {
      readTemperSection(file, store);
    }
  }
  fclose(file);
  store.sortItemsByPlace();
  // Fixed order: drum notes before drum keys; ports named before the
  // channel settings take their names; channel settings before the parts'
  // rack entries look them up; rack slots before the parts are copied.
  resolveDrumNotes(store);
  bindModules(owner, store);
  // Mode 2 picks the MIDI side: the port and channel here, and each drum entry's note in place of
  // its audioNote in addDrumKeys.
  convertChannelsByModule(store, 2);
  convertPartSoundsByKind(store, 2);
  // Frees both drum lists whether or not it succeeds, so a step that needs them has to run before
  // it.
  addDrumKeys(store, 2);
  convertParts(store);
  return true;
}
