// The score document's life: construction, emptying, loading a file or
// making the default score, and the refresh after the content changed as a
// whole.
#include "qocScore.h"

#include <new>

#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocFile.h"
#include "qocItem.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocScoreEditor.h"
#include "qocScoreHost.h"
#include "qocScoreSound.h"
#include "qocScoreView.h"
#include "qofDocReader.h"

static qocScore* g_score = nullptr;

// The free-compatible name mark of a document path; "_フリー互換" is six
// characters.
static const char* const kFreeSuffix = "_フリー互換";
static const int kFreeSuffixChars = 6;

// The last step passed by a long operation, for the error report.
static void checkpoint(int number) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->mark("qocScore", number);
}

// A code kept as the detail of error group 9 of the application context.
static void storeErrorDetail(int code) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->stateTable.set(9, qoStr(code));
}

// Character-wise, so that a Shift-JIS trail byte never matches the "_".
static bool endsWithFreeSuffix(qoStr name) {
  int chars = name.mbLength();
  return chars >= kFreeSuffixChars && name.mbFrom(chars - kFreeSuffixChars) == kFreeSuffix;
}

qocScore::qocScore()
    : heldItem(nullptr),
      shownPartsHeight(0),
      pagesWidth(0),
      layoutBottom(0),
      partsTop(0),
      partsBottom(0),
      firstStaffTop(0),
      lastStaffBottom(0),
      modified(0),
      titleMode(0),
      repeatMethod(0),
      key(0),
      playbackKeyShift(0),
      shownMidiSettingCount(4),
      shownBuiltinSettingCount(4),
      transposedDisplay(1),
      autoLyricSlurs(1),
      syllableAlignment(2),
      defaultBarLength(50),
      rehearsalStyle(1),
      topMargin(24),
      bottomMargin(24),
      pageHeadWidth(32),
      pageTailWidth(32),
      titleHeight(0),
      headGap(32),
      partNameWidth(0),
      bracketColumnWidth(0),
      reservedWidth(0),
      drumLabelWidth(0),
      nameColumnCopy(0),
      m_fileRead(false),
      m_layoutUnitY(0),
      m_regroupDeferred(false) {
  // Reset leaves it alone; before any score it is a whole 4/4.
  defaultSignature.setSignature(4, 4);
  // The click row of a loop pattern names the first built-in setting.
  loopPatterns.patterns.clickSettings = &builtinSettings;
  reset();
}

qocScore::~qocScore() {
  resetAll();
  ::deleteOwnedItems(pages);
}

bool qocScore::reset() {
  // Every road that replaces the parts and sound settings comes here; the
  // performers built from them must go while they are still there.
  if (qocScoreSound* sound = qocScoreSound::instance()) sound->releasePerformance(this);
  // First, so that no selection points into the parts deleted below.
  qocScoreEditor* editor = qocScoreEditor::instance();
  if (editor) editor->dropSelection();
  undo.clear();
  snapshot.clear();
  delete heldItem;
  heldItem = nullptr;
  brackets.clear();
  deleteAllParts();
  clearBars();
  midiSettings.deleteAll();
  builtinSettings.deleteAll();
  // Views into the deleted parts; the next layout rebuilds them.
  shownParts.clear();
  partChips.clear();
  modified = 0;
  documentPath.clear();
  filePath.clear();
  saveTime.clear();
  titleMode = 0;
  title.clear();
  lyricist.clear();
  composer.clear();
  arranger.clear();
  rightsNotice.clear();
  memo.clear();
  printLayout.reset();
  temperament.reset();
  // Also here, not only in createDefault: no file carries patterns, so a
  // loaded score starts with the default one, never those of the score
  // before it.
  loopPatterns.reset();
  loopPatterns.buildDefault();
  titleBlock.reset();
  defaultTempo.setParam(1, 120);
  defaultTempo.setParam(3, 0);
  defaultTempo.setParam(4, 0);
  repeatMethod = 0;
  key = 0;
  playbackKeyShift = 0;
  transposedDisplay = 1;
  qoaSettings* settings = qoaSettings::instance();
  autoLyricSlurs = settings ? (settings->lyricAutoSlur ? 1 : 0) : 1;
  syllableAlignment = settings ? settings->lyricExtensionStyle : 2;
  defaultBarLength = 50;
  rehearsalStyle = 1;
  shownMidiSettingCount = 4;
  shownBuiltinSettingCount = 4;
  topMargin = 24;
  bottomMargin = 24;
  pageHeadWidth = 32;
  pageTailWidth = 32;
  titleHeight = 0;
  headGap = 32;
  partNameWidth = 0;
  bracketColumnWidth = 0;
  reservedWidth = 0;
  drumLabelWidth = 0;
  nameColumnCopy = 0;
  shownPartsHeight = 0;
  pagesWidth = 0;
  layoutBottom = 0;
  partsTop = 0;
  partsBottom = 0;
  firstStaffTop = 0;
  lastStaffBottom = 0;
  return true;
}

bool qocScore::resetAll() {
  qocScoreSound* sound = qocScoreSound::instance();
  if (sound) {
    sound->stopSound();
    sound->dropPartState();
  }
  reset();
  if (sound) sound->releaseDocumentData();
  // The screen music font's measures, as updateAllParts takes them.
  qocDrawFontBmp font;
  return layout(&font);
}

// Playback reads the document that is about to be emptied.
static void stopPlayback() {
  qocScoreSound* sound = qocScoreSound::instance();
  if (sound) sound->stopPlayback();
}

bool qocScore::load(qoWinStatus* progress, qoWin* parentWindow, qoStr path, int major, int minor) {
  checkpoint(198);
  m_fileRead = false;
  resetAll();
  checkpoint(205);
  stopPlayback();
  checkpoint(210);
  if (path.length() > 0) {
    qocFile* files = qocFile::instance();
    m_regroupDeferred = true;
    bool read = files && files->readScore(progress, parentWindow, path, this, major, minor);
    m_regroupDeferred = false;
    checkpoint(216);
    refreshAfterLoad();
    checkpoint(221);
    m_fileRead = read;
    if (read) return true;
  }
  // A file that cannot be read leaves the default score, never a half
  // filled one.
  checkpoint(225);
  return createDefault(progress);
}

bool qocScore::openFile(qoWin* parentWindow, qoStr path, int openMode, int major, int minor) {
  qoWinStatus progress(qocScoreView::owner());
  checkpoint(385);
  checkpoint(390);
  // The default score made in place of an unreadable file counts as a
  // failed load here.
  bool loaded = load(&progress, parentWindow, path, major, minor) && m_fileRead;
  qocScoreHost* app = qocScoreHost::instance();
  if (!loaded) {
    if (openMode == 13 && app) app->setDocumentTitle("", false);
  } else {
    checkpoint(401);
    if (openMode == 13 && app) {
      if (path.extension() == "ziv") {
        // A save must never write over the free-compatible file opened.
        qoStr recorded = path;
        qoStr base = path.withoutExtension();
        if (!endsWithFreeSuffix(base)) recorded = base + kFreeSuffix + ".ziv";
        app->setDocumentTitle(recorded, false);
      } else {
        app->setDocumentTitle(path, true);
      }
    }
    checkpoint(416);
  }
  progress.close();
  return true;
}

bool qocScore::newDocument() {
  qoWinStatus progress(qocScoreView::owner());
  bool made = createDefault(&progress);
  progress.close();
  return made;
}

bool qocScore::createDefault(qoWinStatus* progress) {
  resetAll();
  stopPlayback();
  qoaPath* paths = qoaPath::instance();
  qoStr environment = paths ? paths->defaultSoundEnvFile() : qoStr("");
  if (environment.length() == 0) {
    storeErrorDetail(21);
    traceLog("E:%s:%d\n", "qocScore", 250);
    return false;
  }
  qofDocReader reader;
  int code = reader.readSoundEnv(progress, environment);
  if (code != 0) {
    storeErrorDetail(code);
    traceLog("E:%s:%d\n", "qocScore", 256);
    return false;
  }
  qoaSettings* settings = qoaSettings::instance();
  qoStr moduleName = defaultMidiModuleName();
  // The records are for normal parts, which take only records of their own
  // kind.
  qocPartSettings treble;
  treble.kind = 2;
  treble.clefCode = 1;
  qocPartSettings bass;
  bass.kind = 2;
  bass.clefCode = 2;
  if (!appendPart(1)) {
    traceLog("E:%s:%d\n", "qocScore", 272);
    return false;
  }
  int channel = 0;
  for (int i = 0; i < 4; ++i) {
    qocPart* part = appendPart(2);
    if (!part) continue;
    part->applySettings(i < 2 ? treble : bass, nullptr);
    qocPartSound* midi = midiSettings.get(i);
    if (!midi) midi = midiSettings.newMidi(moduleName, 0, channel++);
    qocPartSound* builtin = builtinSettings.get(i);
    if (!builtin) {
      builtin = builtinSettings.newSu();
      // Heard through the built-in source too: the factory instrument of
      // the MIDI setting's program (a piano while the module has not
      // answered one), read when the part first sounds through it
      // (bindPendingInstruments), not at start-up.
      if (auto* su = dynamic_cast<qocPartSoundSu*>(builtin)) {
        const int program = midi ? midi->programCode() : 0;
        su->chooseFactoryInstrument(program >= 1 && program <= 128 ? program : 1);
      }
    }
    part->setSoundSettings(midi, builtin);
  }
  brackets.addDefault(parts.count());
  renumberSoundSettings();
  clampShownSoundSettingCounts();
  loopPatterns.reset();
  loopPatterns.buildDefault();
  insertSectionWithClefs(0, defaultBarLength, 4);
  dynamics.applyPreset(settings ? settings->dynamicsPreset : 1);
  return refreshAfterLoad();
}

bool qocScore::bindPendingInstruments() {
  for (int i = 0; i < builtinSettings.count(); ++i)
    if (auto* su = dynamic_cast<qocPartSoundSu*>(builtinSettings.get(i))) su->bindPendingInstrument();
  return true;
}

bool qocScore::refreshAfterLoad() {
  // The last step below regroups every bar.
  bool deferred = m_regroupDeferred;
  m_regroupDeferred = true;
  updateAllParts();
  m_regroupDeferred = deferred;
  // notifyPartsBarsChanged: the parts keep no bar hooks yet.
  joinBarLines();
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int j = 0; j < part->barCount(); ++j) {
      part->bar(j)->sortItems();
      part->bar(j)->setLyricBar(j);
    }
  }
  for (int p = 0; p < parts.count(); ++p) {
    for (int b = 0; b < bars.count(); ++b) updateBarFromItems(p, b);
  }
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    part->updatePartKey(transposedDisplay != 0);
    relinkPartAllBars(p);
    updatePartKeys(p);
    part->propagateCarriedState(0);
    part->rebuildPositionLists();
  }
  // Nothing else sets it after a load: the score before may have left
  // another meter in it.
  updateFirstTimeSignature();
  updateAllBarResolutions();
  setActiveSoundListFlag(1);
  qocDrawFontBmp font;
  return layout(&font);
}

bool qocScore::updateAllParts() {
  qocDrawFontBmp font;
  for (int p = 1; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    updatePartKeys(p);
    relinkPartAllBars(p);
    part->applyBarLengths(bars);
    part->layoutAllPositions(&font);
    part->propagateCarriedState(0);
  }
  // notifyPartsBarsChanged: the parts keep no bar hooks yet.
  updateAllBarResolutions();
  updateAllSpanCaches();
  renumberBars();
  renumberRehearsalMarks();
  return true;
}

bool qocScore::updatePartKeys(int partIndex) {
  qocPart* part = getPart(partIndex);
  return part && part->linkKeySignatures();
}

bool qocScore::relinkPartAllBars(int partIndex) {
  qocPart* part = getPart(partIndex);
  return part && part->propagateAllTimeSignatures();
}

bool qocScore::hasFreeIncompatibleContent() {
  if (brackets.isCustom(parts.count())) return true;
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int b = 0; b < part->barCount(); ++b) {
      qocPartBar* content = part->bar(b);
      if (content->lyrics.count() > 0) return true;
      for (int i = 0; i < content->items.count(); ++i) {
        if (content->items.get(i)->isFreeIncompatible()) return true;
      }
    }
  }
  return false;
}

bool qocScore::hasAudioPart() {
  for (int p = 0; p < parts.count(); ++p) {
    if (parts.get(p)->activeSoundHasInstrument()) return true;
  }
  return false;
}

bool qocScore::hasBuiltinInstrumentPart() {
  for (int p = 0; p < parts.count(); ++p) {
    qocPartSoundRef* ref = parts.get(p)->soundRef();
    if (ref && ref->suSetting && ref->suSetting->hasInstrument()) return true;
  }
  return false;
}

bool qocScore::updateFirstTimeSignature() {
  defaultSignature.setSignature(4, 4);
  if (bars.count() <= 1) return true;
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* first = parts.get(p)->bar(1);
    if (!first) continue;
    for (int i = 0; i < first->items.count(); ++i) {
      qocItem* item = first->items.get(i);
      if (item->typeCode == 6) {
        defaultSignature.copyFrom(*item);
        return true;
      }
    }
  }
  return true;
}

bool qocScore::updateBarFromItems(int partIndex, int barIndex) {
  qocPart* part = getPart(partIndex);
  qocBar* record = getBar(barIndex);
  qocPartBar* content = part ? part->bar(barIndex) : nullptr;
  if (!record || !content) return false;
  if (part->kind == 1) {
    for (int i = 0; i < qocBar::kConductorValueCount; ++i) record->conductorValues[i] = 0;
    for (int i = 0; i < content->items.count(); ++i) content->items.get(i)->applyFlagsTo(record);
  } else {
    for (int i = 0; i < content->items.count(); ++i) content->items.get(i)->markTarget(content);
  }
  return true;
}

bool qocScore::updateBarResolution(int barIndex) {
  if (!getBar(barIndex)) return false;
  if (m_regroupDeferred) return true;
  int resolution = barResolution(barIndex);
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->regroupBar(barIndex, resolution);
  return true;
}

bool qocScore::updateAllBarResolutions() {
  for (int b = 0; b < bars.count(); ++b) updateBarResolution(b);
  return true;
}

int qocScore::unusedValue(int) {
  return 0;
}

bool qocScore::updateAllSpanCaches() {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->updateSpanItems();
  return true;
}

qocPartSoundList* qocScore::soundSettingList(int kind) {
  if (kind == 1) return &midiSettings;
  if (kind == 2) return &builtinSettings;
  return nullptr;
}

qocPartSoundList* qocScore::activeSoundSettingList() {
  qoaSettings* settings = qoaSettings::instance();
  return soundSettingList(settings ? settings->clockMode : 1);
}

bool qocScore::renumberSoundSettings() {
  midiSettings.renumber();
  return builtinSettings.renumber();
}

bool qocScore::clampShownSoundSettingCounts() {
  shownMidiSettingCount = midiSettings.count() < 4 ? midiSettings.count() : 4;
  shownBuiltinSettingCount = builtinSettings.count() < 4 ? builtinSettings.count() : 4;
  return true;
}

bool qocScore::setActiveSoundListFlag(int flag) {
  qocPartSoundList* list = activeSoundSettingList();
  return list && list->applyPlayAndSolo(flag != 0);
}

qocScore* qocScore::instance() {
  return g_score;
}

bool qocScore::createGlobal() {
  destroyGlobal();
  g_score = new (std::nothrow) qocScore();
  return g_score != nullptr;
}

bool qocScore::destroyGlobal() {
  delete g_score;
  g_score = nullptr;
  return true;
}
