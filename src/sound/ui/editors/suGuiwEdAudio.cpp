/*
 * Runs the window that edits one audio instrument, with the current variation as the pivot of what
 * it shows. Pointer events and commands enter through the controls handlers; adding, copying,
 * clearing or deleting a variation ends in selectVariationAt(), which points the grid, wave list,
 * effect list, keyboard and sound list at m_current. attach() must come first: the base class
 * stores workstation and document, then startPreview() registers the player. Before a variation is
 * copied, cleared or deleted, applyValue() closes the windows on its parts. What leaves the
 * document goes to the workstation, or is deleted directly when there is none.
 */
#include "suGuiwEdAudio.h"

#include <new>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType16.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suContentList.h"
#include "suFx.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGuiwAudioVarView.h"
#include "suGuiwEdSound.h"
#include "suGuiwModelGrid.h"
#include "suGuiwSndFx.h"
#include "suGuiwSoundList.h"
#include "suGuiwWaves.h"
#include "suGuiwWinSetSound.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suVqsInst.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "waveOpContext.h"

namespace {

const char* const kEdAudioTag = "suGuiwEdAudio";
const char* const kEdAudioTitle = "Audio 楽器エディタ";
const int kEdAudioWidth = 900;
const int kEdAudioHeight = 480;

// Yes to the question, in a box owned by the window.
bool suGuiwEdAudioAsk(qoWin* owner, const qoStr& text) {
  HWND window = owner ? owner->hwnd : nullptr;
  // The shared message box answers when an instance exists. Otherwise the plain box is shown, and
  // any result other than IDYES counts as No.
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(window, text);
  return qoMessageBoxShow(window, text.text(), "", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

// Logs the line and returns false, so a caller can log and leave in one statement. Where the
// result is ignored, the failure is only noted and the work goes on.
bool suGuiwEdAudioFail(int line) {
  traceLog("E:%s:%d\n", kEdAudioTag, line);
  return false;
}

}  // namespace

suGuiwEdAudio::suGuiwEdAudio()
    : m_soundWindows(new suGuiwWinSetSound()),
      m_waves(new suGuiwWaves()),
      m_effects(new suGuiwSndFx()),
      m_grid(new suGuiwAudioVarView()),
      m_buttons(new qoCtrlType16()),
      m_keyboard(new suGuiwModelGrid()),
      m_soundList(new suGuiwSoundList()),
      m_player(new suVqsInst()) {
  title = kEdAudioTitle;
  // The wave and effect panels get a pointer back to the editor, through which they can report
  // changes. They are members, so the editor outlives them.
  m_waves->setEditor(this);
  m_effects->setOwner(this);
  m_grid->setId(kVariationGridId);
  m_keyboard->setId(kKeyboardId);
  m_buttons->addButton(kAddId, "追加", 0, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kCopyId, "複製", 0, qoCtrlBarItem::kLeft);
  m_buttons->addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  m_buttons->attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  m_soundList->setOwner(look);
  m_keyboard->setOwner(look);
  // m_current is still null here, so this leaves the copy and delete buttons disabled until a
  // variation is selected.
  updateEnabling();
}

// The destructor has to stand in this file, where the panel types are complete: the header only
// declares them, and unique_ptr needs the full type to delete its object.
suGuiwEdAudio::~suGuiwEdAudio() {
  // An editor deleted without its window having gone (never opened) still
  // hands its player back before the player dies.
  m_soundList->attach(this, nullptr);
  // Members die in reverse order of declaration, so the player goes before the keyboard and the
  // sound list. The keyboard must drop its pointer to the player first.
  m_keyboard->bindSource(nullptr, nullptr);
  // Unregistering comes before detachInstrument(), so the workstation no longer holds the player
  // when it loses its instrument. After onDestroy() the flag is already false and this is skipped.
  if (m_registered && workstation) workstation->unregisterPlayer(m_player.get());
  m_registered = false;
  m_player->detachInstrument(false);
}

// ---- Tool window

bool suGuiwEdAudio::preferredSize(int& width, int& height) {
  width = kEdAudioWidth;
  height = kEdAudioHeight;
  return true;
}

// The keyboard takes the full width at the bottom; the grid with its button row and the sound list
// share the rest. With a client area of 900 x 480, a gap of 4 and a keyboard 60 high, the grid
// covers y 4 to 382, the buttons 386 to 416, the sound list starts at x 168 with width 728 and
// also ends at 416, and the keyboard starts at 420.
bool suGuiwEdAudio::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int k = m_keyboardHeight;
  const int x = g, y = g;
  const int w = clientRect.width - 2 * g;
  const int h = clientRect.height - 2 * g;
  m_grid->setBounds(x, y, kColumnWidth, h - k - g - kButtonRowHeight);
  m_grid->reload();
  m_buttons->setBounds(x, y + h - k - kButtonRowHeight, kColumnWidth, kButtonRowHeight);
  m_soundList->setBounds(x + kColumnWidth + g, y, w - kColumnWidth - g, h - k);
  m_keyboard->setBounds(0, clientRect.height - k, clientRect.width, k);
  return true;
}

bool suGuiwEdAudio::onBeforeOpen() {
  refreshValues();
  return suGuiwEd::onBeforeOpen();
}

bool suGuiwEdAudio::drawContent(qoDraw& draw) {
  m_grid->draw(&draw, 0, 0);
  m_buttons->draw(&draw, 0, 0);
  // Without a current variation the sound list is neither drawn nor given pointer events, so the
  // handlers below repeat this condition.
  if (m_current) m_soundList->draw(&draw, 0, 0);
  m_keyboard->draw(&draw, 0, 0);
  return true;
}

int suGuiwEdAudio::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // A press on the keyboard ends the search even when the keyboard answers 0; no other control is
  // asked.
  if (m_keyboard->hitTest(x, y)) return m_keyboard->onMouseDown(event);
  if (m_grid->hitTest(x, y)) {
    // The grid has already updated selectedRow when it returns. Code 8 makes that row current and
    // code 9 leaves no variation current. Any other code changes nothing, but the press still
    // counts as taken.
    const int code = m_grid->onMouseDown(event);
    if (code == 8)
      selectVariationAt(m_grid->selectedRow);
    else if (code == 9)
      selectVariation(nullptr);
    return 1;
  }
  if (m_buttons->hitTest(x, y) && m_buttons->onMouseDown(event) != 0) return 1;
  if (m_current && m_soundList->onMouseDown(event) != 0) return 1;
  return 0;
}

int suGuiwEdAudio::offerToChildren(qoCtrlEvent* event) {
  if (m_keyboard->onMouseMove(event) != 0) return 1;
  if (m_grid->onMouseMove(event) != 0) return 1;
  if (m_buttons->onMouseMove(event) != 0) return 1;
  if (m_current && m_soundList->onMouseMove(event) != 0) return 1;
  return suGuiwEd::offerToChildren(event);
}

int suGuiwEdAudio::controlsPointerUp(qoCtrlEvent* event) {
  if (m_keyboard->onMouseUp(event) != 0) return 1;
  if (m_grid->onMouseUp(event) != 0) return 1;
  if (m_buttons->onMouseUp(event) != 0) return 1;
  if (m_current && m_soundList->onMouseUp(event) != 0) return 1;
  return suGuiwEd::controlsPointerUp(event);
}

bool suGuiwEdAudio::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Ids that return from this switch are never offered to the sound list. kSoundCreatedId only
  // breaks, so the same command goes on to the list and is reported as not handled if the list
  // declines it.
  switch (id) {
    case kSoundCreatedId:
      soundCreated(reinterpret_cast<void*>(lParam));
      break;
    case kGroupId:
      if (m_grid->applyGroupChoice(static_cast<int>(lParam))) markModified();
      return true;
    case kClearId:
      return clearSoundData(this);
    case kWaveListId:
      return openWaveList();
    case kEffectListId:
      return openEffectList();
    default:
      break;
  }
  if (m_current && m_soundList->onCommand(window ? window->commandId : 0, static_cast<unsigned>(wParam),
                                          static_cast<int>(lParam)))
    return true;
  switch (id) {
    case kVariationGridId:
      // Only code 18 from the grid counts as a change to the document. Its other notifications are
      // accepted without effect.
      if (lParam == 18) {
        markModified();
        if (muiMain* host = muiMain::instance()) {
          host->instrumentChanged(instrument);
          host->postMainCommand(0);
        }
      }
      return true;
    case kAddId:
      addVariation(m_grid->selectedRow);
      return true;
    case kCopyId:
      copyVariation(m_grid->selectedRow);
      return true;
    case kDeleteId:
      deleteVariation(m_grid->selectedRow);
      return true;
    case kKeyboardId: {
      // The high word of lParam is the event and the low word the key: 0x000A003C gives event 10
      // with key 60, which the sound list then shows as sounding. Event 12 clears it and needs no
      // key.
      const int high = static_cast<int>((lParam >> 16) & 0xFFFF);
      if (high == 10)
        m_soundList->setSoundingKey(static_cast<int>(lParam & 0xFFFF));
      else if (high == 12)
        m_soundList->clearSoundingKey();
      return true;
    }
    default:
      return false;
  }
}

int suGuiwEdAudio::controlsEditedText(qoWin* window, int id, qoStr text) {
  // The sound list is asked first, since its inline edits arrive through the same handler as a
  // rename in the grid.
  if (m_current && m_soundList->onCommandText(window ? window->commandId : 0, id, text) != 0) return 1;
  if (id != kRenameId) return 0;
  // A refused name still returns 1: the edit belonged to this window, but the document is not
  // marked and the host is not told.
  if (!m_grid->commitCellEdit(m_grid->editingRow(), suGuiwAudioVarView::kColumnName, text)) return 1;
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  markModified();
  return 1;
}

bool suGuiwEdAudio::onDestroy() {
  // The wave and effect windows close before the base class tears this window down, and the
  // preview player is withdrawn last.
  m_waves->closeWindow();
  m_effects->closeWindow();
  const bool done = suGuiwEd::onDestroy();
  detachPreview();
  return done;
}

bool suGuiwEdAudio::detachPreview() {
  if (instrument) {
    instrument->editorHidden = 0;
    instrument->updateFlags();  // the document's refreshStatus
  }
  if (m_registered && workstation) workstation->unregisterPlayer(m_player.get());
  // With the flag cleared, a later startPreview() registers the player again, and the destructor
  // does not unregister it a second time.
  m_registered = false;
  if (muiMain* host = muiMain::instance()) host->refreshSoundPanel();
  return true;
}

// ---- suGuiwEd

bool suGuiwEdAudio::setWorkstation(suWs* station) {
  suGuiwEd::setWorkstation(station);
  m_keyboard->owner = station;
  // The panels keep their own workstation pointer, so a change must be passed on to each of them,
  // as well as to the keyboard's owner.
  m_waves->setWorkstation(station);
  m_effects->setWorkstation(station);
  m_soundList->setWorkstation(station);
  return true;
}

bool suGuiwEdAudio::attach(qoWin* mainWindow, suWs* station, suInstFile* document) {
  // The previous document is remembered before the base class replaces it, to tell a new document
  // from a repeated attach.
  suInstFile* before = instrument;
  if (!suGuiwEd::attach(mainWindow, station, document)) return suGuiwEdAudioFail(__LINE__);
  // Needs the workstation and document that the base attach has just stored. Its result is ignored
  // on purpose: without a preview player the instrument can still be edited.
  startPreview();
  updateTitle();
  m_grid->setSource(look, contents());
  if (document != before) refillVariations();
  suContentList* list = contents();
  // m_current may come from the previous document. It is only looked up by address in the new list
  // and dropped when not found, so the pointer is not followed here.
  if (m_current && (!list || list->indexOf(m_current) < 0)) m_current = nullptr;
  // A variation that is still in the list stays current, so attaching the same document again does
  // not jump back to the first row.
  if (m_current) return selectVariation(m_current) || true;
  return selectVariationAt(0) || true;
}

bool suGuiwEdAudio::refresh() {
  m_soundWindows->refreshAll();
  m_waves->refreshValues();
  m_effects->refreshRows();
  suGuiwEd::refresh();
  return updateEnabling();
}

bool suGuiwEdAudio::updateView() {
  if (!hwnd) return false;
  // The sound windows show their values again, not only redraw: what they
  // enable may follow the workstation (its layer clipboard's "貼付").
  m_soundWindows->refreshAll();
  m_waves->redrawIfVisible();
  redrawIfVisible();
  return true;
}

bool suGuiwEdAudio::keepOnClose() {
  return m_soundWindows->count() > 0;
}

bool suGuiwEdAudio::releaseHidden(void* child) {
  for (int i = 0; i < m_soundWindows->count(); ++i) {
    // The child arrives as an untyped pointer. The address of a window object and that of its
    // suGuiwEdTone part can differ, so both are compared.
    suGuiwEdSound* window = m_soundWindows->at(i);
    if (window && (static_cast<void*>(window) == child ||
                   static_cast<void*>(static_cast<suGuiwEdTone*>(window)) == child)) {
      // Detaching changes the set being walked, so the loop must stop right after it.
      m_soundWindows->detach(window->sound);
      break;
    }
  }
  return suGuiwEd::releaseHidden(child);
}

bool suGuiwEdAudio::applyValue(void* item) {
  suInstContent* variation = static_cast<suInstContent*>(item);
  // The windows closed here hold pointers to the variation's sounds and effects. Callers therefore
  // run this before they clone, empty or remove the variation. A null item goes straight to the
  // base class.
  if (variation) {
    m_soundWindows->closeForContent(variation);
    for (int i = 0; i < variation->effects.count(); ++i) m_effects->closeEditorsOf(variation->effects.at(i));
  }
  return suGuiwEd::applyValue(item);
}

bool suGuiwEdAudio::onDestroying() {
  m_soundWindows->closeAll();
  return suGuiwEd::onDestroying();
}

// ---- Own operations

suContentList* suGuiwEdAudio::contents() const {
  return instrument ? instrument->contentList() : nullptr;
}

bool suGuiwEdAudio::updateTitle() {
  // The header's name is the instrument's display name.
  setCaption(kEdAudioTitle, instrument ? instrument->header.name : qoStr(""));
  return m_soundWindows->retitleAll();
}

bool suGuiwEdAudio::refreshValues() {
  m_soundList->updateTexts();
  m_soundWindows->refreshAll();
  return true;
}

bool suGuiwEdAudio::updateEnabling() {
  m_buttons->setElementDisabled(kAddId, false);
  m_buttons->setElementDisabled(kCopyId, m_current == nullptr);
  m_buttons->setElementDisabled(kDeleteId, m_current == nullptr);
  return redrawIfVisible() || true;
}

bool suGuiwEdAudio::refillVariations() {
  m_grid->reload();
  return redrawIfVisible() || true;
}

bool suGuiwEdAudio::selectVariation(suInstContent* variation) {
  suContentList* list = contents();
  // A null variation, a missing list and a variation that is not in the list all give -1, which
  // ends with nothing selected.
  const int index = variation && list ? list->indexOf(variation) : -1;
  return selectVariationAt(index);
}

bool suGuiwEdAudio::selectVariationAt(int index) {
  // The old selection is cleared while m_current still has its previous value, then set again from
  // the list. Row numbers may have shifted after an insert or delete, so the grid is given the
  // object and not the index.
  m_grid->selectItem(nullptr);
  suContentList* list = contents();
  m_current = list ? list->at(index) : nullptr;
  m_grid->selectItem(m_current);
  // Both panels receive pointers into the variation itself. They must be moved on, or set to null,
  // before that variation is destroyed; deleteVariation() relies on this.
  m_waves->attachWaveList(m_current ? &m_current->waves : nullptr);
  m_effects->setList(m_current ? &m_current->effects : nullptr);
  m_keyboard->acceptText(m_current ? m_current->name : qoStr("normal"));
  refreshValues();
  m_soundList->attach(this, m_current);
  updateEnabling();
  onLayout();
  return true;
}

bool suGuiwEdAudio::addVariation(int index) {
  suContentList* list = contents();
  if (!list) return suGuiwEdAudioFail(__LINE__);
  // A valid index inserts below that row, any other appends. With three variations, index 0 gives
  // position 1, while index -1 gives 3.
  const int at = list->at(index) ? index + 1 : list->count();
  suInstContent* variation = new (std::nothrow) suInstContent();
  if (!variation) return suGuiwEdAudioFail(__LINE__);
  // The list destroys a content it refuses.
  if (!list->insertAt(at, variation)) return suGuiwEdAudioFail(__LINE__);
  variation->name = "new";
  // Failing to create the key map is only logged. The variation is already in the list and stays
  // there.
  if (!variation->newKeyMap()) suGuiwEdAudioFail(__LINE__);
  markModified();
  // The grid recounts its rows before the selection, so that the new row exists when it is
  // selected.
  refillVariations();
  selectVariation(variation);
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

bool suGuiwEdAudio::copyVariation(int index) {
  // A wave tool still in progress is cancelled before the variation's data is cloned.
  m_waves->cancelTool();
  suContentList* list = contents();
  suInstContent* variation = list ? list->at(index) : nullptr;
  if (!variation) return false;
  applyValue(variation);
  suInstContent* copy = variation->clone();
  if (!copy) return suGuiwEdAudioFail(__LINE__);
  if (!list->insertAt(index + 1, copy)) return suGuiwEdAudioFail(__LINE__);
  markModified();
  refillVariations();
  selectVariation(copy);
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

bool suGuiwEdAudio::deleteVariation(int index) {
  suContentList* list = contents();
  suInstContent* variation = list ? list->at(index) : nullptr;
  if (!variation) return false;
  // Nothing is closed or changed until the question is answered with Yes.
  if (!suGuiwEdAudioAsk(this, strFormat("バリエーション「 %s 」を削除しますか？", variation->name.text())))
    return false;
  applyValue(variation);
  // When the last variation goes, there is no wave or effect list left to show, so both windows
  // close too.
  if (list->count() == 1) {
    m_waves->closeWindow();
    m_effects->closeWindow();
  }
  // take() only removes the variation from the list; the object lives on until it is released or
  // deleted below.
  list->take(index);
  markModified();
  // Rows above the removed one keep their index, so the row above becomes current: deleting row 2
  // selects row 1. Deleting row 0 asks for row -1 and leaves nothing selected.
  suInstContent* before = list->at(index - 1);
  refillVariations();
  // This must come before the release, because it moves m_current and all panels away from the
  // variation.
  selectVariation(before);
  // Nothing here refers to the variation any more; the engine lets go of
  // it on its own side of the queue.
  if (workstation) {
    workstation->releaseVariation(m_player.get(), variation);
  } else {
    delete variation;
  }
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

bool suGuiwEdAudio::clearSoundData(qoWin* asker) {
  if (!m_current) return false;
  if (!suGuiwEdAudioAsk(asker, "ｻｳﾝﾄﾞﾃﾞｰﾀをｸﾘｱしますか？")) return false;
  m_waves->cancelTool();
  // The wave list's preview reads samples of waves about to be handed to
  // the queue, which may free them before the next block mixes the voice.
  m_waves->stopPlay();
  applyValue(m_current);
  // The engine may be rendering the effects: each goes through the queue
  // before the content deletes its (then empty) effect sets.
  for (int i = 0; i < m_current->effects.count(); ++i) {
    suFxSetItem* record = m_current->effects.at(i);
    // A missing record is skipped. Within a record, each unit is taken out before it is posted, so
    // the record no longer owns what the queue deletes.
    if (!record) continue;
    for (int position = 1; position < record->effects.count(); ++position) {
      suFx* unit = record->effects.take(position);
      if (!unit) continue;
      if (workstation)
        workstation->postDeleteEffect(unit);  // the workstation's releaseEffect
      else
        delete unit;
    }
  }
  // Without a workstation there is no queue to hand the parts to, so they are destroyed on the
  // spot.
  if (workstation) {
    handOverParts(*m_current);
  } else {
    m_current->clearParts();
  }
  markModified();
  refillVariations();
  // The variation is the same object, but its contents are new. Selecting it again makes the
  // panels read the emptied lists.
  selectVariation(m_current);
  m_soundList->resetCurrentKey();
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

bool suGuiwEdAudio::handOverParts(suInstContent& variation) {
  // The preview player's voices may be reading the nodes, the waves they
  // play and the effect sets they point at: all of them move into a
  // content of their own, which the queue destroys after the player has
  // let go of its notes. The variation keeps its (then empty) key maps.
  suInstContent* leaving = new (std::nothrow) suInstContent();
  if (!leaving) {
    variation.clearParts();
    return suGuiwEdAudioFail(__LINE__);
  }
  bool ok = true;
  for (int i = 0; i < variation.layers.count(); ++i) {
    suKeyMap* map = variation.layers.at(i);
    // One key map is created in the temporary content for each layer, so every node keeps its
    // layer and its note number while it waits for release.
    suKeyMap* holder = leaving->layers.append(new (std::nothrow) suKeyMap());
    if (!holder) ok = false;
    for (int32_t note = 0; note < suKeyNoteTable::kNoteCount; ++note) {
      suKeyNode* node = map->notes.take(note);
      // An empty note also reaches the else branch, where deleting null does nothing.
      if (node && holder) holder->notes.setAt(note, node);
      else delete node;  // only without memory for the holder
    }
  }
  // The first entry is taken until none is left, so the waves arrive in their old order. The loop
  // ends because each turn shortens the source list.
  while (variation.waves.count() > 0) {
    if (!leaving->waves.append(variation.waves.takeAt(0))) ok = false;
  }
  while (variation.effects.count() > 0) {
    if (!leaving->effects.append(variation.effects.take(0))) ok = false;
  }
  // The key maps map their keys anew from the now empty tables.
  variation.clearParts();
  // From here the temporary content belongs to the workstation and must not be touched again. A
  // failure in any step above is reported only now, so that one bad part does not keep the others
  // from being moved.
  if (!workstation->releaseVariation(m_player.get(), leaving)) ok = false;
  return ok ? true : suGuiwEdAudioFail(__LINE__);
}

qoWin* suGuiwEdAudio::mainWindow() {
  muiMain* host = muiMain::instance();
  qoWin* main = host ? host->mainWindow() : nullptr;
  // Falls back to this editor when there is no host or its main window has not been created, so
  // the result is never null.
  return main && main->hwnd ? main : this;
}

bool suGuiwEdAudio::openChild(guiWinTool& window) {
  window.look = look;
  qoWin* owner = mainWindow();
  // The fallback owner can itself be without a window, and a child cannot be opened on that.
  if (!owner->hwnd) return suGuiwEdAudioFail(__LINE__);
  return window.open(*owner);
}

bool suGuiwEdAudio::openWaveList() {
  if (!m_current) return false;
  // Only a closed window gets its position reset and its list set. An open one already follows the
  // current variation through selectVariationAt().
  if (!m_waves->hwnd) {
    m_waves->storedPosition.set(-1, -1);
    m_waves->setWaveList(&m_current->waves);
  }
  return openChild(*m_waves);
}

bool suGuiwEdAudio::openEffectList() {
  if (!m_current) return false;
  if (!m_effects->hwnd) {
    m_effects->storedPosition.set(-1, -1);
    m_effects->setList(&m_current->effects);
  }
  return openChild(*m_effects);
}

bool suGuiwEdAudio::soundCreated(void* object) {
  if (instrument) instrument->refreshDataFlag();  // the document's refreshSoundFlag
  if (muiMain* host = muiMain::instance()) host->refreshSoundPanel();
  suGuiwEdSound* window = m_soundWindows->find(static_cast<const suKeyNode*>(object));
  // The message is posted, not sent, so the sound window handles it after this command has
  // returned. A sound without an open window needs no message.
  if (window && window->hwnd)
    PostMessageA(window->hwnd, WM_COMMAND, kSoundCreatedId, reinterpret_cast<LPARAM>(object));
  return true;
}

bool suGuiwEdAudio::startPreview() {
  m_keyboard->setOwner(look);
  // onLayout() subtracts this height, so it must be known before attach() reaches
  // selectVariationAt(), which lays the window out.
  m_keyboardHeight = m_keyboard->preferredHeight(nullptr);
  // The player keeps no mode value of its own to clear here.
  if (!workstation || !instrument) return suGuiwEdAudioFail(__LINE__);
  // When the player already holds this document it is left alone, so a repeated attach does not
  // reload it.
  if (m_player->instrument() != instrument) {
    // The workstation's loadPlayer: the player takes the instrument while
    // no block reaches it.
    if (m_registered) workstation->unregisterPlayer(m_player.get());
    m_registered = false;
    m_player->attachInstrument(instrument);
  }
  // The workstation's addPreviewPlayer.
  if (!m_registered) m_registered = workstation->registerPlayer(m_player.get());
  if (!m_registered) suGuiwEdAudioFail(__LINE__);
  // Binding happens even if registration failed; the result tells the caller whether the
  // workstation accepted the player.
  m_keyboard->bindSource(workstation, m_player.get());
  return m_registered;
}

bool suGuiwEdAudio::markModified() {
  if (!instrument) return suGuiwEdAudioFail(__LINE__);
  instrument->setModified(true);
  return true;
}

bool suGuiwEdAudio::waveChanged(suWaveItem* wave) {
  if (m_current) m_current->waveChanged(wave);
  return true;
}

bool suGuiwEdAudio::waveRemoved(suWaveItem* wave) {
  return m_current ? m_current->dropWave(wave) : false;
}

bool suGuiwEdAudio::effectRemoved(suFxSetItem* item) {
  if (!m_current || !item) return false;
  return m_current->dropEffectSet(&item->effects);
}

bool suGuiwEdAudio::markerRemoved(waveSample* marker) {
  return m_current ? m_current->dropRegion(marker) : false;
}

bool suGuiwEdAudio::objectsRemoved(waveOpContext& context) {
  if (!m_current) return false;
  // The context carries the removed samples as untyped pointers. Each is dropped from the current
  // variation in the same way as a single marker in markerRemoved().
  for (int i = 0; i < context.removedSampleCount(); ++i)
    m_current->dropRegion(static_cast<waveSample*>(context.removedSampleAt(i)));
  return true;
}

bool suGuiwEdAudio::soundRemoved(suKeyNode* sound) {
  m_soundWindows->close(sound);
  return true;
}
