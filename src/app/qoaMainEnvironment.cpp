// The application object's settings file and first sound environment.
#include "qoaMain.h"

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qofDocWriter.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "muiAudioChoiceList.h"
#include "muiWinSelOutInfo.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "midiPortOutList.h"

static const char* const kEnvironmentTag = "qoaMain";

bool qoaMain::loadEnvironment() {
  qoaSettings* settings = qoaSettings::instance();
  suRack* rack = suRack::instance();
  if (!settings || !rack) {
    traceLog("E:%s:%d\n", kEnvironmentTag, 701);
    return true;
  }
  qofSettingsReader reader;
  // A file that did not read may have set some fields already.
  if (reader.read(*settings, *rack) != 0) {
    settings->reset();
    chooseFirstClockMode();
  }
  return true;
}

bool qoaMain::chooseFirstClockMode() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return false;
  midiPortOutList* ports = midiPortOutList::instance();
  midiPortOutList detectedPorts;
  if (!ports) {
    detectedPorts.detect();
    ports = &detectedPorts;
  }
  suRack* rack = suRack::instance();
  muiAudioChoiceList detectedOuts(false);
  if (!rack) detectedOuts.rebuild();
  const int waveOuts = rack ? rack->audioOutChoices.count() : detectedOuts.count();
  return settings->chooseFirstClockMode(ports->devicePorts.count(), waveOuts);
}

bool qoaMain::saveEnvironment() {
  qoaSettings* settings = qoaSettings::instance();
  suRack* rack = suRack::instance();
  if (!settings || !rack) {
    traceLog("E:%s:%d\n", kEnvironmentTag, 702);
    return true;
  }
  qofSettingsWriter writer;
  int result = writer.write(*settings, *rack);
  // The writer replaces the file only when the new one is complete; the
  // end of the program goes on either way.
  if (result != 0) traceLog("E:%s:%d\n", kEnvironmentTag, 703);
  return true;
}

static bool startupFailure(int number) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) return errors->startupError(nullptr, number, false);
  traceLog("E:%s:%d\n", kEnvironmentTag, 704);
  return false;
}

static void mark(int number) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kEnvironmentTag, number);
}

bool qoaMain::ensureDefaultSoundEnvironment() {
  qoaPath* paths = qoaPath::instance();
  suRack* rack = suRack::instance();
  mark(756);
  qoStr path = paths ? paths->soundEnvFile() : qoStr();
  mark(758);
  if (path.length() == 0) return startupFailure(11);
  mark(763);
  qoFileAccess* files = qoFileAccess::instance();
  if (files && files->exists(path)) return true;
  mark(768);
  qoStr target = paths->defaultSoundEnvFile();
  if (target.length() == 0) return startupFailure(12);
  mark(774);
  muiSlotMidi* module = rack ? rack->findModule("MS-GS") : nullptr;
  mark(779);
  if (!module) return startupFailure(13);
  mark(785);
  if (module->moduleDefinition().portCount() > 0) module->firstPortDevice = "MIDI MAPPER";
  mark(793);
  // A module loaded for its definition is the rack's outside the slots:
  // it becomes the environment's first slot.
  for (int i = 0; i < rack->loadedModules.count(); ++i) {
    if (rack->loadedModules.get(i) != module) continue;
    rack->loadedModules.removeAt(i);
    rack->addModule(module);
    break;
  }
  mark(804);
  mark(815);
  chooseAudioOutput();
  mark(820);
  chooseAudioInput();
  qofDocWriter writer;
  if (writer.prepareWorkstation(&rack->workstation) != 0) return startupFailure(14);
  int result = writer.writeSoundEnv(target);
  if (result != 0) {
    if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->stateTable.set(9, qoStr(result));
    return startupFailure(14);
  }
  mark(840);
  return true;
}

// The device dialog over the main window with the list's first record
// preselected (nothing happens when the list is empty); OK applies the
// choice through the rack's device command. False when nothing was chosen.
static bool chooseAudioDevice(muiAudioChoiceList& list, muiWinSelOutInfo& dialog, bool input) {
  suRack* rack = suRack::instance();
  if (!rack || !list.at(0)) return false;
  if (!dialog.buildDialog(list.at(0))) return false;
  qowMain* window = qowMain::instance();
  if (!dialog.run(window ? window->hwnd : nullptr)) return false;
  return input ? rack->chooseAudioInDevice(dialog.record) : rack->chooseAudioOutDevice(dialog.record);
}

bool qoaMain::chooseAudioOutput() {
  suRack* rack = suRack::instance();
  if (!rack) return false;
  muiWinSelOutInfo dialog;
  return chooseAudioDevice(rack->audioOutChoices, dialog, false);
}

bool qoaMain::chooseAudioInput() {
  suRack* rack = suRack::instance();
  if (!rack) return false;
  muiWinSelInInfo dialog;
  return chooseAudioDevice(rack->audioInChoices, dialog, true);
}
