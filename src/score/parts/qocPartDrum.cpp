/*
 * Keeps the sound state of a percussion part in two places, its own sound reference and its list
 * of drums, so output changes, resets and level ticks run over both. The stem code uses no link
 * from note to drum: it looks the drum up by row and head and writes the direction into the note.
 * Settings go out as one kit entry per drum and come back by emptying the drum list and rebuilding
 * it from the kit. The panel is bound to the part before it is opened.
 */
#include "qocPartDrum.h"

#include <new>

#include "qoTrace.h"
#include "qocDrumDef.h"
#include "qocDrumKitEntry.h"
#include "qocInstChoice.h"
#include "qocItem.h"
#include "qocPartBar.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScoreView.h"

static const int kNote = 67;
// Instrument code of a whole drum kit.
static const int kDrumKitCode = 129;
// Log number of a failed allocation.
static const int kEntryAllocationFailed = 1;

qocPartDrum::qocPartDrum() : soundFlagValue(1), panel(3) {
  kind = 3;
}

qocPartDrum::~qocPartDrum() {}

bool qocPartDrum::copyFrom(const qocPart& other) {
  if (&other == this) return true;
  qocPart::copyFrom(other);
  // The other part may be of a different kind. Then the cast gives null, only the base fields are
  // taken, this part keeps its own sound, dynamics and drums, and the result is still true.
  const qocPartDrum* drum = dynamic_cast<const qocPartDrum*>(&other);
  if (drum) {
    soundFlagValue = drum->soundFlagValue;
    sound.assign(drum->sound);
    dynamics.copyFrom(drum->dynamics);
    drums.copyFrom(drum->drums);
  }
  return true;
}

bool qocPartDrum::copyProperties(const qocPart& other) {
  return qocPart::copyProperties(other);
}

qocPart* qocPartDrum::clone() const {
  qocPartDrum* copy = new (std::nothrow) qocPartDrum();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocPartDrum::setSoundKind(int value) {
  sound.setKind(value);
  return drums.setSoundKind(value);
}

// Hands out pointers into the part and its drums, not copies, so a change made through the list
// takes effect here. They must not be used after the drum list is rebuilt, as applySettings does.
bool qocPartDrum::collectSoundRefs(qoPtrList<qocPartSoundRef*>& list) {
  list.append(&sound);
  for (int i = 0; i < drums.count(); ++i) list.append(&drums.at(i)->sound);
  return true;
}

bool qocPartDrum::resetSound() {
  sound.reset();
  return drums.resetSounds();
}

bool qocPartDrum::dropMissingSounds(const qocPartSoundList* moduleSettings,
                                    const qocPartSoundList* builtinSettings) {
  dropIfMissing(sound, moduleSettings, builtinSettings);
  return drums.dropMissingSounds(moduleSettings, builtinSettings);
}

bool qocPartDrum::collectActiveSounds(qoPtrList<qocPartSound*>& list) {
  appendActiveSettings(list, sound, drums);
  return true;
}

int qocPartDrum::soundEntryCount() {
  return drums.countUsable();
}

bool qocPartDrum::refreshSoundPanel() {
  // The drums are brought up to date first, so the panel refreshes from their new state.
  drums.refreshAll();
  return panel.refreshPanel();
}

qocPartSoundRef* qocPartDrum::soundRef() {
  return &sound;
}

qocDynamicsDef* qocPartDrum::ownDynamicsDef() {
  return &dynamics;
}

bool qocPartDrum::setDynamicsDef(const qocDynamicsDef& def) {
  return dynamics.copyFrom(def);
}

bool qocPartDrum::setSoundFlag(unsigned char flag) {
  soundFlagValue = flag;
  return true;
}

bool qocPartDrum::soundFlag() const {
  return soundFlagValue != 0;
}

int qocPartDrum::drumCount() const {
  return drums.count();
}

bool qocPartDrum::applyDrumStemsInBar(int index) {
  qocPartBar* content = bar(index);
  // A bar that does not exist counts as nothing to do, not as a failure.
  if (!content) return true;
  for (int i = 0; i < content->items.count(); ++i) {
    qocItem* item = content->items.get(i);
    if (item->typeCode == kNote) item->setParam(4, drumStemOfNote(item));
  }
  return content->sortItems();
}

bool qocPartDrum::applyDrumStems() {
  if (!isDrum()) return true;
  for (int b = 0; b < bars.count(); ++b) applyDrumStemsInBar(b);
  return true;
}

signed char qocPartDrum::drumStemOfNote(const qocItem* note) const {
  if (!note) return -1;
  int head = note->param(5);
  for (int i = 0; i < drums.count(); ++i) {
    const qocDrumDef* drum = drums.at(i);
    // Row and head must both match, since drums can share a row. With drums (row 2, head 0,
    // direction 1) and (row 2, head 1, direction 0), a note on row 2 with head 1 passes over the
    // first and gets -1 from the second.
    if (drum->row == note->startRow && drum->head == head) return drum->direction == 1 ? 1 : -1;
  }
  return -1;
}

bool qocPartDrum::writeSettings(qocPartSettings& settings) const {
  writeSharedSettings(settings, 3);
  // The part's own code wins, then the code of its active sound; 0 means none at both steps.
  int code = instrumentCode ? instrumentCode : soundInstrumentCode(activeSound());
  settings.instrumentCode = code ? code : kDrumKitCode;
  for (int i = 0; i < drums.count(); ++i) {
    const qocDrumDef* drum = drums.at(i);
    qocDrumKitEntry* entry = new (std::nothrow) qocDrumKitEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", "qocPartDrum", kEntryAllocationFailed);
      // Entries appended before the failure stay in the record, so after false its kit may be
      // partial.
      return false;
    }
    entry->name = drum->name;
    entry->row = drum->row;
    entry->head = drum->head;
    entry->direction = drum->direction;
    entry->ornament = drum->ornament;
    entry->ornamentSide = drum->ornamentSide;
    entry->flag = drum->flagB;
    entry->soundCode = drumSoundCode(drum->sound.activeSetting());
    entry->variationName = drum->variationNameValue;
    entry->receivedNote.assign(drum->receivedNote);
    settings.drumKit.append(entry);
  }
  return true;
}

bool qocPartDrum::applySettings(const qocPartSettings& settings, const qocInstChoice* choice) {
  if (settings.kind != 3) return false;
  const qocInstChoice* given = choice && choice->kind == 1 ? choice : nullptr;
  drums.deleteAll();
  applySharedSettings(settings);
  ownDynamics = settings.ownDynamics ? 1 : 0;
  qocInstChoice working;
  // The loop below works with this local copy, which leaves the caller's choice unchanged. Without
  // a choice of kind 1 it is assigned from null, and the loop then skips every drum before using
  // it.
  working.assign(given);
  // Every kit entry becomes a drum, a kit of one entry too: a part that
  // plays one sound keeps that drum instead of losing it.
  int position = scoreSoundSettingCount();
  drums.setFromKit(settings.drumKit, currentSoundKind());
  for (int i = 0; i < drums.count(); ++i) {
    qocDrumDef* drum = drums.at(i);
    // Such a drum keeps the sound reference that setFromKit gave it.
    if (!given || drum->instrumentCode == 0) continue;
    giveNewScoreSoundSetting(drum->sound, position, drum->name, drum->instrumentCode, working);
  }
  return true;
}

bool qocPartDrum::bindSoundPanel() {
  return panel.bindPart(this);
}

bool qocPartDrum::needsSetup() const {
  return sound.isMidiReady() || drums.anyNeedsSetup();
}

bool qocPartDrum::resetLevels() {
  meter.reset();
  for (int i = 0; i < drums.count(); ++i) drums.at(i)->meter.reset();
  return true;
}

bool qocPartDrum::tickLevels() {
  meter.tick();
  for (int i = 0; i < drums.count(); ++i) drums.at(i)->meter.tick();
  return true;
}

bool qocPartDrum::showSoundPanel() {
  panel.bindPart(this);
  return panel.openUnder(qocScoreView::owner());
}

bool qocPartDrum::soundPanelShown() const {
  return panel.isOpen();
}

bool qocPartDrum::soundPanelExtra() const {
  return panel.padsShown();
}

int qocPartDrum::drumSoundCode(const qocPartSound* setting) const {
  return setting ? setting->keyCode() : 0;
}
