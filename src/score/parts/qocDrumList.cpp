/*
 * Owns the drums of a part and applies part-wide changes by looping over them. Drums come from a
 * kit in two ways: the constructor copies the default kit's basic values, and setFromKit also sets
 * the sound kind and takes over the stored variation name, flag, instrument code and received
 * note. Deleting drums here does not reach the pads that point to them, so
 * qocDrumPadList::unlinkDrum has to run before a shown drum is deleted by remove, copyFrom,
 * deleteAll or setFromKit.
 */
#include "qocDrumList.h"

#include <new>

#include "qoTrace.h"
#include "qocDrumDef.h"
#include "qocDrumKit.h"
#include "qocPartSoundList.h"

qocDrumList::qocDrumList() {
  // The kit is only a temporary source: its entries die with it on return, so each drum copies
  // what it needs.
  qocDrumKit kit;
  kit.setDefault();
  for (int i = 0; i < kit.count(); ++i) {
    qocDrumDef* def = new (std::nothrow) qocDrumDef(*kit.at(i));
    if (!def) {
      traceLog("E:%s:%d\n", "qocDrumList", 1);
      return;
    }
    if (!append(def)) {
      delete def;
      return;
    }
  }
}

qocDrumList::~qocDrumList() {
  deleteAll();
}

bool qocDrumList::deleteAll() {
  return ::deleteOwnedItems(drums);
}

bool qocDrumList::copyFrom(const qocDrumList& other) {
  // Copying from itself would otherwise delete the source drums first.
  if (&other == this) return true;
  deleteAll();
  for (int i = 0; i < other.count(); ++i) {
    qocDrumDef* copy = other.drums.get(i)->clone();
    if (!copy) return false;
    if (!append(copy)) {
      delete copy;
      return false;
    }
  }
  return true;
}

bool qocDrumList::append(qocDrumDef* def) {
  return insert(drums.count(), def);
}

bool qocDrumList::insert(int index, qocDrumDef* def) {
  if (!def || index < 0 || index > drums.count()) return false;
  if (!drums.insert(index, def)) {
    traceLog("E:%s:%d\n", "qocDrumList", 2);
    return false;
  }
  return true;
}

qocDrumDef* qocDrumList::at(int index) const {
  if (index < 0 || index >= drums.count()) return nullptr;
  return drums.get(index);
}

// After this the caller must delete the drum or put it in a list again.
qocDrumDef* qocDrumList::detach(int index) {
  qocDrumDef* def = at(index);
  if (def) drums.removeAt(index);
  return def;
}

bool qocDrumList::remove(int index) {
  qocDrumDef* def = detach(index);
  if (!def) return false;
  delete def;
  return true;
}

int qocDrumList::indexOf(const qocDrumDef* def) const {
  for (int i = 0; i < drums.count(); ++i) {
    if (drums.get(i) == def) return i;
  }
  return -1;
}

bool qocDrumList::setSoundKind(int kind) {
  for (int i = 0; i < drums.count(); ++i) drums.get(i)->sound.setKind(kind);
  return true;
}

static bool listHolds(const qocPartSoundList* list, const qocPartSound* setting) {
  return list && list->indexOf(setting) >= 0;
}

bool qocDrumList::dropMissingSounds(const qocPartSoundList* moduleSettings,
                                    const qocPartSoundList* builtinSettings) {
  for (int i = 0; i < drums.count(); ++i) {
    qocPartSoundRef& sound = drums.get(i)->sound;
    // Both kinds are checked whichever is active, since a drum keeps a setting for each.
    // forgetKind takes 1 for the MIDI setting and 2 for the built-in one.
    if (sound.midiSetting && !listHolds(moduleSettings, sound.midiSetting)) sound.forgetKind(1);
    if (sound.suSetting && !listHolds(builtinSettings, sound.suSetting)) sound.forgetKind(2);
  }
  return true;
}

int qocDrumList::countUsable() const {
  int usable = 0;
  for (int i = 0; i < drums.count(); ++i) {
    if (drums.get(i)->sound.isReady()) ++usable;
  }
  return usable;
}

bool qocDrumList::resetSounds() {
  for (int i = 0; i < drums.count(); ++i) drums.get(i)->sound.reset();
  return true;
}

bool qocDrumList::refreshAll() {
  for (int i = 0; i < drums.count(); ++i) drums.get(i)->refresh();
  return true;
}

bool qocDrumList::setSoundName(qoStr moduleName) {
  for (int i = 0; i < drums.count(); ++i) drums.get(i)->sound.moduleRemoved(moduleName.text());
  return true;
}

bool qocDrumList::anyNeedsSetup() const {
  for (int i = 0; i < drums.count(); ++i) {
    if (drums.get(i)->sound.isMidiReady()) return true;
  }
  return false;
}

bool qocDrumList::setFromKit(const qocDrumKit& kit, int soundKind) {
  deleteAll();
  for (int i = 0; i < kit.count(); ++i) {
    qocDrumDef* def = new (std::nothrow) qocDrumDef();
    if (!def) {
      traceLog("E:%s:%d\n", "qocDrumList", 3);
      return false;
    }
    def->sound.setKind(soundKind);
    // Stores the variation name without resolving it, so the new drum's index stays 0 until a
    // refresh.
    def->applyKitEntry(*kit.at(i));
    if (!append(def)) {
      delete def;
      return false;
    }
  }
  return true;
}
