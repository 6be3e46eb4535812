/*
 * Turns presses and list choices into edits of one key map, and the map's state back into grid
 * cells, texts and enabled buttons. Presses reach the child controls through onMouseDown(), and
 * their command numbers come back through onCommand(), which calls the matching edit method. Those
 * methods act on m_currentKey and look the map up afresh through keyMap(), so nothing can be
 * edited until attach() has supplied content. After a change, the map has to be up to date before
 * refreshGrid() reads it. That call ends in selectKey(), updateTexts() and updateCommandStates(),
 * in that order. Copy and paste go through two places of the workstation's clipboard.
 */
#include "suGuiwSoundList.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWinStatus.h"
#include "suBakeProgress.h"
#include "suClipItem.h"
#include "suClipboard.h"
#include "suGuiwEdAudio.h"
#include "suGuiwGainRelease.h"
#include "suGuiwWinSetSound.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suTemperament.h"
#include "suValueNames.h"
#include "suWs.h"

namespace {

const char* const suGuiwSoundListFont = "ＭＳ Ｐゴシック";

// What the panel keeps in the clipboard's two free places: the key's entry
// (place A) and the sound living on it (place B). A clipboard copy owns its
// object; the panel hands over a view of its own object, which the
// clipboard copies.
class suGuiwSoundListClipEntry : public suClipItem {
public:
  // With owned false this is a view and the destructor leaves the entry alone; with owned true the
  // wrapper deletes it. The views are made on the stack in copyToClipboard(), and copy() is what
  // produces owning ones.
  suGuiwSoundListClipEntry(const suKeyNoteItem* entry, bool owned) : m_entry(entry), m_owned(owned) {}
  ~suGuiwSoundListClipEntry() override {
    if (m_owned) delete m_entry;
  }
  // A missing entry or a failed clone gives null rather than a wrapper around nothing. The result
  // owns its clone, so it stays valid when the map later drops the original.
  suClipItem* copy() const override {
    suKeyNoteItem* clone = m_entry ? m_entry->clone() : nullptr;
    if (!clone) return nullptr;
    return new suGuiwSoundListClipEntry(clone, true);
  }

private:
  const suKeyNoteItem* m_entry;
  bool m_owned;
};

// Same ownership scheme as the entry wrapper, but a type of its own, so a dynamic_cast on the
// clipboard place tells whether this panel's kind of object is there. pasteAtKey() clones again
// from sound() and leaves the clip in place, so one copy can be pasted many times.
class suGuiwSoundListClipSound : public suClipItem {
public:
  suGuiwSoundListClipSound(const suKeyNode* sound, bool owned) : m_sound(sound), m_owned(owned) {}
  ~suGuiwSoundListClipSound() override {
    if (m_owned) delete m_sound;
  }
  suClipItem* copy() const override {
    suKeyNode* clone = m_sound ? m_sound->clone() : nullptr;
    if (!clone) return nullptr;
    return new suGuiwSoundListClipSound(clone, true);
  }
  const suKeyNode* sound() const { return m_sound; }

private:
  const suKeyNode* m_sound;
  bool m_owned;
};

// Returns false so that a caller can log and fail in one statement. Where the result is ignored,
// as for a failed bake, the step is only logged and the work goes on.
bool suGuiwSoundListFail(int line) {
  traceLog("E:%s:%d\n", "suGuiwSoundList", line);
  return false;
}

// Both ends count: 0 and 127 pass, -1 and 128 do not. The check is needed because selectKey()
// stores whatever key it is given.
bool suGuiwSoundListValidKey(int key) { return key >= 0 && key <= 127; }

}  // namespace

// Each control's id is the command number that onCommand() switches on, so the two must be changed
// together. Nothing is placed here; positions are set when setOwner() calls onLayout().
suGuiwSoundList::suGuiwSoundList()
    : m_ws(nullptr),
      m_editor(nullptr),
      m_content(nullptr),
      m_currentKey(kDefaultKey),
      m_gainRelease(new suGuiwGainRelease()) {
  rangeLabel.setText("音域");
  methodLabel.setText("ﾏｯﾌﾟ方法");
  enabledLabel.setText("有効");
  rangeLabel.setAlignment(1);
  methodLabel.setAlignment(1);
  enabledLabel.setAlignment(1);
  frequencyLabel.setAlignment(1);
  methodField.setId(kMethodChosen);
  lowKeyField.setId(kLowKeyChosen);
  highKeyField.setId(kHighKeyChosen);
  clearButton.setText("ｸﾘｱ");
  clearButton.setId(kClear);
  waveListButton.setText("波形ﾘｽﾄ");
  waveListButton.setId(kWaveList);
  effectListButton.setText("ｴﾌｪｸﾄﾘｽﾄ");
  effectListButton.setId(kEffectList);
  enabledSwitch.setId(kEnabled);
  enabledSwitch.setRange(0, 1);
  strip.setFont(suGuiwSoundListFont, 10);
  strip.addButton(kEditSound, "ｻｳﾝﾄﾞ編集", 0, 1);
  strip.addButton(kCreate, "作成", 0, 1);
  strip.addButton(kCopy, "ｺﾋﾟｰ", 0, 1);
  strip.addButton(kPaste, "貼付", 0, 1);
  strip.addButton(kDelete, "削除", 0, 1);
  m_gainRelease->setId(kGainRelease);
  // The code is stored as the choice's value beside its label. setMapMethod() reads it back by
  // index and updateTexts() finds the label by code.
  suValueNames names;
  for (int code = 1; code <= 3; ++code)
    methodList.choices.add(names.samplingSpotName(code), qoStr(code), 0);
  forEachNoteName(noteList.choices);
  updateCommandStates();
}

// The workstation is still used here to empty the clipboard, so it must outlive the panel unless
// m_ws is null.
suGuiwSoundList::~suGuiwSoundList() {
  m_content = nullptr;
  clearClipboard();
}

qoWin* suGuiwSoundList::editorWindow() { return m_editor; }

// The order of the tests decides who gets a press where areas overlap. A control that reports 0
// after its area matched ends the search as well, since each branch returns at once.
int suGuiwSoundList::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (methodField.hitTest(x, y)) return openMapMethodList(event->window) ? 1 : 0;
  if (m_gainRelease->contains(x, y)) return m_gainRelease->onMouseDown(event);
  if (grid.contains(x, y)) {
    int r = grid.onMouseDown(event);
    // The panel's current key has to follow the grid before editSound() runs, because that method
    // opens the sound at m_currentKey and not at the grid's selection.
    if (r != 0) selectKey(grid.selectedKey());
    if (r == 1) editSound();
    return r;
  }
  qoCtrl* tracked[] = {&clearButton, &waveListButton, &effectListButton, &enabledSwitch};
  for (qoCtrl* control : tracked)
    if (control->hitTest(x, y)) return startPressDrag(event, control) ? 1 : 0;
  if (strip.contains(x, y)) return strip.onMouseDown(event);
  if (lowKeyField.hitTest(x, y)) return openLowKeyList(event->window) ? 1 : 0;
  if (highKeyField.hitTest(x, y)) return openHighKeyList(event->window) ? 1 : 0;
  return 0;
}

// There is no hit test here: the children see the move wherever the pointer is, and the first
// non-zero answer stops the search.
int suGuiwSoundList::onMouseMove(qoCtrlEvent* event) {
  int r = m_gainRelease->onMouseMove(event);
  if (r) return r;
  r = strip.onMouseMove(event);
  if (r) return r;
  return qoCtrlPanel::onMouseMove(event);
}

int suGuiwSoundList::onMouseUp(qoCtrlEvent* event) {
  int r = m_gainRelease->onMouseUp(event);
  if (r) return r;
  r = strip.onMouseUp(event);
  if (r) return r;
  return qoCtrlPanel::onMouseUp(event);
}

// With no colour set the gap is 4 and the row height 20. For a panel at 0,0 the low key field then
// starts at 4 + 35 = 39, the high key field at 39 + 84 = 123, the grid at y 28, the strip at 228
// and the gain panel at 252.
bool suGuiwSoundList::onLayout() {
  const int s = owner ? owner->layout.cellGap : 4;
  const int h = owner ? owner->layout.rowHeight : 20;
  const int left = rect.x + s;
  const int top = rect.y + s;
  const int innerWidth = rect.width - 2 * s;
  const int innerHeight = rect.height - 2 * s;
  int x = left;
  rangeLabel.setBounds(x, top, 35, h);
  x += 35;
  lowKeyField.setBounds(x, top, 80, h);
  x += 80 + s;
  highKeyField.setBounds(x, top, 80, h);
  x += 80 + s;
  methodLabel.setBounds(x, top, 60, h);
  x += 60;
  methodField.setBounds(x, top, 100, h);
  x += 100 + s;
  clearButton.setBounds(x, top, 50, h);
  x += 50 + s;
  waveListButton.setBounds(x, top, 80, h);
  x += 80 + s;
  effectListButton.setBounds(x, top, 80, h);
  const int gridTop = top + h + s;
  grid.setRect(qoRect(left, gridTop, 700, 200));
  const int stripTop = gridTop + 200;
  const int stripLeft = left + suGuiwKeyGrid::kLeftMargin;
  // The strip gets the whole inner width, so the switch placed after its buttons can lie inside
  // its bounds. onMouseDown() therefore has to try the switch before the strip, and paint() has to
  // draw it after.
  strip.setBounds(stripLeft, stripTop, innerWidth, h);
  // The bar's width comes from its buttons and font, so both must be set before the layout for the
  // label and switch to land beside it.
  x = stripLeft + strip.preferredBarWidth() + s;
  enabledLabel.setBounds(x, stripTop, 32, h);
  x += 32;
  enabledSwitch.setBounds(x, stripTop, 24, h);
  x += 24 + s;
  frequencyLabel.setBounds(x, stripTop, 100, h);
  const int panelTop = stripTop + h + s;
  // A panel 500 high with the default sizes has 492 inside, which leaves 492 - 40 - 4 - 200 = 248.
  // Below a height of 252 the result would be negative and is held at 0.
  int panelHeight = innerHeight - 2 * h - s - 200;
  if (panelHeight < 0) panelHeight = 0;
  m_gainRelease->setRect(qoRect(left, panelTop, innerWidth > 0 ? innerWidth : 0, panelHeight));
  return true;
}

int suGuiwSoundList::onCommandText(int a, int b, qoStr text) {
  return m_gainRelease->onCommandText(a, b, text);
}

// The gain and release panel sees every command first, and what it handles never reaches the
// switch below.
bool suGuiwSoundList::onCommand(int source, unsigned command, int code) {
  if (m_gainRelease->onCommand(source, command, code)) return true;
  switch ((int)(command & 0xFFFF)) {
    case kSoundCreated:
      refreshAll();
      return false;
    case kMethodChosen:
      return setMapMethod(code);
    case kLowKeyChosen:
      return setLowKey(code);
    case kHighKeyChosen:
      return setHighKey(code);
    case kEditSound:
      return editSound();
    case kCreate:
      return createSound();
    case kCopy:
      return copySound();
    case kPaste:
      return pasteSound();
    case kDelete:
      return deleteSound();
    case kEnabled: {
      suKeyMap* map = keyMap();
      if (!map) return false;
      suKeyNode* sound = map->notes.at(m_currentKey);
      if (!sound) return false;
      // The sound's own flag is flipped, not the switch's value read. refreshGrid() then sets the
      // switch from the flag, so the two agree. rebuild() comes first because the refresh reads
      // the map's key entries.
      sound->enabled = !sound->enabled;
      notifyModified();
      map->rebuild();
      refreshGrid();
      return true;
    }
    case kGainRelease:
      // Only code 15 marks the instrument as modified; any other code from this panel is reported
      // as not handled.
      if (code != 15) return false;
      notifyModified();
      return true;
    default:
      return false;
  }
}

// The key's state is read from the grid's cells, not from the map, so the grid must be refreshed
// before this gives the right answer. On a key that is only mapped from another key, create is
// enabled while edit, delete and the switch are disabled.
bool suGuiwSoundList::updateCommandStates() {
  const int key = m_currentKey;
  const int c = grid.cellState(key);
  const bool has = key >= 0;
  const bool own = has && (c == suGuiwKeyGrid::kSound || c == suGuiwKeyGrid::kMutedSound);
  bool held = false;
  if (m_ws) {
    // The casts give null for an empty place and for another kind of item, so paste is enabled
    // only by something this panel can use. Either half is enough.
    held = dynamic_cast<const suGuiwSoundListClipEntry*>(m_ws->clipboard.itemA()) ||
           dynamic_cast<const suGuiwSoundListClipSound*>(m_ws->clipboard.itemB());
  }
  strip.setElementDisabled(kEditSound, !own);
  strip.setElementDisabled(kCreate, !(has && (c == suGuiwKeyGrid::kEmpty || c == suGuiwKeyGrid::kMapped)));
  strip.setElementDisabled(kCopy, !has);
  strip.setElementDisabled(kPaste, !(has && held));
  strip.setElementDisabled(kDelete, !own);
  enabledLabel.setDisabled(!own);
  enabledSwitch.setDisabled(!own);
  const bool attached = m_content != nullptr;
  clearButton.setDisabled(!attached);
  waveListButton.setDisabled(!attached);
  effectListButton.setDisabled(!attached);
  return true;
}

bool suGuiwSoundList::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  (void)w;
  (void)h;
  if (!draw) return false;
  // The children are placed in window coordinates; draw them with the same
  // origin the base's draw used for this panel.
  m_paintOriginX = rect.x - x;
  m_paintOriginY = rect.y - y;
  return paint(draw);
}

// Uses the origin saved by the last drawAt(), which is 0,0 until there has been one.
bool suGuiwSoundList::paint(qoDraw* draw) {
  if (!draw) return false;
  const int ox = m_paintOriginX, oy = m_paintOriginY;
  qoCtrl* order[] = {&rangeLabel,  &lowKeyField,  &highKeyField,  &methodLabel,   &methodField,
                     &clearButton, &waveListButton, &effectListButton, &grid,      &strip,
                     &enabledLabel, &enabledSwitch, &frequencyLabel};
  for (qoCtrl* control : order) control->draw(draw, ox, oy);
  m_gainRelease->draw(draw, ox, oy);
  return true;
}

bool suGuiwSoundList::updateTexts() {
  suKeyMap* map = keyMap();
  if (m_content && map) {
    lowKeyField.setText(noteList.choices.labelForValue(map->lowNote));
    highKeyField.setText(noteList.choices.labelForValue(map->highNote));
  } else {
    lowKeyField.setText("");
    highKeyField.setText("");
  }
  if (map) {
    methodField.setText(methodList.choices.labelForValue(map->fillMode));
    suKeyNode* sound = map->notes.at(m_currentKey);
    // When the key has no sound of its own the switch keeps its last value; updateCommandStates()
    // disables it for such keys.
    if (sound) enabledSwitch.setValue(sound->enabled ? 1 : 0);
  } else {
    methodField.setText("");
    enabledSwitch.setValue(0);
  }
  if (m_currentKey < 0) {
    frequencyLabel.setText("");
  } else {
    // Stands in while no workstation is set, so the frequency can still be shown. It is built
    // once, on first use.
    static const suTemperament suGuiwSoundListEqual;
    const suTemperament* temperament = m_ws ? m_ws->temperamentFor(0) : &suGuiwSoundListEqual;
    frequencyLabel.setText(strFormat("%s ( %.02lf Hz )", noteNumberText(m_currentKey).text(),
                                     temperament->noteFrequency(m_currentKey)));
  }
  return updateCommandStates();
}

bool suGuiwSoundList::openMapMethodList(qoWin* window) {
  suKeyMap* map = keyMap();
  if (!map) return false;
  return openDropListForElement(window, &methodList, &methodField, map->fillMode);
}

// The list reports an index, but the map needs the code stored as that choice's value. An empty
// value means the index names no choice, so the map is left as it was.
bool suGuiwSoundList::setMapMethod(int index) {
  suKeyMap* map = keyMap();
  if (!map) return false;
  qoStr value = methodList.choices.valueAt(index);
  if (value.length() == 0) return suGuiwSoundListFail(__LINE__);
  map->setFillMode(value.toInt());
  notifyModified();
  updateTexts();
  return refreshGrid();
}

// The one place where the panel's key and the grid's selection are set together. The key is not
// range-checked: a negative one means no key, which blanks the frequency and disables copy, paste
// and create.
bool suGuiwSoundList::selectKey(int key) {
  m_currentKey = key;
  grid.select(key);
  return updateTexts();
}

suKeyMap* suGuiwSoundList::keyMap() { return m_content ? m_content->layers.at(0) : nullptr; }

suKeyNoteItem* suGuiwSoundList::keyEntry(int key) {
  suKeyMap* map = keyMap();
  if (!map || !suGuiwSoundListValidKey(key)) return nullptr;
  return map->itemAt(key);
}

// Cells are filled in two passes. The first marks each key that plays a sound with that sound's
// home key; the second overwrites the home keys. A sound at key 60 that also plays 58 to 62 first
// gives five mapped cells with home 60, then cell 60 becomes a sound cell.
bool suGuiwSoundList::refreshGrid() {
  grid.clearCells();
  suKeyMap* map = keyMap();
  if (map)
    grid.setRange(map->lowNote, map->highNote);
  else
    grid.setRange(0, 127);
  if (map) {
    // The bounds are read back from the grid, so the map ends up with the range the grid holds. A
    // refresh can therefore write to the map.
    map->setKeyRange(grid.rangeLow(), grid.rangeHigh());
    for (int k = 0; k < suGuiwKeyGrid::kKeys; ++k) {
      suKeyNoteItem* entry = map->itemAt(k);
      suKeyNode* sound = entry ? entry->node : nullptr;
      if (!sound) continue;
      const int home = map->notes.indexOf(sound);
      // An entry may point to a sound that is not among the map's notes. It has no home key to
      // show, so its cell stays cleared.
      if (home < 0) continue;
      grid.setCell(k, home, suGuiwKeyGrid::kMapped);
      grid.setCellFlag(k, sound->collectFlag);
    }
    for (int k = 0; k < suGuiwKeyGrid::kKeys; ++k) {
      suKeyNode* sound = map->notes.at(k);
      if (!sound) continue;
      if (sound->enabled)
        grid.setCell(k, k, suGuiwKeyGrid::kSound);
      else
        grid.setCellState(k, suGuiwKeyGrid::kMutedSound);
      grid.setCellFlag(k, sound->collectFlag);
    }
  }
  return selectKey(m_currentKey);
}

bool suGuiwSoundList::createSound() {
  suKeyMap* map = keyMap();
  if (!map || !m_ws || !suGuiwSoundListValidKey(m_currentKey)) return false;
  // Only a sound living on this very key blocks creation. A key covered by a neighbour's sound may
  // get its own, which matches the create button being enabled on mapped cells.
  if (map->notes.at(m_currentKey)) return false;
  suKeyNode* sound = m_ws->createNodeC2(m_currentKey);
  if (!sound) return false;
  // The check above makes a displaced sound unlikely, but whatever setAt() hands back has left the
  // map and must be disposed of here.
  suKeyNode* displaced = map->notes.setAt(m_currentKey, sound);
  if (displaced) disposeSound(displaced);
  map->rebuild();
  refreshGrid();
  return notifyModified();
}

bool suGuiwSoundList::deleteSound() {
  suKeyMap* map = keyMap();
  if (!map || !m_ws || !map->notes.at(m_currentKey)) return false;
  qoWin* window = editorWindow();
  qoMessageBox* boxes = qoMessageBox::instance();
  qoStr question = strFormat("サウンド「 %03d 」を削除しますか？", m_currentKey);
  HWND owner = window ? window->hwnd : nullptr;
  // Without the shared message box the system's own is shown, so the question is asked either way.
  const bool yes = boxes ? boxes->ask(owner, question)
                         : qoMessageBoxShow(owner, question.text(), "",
                                            MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
  if (!yes) return false;
  // Deleting also works as a cut, so pasteSound() can bring the sound back. It must happen before
  // takeNote(), since the copy looks the sound up in the map.
  copyToClipboard();
  suKeyNode* sound = map->takeNote(m_currentKey);
  if (sound) {
    // The editor is told while the pointer is still valid; after disposeSound() the sound may no
    // longer be used.
    if (m_editor) m_editor->soundRemoved(sound);
    disposeSound(sound);
  }
  notifyModified();
  return refreshGrid();
}

bool suGuiwSoundList::copySound() {
  // With no key current there is nothing to copy; what was copied before
  // stays on the clipboard.
  if (!suGuiwSoundListValidKey(m_currentKey)) return false;
  copyToClipboard();
  // Selecting the same key again runs updateCommandStates(), which enables paste now that the
  // clipboard is filled.
  return selectKey(m_currentKey);
}

bool suGuiwSoundList::pasteSound() {
  if (!pasteAtKey(editorWindow())) return false;
  return refreshGrid();
}

// Works only on a key with a sound of its own; a key that merely plays another key's sound gives
// false.
bool suGuiwSoundList::editSound() {
  suKeyMap* map = keyMap();
  if (!map || !m_editor) return false;
  suKeyNode* sound = map->notes.at(m_currentKey);
  if (!sound) return false;
  return m_editor->soundWindows().open(m_editor, m_content, sound, m_currentKey) != nullptr;
}

bool suGuiwSoundList::clearClipboard() {
  if (!m_ws) return false;
  m_ws->clipboard.dropItemA();
  m_ws->clipboard.dropItemB();
  return true;
}

// Both places are emptied first, so an old sound cannot remain beside a new entry. A key that only
// plays a neighbour's sound yields an entry and no sound.
bool suGuiwSoundList::copyToClipboard() {
  if (!m_ws) return false;
  clearClipboard();
  suKeyMap* map = keyMap();
  if (!map) return false;
  suKeyNoteItem* entry = keyEntry(m_currentKey);
  if (entry) {
    suGuiwSoundListClipEntry view(entry, false);
    if (!m_ws->clipboard.setItemA(&view)) suGuiwSoundListFail(__LINE__);
  }
  suKeyNode* sound = map->notes.at(m_currentKey);
  if (sound) {
    suGuiwSoundListClipSound view(sound, false);
    if (!m_ws->clipboard.setItemB(&view)) return suGuiwSoundListFail(__LINE__);
  }
  return true;
}

bool suGuiwSoundList::pasteAtKey(qoWin* window) {
  suKeyMap* map = keyMap();
  if (!m_content || !map || !m_ws || !suGuiwSoundListValidKey(m_currentKey)) return false;
  // With nothing copied there is nothing to paste: the key keeps its sound.
  const suGuiwSoundListClipEntry* entryHeld =
      dynamic_cast<const suGuiwSoundListClipEntry*>(m_ws->clipboard.itemA());
  const suGuiwSoundListClipSound* held =
      dynamic_cast<const suGuiwSoundListClipSound*>(m_ws->clipboard.itemB());
  if (!entryHeld && !held) return false;
  const int key = m_currentKey;
  suKeyNode* old = map->takeNote(key);
  if (old) {
    if (m_editor) m_editor->soundRemoved(old);
    disposeSound(old);
  }
  // An entry holds no more than the sound that plays its key, which the
  // rebuild below sets again: taking over the copied entry empties it.
  if (entryHeld) map->resetItem(key, false);
  // Stays null when only an entry was copied. setAt() then receives null and the key ends up
  // without a sound of its own.
  suKeyNode* copy = nullptr;
  if (held && held->sound()) {
    copy = held->sound()->clone();
    if (!copy) return suGuiwSoundListFail(__LINE__);
    // The clipboard belongs to the workstation and attach() does not empty it, so the sound may
    // have been copied from another instrument. It is therefore checked against the waves of this
    // one.
    copy->validateWaves(&m_content->waves);
    const double f = m_ws->temperamentFor(0)->noteFrequency(key);
    const double base = copy->getPitch();
    // A sound read with a base frequency of 0 is not scaled: it only takes
    // the key's frequency.
    if (base > 0.0) copy->scalePitch(f / base);
    // Set outright after the scaling, so the pitch is exactly the key's. A sound with base 220
    // pasted on a 440 Hz key is scaled by 2.0 and then given 440.
    copy->setPitch(f);
    copy->finish();
    // The paste can come from a strip button, and this handler does not return until the bake has
    // finished, so the strip's presses are let go beforehand.
    strip.releasePresses();
    qoWinStatus progress;
    if (window) progress.open(window, m_ws->soundDataProgressText());
    suBakeProgress baking;
    // A failed bake is logged and the copy still goes on the key.
    if (!copy->bake(&baking)) suGuiwSoundListFail(__LINE__);
    notifyModified();
    progress.close();
  }
  // The copy enters the map only now, after its pitch, finish and bake steps. takeNote() emptied
  // the key earlier, so normally nothing is displaced.
  suKeyNode* displaced = map->notes.setAt(key, copy);
  if (displaced) disposeSound(displaced);
  map->rebuild();
  return true;
}

bool suGuiwSoundList::openLowKeyList(qoWin* window) {
  suKeyMap* map = keyMap();
  if (!m_content || !map) return false;
  return openDropListForElement(window, &noteList, &lowKeyField, map->lowNote);
}

bool suGuiwSoundList::openHighKeyList(qoWin* window) {
  suKeyMap* map = keyMap();
  if (!m_content || !map) return false;
  return openDropListForElement(window, &noteList, &highKeyField, map->highNote);
}

// The chosen text is the note number and is stored in the map directly. refreshGrid() then passes
// both bounds through the grid, writes the grid's pair back and updates the fields again, so they
// show the final range.
bool suGuiwSoundList::setLowKey(int index) {
  suKeyMap* map = keyMap();
  if (!map) return false;
  qoStr value = noteList.choices.valueAt(index);
  if (value.length() == 0) return suGuiwSoundListFail(__LINE__);
  map->lowNote = value.toInt();
  notifyModified();
  updateTexts();
  return refreshGrid();
}

// Follows the same path as setLowKey() for the upper bound, including the refusal of an index
// without a value.
bool suGuiwSoundList::setHighKey(int index) {
  suKeyMap* map = keyMap();
  if (!map) return false;
  qoStr value = noteList.choices.valueAt(index);
  if (value.length() == 0) return suGuiwSoundListFail(__LINE__);
  map->highNote = value.toInt();
  notifyModified();
  updateTexts();
  return refreshGrid();
}

bool suGuiwSoundList::refreshAll() {
  refreshGrid();
  return updateTexts();
}

// Only stores the pointer. The frequency text and the paste button follow at the next
// updateTexts().
bool suGuiwSoundList::setWorkstation(suWs* workstation) {
  m_ws = workstation;
  return true;
}

// An editor without a workstation, or no editor, leaves the earlier workstation in place. The
// content is kept as a plain pointer, so attach() must be called again, with null if need be,
// before that content is destroyed.
bool suGuiwSoundList::attach(suGuiwEdAudio* editor, suInstContent* content) {
  if (editor && editor->workstation) m_ws = editor->workstation;
  m_editor = editor;
  m_content = content;
  suKeyMap* map = keyMap();
  // The curves live inside the map, so they have to be handed over again whenever the content
  // changes; without a map the panel gets null for both.
  m_gainRelease->setCurves(editor, map ? &map->releaseCurve : nullptr,
                           map ? &map->gainCurve : nullptr);
  updateTexts();
  refreshGrid();
  return updateCommandStates();
}

bool suGuiwSoundList::resetCurrentKey() {
  m_currentKey = kDefaultKey;
  return selectKey(kDefaultKey);
}

bool suGuiwSoundList::notifyModified() { return m_editor ? m_editor->markModified() : false; }

bool suGuiwSoundList::setSoundingKey(int key) {
  grid.setSoundingKey(key);
  return true;
}

bool suGuiwSoundList::clearSoundingKey() { return grid.clearSoundingKey(); }

// The strip and the gain panel are left out of the loop because they take the colour set through
// calls of their own. The layout comes last: its gap and row height come from the colour set, and
// the strip's width depends on the font given here.
bool suGuiwSoundList::setOwner(qoColorSet* style) {
  qoCtrlPanel::setOwner(style);
  qoCtrl* controls[] = {&rangeLabel,  &lowKeyField,   &highKeyField,   &methodLabel,
                        &methodField, &clearButton,   &waveListButton, &effectListButton,
                        &grid,        &enabledLabel,  &enabledSwitch,  &frequencyLabel};
  for (qoCtrl* control : controls) control->setOwner(style);
  strip.attachWithFont(style, suGuiwSoundListFont, 10);
  m_gainRelease->attach(style, true);
  if (style) {
    style->applyMarkImage(&methodList);
    style->applyMarkImage(&noteList);
  }
  return onLayout();
}

// The caller must already have taken the sound out of the map. If there is no workstation or the
// queue refuses it, that is logged and the sound is not deleted here.
bool suGuiwSoundList::disposeSound(suKeyNode* sound) {
  if (!sound) return false;
  // The engine may be rendering it: it goes after the blocks that may use it.
  if (!m_ws || !m_ws->postDestroy(sound)) return suGuiwSoundListFail(__LINE__);
  return true;
}
