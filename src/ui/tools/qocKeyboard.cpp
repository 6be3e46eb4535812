/*
 * Runs an on-screen keyboard with its knobs, pedals and wheels, and plays the part setting chosen
 * as target. Pointer and computer keys send notes to the target and count presses per note; the
 * sounding counts are kept apart from these and send nothing. Both sets of counts are atomic
 * because input on another thread may change them. Each controller slot holds a parameter type, a
 * range and a value; a change of target closes the old one, lays the keyboard out again and
 * reloads the ranges. Without a target, keys and knobs still keep their state, but no sound is
 * asked for.
 */
#include "qocKeyboard.h"

#include <new>

#include "qoArea.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qocInterfaceColours.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocScoreHost.h"
#include "qocSoundParamTable.h"

namespace {

// The slots the constructor gives a parameter: knobs 5-7 and 10-15, the
// pedals, the wheels and the bend-range knob.
const struct {
  int slot;
  int type;
} qocKeyboardFixedSlots[] = {
    {5, 16},  {6, 17},  {7, 15},  {10, 35}, {11, 36}, {12, 37}, {13, 38}, {14, 39},
    {15, 40}, {19, 20}, {20, 19}, {21, 18}, {23, 14}, {24, 13}, {25, 12},
};

// Computer keys: two rows of a piano around C4.
const struct {
  char key;
  int note;
} qocKeyboardComputerKeys[] = {
    {'1', 56}, {'Q', 57}, {'2', 58}, {'W', 59}, {'E', 60}, {'4', 61}, {'R', 62},
    {'5', 63}, {'T', 64}, {'Y', 65}, {'7', 66}, {'U', 67}, {'8', 68}, {'I', 69},
    {'9', 70}, {'O', 71}, {'P', 72},
};

// MIDI controller numbers (first..last) to sound parameter types
// (first type, rising with the controller).
const struct {
  int first;
  int last;
  int type;
} qocKeyboardCcTypes[] = {
    {1, 1, 14},   {2, 2, 25},   {4, 4, 26},   {7, 7, 8},    {10, 10, 7},  {11, 11, 15},
    {12, 14, 9},  {16, 19, 27}, {64, 64, 18}, {66, 66, 19}, {67, 67, 20}, {68, 68, 22},
    {69, 69, 21}, {71, 71, 17}, {72, 72, 37}, {73, 73, 35}, {74, 74, 16}, {75, 75, 36},
    {76, 78, 38}, {80, 83, 31}, {91, 91, 2},  {92, 92, 5},  {93, 94, 3},
};

bool qocKeyboardIsNote(int note) {
  return note >= 0 && note < qocKeyboard::kKeyCount;
}

// One count up, not beyond 255; false at the limit. Any thread.
bool qocKeyboardCountUp(std::atomic<unsigned char>& count) {
  // A plain increment would wrap 255 to 0 and lose the held presses. When another thread gets in
  // first, the failed exchange loads the new count into c, so the limit is tested again before the
  // next try.
  unsigned char c = count.load();
  do {
    if (c >= 255) return false;
  } while (!count.compare_exchange_weak(c, (unsigned char)(c + 1)));
  return true;
}

// One count down, not below 0; false at the limit. Any thread.
bool qocKeyboardCountDown(std::atomic<unsigned char>& count) {
  // The same loop downwards: a release without a press finds 0 and is refused, where a plain
  // decrement would wrap to 255.
  unsigned char c = count.load();
  do {
    if (c == 0) return false;
  } while (!count.compare_exchange_weak(c, (unsigned char)(c - 1)));
  return true;
}

// Shared by every keyboard and only compared by address here; the keyboard does not delete it.
qocPartSound* qocKeyboardPreview = nullptr;

}  // namespace

qocKeyboard::qocKeyboard()
    : skin(qocInterfaceColours::instance()),
      mode(0),
      outline(false),
      leftPads(6),
      rightPads(6),
      octaves(1),
      lowestOctave(5),
      keysLeft(0),
      top(24),
      paramHeight(40),
      lock(false),
      originX(0),
      originY(0),
      width(0),
      height(0),
      kind(0),
      active(false),
      pointerNote(-1),
      captured(false),
      pressedArea(-1),
      dragSlot(0),
      dragStartValue(0),
      dragStart(0),
      closeButton(false),
      showParams(false),
      autoScroll(true),
      wheels(true),
      soundSection(false),
      deviceBox(false),
      channelBox(false),
      spareBox(false),
      programSection(false),
      linkToTarget(true),
      lockButton(false),
      m_target(nullptr),
      m_pressedTotal(0) {
  dropList.reset(new (std::nothrow) qoWinDropList());
  for (int note = 0; note < kKeyCount; ++note) {
    m_pressed[note] = 0;
    m_sounding[note] = 0;
    computerKeys[note] = 0;
    switchKeys[note] = 0;
  }
  for (int t = 0; t < kTypeCount; ++t) typeMap[t] = 0;
  // The slots have to exist before assign can find them. There is no target yet, so assign gives
  // them only a type and a name, and their ranges come with the first target.
  for (int slot = 0; slot < kSlotCount; ++slot) addController(new (std::nothrow) qocKeyboardCtrl());
  for (const auto& f : qocKeyboardFixedSlots) assign(f.slot, f.type);
  // The map is built from the slots' types, so it comes after the assignments.
  rebuildTypeMap();
  for (int id = 0; id < kAreaCount; ++id) {
    qoArea* a = areas.addChip(id, 0, 0, 0, 0);
    if (a) a->enabled = 0;
  }
}

qocKeyboard::~qocKeyboard() {
  clearControllers();
}

// ---- Notes and keys

bool qocKeyboard::noteOn(int note, int velocity) {
  if (!m_target) return false;
  // Counted, so that the setting can silence the notes the keyboard started.
  return m_target->countedNoteOn(note, velocity, m_target->variationIndex());
}

bool qocKeyboard::noteOff(int note, int velocity) {
  if (!m_target) return false;
  return m_target->countedNoteOff(note, velocity);
}

// The pointer holds one note at a time: a second press is refused until releaseNote. The key is
// counted and reported even when there is no target to play it.
bool qocKeyboard::pressNote(qoWin* window, int note, int velocity) {
  if (pointerNote >= 0 || !qocKeyboardIsNote(note)) return false;
  pointerNote = note;
  noteOn(note, velocity);
  countPress(note);
  if (window) window->postOwnCommand(kNotifyKeyPressed, note);
  captured = true;
  return true;
}

bool qocKeyboard::releaseNote(qoWin* window, int velocity) {
  if (pointerNote < 0) return false;
  // Kept in a local, since the note is still needed for the note-off, the count and the
  // notification before pointerNote is reset.
  int note = pointerNote;
  noteOff(note, velocity);
  countRelease(note);
  if (window) window->postOwnCommand(kNotifyKeyReleased, note);
  pointerNote = -1;
  captured = false;
  return true;
}

bool qocKeyboard::computerKeyOn(int note, int velocity) {
  // The flag turns away the repeated key-downs of a held key, so one hold gives one note-on and
  // one counted press, matched by the single release in computerKeyOff.
  if (!qocKeyboardIsNote(note) || computerKeys[note]) return false;
  computerKeys[note] = 1;
  noteOn(note, velocity);
  countPress(note);
  return true;
}

bool qocKeyboard::computerKeyOff(int note, int velocity) {
  if (!qocKeyboardIsNote(note) || !computerKeys[note]) return false;
  computerKeys[note] = 0;
  noteOff(note, velocity);
  countRelease(note);
  return true;
}

bool qocKeyboard::switchKeyOn(int slot) {
  if (slot < 0 || slot >= kKeyCount || switchKeys[slot]) return false;
  switchKeys[slot] = 1;
  // setValue clamps 127 to the slot's range, so a parameter with maximum 1 receives 1.
  return setValue(slot, 127);
}

bool qocKeyboard::switchKeyOff(int slot) {
  if (slot < 0 || slot >= kKeyCount || !switchKeys[slot]) return false;
  switchKeys[slot] = 0;
  return setValue(slot, 0);
}

bool qocKeyboard::releaseAll() {
  for (int note = 0; note < kKeyCount; ++note) {
    // Taken at once, so that presses counted meanwhile on another thread
    // stay for their own releases.
    int presses = m_pressed[note].exchange(0);
    if (!presses) continue;
    // The total falls by exactly what was taken. A note held by both the pointer and a computer
    // key gives 2: the total drops by 2 and two note-offs go out, one for each counted note-on.
    m_pressedTotal -= presses;
    for (int i = 0; i < presses; ++i) noteOff(note, 0);
  }
  return true;
}

// Unlike releaseAll this sends no note-offs; only the counts are dropped.
bool qocKeyboard::clearPressed() {
  // The total falls by what each note held, so that it stays their sum
  // while MIDI input counts on.
  for (int note = 0; note < kKeyCount; ++note) m_pressedTotal -= m_pressed[note].exchange(0);
  return true;
}

bool qocKeyboard::countPress(int note) {
  // The total moves only if the note's own count did, so a press refused at the limit cannot push
  // the total away from the sum of the notes.
  if (!qocKeyboardIsNote(note) || !qocKeyboardCountUp(m_pressed[note])) return false;
  ++m_pressedTotal;
  return true;
}

bool qocKeyboard::countRelease(int note) {
  if (!qocKeyboardIsNote(note) || !qocKeyboardCountDown(m_pressed[note])) return false;
  --m_pressedTotal;
  return true;
}

bool qocKeyboard::clearSounding() {
  for (int note = 0; note < kKeyCount; ++note) m_sounding[note] = 0;
  return true;
}

bool qocKeyboard::soundingOn(int note) {
  return qocKeyboardIsNote(note) && qocKeyboardCountUp(m_sounding[note]);
}

bool qocKeyboard::soundingOff(int note) {
  return qocKeyboardIsNote(note) && qocKeyboardCountDown(m_sounding[note]);
}

int qocKeyboard::pressedCount(int note) const {
  return qocKeyboardIsNote(note) ? m_pressed[note].load() : 0;
}

int qocKeyboard::soundingCount(int note) const {
  return qocKeyboardIsNote(note) ? m_sounding[note].load() : 0;
}

int qocKeyboard::pressedTotal() const {
  return m_pressedTotal.load();
}

// Changes the sounding count only: the target hears nothing and the press counts stay. A valid key
// answers true even when its count is already at the limit.
bool qocKeyboard::keyDown(int key) {
  if (!qocKeyboardIsNote(key)) return false;
  soundingOn(key);
  return true;
}

bool qocKeyboard::keyUp(int key) {
  if (!qocKeyboardIsNote(key)) return false;
  soundingOff(key);
  return true;
}

bool qocKeyboard::releaseAllKeys() {
  return clearSounding();
}

int qocKeyboard::keyAt(int x, int y) const {
  if (!skin) return -1;
  int octaveWidth = skin->keyWidth(0);
  int octaveHeight = skin->keyHeight(0);
  // Octaves are laid out at a step of width - 1, so a picture of width 1 or less would leave no
  // key area.
  if (octaveWidth <= 1) return -1;
  x -= originX;
  y -= originY;
  if (x < keysLeft || x >= keysLeft + octaves * (octaveWidth - 1)) return -1;
  if (y < top || y >= top + octaveHeight - 2) return -1;
  x -= keysLeft;
  y -= top;
  static const int whiteOffset[7] = {0, 2, 4, 5, 7, 9, 11};
  int note;
  // The upper part is cut into strips one white key wide, moved 8 pixels to the right, each
  // standing for the black key after a white one. With lowest octave 5, strip 3 has degree 3 and
  // gives 5 * 12 + 5 + 1 = 66.
  int e = (x - 8) / kWhiteWidth;
  int degree = e % 7;
  // Degrees 2 and 6 (E and B) have no black key after them and fall through to the white keys. The
  // test x >= 8 is needed because the division rounds towards zero and would put the first pixels
  // into strip 0.
  if (y < kBlackHeight && x >= 8 && degree != 2 && degree != 6) {
    note = (e / 7 + lowestOctave) * 12 + whiteOffset[degree] + 1;
  } else {
    int w = x / kWhiteWidth;
    // With lowest octave 5, white key 8 lies one octave up at degree 1: (1 + 5) * 12 + 2 = 74.
    note = (w / 7 + lowestOctave) * 12 + whiteOffset[w % 7];
  }
  // Octave 10 starts at 120, so its keys above G (127) are drawn but are no MIDI notes.
  return note > 127 ? -1 : note;
}

int qocKeyboard::velocityAt(int note, int y) const {
  // The second remainder keeps a negative note within 0..11.
  int semitone = ((note % 12) + 12) % 12;
  bool black = semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
  int h = black ? kBlackHeight : (skin ? skin->keyHeight(0) : 0);
  // Without a key picture the height would be 0 and the division below would fail.
  if (h <= 0) h = kBlackHeight;
  // Lower on the key is louder. On a key 100 pixels high the top gives 10, the middle 50 * 127 /
  // 100 + 10 = 73, and pixel 95 gives 130, which is cut to 127.
  int v = (y - originY - top) * 127 / h + 10;
  if (v < 1) v = 1;
  if (v > 127) v = 127;
  return v;
}

bool qocKeyboard::shiftOctaves(int n) {
  // A positive n moves the view to lower notes. A shift that would pass either end is refused
  // whole, not shortened.
  int lowest = lowestOctave - n;
  if (lowest < 0 || lowest + octaves > kMaxOctaves) return false;
  lowestOctave = lowest;
  return true;
}

bool qocKeyboard::showNote(int note) {
  if (!autoScroll || !qocKeyboardIsNote(note)) return false;
  // The view moves only as far as needed. With two octaves shown from 5, note 84 (octave 7) moves
  // the lowest octave to 6, if kMaxOctaves allows it. True does not tell whether the view moved.
  int octave = note / 12;
  while (octave < lowestOctave && lowestOctave > 0) --lowestOctave;
  while (octave >= lowestOctave + octaves && lowestOctave < kMaxOctaves - octaves) ++lowestOctave;
  return true;
}

// The pedal slot of a pedal key ("Z", "X", "C"); -1 for any other key.
static int qocKeyboardPedalOfKey(int key) {
  switch (key) {
    case 'Z': return qocKeyboard::kSlotSoftPedal;
    case 'X': return qocKeyboard::kSlotSostenutoPedal;
    case 'C': return qocKeyboard::kSlotHoldPedal;
  }
  return -1;
}

// The note of a computer key; -1 for any other key.
static int qocKeyboardNoteOfKey(int key) {
  for (const auto& k : qocKeyboardComputerKeys)
    if (k.key == key) return k.note;
  return -1;
}

bool qocKeyboard::onKeyDown(int key) {
  // The note and pedal tables share no key, so at most one of the two calls below acts; an unknown
  // key does nothing and still answers true.
  int note = qocKeyboardNoteOfKey(key);
  int pedal = qocKeyboardPedalOfKey(key);
  if (note >= 0) computerKeyOn(note, 127);
  if (pedal >= 0) switchKeyOn(pedal);
  return true;
}

bool qocKeyboard::onKeyUp(int key) {
  int note = qocKeyboardNoteOfKey(key);
  int pedal = qocKeyboardPedalOfKey(key);
  if (note >= 0) computerKeyOff(note, 0);
  if (pedal >= 0) switchKeyOff(pedal);
  return true;
}

// ---- Controllers

bool qocKeyboard::clearControllers() {
  // The list holds bare pointers which the keyboard owns, so each control is deleted before the
  // list is emptied.
  for (int i = 0; i < controllers.count(); ++i) delete controllers.get(i);
  controllers.clear();
  return true;
}

// Takes ownership of ctrl in every case: when the list cannot take it, it is deleted here and the
// caller must not use it again.
bool qocKeyboard::addController(qocKeyboardCtrl* ctrl) {
  if (!ctrl) {
    traceLog("E:%s:%d\n", "qocKeyboard", 1);
    return false;
  }
  int before = controllers.count();
  if (!controllers.insert(before, ctrl)) {
    delete ctrl;
    traceLog("E:%s:%d\n", "qocKeyboard", 2);
    return false;
  }
  return true;
}

qocKeyboardCtrl* qocKeyboard::controller(int slot) const {
  if (slot < 0 || slot >= kSlotCount || slot >= controllers.count()) return nullptr;
  return controllers.get(slot);
}

int qocKeyboard::controllerTypeForCc(int cc) const {
  for (const auto& c : qocKeyboardCcTypes)
    if (cc >= c.first && cc <= c.last) return c.type + (cc - c.first);
  return 0;
}

// The lowest slot with the type wins. 0 can mean slot 0 or no slot at all; typeOf(0) tells the two
// apart.
int qocKeyboard::slotOfType(int type) const {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    qocKeyboardCtrl* c = controller(slot);
    if (c && c->type == type) return slot;
  }
  return 0;
}

// assign and unassign do not touch the map, so a caller that changes slots through them has to run
// this afterwards.
bool qocKeyboard::rebuildTypeMap() {
  for (int t = 0; t < kTypeCount; ++t) typeMap[t] = slotOfType(t);
  return true;
}

int qocKeyboard::typeOf(int slot) const {
  qocKeyboardCtrl* c = controller(slot);
  return c ? c->type : 0;
}

bool qocKeyboard::isAssigned(int slot) const {
  return typeOf(slot) != 0;
}

bool qocKeyboard::shortName(qoStr& out, int slot) const {
  qocKeyboardCtrl* c = controller(slot);
  out = c ? c->name.left(8) : qoStr("");
  return true;
}

bool qocKeyboard::controllerName(qoStr& out, int slot) const {
  qocKeyboardCtrl* c = controller(slot);
  out = c ? c->name : qoStr("");
  return true;
}

bool qocKeyboard::assign(int slot, int type) {
  qocKeyboardCtrl* c = controller(slot);
  // A type outside the table has no place in the type map.
  if (!c || type < 0 || type >= kTypeCount) {
    traceLog("E:%s:%d\n", "qocKeyboard", 3);
    return false;
  }
  if (m_target) {
    c->minimum = m_target->paramMin(type);
    c->maximum = m_target->paramMax(type);
    c->defaultValue = m_target->paramDefault(type);
    c->value = m_target->paramValue(type);
    c->fixed = c->minimum == c->maximum;
  } else {
    c->reset();
  }
  // Set after both branches, so that the reset of the branch without a target cannot undo the type
  // and the name.
  c->type = type;
  c->name = qocSoundParamTable::kindName(type);
  return true;
}

bool qocKeyboard::unassign(int slot) {
  qocKeyboardCtrl* c = controller(slot);
  return c ? c->reset() : false;
}

bool qocKeyboard::unassignPads() {
  for (int slot = 2; slot <= 17; ++slot) unassign(slot);
  return rebuildTypeMap();
}

int qocKeyboard::value(int slot) const {
  qocKeyboardCtrl* c = controller(slot);
  if (!c) return 0;
  // While linked, the target's own value is read, so a change made elsewhere shows here without
  // copying it into the control.
  if (m_target && linkToTarget && c->type) return m_target->paramValue(c->type);
  return c->value;
}

bool qocKeyboard::setValue(int slot, int v) {
  qocKeyboardCtrl* c = controller(slot);
  if (!c) return false;
  // The limits are those last loaded. After clearRanges both are 0, so any v becomes 0 for an
  // assigned slot.
  if (v > c->maximum) v = c->maximum;
  if (v < c->minimum) v = c->minimum;
  c->value = v;
  if (c->type && m_target) {
    // Linked, the value is stored in the target's setting and also sent; unlinked, it is only
    // sent, and the control alone remembers it.
    if (linkToTarget) m_target->setParamValue(c->type, v);
    m_target->sendParamRaw(c->type, v, true);
  }
  return true;
}

bool qocKeyboard::loadRanges() {
  if (!m_target) return clearRanges();
  for (int slot = 0; slot < controllers.count(); ++slot) {
    qocKeyboardCtrl* c = controller(slot);
    if (!c || !c->type) continue;
    c->name = qocSoundParamTable::kindName(c->type);
    c->minimum = m_target->paramMin(c->type);
    c->maximum = m_target->paramMax(c->type);
    c->defaultValue = m_target->paramDefault(c->type);
    c->value = m_target->paramValue(c->type);
    c->fixed = c->minimum == c->maximum;
  }
  return true;
}

bool qocKeyboard::clearRanges() {
  for (int slot = 0; slot < controllers.count(); ++slot) {
    qocKeyboardCtrl* c = controller(slot);
    if (!c || !c->type) continue;
    // The value itself is kept; loadRanges overwrites it once there is a target again.
    c->minimum = c->maximum = c->defaultValue = 0;
    c->fixed = true;
  }
  return true;
}

int qocKeyboard::isMarked(int /*note*/) const {
  return 0;
}

// ---- Play target

void qocKeyboard::setPreviewSetting(qocPartSound* setting) {
  // targetKind compares with this pointer both on attaching and on detaching. It must not change
  // while the setting is a target, or openPreview and closePreview no longer pair up.
  qocKeyboardPreview = setting;
}

qocPartSound* qocKeyboard::previewSetting() {
  return qocKeyboardPreview;
}

bool qocKeyboard::setTarget(qocPartSound* setting) {
  if (lock || setting == m_target) return false;
  // The old target is detached while m_target still points to it, because its preview is closed
  // through that pointer. The new ranges are loaded last, after the kind and the layout have
  // followed the new target.
  detachTarget();
  m_target = setting;
  targetChanged();
  attachTarget();
  return true;
}

// Ignores the lock, so a setting or port that goes away is let go even by a locked keyboard.
bool qocKeyboard::clearTarget() {
  detachTarget();
  m_target = nullptr;
  targetChanged();
  return true;
}

// Detaching may still call closePreview on the setting, so this has to run before the setting is
// destroyed.
bool qocKeyboard::releaseTarget(const qocPartSound* setting) {
  if (!setting || setting != m_target) return false;
  return clearTarget();
}

bool qocKeyboard::portRemoved(qoStr deviceName) {
  qocModuleInstRef* port = targetPort();
  // An empty name is refused, since it would otherwise match a port that has no name.
  if (!port || deviceName.length() == 0 || port->name != deviceName) return false;
  return clearTarget();
}

bool qocKeyboard::targetChanged() {
  kind = targetKind();
  // Laid out again at the same place and width, with the new kind already set.
  return layout(originX, originY, width);
}

bool qocKeyboard::attachTarget() {
  if (!m_target) return clearRanges();
  if (targetKind() == 2) m_target->openPreview();
  return loadRanges();
}

bool qocKeyboard::detachTarget() {
  if (!m_target) return true;
  if (targetKind() == 2) m_target->closePreview();
  return clearRanges();
}

int qocKeyboard::targetKind() const {
  if (!m_target) return 0;
  // 0 without a target, 2 for the preview setting, 1 for any other. Only kind 2 is opened on
  // attaching and closed on detaching.
  return m_target == qocKeyboardPreview ? 2 : 1;
}

qocPartSound* qocKeyboard::target() const {
  return m_target;
}

qocModuleInstRef* qocKeyboard::targetPort() const {
  return m_target ? m_target->moduleInstRefAddress() : nullptr;
}

bool qocKeyboard::portName(qoStr& out) const {
  qocModuleInstRef* port = targetPort();
  out = port ? port->name : qoStr("");
  return true;
}

int qocKeyboard::portDevice() const {
  qocModuleInstRef* port = targetPort();
  // 0 also stands for having no port; targetPort tells the two cases apart.
  return port ? port->port : 0;
}

int qocKeyboard::portChannel() const {
  qocModuleInstRef* port = targetPort();
  return port ? port->channel : 0;
}

bool qocKeyboard::activate() {
  // A repeated call stops here, so it does not open the preview a second time.
  if (active) return false;
  active = true;
  return attachTarget();
}

bool qocKeyboard::deactivate() {
  if (!active) return false;
  active = false;
  // The note-offs go out before the detach, while a preview target is still open. m_target stays
  // set, so the next activate attaches the same one.
  releaseAll();
  return detachTarget();
}

// ---- Mode and look

bool qocKeyboard::markModified() {
  qocScoreHost* host = qocScoreHost::instance();
  return host ? host->setModified(true) : false;
}

bool qocKeyboard::showParameters() const {
  return showParams;
}

bool qocKeyboard::setShowParameters(bool on) {
  showParams = on;
  return true;
}

bool qocKeyboard::resetHooks() {
  return true;
}

bool qocKeyboard::setMode(int value) {
  mode = value;
  // Any other mode is stored too, but keeps the colours in use.
  if (value >= 0 && value <= 2) setColourScheme(value);
  // Mode 1 switches the sound section on; changing to another mode does not switch it off.
  if (value == 1) soundSection = true;
  return true;
}

bool qocKeyboard::setColourScheme(int index) {
  // The keyboard may have been built before the shared instance existed, so the look is fetched
  // again here.
  if (!skin) skin = qocInterfaceColours::instance();
  if (!skin || index < 0 || index > 2) return false;
  return colours.copyFrom(skin->schemes[index]);
}

int qocKeyboard::state() const {
  return -1;
}
