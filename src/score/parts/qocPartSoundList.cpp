/*
 * Keeps part sound settings in order and runs group operations by walking them from first to last.
 * append, newMidi and newSu all add through insertAt, and letGo precedes each deletion. Inserting,
 * taking or deleting can shift positions without touching listIndex, so renumber must run before
 * that field is relied on. The activation and notification passes ignore the single answers, so
 * one setting's failure does not stop the rest.
 */
#include "qocPartSoundList.h"

#include <new>

#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"

qocPartSoundList::qocPartSoundList() {}

qocPartSoundList::~qocPartSoundList() {
  deleteAll();
}

void qocPartSoundList::letGo(qocPartSound* setting) {
  // A ready built-in setting's player is walked by the workstation, and its
  // windows name the setting: both let go before it is freed.
  setting->deactivate();
  setting->withdraw();
}

// Lets go of every setting in a first pass, so none is freed while another is still active.
bool qocPartSoundList::deleteAll() {
  for (int i = 0; i < settings.count(); ++i) letGo(settings.get(i));
  return ::deleteOwnedItems(settings);
}

// The self check matters because deleteAll would otherwise destroy the settings about to be
// cloned.
bool qocPartSoundList::assign(const qocPartSoundList& other) {
  if (&other == this) return true;
  deleteAll();
  for (int i = 0; i < other.settings.count(); ++i) {
    qocPartSound* copy = other.settings.get(i)->clone();
    // A clone can be null, as in the base class, and is skipped: if the second of three yields
    // none, the third lands at index 1.
    if (copy) settings.append(copy);
  }
  return true;
}

qocPartSound* qocPartSoundList::append(qocPartSound* setting) {
  return insertAt(settings.count(), setting);
}

// An index equal to count appends. On a null answer nothing was inserted and the caller still owns
// the setting.
qocPartSound* qocPartSoundList::insertAt(int index, qocPartSound* setting) {
  if (!setting || index < 0 || index > settings.count()) return nullptr;
  settings.insert(index, setting);
  return setting;
}

qocPartSound* qocPartSoundList::get(int index) const {
  if (index < 0 || index >= settings.count()) return nullptr;
  return settings.get(index);
}

// The setting is neither deactivated nor withdrawn, and the caller becomes its owner.
qocPartSound* qocPartSoundList::takeAt(int index) {
  qocPartSound* setting = get(index);
  if (setting) settings.removeAt(index);
  return setting;
}

bool qocPartSoundList::deleteAt(int index) {
  qocPartSound* setting = get(index);
  if (!setting) return false;
  letGo(setting);
  settings.removeAt(index);
  delete setting;
  return true;
}

int qocPartSoundList::indexOf(const qocPartSound* setting) const {
  for (int i = 0; i < settings.count(); ++i) {
    if (settings.get(i) == setting) return i;
  }
  return -1;
}

qocPartSound* qocPartSoundList::findMidi(const qocModuleInstRef& ref) const {
  for (int i = 0; i < settings.count(); ++i) {
    qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(settings.get(i));
    if (midi && midi->moduleRef.equals(ref)) return midi;
  }
  return nullptr;
}

// The player is a member of its setting, so comparing addresses identifies the owner.
qocPartSound* qocPartSoundList::findSu(const suVqsInst* player) const {
  if (!player) return nullptr;
  for (int i = 0; i < settings.count(); ++i) {
    qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(settings.get(i));
    if (builtin && &builtin->player == player) return builtin;
  }
  return nullptr;
}

qocPartSound* qocPartSoundList::newMidi(qoStr moduleName, int port, int channel) {
  qocPartSoundMidi* setting = new (std::nothrow) qocPartSoundMidi();
  if (!setting) return nullptr;
  setting->moduleRef.name = moduleName;
  setting->moduleRef.port = port;
  setting->moduleRef.channel = channel;
  // Appending passes count as the index, which insertAt accepts, so the new setting always gets an
  // owner.
  return append(setting);
}

qocPartSound* qocPartSoundList::newSu(suInstFile* instrument) {
  qocPartSoundSu* setting = new (std::nothrow) qocPartSoundSu();
  if (!setting) return nullptr;
  if (instrument) setting->player.attachInstrument(instrument, true);
  return append(setting);
}

bool qocPartSoundList::renumber() {
  for (int i = 0; i < settings.count(); ++i) settings.get(i)->listIndex = i;
  return true;
}

// Solo is decided once for the whole list and then replaces play as the value read. With A at play
// 1, solo 0 and B at play 0, solo 1, A is disabled and B enabled despite its play value.
bool qocPartSoundList::applyPlayAndSolo(bool silence) {
  bool solo = anySolo();
  for (int i = 0; i < settings.count(); ++i) {
    qocPartSound* setting = settings.get(i);
    setting->setEnabled(setting->common(solo ? 2 : 1) != 0, silence);
  }
  return true;
}

bool qocPartSoundList::anySolo() const {
  for (int i = 0; i < settings.count(); ++i) {
    if (settings.get(i)->common(2) != 0) return true;
  }
  return false;
}

bool qocPartSoundList::activateAll() {
  for (int i = 0; i < settings.count(); ++i) settings.get(i)->activate();
  return true;
}

bool qocPartSoundList::deactivateAll() {
  for (int i = 0; i < settings.count(); ++i) settings.get(i)->deactivate();
  return true;
}

int qocPartSoundList::countAssigned() const {
  int n = 0;
  for (int i = 0; i < settings.count(); ++i) {
    if (settings.get(i)->isAssigned()) ++n;
  }
  return n;
}

bool qocPartSoundList::moduleRemoved(qoStr moduleName) {
  for (int i = 0; i < settings.count(); ++i) settings.get(i)->moduleRemoved(moduleName);
  return true;
}

bool qocPartSoundList::anyMidiReady() const {
  for (int i = 0; i < settings.count(); ++i) {
    if (settings.get(i)->isMidiReady()) return true;
  }
  return false;
}

bool qocPartSoundList::instrumentDataChanged(suInstFile* instrument) {
  for (int i = 0; i < settings.count(); ++i) settings.get(i)->instrumentDataChanged(instrument);
  return true;
}

bool qocPartSoundList::isReadyAt(int index) const {
  qocPartSound* setting = get(index);
  return setting && setting->isReady();
}
