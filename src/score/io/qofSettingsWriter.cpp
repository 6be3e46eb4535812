/*
 * Builds the settings payload in memory from a qoaSettings, a suRack and the installed keyboard
 * and window objects, then hands it to qofDocWriter as one container. Since the container is
 * written last, a section that fails ends the save before any file is written. Sections are stored
 * in their newest form only, in the order and field widths that qofSettingsReader expects. The two
 * classes must be changed together, because a field missing on one side shifts everything after
 * it.
 */
#include "qofSettingsWriter.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qofDocWriter.h"
#include "qofKeyboardSettings.h"
#include "qofWindowSettings.h"
#include "suAnalysisSet.h"
#include "suObjWriter.h"
#include "suRack.h"
#include "suDeviceSetupWriter.h"

static const char* const kSettingsWriterTag = "qofSettingsWriter";

qofSettingsWriter::qofSettingsWriter() {}

qofSettingsWriter::~qofSettingsWriter() {}

int qofSettingsWriter::write(const qoaSettings& settings, suRack& rack) {
  return writeFile(configFileName(), settings, rack);
}

int qofSettingsWriter::writeFile(qoStr path, const qoaSettings& settings, suRack& rack) {
  qoByteBuffer payload;
  int result = writePayload(payload, settings, rack);
  if (result != 0) return result;
  // The append calls are not checked where they are made, so a buffer failure is caught here once
  // for the whole payload, before the file is written.
  if (payload.failure()) {
    traceLog("E:%s:%d\n", kSettingsWriterTag, 1);
    return 3;
  }
  // The pair 9, 33 is the 933 that the reader passes to loadContainer.
  return qofDocWriter::writeContainer(path, "QOMV-0900-CONF", false, 9, 33, payload);
}

// The leading 0 is the byte readPayload consumes without using. The first failing section stops
// the rest, and its code goes back to the caller.
int qofSettingsWriter::writePayload(qoByteBuffer& out, const qoaSettings& settings, suRack& rack) {
  out.appendUInt8(0);
  int result = writeMainWindow(out, settings);
  if (result == 0) result = writeSound(out, settings, rack);
  if (result == 0) result = writeSettings(out, settings);
  return result;
}

int qofSettingsWriter::writeMainWindow(qoByteBuffer& out, const qoaSettings& settings) {
  // Version 1 tells the reader that an instrument column list follows the switches.
  out.appendUInt8(1);
  int result = writeWindowPositions(out, settings);
  if (result == 0) result = writeControlStates(out);
  if (result != 0) return result;
  // Keyboard: version, flag, then the assignment list: the pad slots
  // (2..17) that carry a parameter type.
  qofKeyboardSettings* keyboard = qofKeyboardSettings::instance();
  out.appendUInt8(0);
  out.appendUInt8(keyboard && keyboard->showParameters() ? 1 : 0);
  out.appendUInt8(0);
  // The count stands before the entries, so the slots are walked twice. Both loops must use the
  // same test, or the stored count would not match the entries that follow. Without a keyboard
  // both loops end at once and the count is 0.
  int count = 0;
  for (int slot = 2; keyboard && slot <= 17; ++slot)
    if (encode1(keyboard->typeOf(slot)) != 0) ++count;
  out.appendUInt16((unsigned int)count);
  for (int slot = 2; keyboard && slot <= 17; ++slot) {
    int type = encode1(keyboard->typeOf(slot));
    if (type == 0) continue;
    out.appendUInt8(0);
    // The code stored for slots 2 to 17 has to lie in 1 to 16, since the reader drops pairs
    // outside that range.
    out.appendUInt16((unsigned int)encode2(slot));
    out.appendUInt16((unsigned int)type);
  }
  result = writeMainSwitches(out);
  if (result != 0) return result;
  // Instrument list columns: code, version 1, shown bits, check bits (bit
  // 0 mode 1, bit 1 mode 2) of each column with a file code.
  out.appendUInt8(0);
  out.appendUInt8(0);
  // Counted ahead with the same test as the writing loop below, because columns without a file
  // code are left out.
  int columns = 0;
  for (const auto& state : settings.instColumns)
    if (encode48(state.id) != 0) ++columns;
  // The count field is two bytes wide, so 65535 is the most it can hold.
  if (columns > 65535) {
    traceLog("E:%s:%d\n", kSettingsWriterTag, 3);
    return 16;
  }
  out.appendUInt16((unsigned int)columns);
  for (const auto& state : settings.instColumns) {
    int code = encode48(state.id);
    if (code == 0) continue;
    out.appendUInt8((unsigned int)code);
    out.appendUInt8(1);
    // Bit 0 is MIDI and bit 1 is audio: a column shown in both modes gives 3, one shown only for
    // audio gives 2.
    out.appendUInt8((state.shownMidi ? 1 : 0) | (state.shownAudio ? 2 : 0));
    out.appendUInt8((state.checkedMidi ? 1 : 0) | (state.checkedAudio ? 2 : 0));
  }
  return 0;
}

int qofSettingsWriter::writeControlStates(qoByteBuffer& out) {
  // Only children whose identifier has a file code (1..4) are stored: a
  // code 0 would name no child when read.
  std::vector<std::pair<int, int>> states;
  if (qofWindowSettings* window = qofWindowSettings::instance())
    for (const auto& state : window->frameStates())
      if (encode31(state.first) != 0) states.push_back(state);
  // The count is one byte; more would misalign everything after it.
  if (states.size() > 255) {
    traceLog("E:%s:%d\n", kSettingsWriterTag, 4);
    return 16;
  }
  // Nothing is appended before the size test above has passed, so the count always matches the
  // entries.
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)states.size());
  for (const auto& state : states) {
    out.appendUInt8(0);
    out.appendUInt16((unsigned int)encode31(state.first));
    // Only the low byte of the state is kept: 257 is stored as 1 and -1 as 255, and the reader
    // hands back that byte value, not the original number.
    out.appendUInt8((unsigned int)state.second & 0xff);
  }
  return 0;
}

int qofSettingsWriter::writeMainSwitches(qoByteBuffer& out) {
  // Switch 1 (the MIDI setup lamp) and 10 are never stored; without the
  // main window the list is empty.
  qofWindowSettings* window = qofWindowSettings::instance();
  out.appendUInt8(0);
  // The version and a zero count are still written, because the reader expects this record whether
  // or not it holds switches.
  if (!window) {
    out.appendUInt16(0);
    return 0;
  }
  static const int kStored[] = {2, 3, 4, 5, 6, 7, 8, 9, 11};
  // Taken from the table's size, so it follows when an id is added. With nine ids the record is 1
  // + 2 + 9 * 4 = 39 bytes long.
  out.appendUInt16((unsigned int)(sizeof kStored / sizeof kStored[0]));
  for (int id : kStored) {
    out.appendUInt8(0);
    out.appendUInt16((unsigned int)encode32(id));
    out.appendUInt8(window->switchOn(id) ? 1 : 0);
  }
  return 0;
}

int qofSettingsWriter::writeWindowPositions(qoByteBuffer& out, const qoaSettings& settings) {
  // Version 1 stands for five positions. No count is stored, so windowPositions must hold exactly
  // five points, 20 bytes in all; another size needs a new version and a matching change in
  // readWindowPositions.
  out.appendUInt8(1);
  for (const qoPoint& position : settings.windowPositions) {
    out.appendInt16(position.x);
    out.appendInt16(position.y);
  }
  return 0;
}

int qofSettingsWriter::writeAnalyser(qoByteBuffer& out) {
  // A program without the analyser panel stores what a fresh one holds.
  qofWindowSettings* window = qofWindowSettings::instance();
  suAnalysisSet* live = window ? window->analyserSettings() : nullptr;
  std::unique_ptr<suAnalysisSet> fresh;
  // The fresh set is owned by the unique_ptr and live merely points at it, so it has to stay in
  // scope until the codec has written it. If the allocation fails, live stays null and the test
  // below returns 30.
  if (!live) {
    fresh.reset(new (std::nothrow) suAnalysisSet());
    live = fresh.get();
  }
  suObjWriter codec;
  // No version byte is put in front here: the record is the codec's alone, and the reader passes
  // it to its codec from the first byte.
  if (!live || codec.writeSpectrumSet(&out, *live) != 0) {
    traceLog("E:%s:%d\n", kSettingsWriterTag, 5);
    return 30;
  }
  return 0;
}

int qofSettingsWriter::writeSound(qoByteBuffer& out, const qoaSettings& settings, suRack& rack) {
  // Version 5 makes the reader expect the device block straight after the device name, without the
  // workspace block of versions 1 to 4.
  out.appendUInt8(5);
  out.appendShortString(settings.midiInputDevice);
  // A device block that cannot be stored whole fails the save, so that
  // the file there is kept rather than replaced by one that misreads.
  suDeviceSetupWriter devices;
  if (devices.writeAll(out, rack) != 0) {
    traceLog("E:%s:%d\n", kSettingsWriterTag, 2);
    return 17;
  }
  out.appendUInt8(settings.midiInFlag ? 1 : 0);
  int result = writeAnalyser(out);
  if (result != 0) return result;
  // The format's "pitch offset" is the workstation's input volume: the
  // one value it holds to -1..1 and scales by 12.
  out.appendDouble(rack.workstation.inputVolume());
  return 0;
}

static void appendFlag(qoByteBuffer& out, bool flag) { out.appendUInt8(flag ? 1 : 0); }

int qofSettingsWriter::writeSettings(qoByteBuffer& out, const qoaSettings& s) {
  // Must equal the newest version that readSettings handles. The numbered comments below name the
  // version that brought in the fields after them. Numbers are stored as they are held; their
  // ranges are checked when they are read back.
  out.appendUInt8(21);
  out.appendUInt8((unsigned int)encode29(s.wheelMode));
  appendFlag(out, s.keptFlagA);
  appendFlag(out, s.autoBackup);
  out.appendUInt16((unsigned int)s.backupLimit);
  appendFlag(out, s.keptFlagB);
  out.appendShortString(s.scoreFolder);
  out.appendShortString(s.waveFolder);
  out.appendShortString(s.midiFileFolder);
  // Fills the place of a byte that the reader skips; leaving it out would shift the fields behind
  // it.
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)encode30(s.barNumberPlacement));
  appendFlag(out, s.keptFlagC);
  out.appendUInt32((unsigned int)s.redrawTiming.interval);
  appendFlag(out, s.showLogo);
  out.appendShortString(s.partPresetFolder);
  appendFlag(out, s.partListFlag);
  appendFlag(out, s.manualBackupButton);
  out.appendUInt16((unsigned int)s.keptCount);
  out.appendShortString(s.printDialogChoice);
  appendFlag(out, s.useClipboard);
  appendFlag(out, s.showCursorInfo);
  out.appendShortString(s.bitmapViewer);
  out.appendUInt8((unsigned int)encode44(s.redrawTiming.mode));
  out.appendShortString(s.rightsInfo);
  out.appendShortString(s.contactInfo);
  out.appendUInt8((unsigned int)s.fftBits);
  // The length goes before the bytes so that the reader can check it against what is left of the
  // payload. An empty state stores a length of 0.
  out.appendUInt32((unsigned int)s.workstationState.size);
  out.appendBytes(s.workstationState.data, s.workstationState.size);
  // 7
  out.appendShortString(s.midiMapperModule);
  out.appendShortString(s.soundStateName);
  // 8, 9
  out.appendShortString(s.userMenuFile);
  out.appendUInt8(0);
  // 10
  out.appendUInt32((unsigned int)s.playStartWait);
  out.appendUInt8(0);
  out.appendShortString(s.initialMidiModule);
  // 11
  out.appendShortString(qoStr());
  // These two zeros and the string before them fill the places readSettings drops ahead of
  // startupPaneFlag.
  out.appendUInt8(0);
  out.appendUInt8(0);
  appendFlag(out, s.startupPaneFlag);
  // 12 to 18
  out.appendUInt8((unsigned int)encode47(s.clockMode));
  out.appendUInt8((unsigned int)encode62(s.dynamicsPreset));
  appendFlag(out, s.audioAlsoInMidiMode);
  appendFlag(out, s.midiAlsoInAudioMode);
  appendFlag(out, s.noteNameInput);
  appendFlag(out, s.lyricAutoSlur);
  out.appendUInt8((unsigned int)encode67(s.lyricExtensionStyle));
  appendFlag(out, s.selectModeOnOpen);
  // 19 to 21
  out.appendUInt32((unsigned int)s.recordLimitMb);
  appendFlag(out, s.keptFlagD);
  appendFlag(out, s.keptFlagE);
  appendFlag(out, s.keptFlagF);
  appendFlag(out, s.recordWaveDisplay);
  // Nothing in this section reports a failure of its own; a buffer that could not take the data
  // shows in writeFile's test.
  return 0;
}
