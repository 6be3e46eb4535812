// Writes the factory module definitions:
//   gen_modules.exe <stage folder>   writes <stage>\system\module\*.mdef
//
// Both hold the 128 General MIDI programs (program change values 0..127,
// no bank) and one drum set with the keys 27..88, named by the program's
// instrument numbering. "MS-GS" is the module a first start binds to the
// MIDI MAPPER; its short name "MIDI" is the one the sound workspace falls
// back on for a module it cannot find. "GS" is the module the older text
// scores name for their default port and system effects.
#include <windows.h>

#include <cstdio>
#include <new>

#include "mdefDef.h"
#include "mdefKey.h"
#include "mdefMidiEdit.h"
#include "mdefProgram.h"
#include "midiGmNameTable.h"
#include "qoStr.h"

// The program codes 1..128 are program change values + 1; the drum kit is
// code 129 and the drum keys 131..192 are the notes 27..88 (code - 104).
static bool fillGeneralMidi(mdefDef& definition) {
  midiGmNameTable names;
  for (int code = 1; code <= 128; ++code) {
    if (!definition.addProgram(1, code - 1, 0, 0, names.codeName(code))) return false;
  }
  mdefProgram* drums = definition.addProgram(2, 0, 0, 0, names.codeName(129));
  if (!drums) return false;
  for (int code = 131; code <= 192; ++code) {
    qoStr name = names.codeName(code);
    if (!drums->keys.append(new (std::nothrow) mdefKey(names.drumKeyOf(code), name, name))) return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_modules <stage folder>\n");
    return 2;
  }
  qoStr system = qoStr(argv[1]) + "\\system";
  qoStr folder = system + "\\module";
  CreateDirectoryA(system.text(), nullptr);
  CreateDirectoryA(folder.text(), nullptr);

  struct Entry {
    const char* name;
    const char* shortName;
  };
  static const Entry entries[] = {{"MS-GS", "MIDI"}, {"GS", "GS"}};
  int failed = 0;
  for (const Entry& entry : entries) {
    mdefDef definition;
    definition.info.name = entry.name;
    definition.info.label = entry.shortName;
    qoStr path = folder + "\\" + entry.name + ".mdef";
    mdefMidiEdit writer;
    int result = fillGeneralMidi(definition) ? writer.save(path, definition) : -1;
    if (result != 0) {
      fprintf(stderr, "gen_modules: cannot write %s (%d)\n", path.text(), result);
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
