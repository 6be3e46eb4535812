/*
 * Gives the sound code a host to talk to: most notices and refresh requests here do nothing and
 * return a fixed answer, while some are passed on to the sound side. The sound side may be null,
 * so it is tested before use. Folder paths are all built from two roots, both empty here, and an
 * empty root makes everything derived from it empty too. The sound-data functions turn an
 * instrument path into a data path first and open that file afterwards. One global pointer holds
 * the installed host, without owning it.
 */
#include "muiMain.h"

#include <windows.h>

#include <new>
#include <vector>

#include "muiSoundSide.h"
#include "qoFileAccess.h"
#include "qoFolderPath.h"
#include "qoFsFileR.h"
#include "qoFsFileW.h"
#include "qoTrace.h"

static muiMain* g_installedHost = nullptr;

muiMain::muiMain() : handle(0), window(nullptr), m_soundSide(nullptr) {}

muiMain::~muiMain() {
  // Only the installed host clears the pointer. If another host has been installed since,
  // destroying this one must leave that one in place.
  if (g_installedHost == this) g_installedHost = nullptr;
  imageFolder.clear();
}

// ---- The program

intptr_t muiMain::instanceHandle() const {
  return handle;
}

bool muiMain::startUp(intptr_t value) {
  handle = value;
  return true;
}

bool muiMain::shutDown() {
  return true;
}

bool muiMain::setImageFolder(qoStr folder) {
  imageFolder = folder;
  return true;
}

qoStr muiMain::emptyText() {
  return qoStr("");
}

int muiMain::settingValue(int) {
  return 0;
}

double muiMain::zeroValue(int) {
  return 0.0;
}

bool muiMain::applyDeviceSettings() {
  return true;
}

bool muiMain::showStatusText(qoStr) {
  return true;
}

bool muiMain::refreshPanels() {
  return true;
}

// ---- Notices

bool muiMain::onRackChanged() {
  return true;
}

bool muiMain::announceModuleSlots() {
  applyTemperament();
  // A copy: a notice may add or remove slots of the rack.
  std::vector<muiSlotMidi*> slots;
  // Without a sound side the list stays empty and no slot is announced.
  if (m_soundSide) m_soundSide->listModuleSlots(slots);
  for (muiSlotMidi* slot : slots) onModuleSlotAdded(slot);
  return true;
}

bool muiMain::applyTemperament() {
  return true;
}

bool muiMain::onModuleSlotAdded(muiSlotMidi*) {
  return true;
}

bool muiMain::setInstrumentListMode(int mode) {
  // The mode is not stored here: with no sound side it is dropped, and a side set later does not
  // receive it.
  if (m_soundSide) m_soundSide->setListWindowMode(mode);
  return true;
}

qoWin* muiMain::mainWindow() {
  return nullptr;
}

bool muiMain::markModified() {
  return true;
}

void* muiMain::mainWindowPart() {
  return nullptr;
}

int muiMain::iconResourceId() {
  return 0;
}

bool muiMain::onMonitorLevelChanged() {
  return false;
}

bool muiMain::renderAudioBlock(void*, int, int) {
  return true;
}

bool muiMain::onRenderPhase(int) {
  return true;
}

bool muiMain::captureAudioBlock(const void*, int, double, int, int) {
  return true;
}

bool muiMain::onCapturePhase(int) {
  return true;
}

bool muiMain::onOutputFormatChanged(double, int) {
  return true;
}

bool muiMain::onInputFormatChanged(double, int) {
  return true;
}

// ---- Folders and paths

qoStr muiMain::soundRootFolder() {
  return qoStr("");
}

qoStr muiMain::belowRoot(const char* tail) {
  qoStr root = soundRootFolder();
  // Appending the tail to an empty root would give "\wave", a path at the top of the current
  // drive, so the empty text is passed on instead. With the root "C:\Snd" the same tail gives
  // "C:\Snd\wave".
  if (root.length() == 0) return qoStr("");
  return root + tail;
}

qoStr muiMain::workPresetFolder() {
  qoStr folder = instrumentFolder();
  if (folder.length() == 0) return qoStr("");
  return folder + "\\Work Preset";
}

qoStr muiMain::systemPresetFolder() {
  qoStr folder = instrumentFolder();
  if (folder.length() == 0) return qoStr("");
  return folder + "\\System Preset";
}

qoStr muiMain::instrumentFolder() {
  return belowRoot("\\inst");
}

qoStr muiMain::dataFolder() {
  return belowRoot("\\data");
}

qoStr muiMain::waveFolder() {
  return belowRoot("\\wave");
}

qoStr muiMain::impulseFolder() {
  return belowRoot("\\ir");
}

qoStr muiMain::effectPresetFolder() {
  return belowRoot("\\prs\\fx");
}

qoStr muiMain::ambiencePresetFolder() {
  return belowRoot("\\prs\\amb");
}

// Maps an instrument file to its data file. With the root "C:\Snd", "C:\Snd\inst\Work
// Preset\A\b.vqswork" becomes "C:\Snd\data\Work Preset\A\b.vqsdata": the preset folder's prefix is
// swapped for its mirror and the subfolders are kept. An empty result means there is no usable
// path, and callers must test for it.
qoStr muiMain::soundDataPath(qoStr givenPath) {
  // The folders are matched by their bytes: ".." steps after a preset
  // folder's bytes would keep the match and lead the data, and the folders
  // made for it, out of the data folder. The path is made absolute first.
  const qoStr instrumentPath = normalisedPath(givenPath);
  qoStr ext = instrumentPath.extension();  // lower case already
  // The factory set's data lies in its own root, whether or not the user
  // has a sound folder.
  qoStr factory = factoryPresetFolder();
  if (ext == "vqsinst" && factory.length() > 0 && instrumentPath.left(factory.length()) == factory)
    return (factoryRootFolder() + "\\data\\System Preset" + instrumentPath.from(factory.length()))
               .withoutExtension() +
           ".vqsdata";
  qoStr data = dataFolder();
  // No instrument file, no data file (not ".vqsdata" in the current folder).
  if (data.length() == 0 || instrumentPath.length() == 0) return qoStr("");
  qoStr s("");
  const struct {
    const char* ext;
    bool system;
    const char* mirror;
  } kinds[] = {{"vqsinst", true, "\\System Preset"}, {"vqswork", false, "\\Work Preset"}};
  for (const auto& kind : kinds) {
    if (ext != kind.ext) continue;
    qoStr base = kind.system ? systemPresetFolder() : workPresetFolder();
    // A preset file whose preset folder is unknown gets no path at all; it does not fall through
    // to the case below.
    if (base.length() == 0) return qoStr("");
    // Byte for byte: the folders are ours, so their case is known.
    if (instrumentPath.left(base.length()) == base)
      s = data + kind.mirror + instrumentPath.from(base.length());
  }
  // Still empty means nothing was mirrored, because the extension is another one or the file lies
  // outside its preset folder. Its data then goes next to the instrument, under the same name.
  if (s.length() == 0) s = instrumentPath;
  return s.withoutExtension() + ".vqsdata";
}

qoStr muiMain::factoryRootFolder() {
  return qoStr("");
}

qoStr muiMain::factoryPresetFolder() {
  qoStr root = factoryRootFolder();
  if (root.length() == 0) return qoStr("");
  return root + "\\inst\\System Preset";
}

qoStr muiMain::instInfoListPath() {
  qoStr data = dataFolder();
  if (data.length() == 0) return qoStr("");
  // The number is padded to four digits, so the name is "0006.vqsindex".
  return strFormat("%s\\%04d.vqsindex", data.text(), 6);
}

// ---- Refreshing

bool muiMain::refreshSoundWindows() {
  if (m_soundSide) {
    m_soundSide->refreshWorkstationWindows();
    m_soundSide->refreshModuleWindows();
  }
  return true;
}

bool muiMain::refreshSoundWindow2() {
  return false;
}

bool muiMain::refreshSoundPanel() {
  return true;
}

bool muiMain::refreshInstrumentEditors() {
  if (m_soundSide) m_soundSide->refreshEditorWindows();
  return true;
}

bool muiMain::onInstrumentModified() {
  return refreshInstrumentEditors();
}

bool muiMain::onInstrumentSaved(suInstFile* instrument) {
  if (m_soundSide) m_soundSide->showInstrumentSaved(instrument);
  return true;
}

bool muiMain::refreshScoreViews() { return true; }

// Returns 4 when nothing needed asking or every question was settled, and 3 as soon as one answer
// or one save stops the round. Instruments dealt with before a 3 stay saved or discarded; nothing
// is rolled back.
int muiMain::askSaveModifiedInstruments(qoWin* owner) {
  if (!m_soundSide) return 4;
  // Collected first: saving or discarding may change the list.
  std::vector<suInstFile*> modified;
  for (int i = 0, n = m_soundSide->instrumentCount(); i < n; ++i) {
    suInstFile* instrument = m_soundSide->instrumentAt(i);
    // Null entries and instruments of kind 1 are passed over, so a modified one of kind 1 is never
    // asked about.
    if (instrument && m_soundSide->isModified(instrument) && m_soundSide->kindOf(instrument) != 1)
      modified.push_back(instrument);
  }
  for (suInstFile* instrument : modified) {
    qoStr question = strFormat("Audio 楽器「 %s 」の変更を保存しますか？",
                               m_soundSide->nameOf(instrument).text());
    int answer = m_soundSide->askYesNoCancel(owner, question);
    if (answer == IDYES) {
      // A failed save ends the round before the remaining instruments are asked about, and its
      // changes are not discarded.
      if (!m_soundSide->saveInstrument(instrument)) {
        traceLog("E:%s:%d\n", "muiMain", 41);
        return 3;
      }
    } else if (answer == IDNO) {
      m_soundSide->discardChanges(instrument);
    } else {
      // Any answer other than yes or no counts as cancel.
      return 3;
    }
  }
  return 4;
}

// ---- Sound-data files

qoFsFileW* muiMain::openSoundDataForWrite(qoStr instrumentPath) {
  // The order matters: the path is worked out, then its place is checked, and only then are
  // folders made and the file opened, so a refused path leaves no folders behind. The caller owns
  // the returned stream; null stands for every kind of failure.
  qoStr path = soundDataPath(instrumentPath);
  if (path.length() == 0) return nullptr;
  // The file lies beside its instrument or in a data folder's mirror; a
  // link inside the mirror must not carry the write, or the folders made
  // for it, elsewhere.
  const bool beside = path.directory() == normalisedPath(instrumentPath).directory();
  const qoStr factory = factoryRootFolder();
  // Refused only when all three places fail: beside the instrument, in the data folder, in the
  // factory root's data folder. The length test keeps an empty factory root from being checked as
  // plain "\data".
  if (!beside && !isInsideFolder(dataFolder(), path) &&
      !(factory.length() > 0 && isInsideFolder(factory + "\\data", path))) {
    traceLog("E:%s:%d\n", "muiMain", 45);
    return nullptr;
  }
  qoFileAccess local;
  // The local object serves when no shared file access is installed. It is declared outside the
  // expression because the pointer is used until the end of the function.
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  qoStr folder = path.directory();
  if (folder.length() > 0 && !files->createFolderPath(folder)) {
    traceLog("E:%s:%d\n", "muiMain", 43);
    return nullptr;
  }
  qoFsFileW* stream = new (std::nothrow) qoFsFileW(nullptr);
  // A failed allocation gives null here instead of an exception, and open answers 0 for success.
  // Deleting a null stream does nothing, so one branch serves both failures.
  if (!stream || stream->open(path) != 0) {
    traceLog("E:%s:%d\n", "muiMain", 44);
    delete stream;
    return nullptr;
  }
  return stream;
}

// Creates no folders and logs nothing when the file cannot be opened; the caller just gets null.
// Otherwise the caller owns the stream.
qoFsFileR* muiMain::openSoundDataForRead(qoStr instrumentPath) {
  qoStr path = soundDataPath(instrumentPath);
  if (path.length() == 0) return nullptr;
  qoFsFileR* stream = new (std::nothrow) qoFsFileR(nullptr);
  if (!stream || stream->open(path) != 0) {
    delete stream;
    return nullptr;
  }
  return stream;
}

// Replaces an old tag in place, for example "ZQ-DRUM" by "VQS-DRUM". Other tags stay as they are
// and the answer is still true, so it does not tell whether anything changed. No new tag appears
// among the old ones, so a second call changes nothing.
bool muiMain::normaliseKindTag(qoStr& tag) {
  static const struct {
    const char* old;
    const char* now;
  } kRenames[] = {{"ZQA-INST", "VQS-INST"}, {"ZQ-INST", "VQS-INST"},
                  {"ZQA-DRUM", "VQS-DRUM"}, {"ZQ-DRUM", "VQS-DRUM"}};
  for (const auto& r : kRenames)
    if (tag == r.old) {
      tag = r.now;
      break;
    }
  return true;
}

// ---- Module slots

bool muiMain::onCurrentModuleSlotChanged(muiSlotMidi*) {
  return true;
}

bool muiMain::onModuleSlotRemoved(muiSlotMidi*) {
  return true;
}

bool muiMain::fillModulePortChoices(qoChoiceList&, bool) {
  return true;
}

bool muiMain::onModulesChanged() {
  return true;
}

bool muiMain::onModuleBindingsChanged() {
  return true;
}

bool muiMain::setMapperDevice(qoStr) {
  return true;
}

bool muiMain::refreshModuleList() {
  return true;
}

bool muiMain::openCurrentModuleEditor() {
  return true;
}

bool muiMain::closeCurrentModuleEditor() {
  return true;
}

int muiMain::countMarkedModules() {
  return 0;
}

bool muiMain::onEffectNamesChanged() {
  return false;
}

// ---- The selected part's sound

muiMain::partSound muiMain::selectedPartSound() {
  // Kind 0 with no player makes both getters below answer null.
  return partSound{0, nullptr};
}

suVqsInst* muiMain::selectedPartSourceSetting() {
  partSound part = selectedPartSound();
  // The player is handed out for kind 2 only; for another kind it is ignored even when set.
  return part.kind == 2 ? part.player : nullptr;
}

suVqsInst* muiMain::selectedPartSynthInstrument() {
  return selectedPartSourceSetting();
}

bool muiMain::instrumentChanged(suInstFile*) { return true; }

bool muiMain::postMainCommand(intptr_t) { return true; }

bool muiMain::instrumentsChanged() { return true; }

bool muiMain::showInstrument(suInstFile*) { return true; }

bool muiMain::showPart(suVqsInst*) { return true; }

bool muiMain::isUsedByScore(suInstFile*) { return false; }

bool muiMain::closeInstrumentEditor(suInstFile*) { return false; }

// ---- The sound side and the installed instance

muiSoundSide* muiMain::setSoundSide(muiSoundSide* side) {
  // The side set before goes back to the caller and is not deleted here. Passing null detaches the
  // current one.
  muiSoundSide* before = m_soundSide;
  m_soundSide = side;
  return before;
}

muiMain* muiMain::install(muiMain* host) {
  // Returning the previous host lets a caller put it back later with a second install. Neither
  // host is deleted, and null leaves none installed.
  muiMain* before = g_installedHost;
  g_installedHost = host;
  return before;
}

muiMain* muiMain::instance() {
  // Null until a host is installed and again after the installed one is destroyed, so callers must
  // test it.
  return g_installedHost;
}

// ---- Module editor window
bool muiMain::editorCommandA() { return true; }
bool muiMain::editorCommandB(intptr_t) { return true; }
bool muiMain::editorCommandC(intptr_t) { return true; }
bool muiMain::onModuleWindowClosed() { return true; }
// ---- end of module editor window
