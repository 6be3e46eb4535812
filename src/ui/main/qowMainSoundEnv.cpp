// The main window's sound commands: importing and exporting a sound
// environment ("*.zkw"), silencing what sounds, and the audio devices'
// settings.
#include <windows.h>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocMuiMain.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qowMain.h"
#include "suRack.h"

static const char* const kSoundEnvTag = "qowMain";

static qoMessageBox& soundEnvBoxes(qoMessageBox& spare) {
  return qoMessageBox::instance() ? *qoMessageBox::instance() : spare;
}

static void soundEnvFilter(char* buffer, unsigned size) {
  qoFileAccess files;
  qoStrList names;
  qoStrList extensions;
  names.append("音源環境ﾌｧｲﾙ");
  extensions.append("zkw");
  files.buildFilter(buffer, size, names, extensions);
}

static qoStr userFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(folderHome, false) : qoStr("");
}

bool qowMain::exportSoundEnvironment(qoStr path) {
  // Unsaved instrument edits belong to the environment written.
  if (qocMuiMain* sound = qocMuiMain::instance()) {
    if (sound->settleSoundEdits(this) == 3) return false;
  }
  qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  if (path.length() == 0) {
    char filter[128];
    soundEnvFilter(filter, sizeof filter);
    if (!files.saveFile(&path, hwnd, userFolder(), "新規", "zkw", filter)) return true;
  }
  suRack* rack = suRack::instance();
  qofDocWriter writer;
  int code = rack ? writer.prepareWorkstation(&rack->workstation) : 28;
  if (code == 0) code = writer.writeSoundEnv(path);
  if (code == 0) return true;
  traceLog("E:%s:%d\n", kSoundEnvTag, 5010);
  qoMessageBox spareBoxes;
  return soundEnvBoxes(spareBoxes).createFailedCode(hwnd, path, code);
}

bool qowMain::importSoundEnvironment(qoStr path) {
  qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  if (path.length() == 0) {
    char filter[128];
    soundEnvFilter(filter, sizeof filter);
    if (!files.openFileByExtension(&path, hwnd, userFolder(), "zkw", filter)) return true;
  }
  // No performer may keep a pointer into the sounds about to be replaced.
  if (qoaMain* app = qoaMain::instance()) {
    app->releasePerformance();
  } else if (qocPerfBuilder* builder = qocPerfBuilder::instance()) {
    builder->resetAll();
  }
  // The instrument panes hide while the rack's contents are replaced.
  loading = true;
  refreshAll();
  qocScore* score = qocScore::instance();
  suRack* rack = suRack::instance();
  if (score) score->releaseSoundSettings();
  if (rack) rack->deactivate();

  int code = 0;
  {
    qoWinStatus progress(this, "音源環境を読み込んでいます。");
    qofDocReader reader;
    code = reader.readSoundEnv(&progress, path);
    progress.close();
  }

  // Whatever the file gave, the rack and the parts' sounds start again,
  // so the program keeps sounding with what the rack holds.
  if (score) {
    qoaSettings* settings = qoaSettings::instance();
    score->setSoundKind(settings ? settings->clockMode : 1);
    score->notifyPartsSoundRefresh();
  }
  relayoutScore();
  redrawScore();
  if (rack) {
    qoaSettings* settings = qoaSettings::instance();
    if (settings) rack->setSectionModes(settings->isOutputActive(1), settings->isOutputActive(2));
    rack->activate();
  }
  if (score) score->bindSoundSettings();
  midiSetupDone();
  loading = false;
  refreshAll();
  if (code == 0) return true;
  traceLog("E:%s:%d\n", kSoundEnvTag, 5009);
  qoMessageBox spareBoxes;
  return soundEnvBoxes(spareBoxes).readFailedCode(hwnd, path, code);
}

bool qowMain::resetMidiSounding() {
  if (suRack* rack = suRack::instance()) rack->resetModules();
  keyboard.model.releaseAll();
  return true;
}

bool qowMain::resetAudioSounding() {
  if (suRack* rack = suRack::instance()) rack->silenceAudio();
  keyboard.model.releaseAll();
  return true;
}

// The device's settings dialog; without a device its warning and false.
bool qowMain::audioOutDeviceAction() {
  suRack* rack = suRack::instance();
  muiSlotItemAudioOut* item = rack ? rack->audioOutItem() : nullptr;
  return item ? item->soundSettings() : false;
}

bool qowMain::audioInDeviceAction() {
  suRack* rack = suRack::instance();
  muiSlotItemAudioIn* item = rack ? rack->audioInItem() : nullptr;
  return item ? item->soundSettings() : false;
}
