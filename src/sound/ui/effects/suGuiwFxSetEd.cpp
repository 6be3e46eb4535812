/*
 * Edits one position of an effect set in a tool window: the user picks the unit's type and preset
 * and turns its parameters in cells generated from the unit's own parameter list. open stores the
 * set, the position and the unit; onLayout then discards the cells and view holders and builds
 * them afresh. controlsPointerDown routes presses, and picks from the drop lists come back through
 * controlsCommand to typeChosen, presetChosen or choiceChosen. Cells and holders refer to the
 * current unit, so replaceEffect drops them, under the lock that drawing also takes.
 */
#include "suGuiwFxSetEd.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxChoiceList.h"
#include "suFxIrEditor.h"
#include "suFxSet.h"
#include "suGuiwFxParamCell.h"
#include "suGuiwFxViewHolder.h"
#include "suGuiwModelGrid.h"
#include "suGuiwWinSet.h"
#include "suSoundUiUtil.h"
#include "suWs.h"

namespace {

const char* const kFxSetEdTag = "suGuiwFxSetEd";
const char* const kFxSetEdDefault = "default";

// The panel style of the instrument editors; a plain one without the skin
// (early start-up, tests).
qoColorSet* fxSetEdStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// Together with hasValueText this decides whether a row must be tall. It asks the unit and not a
// cell, because the measuring walk makes no cells.
bool fxSetEdHasTable(suFx* unit, int id) {
  // A table without entries counts as none, as the cells treat it.
  suFxChoiceList* table = unit->choiceLabels(id);
  return table && table->count() > 0;
}

}  // namespace

suGuiwFxSetEd::suGuiwFxSetEd()
    : keyboard(new suGuiwModelGrid()),
      keyboardHeight(0),
      capturedHolder(nullptr),
      choiceCell(nullptr),
      notifyTarget(nullptr),
      workstation(nullptr),
      effectSet(nullptr),
      effect(nullptr),
      position(0),
      typeKey(0),
      channelMode(1),
      offerNone(false),
      creationFlag(false),
      keyboardShown(true),
      leftMargin(0),
      windowSet(nullptr) {
  className = kFxSetEdTag;
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  // The look has to be set before the loop below, which hands it to each child, and before any
  // size method, which reads its layout.
  look = fxSetEdStyle();
  deleteOnDestroy = true;
  struct Child {
    qoCtrl* control;
    int id;
    const char* text;
  };
  const Child children[] = {{&typeLabel, 0, "ｴﾌｪｸﾄ"},     {&typeField, kTypeListId, nullptr},
                            {&presetLabel, 0, "ﾌﾟﾘｾｯﾄ"}, {&presetField, kPresetListId, nullptr},
                            {&saveButton, kSaveId, "保存"}};
  for (const Child& child : children) {
    controls.addWithId(child.control, child.id);
    child.control->setOwner(look);
    if (child.text) child.control->setText(child.text);
  }
  typeLabel.setAlignment(1);
  presetLabel.setAlignment(1);
  keyboard->setOwner(look);
  keyboardHeight = keyboard->preferredHeight(nullptr);
}

suGuiwFxSetEd::~suGuiwFxSetEd() {
  // Each cell drops its drags from controls.drags as it is deleted, so the cells have to go while
  // the base part with that tracker still exists.
  deleteParamCells();
  deleteViewHolders();
}

bool suGuiwFxSetEd::fail(int line) const {
  traceLog("E:%s:%d\n", kFxSetEdTag, line);
  return false;
}

bool suGuiwFxSetEd::open(HWND__* target, suWs* ws, const qoStr& titleText, const qoStr& subtitleText,
                         suFxSet* set, int at, int key, int mode, bool none, bool creation, bool keys) {
  // Returns before any field is touched, so a refused call leaves the editor as it was.
  if (!ws || !set) return fail(__LINE__);
  notifyTarget = target;
  workstation = ws;
  effectSet = set;
  position = at;
  typeKey = key;
  channelMode = mode;
  offerNone = none;
  creationFlag = creation;
  keyboardShown = keys;
  // May be null for an empty position: the editor still opens, shows "no effect" and lets a type
  // be chosen.
  effect = set->get(at);
  title = titleText;
  subtitle = subtitleText;
  const int g = look->layout.cellGap;
  leftMargin = 4 * g;
  ws->fxCatalog.fillListByCatalogCode(typeList.choices, typeKey, offerNone);
  if (effect) {
    effect->setWorkstation(ws);
    effect->setNotifyWindow(notifyTarget);
  }
  // The fields have to be complete by now: updateTitle is virtual and an override may ask
  // positionInSet, while refit measures the unit's parameters.
  updateTitle();
  refreshSelectors();
  return refit();
}

// ---- Sizes

int suGuiwFxSetEd::controlHeight() const { return look->layout.rowHeight; }

// The 56 is a cell's label (16) plus its widget (40).
int suGuiwFxSetEd::plainRowHeight() const { return 2 * look->layout.cellGap + 56; }

// The extra 20 over a plain row is the cell's choice box (16) and the gap above it (4).
int suGuiwFxSetEd::tallRowHeight() const { return 2 * look->layout.cellGap + 76; }

// Moves a cursor through the unit's parameter list, in coordinates relative to the parameter area.
// Measuring and placing share this one walk so that the window is sized for just the rows the
// layout makes. With g = 4 the cells start at x = 16 and step by 84: five end at 436 and the width
// stays 485, a sixth ends at 520 and makes it 536.
bool suGuiwFxSetEd::walkParams(bool place, int& width, int& height) {
  const int g = look->layout.cellGap;
  const int start = 4 * g;
  if (!effect) {
    width = kMinimumWidth;
    height = tallRowHeight() + 4 * g;
    return true;
  }
  int x = start, y = start;
  int rowHeight = plainRowHeight();
  int w = kMinimumWidth - 4 * g;
  auto newRow = [&]() {
    x = start;
    y += rowHeight;
    rowHeight = plainRowHeight();
  };
  qoPtrList<int> ids;
  effect->listParams(ids);
  for (int i = 0; i < ids.count(); ++i) {
    const int id = ids.get(i);
    // Not a parameter but a layout mark in the list: it breaks the row.
    if (id == suFx::kNextColumn) {
      newRow();
      continue;
    }
    // Another mark: it leaves one cell's place free in the current row and makes nothing.
    if (id == suFx::kEmptyRow) {
      x += g + kCellWidth;
      continue;
    }
    const int kind = effect->paramKind(id);
    if (kind == suFx::kKindNone) continue;
    // A view of the unit's own gets a row to itself: one break before it, and one after it that
    // moves down by the view's height.
    if (kind == suFx::kKindCustom) {
      newRow();
      int vw = 0, vh = 0;
      // Both calls report the size from viewSize, so the two passes advance alike.
      const bool shown = place ? addView(id, x, y, vw, vh) : viewSize(id, vw, vh);
      if (shown) {
        rowHeight = vh;
        x += vw;
        w = std::max(w, x);
      }
      newRow();
      continue;
    }
    if (place) {
      std::unique_ptr<suGuiwFxParamCell> cell(new (std::nothrow) suGuiwFxParamCell());
      if (!cell) return fail(__LINE__);
      // Parameter 3, for example, gets command number 1009.
      cell->setId(id + kCellIdOffset);
      // The rectangle is relative to the parameter area; onLayout turns it into window coordinates
      // afterwards by calling place.
      cell->bind(&metrics, notifyTarget, &controls.drags, qoRect(x, y, kCellWidth, 40), effect, id, kind,
                 effect->choiceLabels(id), effect->hasValueText(id));
      cells.push_back(std::move(cell));
    }
    x += g + kCellWidth;
    w = std::max(w, x);
    // One cell with a table or text line makes its whole row tall; newRow sets the height back to
    // plain for the next one.
    if (fxSetEdHasTable(effect, id) || effect->hasValueText(id)) rowHeight = tallRowHeight();
  }
  // Closes a last row that still holds something. Right after newRow the cursor is at the start
  // and nothing is added.
  if (x > start) y += rowHeight;
  w += 4 * g;
  // With g = 4 a single plain row ends at 16 + 64 = 80 and is raised to 84, which gives a height
  // of 100, the same as without a unit.
  y = std::max(y, tallRowHeight());
  width = w;
  height = y + 4 * g;
  return true;
}

bool suGuiwFxSetEd::paramAreaSize(int& width, int& height) { return walkParams(false, width, height); }

bool suGuiwFxSetEd::viewSize(int id, int& width, int& height) {
  qoCtrl* view = effect ? effect->customControl(id) : nullptr;
  if (!view) return false;
  // The impulse editor asks for the room of its rows; other views keep
  // the size they were given.
  if (suFxIrEditor* panel = dynamic_cast<suFxIrEditor*>(view)) {
    width = panel->neededWidth();
    height = panel->neededHeight();
  } else {
    width = view->rect.width;
    height = view->rect.height;
  }
  return true;
}

bool suGuiwFxSetEd::addView(int id, int x, int y, int& width, int& height) {
  if (!viewSize(id, width, height)) return false;
  std::unique_ptr<suGuiwFxViewHolder> holder(new (std::nothrow) suGuiwFxViewHolder(effect, id));
  if (!holder || !holder->view) return fail(__LINE__);
  // The bounds are in window coordinates at once, unlike those of the cells, so paramArea must be
  // set before the placing walk runs.
  holder->view->setBounds(paramArea.x + x, paramArea.y + y, width, height);
  holder->initialise(look);
  holder->refresh();
  holders.push_back(std::move(holder));
  return true;
}

bool suGuiwFxSetEd::deleteParamCells() {
  // choiceCell points into cells and must not outlive them. A choice that arrives after a rebuild
  // then finds null and is ignored by choiceChosen.
  choiceCell = nullptr;
  cells.clear();
  return true;
}

bool suGuiwFxSetEd::deleteViewHolders() {
  capturedHolder = nullptr;
  holders.clear();
  return true;
}

// ---- The type

bool suGuiwFxSetEd::openTypeList() {
  if (!workstation) return fail(__LINE__);
  const int current = effect ? workstation->fxCatalog.indexOf(&effect->descriptor) + 1 : 0;
  return openDropList(typeList, typeField, current);
}

bool suGuiwFxSetEd::typeChosen(int entry) {
  if (!workstation || entry < 0 || entry >= typeList.choices.count()) return fail(__LINE__);
  // The entry's value is the catalog index plus one, and 0 stands for no effect: value 3 takes
  // catalog entry 2.
  const int v = typeList.choices.valueAt(entry).toInt();
  const suFxDesc* desc = v > 0 ? workstation->fxCatalog.at(v - 1) : nullptr;
  if (v > 0 && !desc) return fail(__LINE__);
  // The shown type chosen again also starts over from its defaults.
  suFx* fresh = desc ? createEffect(desc, channelMode, creationFlag, true) : nullptr;
  // Checked before anything is replaced, so a unit that cannot be made leaves the old one in
  // place.
  if (desc && !fresh) return fail(__LINE__);
  const bool ok = replaceEffect(fresh);
  refreshSelectors();
  refit();
  return ok;
}

int suGuiwFxSetEd::positionInSet() const {
  if (!effectSet) return 0;
  return effect ? effectSet->indexOf(effect) : position;
}

bool suGuiwFxSetEd::replaceEffect(suFx* fresh) {
  // Found before the swap, while the old unit can still be looked up in the set. Position 0 is
  // refused, as is anything from count upwards. The new unit belongs to this method from the call
  // on, so the refusal has to delete it.
  const int p = positionInSet();
  if (p <= 0 || !workstation || p >= effectSet->count()) {
    delete fresh;
    return fail(__LINE__);
  }
  if (fresh) {
    workstation->attachObject(fresh);
    fresh->setNotifyWindow(notifyTarget);
  }
  // The engine may be rendering the old unit: it leaves through the queue.
  suFx* old = effectSet->set(p, fresh);
  if (old) workstation->postDeleteEffect(old);
  {
    qoLockHold hold(m_lock);
    effect = fresh;
    // Remembers where the unit was found, so that after a change to no effect, when positionInSet
    // falls back on this field, the editor still acts on the same slot.
    position = p;
    deleteParamCells();
    deleteViewHolders();
  }
  notifySetChanged();
  return true;
}

bool suGuiwFxSetEd::notifySetChanged() {
  const int p = positionInSet();
  if (p <= 0) return false;
  return postNotify501(notifyTarget, reinterpret_cast<intptr_t>(effectSet), p);
}

// ---- Presets

bool suGuiwFxSetEd::openPresetList() {
  if (!effect || !workstation) return fail(__LINE__);
  qoChoiceList& list = presetList.choices;
  workstation->fxCatalog.fillPresetList(list, &effect->descriptor);
  const qoStr current = effect->descriptor.displayName();
  // Stays -1, nothing marked, when no label equals the unit's display name.
  int marked = -1;
  for (int i = 0; i < list.count(); ++i) {
    if (list.labelAt(i) == current) {
      marked = i;
      break;
    }
  }
  const qoRect& r = presetField.rect;
  return presetList.open(this, this, kPresetListId, r.x, r.y, r.width, r.height, marked);
}

bool suGuiwFxSetEd::presetChosen(int entry) {
  if (!effect || entry < 0 || entry >= presetList.choices.count()) return fail(__LINE__);
  const qoStr path = presetList.choices.valueAt(entry);
  // An entry with an empty value stands for the built-in settings; any other value is the path of
  // a preset file.
  if (path.length() > 0) {
    if (!loadPreset(path)) return false;
  } else {
    // The built-in settings: every parameter to its default; the unit's
    // data (an impulse, say) stays.
    effect->descriptor.modified = 0;
    effect->descriptor.name.clear();
    qoPtrList<int> ids;
    effect->listParams(ids);
    for (int i = 0; i < ids.count(); ++i) {
      const int id = ids.get(i);
      // The two layout marks share the list with the real ids and have no value to reset.
      if (id != suFx::kNextColumn && id != suFx::kEmptyRow) effect->resetParam(id);
    }
  }
  return afterPresetChange();
}

bool suGuiwFxSetEd::loadPreset(const qoStr& path) {
  if (!effect || !workstation) return fail(__LINE__);
  // The reader fills a fresh unit and copies it over only when the whole
  // file was read: a damaged file leaves the live unit as it was.
  suFileReader reader;
  const int result = reader.readEffectPreset(path, *effect, workstation->services());
  if (result != 0) {
    qoMessageBox::showReadFailedCode(hwnd, path, result);
    return fail(__LINE__);
  }
  // Reached only after a complete read: the unit now matches the file, so it counts as unmodified
  // and takes the file's title as its name.
  effect->descriptor.modified = 0;
  effect->descriptor.name = path.fileTitle();
  return true;
}

bool suGuiwFxSetEd::afterPresetChange() {
  if (!effect) return fail(__LINE__);
  effect->postParams();
  for (auto& holder : holders) holder->refresh();
  postNotify502(notifyTarget, effect, 1);
  refreshSelectors();
  return repaint();
}

bool suGuiwFxSetEd::savePreset() {
  if (!effect || !workstation) return fail(__LINE__);
  const qoStr folder = workstation->fxCatalog.presetFolder(&effect->descriptor);
  // A type without a preset folder (or no sound folder) saves nothing.
  if (folder.length() == 0) return false;
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  if (!files->exists(folder) && !files->createFolderPath(folder)) return fail(__LINE__);
  const qoStr current = effect->descriptor.displayName();
  // A unit named "default" is offered as "new", since the default title is refused further down.
  const qoStr proposed = current == kFxSetEdDefault ? qoStr("new") : current;
  char filter[256];
  qoStrList names;
  qoStrList extensions;
  names.append("ｴﾌｪｸﾄﾌﾟﾘｾｯﾄ");
  extensions.append("prs");
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files->saveFile(&path, hwnd, folder, proposed, "prs", filter)) return false;
  const qoStr fileTitle = path.fileTitle();
  // Tested after the dialog because the user can type any name there.
  if (refuseDefaultPresetTitle(hwnd, fileTitle)) return false;
  suFileWriter writer;
  const int result = writer.writeEffectPreset(path, *effect);
  if (result != 0) {
    qoMessageBox::showCreateFailedCode(hwnd, path, result);
    return fail(__LINE__);
  }
  // Name and flag change only once the file is written, so a failed save leaves the unit's state
  // alone.
  effect->descriptor.modified = 0;
  effect->descriptor.name = fileTitle;
  refreshSelectors();
  return repaint();
}

bool suGuiwFxSetEd::choiceChosen(int entry) {
  if (!choiceCell) return false;
  suGuiwFxParamCell* cell = choiceCell;
  // Cleared before the checks, so each opened list is answered at most once, even when the entry
  // is refused.
  choiceCell = nullptr;
  if (entry < 0 || entry >= choiceList.choices.count()) return fail(__LINE__);
  // The cell takes the entry index, not the value, and looks the value up in its table. This fits
  // because fillChoices adds one list entry per table entry.
  cell->setValue(entry);
  cell->commitAndNotify();
  postNotify502(notifyTarget, effect, 1);
  return repaint();
}

// ---- Showing

bool suGuiwFxSetEd::updateTitle() {
  qoStr text = title;
  if (subtitle.length() > 0) text = text + " - " + subtitle;
  return setTitle(text);
}

bool suGuiwFxSetEd::refreshSelectors() {
  if (effect) {
    typeField.setText(effect->descriptor.longName);
    presetField.setText(truncatedOrDash(effect->descriptor.name, 10, true));
  } else {
    typeField.setText("no effect");
    presetField.setText("");
  }
  return updateEnabling();
}

bool suGuiwFxSetEd::updateEnabling() {
  // The type field is left out: it is the way to put a unit into an empty position.
  const bool off = effect == nullptr;
  presetLabel.setDisabled(off);
  presetField.setDisabled(off);
  saveButton.setDisabled(off);
  return true;
}

bool suGuiwFxSetEd::repaint() {
  if (hwnd) redrawIfVisible();
  return true;
}

bool suGuiwFxSetEd::refit() {
  if (hwnd) {
    fitFrame();
    return repaint();
  }
  // Without a window there is no frame to fit, so the client area takes the preferred size and the
  // layout runs directly.
  int w = 0, h = 0;
  if (!preferredSize(w, h)) return false;
  clientRect.set(0, 0, w, h);
  return onLayout();
}

const void* suGuiwFxSetEd::ownerKey() const { return nullptr; }

bool suGuiwFxSetEd::setWindowSet(suGuiwWinSet* set) {
  windowSet = set;
  return true;
}

// ---- Tool window

bool suGuiwFxSetEd::preferredSize(int& width, int& height) {
  const int g = look->layout.cellGap;
  int w = 0, h = 0;
  paramAreaSize(w, h);
  width = w + 2 * g;
  height = 2 * g + controlHeight() + h + (keyboardShown ? keyboardHeight : 0);
  return true;
}

bool suGuiwFxSetEd::onLayout() {
  qoLockHold hold(m_lock);
  // Cells and holders are rebuilt on every layout, so no pointer to one may be kept across it. The
  // lock keeps drawContent from walking the vectors meanwhile.
  deleteParamCells();
  deleteViewHolders();
  const int g = look->layout.cellGap;
  const int h = controlHeight();
  const int keys = keyboardShown ? keyboardHeight : 0;
  if (keyboardShown) keyboard->setBounds(0, clientRect.height - keys, clientRect.width, keys);
  qoRect area(g, g, clientRect.width - 2 * g, clientRect.height - 2 * g - keys);
  struct Cell {
    qoCtrl* control;
    int width;
    bool gapAfter;
  };
  // With g = 4 the five controls start at x = 4, 44, 248, 293 and 437 and end at 487, inside the
  // narrowest client width of 485 + 8 = 493.
  const Cell top[] = {{&typeLabel, 40, false},   {&typeField, 200, true}, {&presetLabel, 45, false},
                      {&presetField, 140, true}, {&saveButton, 50, false}};
  int x = area.x;
  for (const Cell& cell : top) {
    cell.control->setBounds(x, area.y, cell.width, h);
    x += cell.width + (cell.gapAfter ? g : 0);
  }
  paramArea = qoRect(area.x, area.y + h + 2 * g, area.width, area.height - h - 2 * g);
  if (!effect) return true;
  int w = 0, height = 0;
  walkParams(true, w, height);
  for (auto& cell : cells) cell->place(paramArea);
  return true;
}

bool suGuiwFxSetEd::onBeforeOpen() {
  refreshSelectors();
  return guiWinTool::onBeforeOpen();
}

bool suGuiwFxSetEd::drawContent(qoDraw& draw) {
  qoLockHold hold(m_lock);
  draw.rectangle(paramArea.x, paramArea.y, paramArea.width, paramArea.height,
                 look->fieldColour(qoColorSet::kSoundDarkShade));
  if (keyboardShown) keyboard->draw(&draw, 0, 0);
  controls.drawAll(&draw);
  for (auto& holder : holders) holder->draw(&draw);
  for (auto& cell : cells) cell->draw(&draw, 0, 0);
  return true;
}

int suGuiwFxSetEd::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // The areas are tried in a fixed order, and a press on the keyboard goes no further even when
  // the keyboard answers 0.
  if (keyboardShown && keyboard->hitTest(x, y)) return keyboard->onMouseDown(event) != 0 ? 1 : 0;
  for (auto& holder : holders) {
    if (!holder->hitTest(x, y)) continue;
    const int answer = holder->onMouseDown(event);
    // A holder that answers 0 lets the search go on to the next holder and then to the cells.
    if (answer != 0) {
      capturedHolder = holder.get();
      return answer;
    }
  }
  for (auto& cell : cells) {
    if (!cell->contains(x, y)) continue;
    const int answer = cell->onMouseDown(event);
    if (answer == suGuiwFxParamCell::kPressChoice) {
      // Remembered because the list reports its pick later, as a command that carries only the
      // list's id and the entry.
      choiceCell = cell.get();
      cell->fillChoices(&choiceList.choices);
      const qoRect& r = cell->choiceBox.rect;
      choiceList.open(this, this, kChoiceListId, r.x, r.y, r.width, r.height, choiceList.choices.selectedIndex());
    }
    // The first cell under the pointer settles the press, whatever it answered.
    return answer;
  }
  if (typeField.hitTest(x, y)) return openTypeList() ? 1 : 0;
  if (presetField.hitTest(x, y)) return openPresetList() ? 1 : 0;
  if (saveButton.hitTest(x, y)) return controls.onMouseDown(event);
  return 0;
}

int suGuiwFxSetEd::offerToChildren(qoCtrlEvent* event) {
  if (keyboardShown && keyboard->onMouseMove(event) != 0) return 1;
  if (guiWinTool::offerToChildren(event) != 0) return 1;
  // Holders get each move that reaches this point without a hit test, and their answers are not
  // used.
  for (auto& holder : holders) holder->onMouseMove(event);
  return 0;
}

int suGuiwFxSetEd::controlsPointerUp(qoCtrlEvent* event) {
  if (keyboardShown && keyboard->onMouseUp(event) != 0) return 1;
  if (guiWinTool::controlsPointerUp(event) != 0) return 1;
  capturedHolder = nullptr;
  for (auto& holder : holders) holder->onMouseUp(event);
  return 0;
}

bool suGuiwFxSetEd::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // The unit's own views are asked first; a command one of them takes does not reach the editor's
  // own ids.
  for (auto& holder : holders) {
    if (holder->onCommand(0, static_cast<unsigned>(wParam), static_cast<int>(lParam))) return true;
  }
  const int id = LOWORD(wParam);
  const int entry = static_cast<int>(lParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    switch (id) {
      case kChoiceListId:
        // The command counts as handled even when the choice fails.
        choiceChosen(entry);
        return true;
      case kTypeListId:
        typeChosen(entry);
        return true;
      case kPresetListId:
        presetChosen(entry);
        return true;
      default:
        break;
    }
  } else if (HIWORD(wParam) == 0 && id == kSaveId) {
    savePreset();
    return true;
  }
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwFxSetEd::controlsEditedText(qoWin* window, int id, qoStr text) {
  for (auto& holder : holders) {
    if (holder->onCommandText(0, id, text) != 0) return 1;
  }
  return guiWinTool::controlsEditedText(window, id, text);
}

bool suGuiwFxSetEd::onDestroying() {
  // The set must let go of this editor before the window is gone, because the editor then deletes
  // itself.
  if (windowSet) windowSet->detach(this);
  windowSet = nullptr;
  return guiWinTool::onDestroying();
}
