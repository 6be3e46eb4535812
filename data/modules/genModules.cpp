// Writes the factory module definitions:
//   gen_modules.exe <stage folder>   writes <stage>\system\module\*.mdef
//
// Each is built the way a user builds one: its definition texts (made from
// the program's instrument numbering, genModuleTexts) are written into a
// scratch source folder and compiled by the builder (its dialog made, never
// shown), so the shipped files are exactly what the builder makes. "MS-GS"
// is the module a first start binds to the MIDI MAPPER; its short name
// "MIDI" is the one the sound workspace falls back on for a module it
// cannot find. "GS" is the module the older text scores name for their
// default port and system effects; it selects banks before the program.
#include <windows.h>

#include <cstdio>

#include "genModuleTexts.h"
#include "mdefWinBuild.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStr.h"

// A warning from the builder means a text it could not read: printed and
// counted, never shown as a box that would hold the build up.
static int g_boxes = 0;
static int printBox(HWND__*, const char* text, const char*, unsigned) {
  fprintf(stderr, "gen_modules: %s\n", text ? text : "");
  ++g_boxes;
  return IDOK;
}

// A fresh folder for the sources, in the temporary folder.
static qoStr scratchFolder() {
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, temp);
  qoStr base = n > 0 && n < MAX_PATH ? qoStr(temp) : qoStr(".\\");
  return base + strFormat("gen_modules_%lu", (unsigned long)GetCurrentProcessId());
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

  qoFileAccess files;
  qoStr scratch = scratchFolder();
  files.deleteFolder(scratch);
  if (!CreateDirectoryA(scratch.text(), nullptr)) {
    fprintf(stderr, "gen_modules: cannot create %s\n", scratch.text());
    return 1;
  }
  qoMessageBoxFn before = qoMessageBoxInstall(&printBox);

  static const genModuleTexts entries[] = {{"MS-GS", "MIDI", false, false},
                                                {"GS", "GS", true, true}};
  int failed = 0;
  {
    mdefWinBuild builder;
    builder.setFolders(scratch, folder);
    for (const genModuleTexts& entry : entries) {
      g_boxes = 0;
      bool built = entry.write(scratch + "\\" + entry.name) && builder.buildModule(entry.name);
      if (!built || g_boxes > 0) {
        fprintf(stderr, "gen_modules: cannot build %s\n", entry.name.text());
        ++failed;
      }
    }
  }
  qoMessageBoxInstall(before);
  files.deleteFolder(scratch);
  return failed ? 1 : 0;
}
