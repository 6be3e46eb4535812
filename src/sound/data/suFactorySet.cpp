/*
 * Maps an instrument code to a member index, and that index to a title, a header code and a file
 * path. An unknown code travels as -1 from indexOf, which title turns into null and pathFor into
 * an empty string.
 */
#include "suFactorySet.h"

namespace {

// In General-MIDI family order; the names follow the recommended file
// name form (name, variation, quality).
const char* const kTitles[suFactorySet::instrumentCount] = {
    "Piano-0001-0001",      "ChromPerc-0001-0001", "Organ-0001-0001",    "Guitar-0001-0001",
    "Bass-0001-0001",       "Strings-0001-0001",   "Ensemble-0001-0001", "Brass-0001-0001",
    "Reed-0001-0001",       "Pipe-0001-0001",      "SynthLead-0001-0001", "SynthPad-0001-0001",
    "SynthFx-0001-0001",    "Ethnic-0001-0001",    "Percussive-0001-0001", "SoundFx-0001-0001",
    "DrumKit-0001-0001"};

}  // namespace

const char* suFactorySet::space() { return "Factory"; }

int suFactorySet::indexOf(int code) {
  // Subtracting 1 first keeps each group of eight together: code 8 gives 7 / 8 = 0, code 9 gives 1
  // and code 128 gives 15.
  if (code >= 1 && code <= 128) return (code - 1) / 8;
  if (code == drumCode) return drumIndex;
  return -1;
}

const char* suFactorySet::title(int index) {
  if (index < 0 || index >= instrumentCount) return nullptr;
  return kTitles[index];
}

int suFactorySet::headerCode(int index) {
  if (index < 0 || index >= instrumentCount) return 0;
  // Goes back from an index to its first code: index 15 gives 121, and indexOf(121) gives 15
  // again.
  return index == drumIndex ? drumCode : index * 8 + 1;
}

qoStr suFactorySet::pathFor(const qoStr& systemPresetFolder, int code) {
  const char* name = title(indexOf(code));
  if (!name || systemPresetFolder.length() == 0) return qoStr("");
  return systemPresetFolder + "\\" + space() + "\\" + name + ".vqsinst";
}
