/*
 * Loads the stored settings container into a qoaSettings and a suRack, with some records going
 * straight to the installed keyboard and window objects. Fields are stored by position, without
 * names, so the code must consume exactly the bytes of the stored version, even for values it
 * drops. Control runs from readFile through readPayload to the main window, sound and settings
 * sections, and the first nonzero result stops the rest. Reads are not tested one by one: the code
 * relies on in.failed staying set and tests it before lists are applied and at the end of
 * sections. Domain checks on the settings come last, after a complete read.
 */
#include "qofSettingsReader.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qofDocReader.h"
#include "qofKeyboardSettings.h"
#include "qofWindowSettings.h"
#include "suAnalysisSet.h"
#include "suObjReader.h"
#include "suRack.h"
#include "suDeviceSetupReader.h"
#include "suWorkspaceReader.h"

static const char* const kSettingsReaderTag = "qofSettingsReader";

// A payload that ends before its last field.
static const int kCutShort = 12;

qofSettingsReader::qofSettingsReader() {}

qofSettingsReader::~qofSettingsReader() {}

int qofSettingsReader::read(qoaSettings& settings, suRack& rack) {
  return readFile(findConfigFile(), settings, rack);
}

// Loads the container into memory, walks it, then clamps. On a nonzero result from the payload the
// settings can hold a mix of newly read and earlier values, and clampToDomains has not run.
int qofSettingsReader::readFile(qoStr path, qoaSettings& settings, suRack& rack) {
  qoByteBuffer payload;
  int result = qofDocReader::loadContainer(path, "QOMV-0900-CONF", false, 933, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  result = readPayload(in, settings, rack);
  // A last net for a section that ran past the end without reporting it; without it such a file
  // would count as read.
  if (result == 0 && in.failed) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 1);
    result = kCutShort;
  }
  if (result == 0) clampToDomains(settings);
  return result;
}

// The leading byte is consumed but not used, since versions are kept per section. The three
// sections have no length in front of them, so a section can be found only by reading the ones
// before it in full.
int qofSettingsReader::readPayload(qoMemReader& in, qoaSettings& settings, suRack& rack) {
  in.readUInt8();
  int result = readMainWindow(in, settings);
  if (result == 0) result = readSound(in, settings, rack);
  if (result == 0) result = readSettings(in, settings);
  return result;
}

// A stored count of entries of entrySize bytes that the block cannot hold
// means a damaged file; refusing it keeps a huge count from spinning.
static bool entriesFit(const qoMemReader& in, int count, int entrySize) {
  // Widening count before the multiplication keeps the product from overflowing an int. An exact
  // fit passes: 1000 entries of 4 bytes need 4000 bytes, so 4000 left is accepted and 3999 is
  // refused.
  return (long long)count * entrySize <= (long long)(in.size - in.position);
}

int qofSettingsReader::readMainWindow(qoMemReader& in, qoaSettings& settings) {
  // Held until the end of the method, where it decides whether an instrument column list follows
  // the switches.
  int version = in.readUInt8();
  int result = readWindowPositions(in, settings);
  if (result != 0) return result;
  result = readControlStates(in);
  if (result != 0) return result;
  // Keyboard: version, flag, then the assignment list.
  in.readUInt8();
  int showParameters = in.readUInt8();
  in.readUInt8();
  int count = in.readUInt16();
  // An entry takes 5 bytes: one version byte, two for the slot and two for the type.
  if (!entriesFit(in, count, 5)) return kCutShort;
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < count; ++i) {
    in.readUInt8();
    int slot = in.readUInt16();
    int type = in.readUInt16();
    // Only pad slots (stored 1..16) with one of the 40 parameter codes
    // have a controller and a place in the type map; a damaged pair is
    // dropped and the others kept.
    if (slot < 1 || slot > 16 || type < 1 || type > 40) {
      traceLog("E:%s:%d\n", kSettingsReaderTag, 7);
      continue;
    }
    // The slot comes first and the type second, both already turned from file codes into the
    // program's values. If a slot appears twice, both pairs are kept and assigned in file order.
    pairs.emplace_back(decode2(slot), decode1(type));
  }
  // Tested before the keyboard is touched, so a list that breaks off leaves the present
  // assignments alone.
  if (in.failed) return kCutShort;
  if (qofKeyboardSettings* keyboard = qofKeyboardSettings::instance()) {
    keyboard->setShowParameters(showParameters != 0);
    // Clearing first means a pad the file does not mention ends up unassigned instead of keeping
    // its earlier type. The type map is rebuilt once, after the last assignment.
    keyboard->unassignPads();
    for (const auto& pair : pairs) keyboard->assign(pair.first, pair.second);
    keyboard->rebuildTypeMap();
  }
  result = readMainSwitches(in);
  if (result != 0) return result;
  if (version >= 1) {
    // Instrument list columns: code, version, shown bits, check bits
    // (bit 0 mode 1, bit 1 mode 2). A code without a column id, or an id
    // read before, is dropped.
    in.readUInt8();
    in.readUInt8();
    count = in.readUInt16();
    // Four single bytes per column: code, version, shown bits and check bits.
    if (!entriesFit(in, count, 4)) return kCutShort;
    std::vector<qoaSettings::InstColumnState> columns;
    for (int i = 0; i < count; ++i) {
      qoaSettings::InstColumnState state;
      state.id = decode48(in.readUInt8());
      in.readUInt8();
      int shown = in.readUInt8();
      int checked = in.readUInt8();
      // A stored 3 shows the column in both modes, 2 for audio only and 0 in neither.
      state.shownMidi = (shown & 1) != 0;
      state.shownAudio = (shown & 2) != 0;
      state.checkedMidi = (checked & 1) != 0;
      state.checkedAudio = (checked & 2) != 0;
      // Starting from true for id 0 lets one test drop both unknown codes and repeats. Of two
      // entries with the same id the first is kept.
      bool known = state.id == 0;
      for (const auto& kept : columns) known = known || kept.id == state.id;
      if (!known) columns.push_back(state);
    }
    if (in.failed) return kCutShort;
    // The list is replaced as a whole, and only after a complete read. A stored count of 0
    // therefore empties it, while a version 0 section leaves it unchanged.
    settings.instColumns.swap(columns);
  }
  return in.failed ? kCutShort : 0;
}

int qofSettingsReader::readControlStates(qoMemReader& in) {
  // Version, count, then (version, identifier, state) per control; an
  // identifier the frame does not have is skipped.
  in.readUInt8();
  // This count is one byte wide, whereas the switch list uses two; the writer has to keep the same
  // widths.
  int count = in.readUInt8();
  if (!entriesFit(in, count, 4)) return kCutShort;
  std::vector<std::pair<int, int>> states;
  for (int i = 0; i < count; ++i) {
    in.readUInt8();
    int id = decode31(in.readUInt16());
    int state = in.readUInt8();
    if (id != 0) states.emplace_back(id, state);
  }
  // The states are collected first and applied after this test, so a truncated list changes no
  // control. Without a window the bytes have still been consumed, which keeps the next record in
  // place.
  if (in.failed) return kCutShort;
  if (qofWindowSettings* window = qofWindowSettings::instance())
    for (const auto& state : states) window->setFrameState(state.first, state.second);
  return 0;
}

// Works like readControlStates but keeps unknown entries as id 0 and passes over them when
// applying. A nonzero state byte turns a switch on, and a switch the file does not list is not
// touched.
int qofSettingsReader::readMainSwitches(qoMemReader& in) {
  // Version, count, then (version, identifier, state) per switch; an
  // identifier the table does not know becomes 0, which names no switch.
  in.readUInt8();
  int count = in.readUInt16();
  if (!entriesFit(in, count, 4)) return kCutShort;
  std::vector<std::pair<int, int>> states;
  for (int i = 0; i < count; ++i) {
    in.readUInt8();
    int id = decode32(in.readUInt16());
    int state = in.readUInt8();
    states.emplace_back(id, state);
  }
  if (in.failed) return kCutShort;
  if (qofWindowSettings* window = qofWindowSettings::instance())
    for (const auto& state : states)
      if (state.first != 0) window->setSwitch(state.first, state.second != 0);
  return 0;
}

int qofSettingsReader::readWindowPositions(qoMemReader& in, qoaSettings& settings) {
  int version = in.readUInt8();
  // No count is stored, so the version gives it: version 0 holds four positions, and the fifth
  // then keeps the value it had. The settings need room for five.
  int stored = version >= 1 ? 5 : 4;
  for (int i = 0; i < stored; ++i) {
    int x = in.readInt16();
    int y = in.readInt16();
    // One test covers both coordinates, so a half-read point is never stored. Points before it
    // have already been set.
    if (in.failed) return kCutShort;
    settings.windowPositions[i].set(x, y);
  }
  return 0;
}

int qofSettingsReader::readAnalyser(qoMemReader& in) {
  // Read whole into a set of its own first, so a record that fails part
  // way leaves the panel's settings as they were.
  const int version = in.position < in.size ? *in.cursor : 0;
  // The version was only peeked at through the cursor. It belongs to the record, and the codec
  // below must still find it as the first byte.
  if (version > 2) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 2);
    return 30;
  }
  std::unique_ptr<suAnalysisSet> read(new (std::nothrow) suAnalysisSet());
  suObjReader codec;
  if (!read || codec.readSpectrumSet(&in, *read) != 0 || in.failed) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 3);
    return 30;
  }
  qofWindowSettings* window = qofWindowSettings::instance();
  suAnalysisSet* live = window ? window->analyserSettings() : nullptr;
  // The live set is changed only here, after the whole record has been read. With no panel the
  // record is dropped and the result is still 0.
  if (live && !live->copyFrom(*read)) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 8);
    return 30;
  }
  return 0;
}

// The version decides which blocks lie between the fixed fields. Version 3 holds the device name,
// a byte and the workspace block, the MIDI-in flag and the analyser record; version 5 has the
// device block in place of the workspace block and ends with the input volume.
int qofSettingsReader::readSound(qoMemReader& in, qoaSettings& settings, suRack& rack) {
  int version = in.readUInt8();
  if (version == 0) in.readDouble();  // an older workstation value
  settings.midiInputDevice = in.readShortString();
  if (version >= 1 && version <= 4) {
    in.readUInt8();
    suWorkspaceReader workspace;
    // The workspace reader is bound to the rack's workstation before it reads, and a failed
    // binding skips the read.
    int result = workspace.bindReader(nullptr, &rack.workstation);
    if (result == 0) result = workspace.readAll(in, rack);
    if (result != 0) {
      traceLogRaw("mui error code %d\n", result);
      traceLog("E:%s:%d\n", kSettingsReaderTag, 4);
      return result;
    }
  }
  if (version >= 5) {
    suDeviceSetupReader devices;
    int result = devices.readAll(in, rack);
    if (result != 0) {
      traceLog("E:%s:%d\n", kSettingsReaderTag, 40);
      return result;
    }
  }
  if (version >= 2) settings.midiInFlag = in.readUInt8() != 0;
  if (version >= 3) {
    int result = readAnalyser(in);
    if (result != 0) return result;
  }
  // The "pitch offset" is the workstation's input volume, which it holds
  // to -1..1.
  if (version >= 4) {
    double offset = in.readDouble();
    // Tested before use, so a value from a cut-off payload never reaches the workstation.
    if (in.failed) return kCutShort;
    rack.workstation.setInputVolume(offset);
  }
  return in.failed ? kCutShort : 0;
}

static bool readFlag(qoMemReader& in) { return in.readUInt8() != 0; }

// Fields follow the file order, and later versions only add fields at the end. The version tests
// must therefore stay in ascending order, and a new field needs a new version number here and in
// qofSettingsWriter::writeSettings. Fields a version lacks are not assigned.
int qofSettingsReader::readSettings(qoMemReader& in, qoaSettings& s) {
  int version = in.readUInt8();
  if (version < 6) return readSettingsOld(in, version, s);
  s.wheelMode = decode29(in.readUInt8());
  s.keptFlagA = readFlag(in);
  s.autoBackup = readFlag(in);
  s.backupLimit = in.readUInt16();
  s.keptFlagB = readFlag(in);
  s.scoreFolder = in.readShortString();
  s.waveFolder = in.readShortString();
  s.midiFileFolder = in.readShortString();
  in.readUInt8();
  s.barNumberPlacement = (unsigned char)decode30(in.readUInt8());
  s.keptFlagC = readFlag(in);
  // Stored unsigned, so 0xFFFFFFFF arrives as -1, which clampToDomains replaces with the default.
  s.redrawTiming.interval = (int)in.readUInt32();
  s.showLogo = readFlag(in);
  s.partPresetFolder = in.readShortString();
  s.partListFlag = readFlag(in);
  s.manualBackupButton = readFlag(in);
  s.keptCount = in.readUInt16();
  s.printDialogChoice = in.readShortString();
  s.useClipboard = readFlag(in);
  s.showCursorInfo = readFlag(in);
  s.bitmapViewer = in.readShortString();
  s.redrawTiming.mode = decode44(in.readUInt8());
  s.rightsInfo = in.readShortString();
  s.contactInfo = in.readShortString();
  s.fftBits = in.readUInt8();
  // The block's length is checked against what the payload still holds
  // before anything is copied.
  uint32_t length = in.readUInt32();
  if (in.failed || length > (uint32_t)(in.size - in.position)) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 5);
    return kCutShort;
  }
  // The old block goes first, so a stored length of 0 leaves the state empty rather than keeping
  // earlier bytes.
  s.workstationState.release();
  if (length > 0 && (!s.workstationState.setSize((int)length) ||
                     !in.read(s.workstationState.data, (int)length))) {
    traceLog("E:%s:%d\n", kSettingsReaderTag, 6);
    return kCutShort;
  }
  if (version >= 7) {
    s.midiMapperModule = in.readShortString();
    s.soundStateName = in.readShortString();
  }
  if (version >= 8) s.userMenuFile = in.readShortString();
  if (version >= 9) in.readUInt8();
  if (version >= 10) {
    s.playStartWait = (int)in.readUInt32();
    in.readUInt8();
    s.initialMidiModule = in.readShortString();
  }
  if (version >= 11) {
    // These three values have no place in the settings but must be consumed, or the flag after
    // them would be read from the wrong byte.
    in.readShortString();
    in.readUInt8();
    in.readUInt8();
    s.startupPaneFlag = readFlag(in);
  }
  if (version >= 12) s.clockMode = decode47(in.readUInt8());
  if (version >= 13) s.dynamicsPreset = decode62(in.readUInt8());
  if (version >= 14) {
    s.audioAlsoInMidiMode = readFlag(in);
    s.midiAlsoInAudioMode = readFlag(in);
  }
  if (version >= 15) s.noteNameInput = readFlag(in);
  if (version >= 16) s.lyricAutoSlur = readFlag(in);
  if (version >= 17) s.lyricExtensionStyle = decode67(in.readUInt8());
  if (version >= 18) s.selectModeOnOpen = readFlag(in);
  if (version >= 19) s.recordLimitMb = (int)in.readUInt32();
  if (version >= 20) {
    s.keptFlagD = readFlag(in);
    s.keptFlagE = readFlag(in);
    s.keptFlagF = readFlag(in);
  }
  if (version >= 21) s.recordWaveDisplay = readFlag(in);
  // Also runs for versions before 12, on the value the settings already held. A 0 becomes 1 here,
  // before clampToDomains could replace it with the default.
  if (s.clockMode == 0) s.clockMode = 1;
  return in.failed ? kCutShort : 0;
}

// Matches the newer order up to showCursorInfo and then differs, which is why it is a separate
// method. A version 3 section, for example, goes on with the viewer, the redraw mode and two
// dropped strings, then ends. It leaves workstationState untouched.
int qofSettingsReader::readSettingsOld(qoMemReader& in, int version, qoaSettings& s) {
  s.wheelMode = decode29(in.readUInt8());
  s.keptFlagA = readFlag(in);
  s.autoBackup = readFlag(in);
  s.backupLimit = in.readUInt16();
  s.keptFlagB = readFlag(in);
  s.scoreFolder = in.readShortString();
  s.waveFolder = in.readShortString();
  s.midiFileFolder = in.readShortString();
  in.readUInt8();  // a setting the current order no longer stores
  s.barNumberPlacement = (unsigned char)decode30(in.readUInt8());
  s.keptFlagC = readFlag(in);
  s.redrawTiming.interval = (int)in.readUInt32();
  s.showLogo = readFlag(in);
  s.partPresetFolder = in.readShortString();
  s.partListFlag = readFlag(in);
  s.manualBackupButton = readFlag(in);
  s.keptCount = in.readUInt16();
  s.printDialogChoice = in.readShortString();
  s.useClipboard = readFlag(in);
  s.showCursorInfo = readFlag(in);
  if (version >= 1) s.bitmapViewer = in.readShortString();
  if (version >= 2) {
    s.redrawTiming.mode = decode44(in.readUInt8());
    in.readShortString();
  }
  if (version >= 3) in.readShortString();
  if (version >= 4) s.fftBits = in.readUInt8();
  if (version >= 5) {
    s.rightsInfo = in.readShortString();
    s.contactInfo = in.readShortString();
    // Passes over 26 bytes that have no field in the settings, so that the section is consumed to
    // its end.
    for (int i = 0; i < 26; ++i) in.readUInt8();
  }
  return in.failed ? kCutShort : 0;
}

// Each value is tested by itself, so one bad value does not reset the others. Flags need no test
// because readFlag turns any byte into a bool.
bool qofSettingsReader::clampToDomains(qoaSettings& s) {
  // The defaults come from a fresh settings object, so they stay the
  // settings' own.
  qoaSettings defaults;
  if (s.wheelMode < 0 || s.wheelMode > 2) s.wheelMode = defaults.wheelMode;
  // Accepts the tens from 10 to 100. A stored 45 lies in the range but leaves a remainder of 5, so
  // it takes the default.
  if (s.backupLimit < 10 || s.backupLimit > 100 || s.backupLimit % 10 != 0)
    s.backupLimit = defaults.backupLimit;
  // An upper bound is enough for an unsigned value: a decoded -1 was cast to 255 and fails here.
  if (s.barNumberPlacement > 2) s.barNumberPlacement = defaults.barNumberPlacement;
  if (s.redrawTiming.mode < 1 || s.redrawTiming.mode > 2) s.redrawTiming.mode = defaults.redrawTiming.mode;
  // Stored unsigned; a value that does not fit a positive int is damage.
  if (s.redrawTiming.interval < 0) s.redrawTiming.interval = defaults.redrawTiming.interval;
  if (s.playStartWait < 0) s.playStartWait = defaults.playStartWait;
  if (s.fftBits < 8 || s.fftBits > 12) s.fftBits = defaults.fftBits;
  if (s.recordLimitMb < 1 || s.recordLimitMb > 200) s.recordLimitMb = defaults.recordLimitMb;
  if (s.clockMode < 1 || s.clockMode > 2) s.clockMode = defaults.clockMode;
  if (s.dynamicsPreset < 1 || s.dynamicsPreset > 3) s.dynamicsPreset = defaults.dynamicsPreset;
  if (s.lyricExtensionStyle < 1 || s.lyricExtensionStyle > 2) s.lyricExtensionStyle = defaults.lyricExtensionStyle;
  return true;
}
