/*
 * Plays a MIDI input port's messages on the target sound setting and reports the keys to the
 * editor, the screen and the on-screen keyboard. Messages enter at onShort() on the port's thread,
 * where notes, mapped controllers and pitch bend reach the target under m_targetLock. Keys are
 * then queued under m_postLock, and the relay's wake-up leads to takePosted(), which empties the
 * queue and updates the displays. A setting may be deleted only after setTarget() or clearTarget()
 * has taken it away, as these wait for a message still playing it.
 */
#include "qocMidiInNoteEntry.h"

#include <new>

#include "midiDevIn.h"
#include "midiPortInList.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocHeldNote.h"
#include "qocHeldNoteRelay.h"
#include "qocPartSound.h"
#include "qowKb.h"

namespace {

// Parameter ids and their ranges as note entry offers them.
struct qocMidiInNoteEntryRange {
  int id;
  int minimum;
  int maximum;
};

const qocMidiInNoteEntryRange kMidiInNoteEntryRanges[] = {
    {1, -63, 63}, {2, 0, 127},  {3, 0, 127},      {4, 0, 127},   {5, 0, 127},   {6, 0, 127},   {7, -63, 63},
    {8, 0, 127},  {12, 0, 64},  {13, -8191, 8191}, {14, 0, 127}, {15, 0, 127}, {16, -63, 63}, {17, -63, 63},
    {18, 0, 127}, {19, 0, 127}, {20, 0, 127},     {38, -63, 63}, {39, -63, 63}, {40, -63, 63},
};

// Ids missing from the table give null, which parameterMin() and parameterMax() turn into a range
// of 0 to 0.
const qocMidiInNoteEntryRange* midiInNoteEntryRangeOf(int id) {
  for (const qocMidiInNoteEntryRange& range : kMidiInNoteEntryRanges) {
    if (range.id == id) return &range;
  }
  return nullptr;
}

// MIDI controller number and the sound parameter it sets.
const int kMidiInNoteEntryControllers[][2] = {
    {1, 14},  {7, 8},   {10, 7},  {11, 15}, {64, 18}, {66, 19}, {67, 20}, {71, 17},
    {74, 16}, {76, 38}, {77, 39}, {78, 40}, {91, 2},  {93, 3},  {94, 4},
};

// A short message is packed with the status in the lowest byte and the two data bytes above it:
// 0x643C90 is a note on for key 60 with velocity 100.
int midiInNoteEntryData1(const DWORD* message) {
  return (int)((*message >> 8) & 0x7F);
}

int midiInNoteEntryData2(const DWORD* message) {
  return (int)((*message >> 16) & 0x7F);
}

// A key going down is posted with this added.
const int kMidiInNoteEntryDown = 128;

}  // namespace

qocMidiInNoteEntry::qocMidiInNoteEntry()
    : settings(nullptr),
      keyboard(nullptr),
      screen(nullptr),
      attached(false),
      m_target(nullptr),
      m_relay(nullptr),
      m_wakePending(false) {
  m_relay = new (std::nothrow) qocHeldNoteRelay([this] { return takePosted(); });
  // If the relay's window cannot be opened the object still works: notes sound, but no wake-up
  // brings them to the displays.
  if (m_relay && !m_relay->open()) {
    delete m_relay;
    m_relay = nullptr;
  }
  if (!m_relay) traceLog("E:%s:%d\n", "qocMidiInNoteEntry", 70);
}

qocMidiInNoteEntry::~qocMidiInNoteEntry() {
  // Detaching comes before the relay is deleted, because a message still arriving would call
  // post(), which uses the relay.
  detach();
  // The window first: a wake-up still queued then finds no window.
  delete m_relay;
  m_relay = nullptr;
}

bool qocMidiInNoteEntry::portListed(qoStr name) {
  midiPortInList* ports = midiPortInList::instance();
  // Covers a missing port list as well, so callers may use midiPortInList::instance() directly
  // once this has given true.
  if (!ports || name.length() == 0) return false;
  return ports->indexOf(name) >= 0;
}

bool qocMidiInNoteEntry::attach(qoStr deviceName) {
  if (attached || !portListed(deviceName)) return false;
  midiDevIn* port = midiPortInList::instance()->findPort(deviceName);
  // The state changes only after the port has accepted this client, so a failed attempt leaves it
  // unattached and ready for another try.
  if (!port || !port->attach(this)) return false;
  connect();
  attached = true;
  portName = deviceName;
  return true;
}

bool qocMidiInNoteEntry::detach() {
  if (!attached || !portListed(portName)) return false;
  // The port hands messages over under its lock, which this takes: none is
  // being handled once it returns.
  midiDevIn* port = midiPortInList::instance()->findPort(portName);
  if (!port || !port->detach(this)) return false;
  disconnect();
  attached = false;
  portName = qoStr("");
  return true;
}

bool qocMidiInNoteEntry::controllerInputOn() const {
  // Without settings the input counts as switched on.
  return !settings || settings->midiInFlag;
}

bool qocMidiInNoteEntry::noteNameInputOn() const {
  return !settings || settings->noteNameInput;
}

bool qocMidiInNoteEntry::onShort(const DWORD* message) {
  midiInClient::onShort(message);
  if (!message) return true;
  // The low four bits hold the channel and are masked off, so all channels play alike. Notes are
  // handled before the controller switch is tested, which therefore silences controllers, programs
  // and bend but not keys.
  switch (*message & 0xF0) {
    case 0x80:
      return onNoteOffMessage(message);
    case 0x90:
      return onNoteOnMessage(message);
    default:
      break;
  }
  if (!controllerInputOn()) return true;
  switch (*message & 0xF0) {
    case 0xB0:
      return onControlChange(message);
    case 0xC0:
      return onProgramChange(message);
    case 0xE0:
      return onPitchBend(message);
    default:
      return true;
  }
}

bool qocMidiInNoteEntry::onNoteOnMessage(const DWORD* message) {
  int key = midiInNoteEntryData1(message);
  int velocity = midiInNoteEntryData2(message);
  // By MIDI convention a note on with velocity 0 is a release, which many keyboards send instead
  // of a note off.
  if (velocity > 0) return noteOn(key, velocity);
  noteOff(key, 0);
  return true;
}

bool qocMidiInNoteEntry::onNoteOffMessage(const DWORD* message) {
  noteOff(midiInNoteEntryData1(message), midiInNoteEntryData2(message));
  return true;
}

bool qocMidiInNoteEntry::onProgramChange(const DWORD*) {
  return true;
}

bool qocMidiInNoteEntry::onControlChange(const DWORD* message) {
  int id = controllerToParameter(midiInNoteEntryData1(message));
  // 0 marks a controller without a parameter and is not used as an id in the table. Controller 7,
  // for example, sets parameter 8.
  if (id == 0) return false;
  return setParameter(id, midiInNoteEntryData2(message));
}

bool qocMidiInNoteEntry::onPitchBend(const DWORD* message) {
  // The second data byte carries the upper seven bits. The wheel at rest sends 64 and 0, which
  // gives 64 * 128 - 8192 = 0.
  int value = midiInNoteEntryData2(message) * 128 + midiInNoteEntryData1(message) - 8192;
  setParameter(13, value);
  return true;
}

int qocMidiInNoteEntry::controllerToParameter(int controller) {
  for (const auto& pair : kMidiInNoteEntryControllers) {
    if (pair[0] == controller) return pair[1];
  }
  return 0;
}

bool qocMidiInNoteEntry::noteOn(int key, int velocity) {
  {
    // The lock ends with this block, so it is not held together with m_postLock when post() runs.
    qoLockHold hold(m_targetLock);
    qocPartSound* setting = m_target.load();
    if (setting) {
      // From here on the fixed key replaces the one played, also in the held set and on the
      // displays. noteOff() makes the same replacement so that the release finds its press.
      if (setting->hasFixedKey()) key = setting->fixedKey.note;
      // Counted, so that the setting can silence what MIDI input started.
      setting->countedNoteOn(key, velocity, setting->variationIndex());
    }
  }
  if (!heldNotes.press(key, velocity)) traceLog("E:%s:%d\n", "qocMidiInNoteEntry", 185);
  if (!noteNameInputOn()) return true;
  post(key, true);
  return true;
}

bool qocMidiInNoteEntry::noteOff(int key, int velocity) {
  {
    qoLockHold hold(m_targetLock);
    qocPartSound* setting = m_target.load();
    if (setting) {
      if (setting->hasFixedKey()) key = setting->fixedKey.note;
      setting->countedNoteOff(key, velocity);
    }
  }
  // The held set is kept up to date even when note name input is off; only the posting depends on
  // that switch.
  heldNotes.release(key);
  if (!noteNameInputOn()) return true;
  post(key, false);
  return true;
}

bool qocMidiInNoteEntry::setParameter(int id, int value) {
  // Held throughout the call, so the setting cannot be taken away and deleted halfway through.
  qoLockHold hold(m_targetLock);
  qocPartSound* setting = m_target.load();
  if (setting) setting->setParamValue(id, value);
  return true;
}

int qocMidiInNoteEntry::getParameter(int id) {
  qoLockHold hold(m_targetLock);
  qocPartSound* setting = m_target.load();
  return setting ? setting->paramValue(id) : 0;
}

int qocMidiInNoteEntry::parameterMin(int id) {
  const qocMidiInNoteEntryRange* range = midiInNoteEntryRangeOf(id);
  return range ? range->minimum : 0;
}

int qocMidiInNoteEntry::parameterMax(int id) {
  const qocMidiInNoteEntryRange* range = midiInNoteEntryRangeOf(id);
  return range ? range->maximum : 0;
}

bool qocMidiInNoteEntry::post(int key, bool down) {
  qoLockHold hold(m_postLock);
  int before = m_posted.count();
  // Keys run from 0 to 127, so adding 128 keeps both directions in one number: key 60 is posted as
  // 188 when pressed and as 60 when released.
  m_posted.append(down ? key + kMidiInNoteEntryDown : key);
  if (m_posted.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocMidiInNoteEntry", 226);
    return false;
  }
  // One wake-up serves all the keys queued until takePosted() runs, so a fast run of notes does
  // not flood the relay.
  if (m_wakePending) return true;
  // A wake-up that cannot be posted is tried again with the next key.
  m_wakePending = m_relay && m_relay->wake();
  if (!m_wakePending) traceLog("E:%s:%d\n", "qocMidiInNoteEntry", 232);
  return m_wakePending;
}

bool qocMidiInNoteEntry::takePosted() {
  qoPtrList<int> keys;
  {
    qoLockHold hold(m_postLock);
    keys.assign(m_posted);
    if (keys.count() != m_posted.count()) return false;
    m_posted.clear();
    // Reset under the same lock that empties the queue. A key added afterwards finds the flag
    // clear and asks for a new wake-up, so it is not left waiting.
    m_wakePending = false;
  }
  if (keys.count() == 0) return true;
  // The edit manager copies the set under its lock.
  if (qocEditMgr* editor = qocEditMgr::instance()) editor->heldNotesChanged(heldNotes);
  if (screen) screen->redrawIfVisible();
  if (!keyboard) return true;
  // Replayed in the order of arrival, so a key pressed and released within one batch is counted up
  // and then down again.
  for (int i = 0; i < keys.count(); ++i) {
    int posted = keys.get(i);
    if (posted >= kMidiInNoteEntryDown) {
      keyboard->model.countPress(posted - kMidiInNoteEntryDown);
      keyboard->model.showNote(posted - kMidiInNoteEntryDown);
    } else {
      keyboard->model.countRelease(posted);
    }
  }
  keyboard->redrawIfVisible();
  return true;
}

bool qocMidiInNoteEntry::onTargetReleasing() {
  return true;
}

bool qocMidiInNoteEntry::onTargetSet() {
  return true;
}

bool qocMidiInNoteEntry::setTarget(qocPartSound* setting) {
  // Setting the same target again does nothing and gives false.
  if (setting == m_target.load()) return false;
  onTargetReleasing();
  {
    // Waits for a note or controller of the port's thread that is playing
    // the old target: once this returns the old one may be deleted.
    qoLockHold hold(m_targetLock);
    m_target = setting;
  }
  onTargetSet();
  return true;
}

bool qocMidiInNoteEntry::releaseTarget(const qocPartSound* setting) {
  // Clears only if this setting is still the target, so giving up an earlier one does not disturb
  // its successor.
  if (!setting || setting != m_target.load()) return false;
  return clearTarget();
}

bool qocMidiInNoteEntry::clearTarget() {
  onTargetReleasing();
  // Waits for a message being played, just as setTarget() does.
  qoLockHold hold(m_targetLock);
  m_target = nullptr;
  return true;
}

qocPartSound* qocMidiInNoteEntry::target() const {
  // Read without the lock: good for a comparison, but nothing keeps the setting alive for the
  // caller.
  return m_target.load();
}
