/*
 * Keeps four things in step for one key list: the row selected in the table, the number in the
 * label, the enabled buttons and the marked key on the keyboard. The selection lives in the list
 * view and is read through selectedKey, so the page stores no copy of it. Edits go to the key list
 * first and then through afterChange, which reloads the view before anything else follows.
 * m_soundingNote links a press on a row to its release, and to a change of keyboard in between.
 * setKeyboard places nothing itself; the keyboard gets its bounds from the next onLayout.
 */
#include "midiPageKeyList.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "mdefKey.h"
#include "mdefKeyList.h"
#include "midiCtrlKeyboard.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"

namespace {

const char* const kMidiPageKeyListFont = "ＭＳ Ｐゴシック";

}  // namespace

// Handing this to m_clicks only stores the pointer; no click can arrive before setKeyboard
// registers the listener. Without a skin style the controls stay without colours, and the columns
// and captions are still set up.
midiPageKeyList::midiPageKeyList()
    : panel(nullptr), keys(nullptr), editing(0), keyboard(nullptr), m_soundingNote(-1), m_clicks(this) {
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) {
    setOwner(style);
    header.setOwner(style);
    list.setOwner(style);
    keyLabel.setOwner(style);
    buttons.attachWithFont(style, qoStr(kMidiPageKeyListFont), 10);
  }
  list.setupColumns();
  keyLabel.setAlignment(1);
  header.setCaptionPair(qoStr("ｷｰﾘｽﾄ"), qoStr(""));
}

// m_clicks is a member, so the keyboard must drop its pointer to it before the page's memory goes.
// The call also ends a note still sounding.
midiPageKeyList::~midiPageKeyList() { setKeyboard(nullptr); }

// ---- Binding

bool midiPageKeyList::attach(qoStr name, midiModulePanel* owningPanel, mdefKeyList* shown) {
  // The view gets its list before the buttons and label are refreshed, since both read the
  // selection from the view.
  panel = owningPanel;
  keys = shown;
  // The view must never keep a list the page has let go of.
  list.setList(shown);
  header.setCaptionPair(qoStr("ｷｰﾘｽﾄ"), name);
  updateButtons(list.selection());
  return showSelectedKey();
}

bool midiPageKeyList::setKeyboard(midiCtrlKeyboard* board) {
  // Setting the same board again must not register the listener a second time or cut off a
  // sounding note.
  if (board == keyboard) return true;
  if (keyboard) {
    // The release has to go to the board that started the note, so it comes before the pointer
    // changes.
    if (m_soundingNote >= 0) keyboard->releaseNote(m_soundingNote, 0);
    keyboard->removeClickListener(&m_clicks);
  }
  m_soundingNote = -1;
  keyboard = board;
  return !board || board->addClickListener(&m_clicks);
}

bool midiPageKeyList::Clicks::onKeyClick(qoCtrlEvent*, midiCtrlKeyboard*, int note) {
  // Only the label follows a click on the keyboard; the selected row stays as it is.
  return page->showNote(note);
}

// The number is padded to three digits, so note 7 reads 007.
bool midiPageKeyList::showNote(int note) { return keyLabel.setText(strFormat("ｷｰ：%03d", note)); }

bool midiPageKeyList::setEditing(bool on) {
  editing = on ? 1 : 0;
  list.editable = editing;
  // The bar is emptied first in both directions, so turning edit mode on twice still gives three
  // buttons.
  buttons.clear();
  if (on) {
    buttons.addButton(kAddButton, qoStr("追加"), kButtonWidth, qoCtrlBarItem::kLeft);
    buttons.addButton(kDuplicateButton, qoStr("複製"), kButtonWidth, qoCtrlBarItem::kLeft);
    buttons.addButton(kDeleteButton, qoStr("削除"), kButtonWidth, qoCtrlBarItem::kLeft);
    if (owner) buttons.attachWithFont(owner, qoStr(kMidiPageKeyListFont), 10);
  }
  // The layout moves the label beside the buttons or back to the left edge, and its updateButtons
  // call sets the state of buttons just added.
  onLayout();
  return true;
}

mdefKey* midiPageKeyList::selectedKey() { return list.list ? list.currentEntry() : nullptr; }

// ---- Buttons and edits

bool midiPageKeyList::updateButtons(int row) {
  buttons.setElementDisabled(kAddButton, false);
  buttons.setElementDisabled(kDuplicateButton, row < 0);
  buttons.setElementDisabled(kDeleteButton, row < 0);
  return true;
}

bool midiPageKeyList::addKey(int row) {
  if (!keys) return false;
  // A row outside 0 to count means the end of the list: with 5 keys, both -1 and 9 become 5.
  if (row < 0 || row > keys->count()) row = keys->count();
  // The list proposes one past its highest note, which past the last key
  // would be no MIDI note at all.
  const int note = std::min(std::max(keys->nextNumber(), 0), 127);
  mdefKey* key = new (std::nothrow) mdefKey(note, qoStr("NEW"), qoStr("新規"));
  if (!key) {
    traceLog("E:%s:%d\n", "midiPageKeyList", 1);
    return false;
  }
  if (!keys->insertAt(row, key)) return false;
  // Sorting can move the new key away from the row, so afterChange finds it by its pointer and not
  // by its row.
  keys->sortItems();
  return afterChange(key);
}

bool midiPageKeyList::deleteKey(int row) {
  // The lookup doubles as the range check. After the removal the same row holds the key that
  // followed: of three keys, deleting row 1 selects the one that was at row 2.
  if (!keys || !keys->get(row)) return false;
  if (!keys->removeAt(row)) return false;
  return afterChange(keys->get(row));
}

bool midiPageKeyList::duplicateKey(int row) {
  if (!keys) return false;
  const mdefKey* source = keys->get(row);
  if (!source) return false;
  mdefKey* copy = source->clone();
  // The copy goes directly below its source, and the list is left unsorted so that it stays there.
  if (!copy || !keys->insertAt(row + 1, copy)) return false;
  return afterChange(copy);
}

bool midiPageKeyList::afterChange(const mdefKey* key) {
  // The view must know the changed list before selectEntry can find the key in it. No key, or one
  // that is not found, clears the selection.
  list.reload();
  if (!key || !list.selectEntry(key)) list.select(-1);
  updateButtons(list.selection());
  showSelectedKey();
  showOnKeyboard();
  return true;
}

// ---- Label and keyboard

bool midiPageKeyList::showOnKeyboard() {
  const mdefKey* key = selectedKey();
  if (!key || !keyboard) return false;
  return keyboard->showNote(key->note);
}

bool midiPageKeyList::showSelectedKey() {
  const mdefKey* key = selectedKey();
  if (!key) return keyLabel.setText(qoStr(""));
  showNote(key->note);
  if (keyboard) {
    // Marks add up on the keyboard, so the old ones go first to leave this key as the only one
    // marked.
    keyboard->clearMarks();
    keyboard->markNote(key->note, true);
  }
  return true;
}

// ---- Pointer

int midiPageKeyList::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (header.contains(x, y)) {
    header.onMouseDown(event);
    event->notify((WPARAM)kHeaderPressed);
    return 1;
  }
  if (list.contains(x, y)) {
    const int answer = list.onMouseDown(event);
    // Only answer 8 plays the key; other nonzero answers merely refresh the buttons, as the
    // selection may have changed.
    if (answer == 8) {
      updateButtons(list.selection());
      const mdefKey* key = selectedKey();
      if (key && keyboard) {
        // A key still sounding from a press whose release went elsewhere.
        if (m_soundingNote >= 0) keyboard->releaseNote(m_soundingNote, 0);
        // The note is remembered only if the keyboard accepted the click, as onMouseUp releases
        // whatever is stored here.
        if (keyboard->clickKey(event, key->note, kPlayVelocity)) m_soundingNote = key->note;
      }
      showSelectedKey();
      showOnKeyboard();
    } else if (answer != 0) {
      updateButtons(list.selection());
    }
    return answer != 0 ? 1 : 0;
  }
  if (keyboard && keyboard->rect.contains(x, y)) {
    const int answer = keyboard->onMouseDown(event);
    if (answer == midiCtrlKeyboard::kKey) showNote(keyboard->lastNote);
    return answer != midiCtrlKeyboard::kNone ? 1 : 0;
  }
  if (editing && buttons.contains(x, y)) {
    switch (buttons.pressAt(event)) {
      case kAddButton:
        // Adding takes its place from the view's insertion row, while deleting and duplicating act
        // on the selected one.
        addKey(list.insertionRow());
        return 1;
      case kDeleteButton:
        deleteKey(list.selection());
        return 1;
      case kDuplicateButton:
        duplicateKey(list.selection());
        return 1;
      default:
        return 0;
    }
  }
  return 0;
}

int midiPageKeyList::onMouseMove(qoCtrlEvent* event) {
  // The first control that answers nonzero ends the chain, so the order here is the order of
  // precedence.
  if (int taken = list.onMouseMove(event)) return taken;
  if (keyboard) {
    if (int taken = keyboard->onMouseMove(event)) return taken;
  }
  if (int taken = buttons.onMouseMove(event)) return taken;
  return qoCtrlPanel::onMouseMove(event);
}

int midiPageKeyList::onMouseUp(qoCtrlEvent* event) {
  int answer = 0;
  // The note ends wherever the pointer is let go, before any control can take the event and
  // return. Its answer of 1 counts only when nothing further down takes the release.
  if (m_soundingNote >= 0) {
    if (keyboard) keyboard->releaseNote(m_soundingNote, 0);
    m_soundingNote = -1;
    answer = 1;
  }
  // The header sees each release, but its answer does not stop the others.
  header.onMouseUp(event);
  if (int taken = list.onMouseUp(event)) return taken;
  if (keyboard) {
    if (int taken = keyboard->onMouseUp(event)) return taken;
  }
  if (int taken = buttons.onMouseUp(event)) return taken;
  if (int taken = qoCtrlPanel::onMouseUp(event)) return taken;
  return answer;
}

int midiPageKeyList::scrollTo(int v) { return list.scrollTo(v); }

int midiPageKeyList::onCommandText(int a, int b, qoStr text) {
  if (b != kEditDone) return qoCtrlPanel::onCommandText(a, b, text);
  if (!list.commitEdit(text)) return 0;
  // The edit may have changed the note itself, so label, mark and scroll position are renewed.
  showSelectedKey();
  showOnKeyboard();
  return 1;
}

// ---- Layout and drawing

bool midiPageKeyList::onLayout() {
  // Works from the bottom up: keyboard, then the band with buttons and label, then the list in
  // what remains. For a page of 400 by 300 at 0,0 with white keys 60 long, the keyboard starts at
  // y 236, the band at 206, and the list runs from 34 with height 172.
  const int x = rect.x + kInset;
  const int y = rect.y + kInset;
  const int w = std::max(0, rect.width - 2 * kInset);
  const int h = std::max(0, rect.height - 2 * kInset);
  header.setBounds(x, y, w, kHeaderHeight);
  int keysHeight = 0;
  // The white key length is preferred; the keyboard's present height serves only when no length is
  // set.
  if (keyboard) keysHeight = keyboard->whiteKeyLength > 0 ? keyboard->whiteKeyLength : keyboard->rect.height;
  const int keysTop = y + std::max(0, h - keysHeight);
  if (keyboard) keyboard->setBounds(x, keysTop, w, keysHeight);
  // On a low page the band stops at the list's top, which leaves the list a height of 0 and not a
  // negative one.
  const int bandTop = std::max(y + kListTop, keysTop - kBandHeight);
  if (editing) buttons.setBounds(x, bandTop, kLabelIndentEditing, kBandHeight);
  keyLabel.setBounds(x + (editing ? kLabelIndentEditing : 0), bandTop, kLabelWidth, kBandHeight);
  list.setBounds(x, y + kListTop, w, std::max(0, bandTop - (y + kListTop)));
  if (list.list != keys) list.setList(keys);
  list.reload();
  updateButtons(list.selection());
  showSelectedKey();
  showOnKeyboard();
  return true;
}

bool midiPageKeyList::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  header.draw(target, originX, originY);
  if (owner) {
    const qoRect& area = list.rect;
    // The frame lies one pixel outside the list on each side, hence the 2 added to width and
    // height.
    target->rectangle(area.x - 1 - originX, area.y - 1 - originY, area.width + 2, area.height + 2,
                      owner->fieldColour(qoColorSet::kSoundPanelShade));
  }
  list.draw(target, originX, originY);
  if (editing) buttons.draw(target, originX, originY);
  keyLabel.draw(target, originX, originY);
  if (keyboard) keyboard->draw(target, originX, originY);
  return true;
}
