/*
 * Keeps the program's settings in one program-wide object, with the defaults set by reset, and
 * turns dialog indexes and typed entries into valid values. Much of the logic hangs on clockMode,
 * where 1 stands for MIDI and 2 for audio: it decides which outputs count as active and what sound
 * a new part starts with. Module names are checked against the rack through qoaRackLookup, so the
 * settings do not depend on the rack itself.
 */
#include "qoaSettings.h"

#include <new>

#include "qoaRackLookup.h"
#include "qoaSoundChoice.h"

namespace {

qoaSettings* g_settings = nullptr;

int settingsClamp(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

qoaSettings::qoaSettings() : redrawTiming(), workstationState() {
  // The qualified name binds the call to this class's reset. workstationState gets its start value
  // only from the initializer above, as reset does not touch it.
  qoaSettings::reset();
}

qoaSettings::~qoaSettings() {}

bool qoaSettings::reset() {
  layoutOffset = 100;
  for (qoPoint& position : windowPositions) position.set(-1, -1);
  lyricsPanelPosition.set(-1, -1);
  keptFlagD = false;
  keptFlagE = false;
  keptFlagF = true;
  redrawTiming.reset();
  wheelMode = 0;
  keptFlagA = false;
  autoBackup = true;
  backupLimit = 10;
  keptFlagB = false;
  scoreFolder.clear();
  waveFolder.clear();
  midiFileFolder.clear();
  barNumberPlacement = 2;
  keptFlagC = true;
  showLogo = true;
  partPresetFolder = "default";
  partListFlag = true;
  manualBackupButton = true;
  selectModeOnOpen = false;
  keptCount = 12;
  printDialogChoice.clear();
  lyricAutoSlur = true;
  lyricExtensionStyle = 2;
  soundStateName.clear();
  useClipboard = true;
  showCursorInfo = false;
  clockMode = 1;
  midiAlsoInAudioMode = false;
  audioAlsoInMidiMode = false;
  initialMidiModule.clear();
  playStartWait = 100;
  midiInFlag = true;
  startupPaneFlag = false;
  startupPaneValue = 0;
  addPartFlag = true;
  noteNameInput = true;
  recordLimitMb = 64;
  recordWaveDisplay = true;
  dynamicsPreset = 1;
  userMenuFile.clear();
  midiMapperModule.clear();
  midiInputDevice.clear();
  bitmapViewer.clear();
  rightsInfo.clear();
  contactInfo.clear();
  fftBits = 10;
  clipboardFilterValue = 1;
  instColumns.clear();
  return true;
}

// The main output of the clock mode is lit, and the other one follows its "also" flag: mode 2 with
// midiAlsoInAudioMode lights both. A null pointer skips that result.
bool qoaSettings::outputLamps(bool* midiLamp, bool* audioLamp) const {
  bool midi = clockMode == 1;
  bool audio = clockMode == 2;
  if (clockMode == 1) audio = audioAlsoInMidiMode;
  if (clockMode == 2) midi = midiAlsoInAudioMode;
  if (midiLamp) *midiLamp = midi;
  if (audioLamp) *audioLamp = audio;
  return true;
}

// Agrees with outputLamps in modes 1 and 2. For another clockMode the flags alone decide here,
// while outputLamps reports both as off.
bool qoaSettings::isOutputActive(int kind) const {
  if (kind == 1) return clockMode == 1 || midiAlsoInAudioMode;
  if (kind == 2) return clockMode == 2 || audioAlsoInMidiMode;
  return false;
}

bool qoaSettings::activeOutputs(bool* midi, bool* audio) const {
  if (midi) *midi = isOutputActive(1);
  if (audio) *audio = isOutputActive(2);
  return true;
}

qoStr qoaSettings::initialModuleName(int kind) const {
  qoaRackLookup* rack = qoaRackLookup::instance();
  if (kind != 1 || !rack) return qoStr("");
  // The stored name counts only while the rack has such a module; otherwise the rack's default is
  // answered and the stored name stays unchanged.
  if (rack->hasMidiModule(initialMidiModule)) return initialMidiModule;
  return rack->defaultModuleName();
}

bool qoaSettings::prepareNewPartSound(qoaSoundChoice* choice) const {
  if (!choice) return false;
  // Reset first, so nothing of an earlier choice remains; in audio mode only the kind is set after
  // that.
  choice->reset();
  if (clockMode == 1) {
    choice->kind = 1;
    choice->moduleName = initialModuleName(1);
  } else if (clockMode == 2) {
    choice->kind = 3;
  }
  return true;
}

bool qoaSettings::chooseFirstClockMode(int midiOutDevices, int waveOutDevices) {
  // Audio is chosen only when it is the sole kind present: 0 and 1 devices give 2, but 0 and 0
  // give 1.
  clockMode = midiOutDevices <= 0 && waveOutDevices > 0 ? 2 : 1;
  return true;
}

// Index 0 gives 10 and index 4 gives 50; a negative index ends at the lower limit of 10.
int qoaSettings::backupLimitForIndex(int index) {
  return backupLimitFromValue(10 * (index + 1));
}

int qoaSettings::backupLimitFromValue(int value) {
  return value < 10 ? 10 : value;
}

int qoaSettings::redrawModeForIndex(int index) {
  return index + 1;
}

int qoaSettings::dynamicsPresetForIndex(int index) {
  return index + 1;
}

int qoaSettings::lyricStyleForIndex(int index) {
  return index + 1;
}

// An empty entry gives the same 10 as reset; others are held to 8..12, so "16" becomes 12.
int qoaSettings::fftBitsFromEntry(qoStr entry) {
  if (entry.length() == 0) return 10;
  return settingsClamp(entry.toInt(), 8, 12);
}

// An empty entry gives the default 64; "500" becomes 200 and "0" becomes 1.
int qoaSettings::recordLimitFromEntry(qoStr entry) {
  if (entry.length() == 0) return 64;
  return settingsClamp(entry.toInt(), 1, 200);
}

bool qoaSettings::setBitmapViewer(qoStr text) {
  // Only the quotes around the text go: a quoted path keeps its blanks, and
  // a quote inside the text stays where the user put it.
  int first = 0;
  // The end is exclusive. For a text of quotes only, the first loop already reaches it and the
  // stored path is empty.
  int end = text.length();
  while (first < end && text.charAt(first) == '"') ++first;
  while (end > first && text.charAt(end - 1) == '"') --end;
  qoStr plain("");
  for (int i = first; i < end; ++i) plain += text.charAt(i);
  bitmapViewer = plain;
  return true;
}

// The slots 0, 1 and 2 must keep the order that applyWindowPositions reads.
bool qoaSettings::storeWindowPositions(const qoPoint& cursor, const qoPoint& itemEdit, const qoPoint& chord) {
  windowPositions[0] = cursor;
  windowPositions[1] = itemEdit;
  windowPositions[2] = chord;
  return true;
}

bool qoaSettings::applyWindowPositions(qoPoint& cursor, qoPoint& itemEdit, qoPoint& chord) const {
  cursor = windowPositions[0];
  itemEdit = windowPositions[1];
  chord = windowPositions[2];
  return true;
}

qoaSettings* qoaSettings::instance() {
  return g_settings;
}

bool qoaSettings::createGlobal() {
  // Settings held by an earlier object are discarded; the new one starts with the defaults.
  destroyGlobal();
  g_settings = new (std::nothrow) qoaSettings();
  return g_settings != nullptr;
}

bool qoaSettings::destroyGlobal() {
  delete g_settings;
  g_settings = nullptr;
  return true;
}
