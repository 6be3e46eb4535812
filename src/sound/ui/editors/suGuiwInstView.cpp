/*
 * Shows an instrument's information record and lets a keyboard play it through a player that
 * belongs to the view. attach comes first: after the base class's attach, startPreview measures
 * the keyboard, loads the player, registers it with the workstation and binds the keyboard to it.
 * refreshValues copies the record into the fields before the window opens and again after an
 * edited text is stored. m_registered records whether the workstation holds the player, which
 * keeps reloading, window destruction and the destructor from unregistering it twice.
 */
#include "suGuiwInstView.h"

#include "midiGmNameTable.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType7.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "suGuiwLabel.h"
#include "suGuiwModelGrid.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suSpcList.h"
#include "suValueNames.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kInstViewTag = "suGuiwInstView";
const char* const kInstViewTitle = "Audio 楽器";
const int kInstViewWidth = 540;
const int kInstViewHeight = 350;
const char* const kInstViewLabels[suGuiwInstView::kRowCount] = {
    "楽器分類１", "楽器分類２", "メモ", "配布ｽﾍﾟｰｽ", "楽器配布許可", "著作権表示", "連絡先"};
// Rows 4 to 7 (distribution space .. contact), counted from 0.
const int kFirstDistributionRow = 3;

// Returns false so that a caller can log and fail in one return statement.
bool suGuiwInstViewFail(int line) {
  traceLog("E:%s:%d\n", kInstViewTag, line);
  return false;
}

}  // namespace

suGuiwInstView::suGuiwInstView()
    : m_category(new qoCtrlType7()),
      m_program(new qoCtrlType7()),
      m_memo(new suGuiwLabel()),
      m_space(new qoCtrlType7()),
      m_permission(new qoCtrlType7()),
      m_rights(new qoCtrlType20()),
      m_contact(new qoCtrlType20()),
      m_keyboard(new suGuiwModelGrid()),
      m_player(new suVqsInst()) {
  title = kInstViewTitle;
  // kInstViewLabels and field() share this row number, so a moved row must change in both, and in
  // the row tests of onLayout.
  for (int row = 0; row < kRowCount; ++row) {
    m_labels[row].reset(new qoCtrlType1());
    m_labels[row]->attachText(look, kInstViewLabels[row], 1);
    field(row)->setOwner(look);
  }
  m_rights->setId(kRightsId);
  m_contact->setId(kContactId);
  m_memo->setId(kMemoId);
  m_keyboard->setOwner(look);
}

// m_player is declared after m_keyboard and so is destroyed before it, which is why the keyboard
// lets go of the player first. After onDestroying m_registered is already false and the
// workstation is not asked again.
suGuiwInstView::~suGuiwInstView() {
  // A view deleted without its window having gone (never opened) still
  // hands its player back before the player dies.
  m_keyboard->bindSource(nullptr, nullptr);
  if (m_registered && workstation) workstation->unregisterPlayer(m_player.get());
  m_registered = false;
  m_player->detachInstrument(false);
}

// The view keeps ownership of the control it returns.
qoCtrl* suGuiwInstView::field(int row) {
  switch (row) {
    case 0:
      return m_category.get();
    case 1:
      return m_program.get();
    case 2:
      return m_memo.get();
    case 3:
      return m_space.get();
    case 4:
      return m_permission.get();
    case 5:
      return m_rights.get();
    case 6:
      return m_contact.get();
    default:
      return nullptr;
  }
}

// ---- Tool window

bool suGuiwInstView::preferredSize(int& width, int& height) {
  width = kInstViewWidth;
  height = kInstViewHeight;
  return true;
}

// With the fallback sizes g = 4 and r = 20 the first rows start at y = 4, 28 and 52. The memo is
// 96 high, so row 3 starts at 52 + 96 + 4 = 152 and the last row at 224.
bool suGuiwInstView::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int x = g;
  int y = g;
  for (int row = 0; row < kRowCount; ++row) {
    const bool memo = row == 2;
    const bool wide = memo || row >= 5;
    m_labels[row]->setBounds(x, y, kLabelWidth, r);
    field(row)->setBounds(x + kLabelWidth, y, wide ? kLongFieldWidth : kShortFieldWidth,
                          memo ? 4 * (r + g) : r);
    // The memo takes four rows; the distribution rows start one gap below it.
    y += memo ? 4 * (r + g) + g : r + g;
  }
  // Anchored to the bottom edge, not to the rows. The height is 0 until startPreview has measured
  // the keyboard, so a layout before attach gives it no area.
  m_keyboard->setBounds(0, clientRect.height - m_keyboardHeight, clientRect.width, m_keyboardHeight);
  return true;
}

bool suGuiwInstView::onBeforeOpen() {
  refreshValues();
  return suGuiwEd::onBeforeOpen();
}

bool suGuiwInstView::drawContent(qoDraw& draw) {
  for (int row = 0; row < kRowCount; ++row) m_labels[row]->draw(&draw, 0, 0);
  for (int row = 0; row < kRowCount; ++row) field(row)->draw(&draw, 0, 0);
  m_keyboard->draw(&draw, 0, 0);
  return true;
}

int suGuiwInstView::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_keyboard->hitTest(event->x, event->y)) return m_keyboard->onMouseDown(event);
  if (m_memo->hitTest(event->x, event->y)) {
    // The tool window's field-editing hook: it opens no editor, so the
    // fields stay read-only.
    spareHook(0, kMemoId, m_memo->id());
    return 1;
  }
  return 0;
}

int suGuiwInstView::offerToChildren(qoCtrlEvent* event) {
  if (m_keyboard->onMouseMove(event) != 0) return 1;
  return suGuiwEd::offerToChildren(event);
}

int suGuiwInstView::controlsPointerUp(qoCtrlEvent* event) {
  if (m_keyboard->onMouseUp(event) != 0) return 1;
  return suGuiwEd::controlsPointerUp(event);
}

// Without an instrument the three ids still return 1 and nothing is stored. In a permission-free
// record a stored notice or contact stays blank on screen, since refreshValues hides both.
int suGuiwInstView::controlsEditedText(qoWin* window, int id, qoStr text) {
  suPresetStore* record = instrument ? &instrument->header : nullptr;
  switch (id) {
    case kRightsId:
      if (record) record->rightsNotice = text;
      break;
    case kContactId:
      if (record) record->contact = text;
      break;
    case kMemoId:
      if (record) record->memo = text;
      break;
    default:
      return suGuiwEd::controlsEditedText(window, id, text);
  }
  refreshValues();
  return 1;
}

bool suGuiwInstView::onDestroying() {
  detachPreview();
  return suGuiwEd::onDestroying();
}

// ---- suGuiwEd

bool suGuiwInstView::attach(qoWin* mainWindow, suWs* station, suInstFile* document) {
  if (!suGuiwEd::attach(mainWindow, station, document)) return suGuiwInstViewFail(__LINE__);
  m_keyboard->owner = station;
  // The result is not passed on: a window whose preview could not start still attaches and shows
  // its record.
  startPreview();
  // The record's name is the instrument's display name.
  setCaption(kInstViewTitle, instrument ? instrument->header.name : qoStr(""));
  // A distribution space is kept as "space" or "space/folder"; one that no
  // place of the workstation's list is would be saved back as a dead value.
  if (instrument && workstation && !workstation->presetList.findDistPlace(instrument->header.distSpace))
    instrument->header.distSpace = "";
  return true;
}

// ---- Own operations

bool suGuiwInstView::startPreview() {
  m_keyboard->setOwner(look);
  // Measured before the checks below, so the layout has room for the keyboard even when no player
  // can be started.
  m_keyboardHeight = m_keyboard->preferredHeight(nullptr);
  // The player keeps no mode value of its own to clear here.
  if (!workstation || !instrument) return suGuiwInstViewFail(__LINE__);
  // A second call with the same instrument skips the load and leaves a registered player
  // undisturbed. After detachPreview it just registers the player again.
  if (m_player->instrument() != instrument) {
    // The workstation's loadPlayer: the player takes the instrument while
    // no block reaches it.
    if (m_registered) workstation->unregisterPlayer(m_player.get());
    m_registered = false;
    m_player->attachInstrument(instrument);
  }
  // The workstation's addPreviewPlayer.
  if (!m_registered) m_registered = workstation->registerPlayer(m_player.get());
  if (!m_registered) return suGuiwInstViewFail(__LINE__);
  m_keyboard->bindSource(workstation, m_player.get());
  return true;
}

// Clearing the flag makes a second call harmless. The instrument stays loaded in the player until
// the destructor detaches it.
bool suGuiwInstView::detachPreview() {
  // The workstation's removePreviewPlayer.
  if (m_registered && workstation) workstation->unregisterPlayer(m_player.get());
  m_registered = false;
  return true;
}

bool suGuiwInstView::refreshValues() {
  if (!instrument) {
    for (int row = 0; row < kRowCount; ++row) field(row)->setText("");
    return updateEnabling();
  }
  const suPresetStore& record = instrument->header;
  const midiGmNameTable names;
  const suValueNames values;
  m_category->setText(names.categoryName(record.category));
  m_program->setText(names.codeName(record.program));
  m_memo->setText(record.memo);
  m_space->setText(record.distSpace);
  // The permission's name is the distribution term of its code (1-4).
  m_permission->setText(values.distributionTermName(record.distPermission));
  // A permission-free record shows neither text, but the record keeps them, and they reappear at a
  // refresh once it is no longer permission-free.
  const bool free = record.isPermissionFree();
  m_rights->setText(free ? qoStr("") : record.rightsNotice);
  m_contact->setText(free ? qoStr("") : record.contact);
  return updateEnabling();
}

bool suGuiwInstView::updateEnabling() {
  for (int row = kFirstDistributionRow; row < kRowCount; ++row) {
    m_labels[row]->setDisabled(false);
    field(row)->setDisabled(false);
  }
  for (int row = 0; row < kRowCount; ++row) field(row)->setOpaque(false);
  // The redraw runs first and its result is dropped, so a window that is not visible does not
  // count as a failure.
  return redrawIfVisible() || true;
}
