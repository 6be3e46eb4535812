// Writes the factory instruments of the built-in sound source:
//   gen_instruments.exe <stage folder>
// into <stage>\system\vqs, the install tree's sound root:
//   inst\System Preset\Factory\<title>.vqsinst   the instruments
//   data\System Preset\Factory\<title>.vqsdata   their sound data
//   data\0006.vqsindex                          the instrument list's index
//
// Every sound is synthesised here with the sound source's own model: each
// instrument is a content instrument whose one key map holds sample key
// nodes made from generated waves (partial series, the basic wave
// generator's waveforms, noise through the source's filters, baked
// envelopes), written by the source's own instrument and sound-data
// writers. Nothing is read from anywhere else.
#include <windows.h>

#include <cstdio>

#include "genVoices.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoPtrList.h"
#include "suFactorySet.h"
#include "suFileRecord.h"
#include "suFileWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suInstInfoList.h"
#include "suKeyMap.h"
#include "suPresetStore.h"
#include "suSampleKeyNode.h"
#include "suSpcList.h"
#include "midiGmNameTable.h"

namespace {

// The install tree's sound root stands in for the user's: the writers then
// file the set exactly where the program reads it.
class genHost : public muiMain {
public:
  explicit genHost(const qoStr& folder) : root(folder) {}
  qoStr soundRootFolder() override { return root; }
  qoStr factoryRootFolder() override { return root; }
  qoStr root;
};

bool writeMember(genHost& host, int index) {
  const int code = suFactorySet::headerCode(index);
  const qoStr path = suFactorySet::pathFor(host.systemPresetFolder(), code);
  suContentInstFile doc;
  doc.kind = 1;
  suPresetStore& header = doc.header;
  header.kind = suPresetStore::kindInstalled;
  header.instType = 1;
  header.nameFromFile = true;
  header.program = code;
  header.category = midiGmNameTable().categoryOf(code);
  header.distPermission = 1;
  header.memo = genVoices::description(index);
  header.distSpace = suFactorySet::space();
  header.setFromPath(path);
  header.space = suFactorySet::space();
  header.unsavedMark = 0;
  suInstContent* content = doc.contents.append(new suInstContent());
  if (!content) return false;
  content->name = "normal";
  suKeyMap* map = content->newKeyMap();
  if (!map || !genVoices::fill(index, *map)) {
    fprintf(stderr, "gen_instruments: cannot make %s\n", suFactorySet::title(index));
    return false;
  }
  qoFileAccess files;
  if (!files.createFolderPath(path.directory())) {
    fprintf(stderr, "gen_instruments: cannot create %s\n", path.directory().text());
    return false;
  }
  suInstId id;
  id.create();
  suFileWriter writer;
  int rc = writer.writeInstrument(path, &doc, id, header);
  if (rc == 0) rc = writer.writeSoundData(path, &doc, id);
  if (rc != 0) {
    fprintf(stderr, "gen_instruments: cannot write %s (%d)\n", path.text(), rc);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_instruments <stage folder>\n");
    return 2;
  }
  genHost host(qoStr(argv[1]) + "\\system\\vqs");
  muiMain* before = muiMain::install(&host);
  int failed = 0;
  for (int i = 0; i < suFactorySet::instrumentCount; ++i)
    if (!writeMember(host, i)) ++failed;
  // The index the instrument list reads, made from the files just written.
  if (!failed) {
    suSpcList places;
    suInstInfoList list;
    qoPtrList<suFileRecord*> records;
    bool indexed = places.rebuild() && list.listFiles(records, places) &&
                   list.sync(nullptr, records, true) && list.saveIndex();
    if (list.count() != suFactorySet::instrumentCount || list.anyProblem()) indexed = false;
    list.clearList(records);
    if (!indexed) {
      fprintf(stderr, "gen_instruments: cannot write the index\n");
      ++failed;
    }
  }
  muiMain::install(before);
  return failed ? 1 : 0;
}
