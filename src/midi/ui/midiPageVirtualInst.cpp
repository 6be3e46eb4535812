/*
 * Edits a definition's virtual instruments or its virtual percussion, one list at a time, with
 * currentList deciding which view gets presses, keys, scrolling, edited text and commands. attach
 * binds the definition and goes through showList, which gives the chosen view its source, sets the
 * buttons and lays the page out. A press on a list cell comes back through onCommand, first to
 * open a choice list and later to apply the choice. The add, delete and duplicate methods change
 * the definition's list directly, then bring scrolling, selection and buttons into line with it.
 */
#include "midiPageVirtualInst.h"

#include <new>

#include "mdefDef.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"
#include "midiMapListHelper.h"
#include "midiModule.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWin.h"

namespace {

const char* const kMidiPageVirtualInstFont = "ＭＳ Ｐゴシック";
const int kMidiPageVirtualInstInset = 4;

// A row outside the list inserts at its end.
int midiPageVirtualInstInsertRow(int row, int count) { return row < 0 || row > count ? count : row; }

}  // namespace

midiPageVirtualInst::midiPageVirtualInst()
    : module(nullptr), definition(nullptr), currentList(kListNone), window(nullptr) {
  header.setText(qoStr("仮想楽器ﾘｽﾄ"));
  // The values are the kList numbers as text, in that order. showList finds an item by its value
  // but its label by position (number - 1), so order and values must stay in step.
  chooser.choices.add(qoStr("楽器ﾘｽﾄ"), qoStr("1"), 0);
  chooser.choices.add(qoStr("ﾊﾟｰｶｯｼｮﾝ"), qoStr("2"), 0);
  midiMapListHelper::styleList(chooser);
  buttons.addButton(kAdd, qoStr("追加"), 60, qoCtrlBarItem::kLeft);
  buttons.addButton(kDuplicate, qoStr("複製"), 60, qoCtrlBarItem::kLeft);
  buttons.addButton(kDelete, qoStr("削除"), 60, qoCtrlBarItem::kLeft);
  // No row is selected yet, so only the add button starts enabled.
  updateButtons(-1);
}

midiPageVirtualInst::~midiPageVirtualInst() {
  // An open chooser would report to a page that is gone.
  chooser.destroyWindow();
  // The group is inherited and outlives this class's own controls, so its drags are dropped while
  // those controls still exist.
  group.drags.clear();
}

bool midiPageVirtualInst::setOwner(qoColorSet* set) {
  qoCtrlPanel::setOwner(set);
  header.setOwner(set);
  caption.setOwner(set);
  instList.setOwner(set);
  drumList.setOwner(set);
  buttons.attachWithFont(set, qoStr(kMidiPageVirtualInstFont), 10);
  return true;
}

// ---- Lists and entries

bool midiPageVirtualInst::attach(midiModule* target) {
  // Attaching goes back to the instrument list whichever list was shown before. A null target
  // takes the same path, so that view gets a null source before the method answers false.
  module = target;
  definition = target ? &target->definition : nullptr;
  header.setText(qoStr("仮想楽器ﾘｽﾄ"));
  showList(kListInstruments);
  if (!target) {
    traceLog("E:%s:%d\n", "midiPageVirtualInst", 1);
    return false;
  }
  return true;
}

bool midiPageVirtualInst::showList(int list) {
  if (list != kListInstruments && list != kListPercussion) return false;
  currentList = list;
  // For list 2 this selects the item whose value is "2", and the caption below takes the label at
  // position 1.
  chooser.choices.selectByValue(strFormat("%d", list));
  caption.setText(chooser.choices.labelAt(list - 1));
  if (list == kListInstruments) {
    instList.setSource(module, definition ? &definition->virtualInsts : nullptr);
  } else {
    drumList.setSource(module, definition ? &definition->virtualPercs : nullptr);
  }
  // The view may have another selection than the one shown before, so the buttons are set again
  // from its own row.
  updateButtons(selectedRow());
  // Needed at each switch: the layout gives room to the view named by currentList and zero size to
  // the other.
  onLayout();
  return true;
}

int midiPageVirtualInst::selectedRow() {
  if (currentList == kListInstruments) return instList.selection();
  if (currentList == kListPercussion) return drumList.selection();
  return -1;
}

bool midiPageVirtualInst::updateButtons(int row) {
  buttons.setElementDisabled(kAdd, false);
  buttons.setElementDisabled(kDuplicate, row < 0);
  buttons.setElementDisabled(kDelete, row < 0);
  return true;
}

bool midiPageVirtualInst::addInstrument(int row) {
  if (!definition) return false;
  mdefVInstList& list = definition->virtualInsts;
  mdefVInst* made = new (std::nothrow) mdefVInst(0, 1, 1, 0, 0);
  if (!made) {
    traceLog("E:%s:%d\n", "midiPageVirtualInst", 2);
    return false;
  }
  // With 5 entries, row 2 puts the new one before the old row 2, while -1 and 9 both become 5, the
  // end.
  mdefVInst* kept = list.insertAt(midiPageVirtualInstInsertRow(row, list.count()), made);
  if (!kept) return false;
  instList.updateScroll();
  // Selected by entry instead of by row, so the place the list really gave it does not have to be
  // worked out again.
  instList.selectEntry(kept);
  return updateButtons(instList.selection());
}

bool midiPageVirtualInst::deleteInstrument(int row) {
  if (!definition || !definition->virtualInsts.get(row)) return false;
  // The view must not show the row while its entry goes.
  instList.clearSelection();
  if (!definition->virtualInsts.removeAt(row)) return false;
  instList.updateScroll();
  // After the removal the next entry has moved up into this row. With 4 entries, deleting row 1
  // selects the former row 2; deleting row 3 finds nothing there, so nothing is selected.
  instList.selectEntry(definition->virtualInsts.get(row));
  return updateButtons(instList.selection());
}

bool midiPageVirtualInst::duplicateInstrument(int row) {
  if (!definition) return false;
  mdefVInst* source = definition->virtualInsts.get(row);
  if (!source) return false;
  mdefVInst* copy = new (std::nothrow) mdefVInst();
  if (!copy) {
    traceLog("E:%s:%d\n", "midiPageVirtualInst", 3);
    return false;
  }
  // Filled before it goes into the list, so the list receives a finished entry.
  copy->assign(source);
  // The copy lands directly below its source: duplicating row 2 makes it row 3 and moves the old
  // row 3 to 4.
  mdefVInst* kept = definition->virtualInsts.insertAt(row + 1, copy);
  if (!kept) return false;
  instList.updateScroll();
  instList.selectEntry(kept);
  return updateButtons(instList.selection());
}

bool midiPageVirtualInst::addPercussion(int row) {
  if (!definition) return false;
  mdefVPercList& list = definition->virtualPercs;
  // Percussion entries carry a sixth value that instrument entries do not have.
  mdefVPerc* made = new (std::nothrow) mdefVPerc(0, 2, 1, 0, 0, 38);
  if (!made) {
    traceLog("E:%s:%d\n", "midiPageVirtualInst", 4);
    return false;
  }
  mdefVPerc* kept = list.insertAt(midiPageVirtualInstInsertRow(row, list.count()), made);
  if (!kept) return false;
  drumList.updateScroll();
  drumList.selectEntry(kept);
  return updateButtons(drumList.selection());
}

bool midiPageVirtualInst::deletePercussion(int row) {
  if (!definition || !definition->virtualPercs.get(row)) return false;
  // Same order as deleteInstrument: the selection goes first, then the entry, and only then is the
  // row looked up again for the new selection.
  drumList.clearSelection();
  if (!definition->virtualPercs.removeAt(row)) return false;
  drumList.updateScroll();
  drumList.selectEntry(definition->virtualPercs.get(row));
  return updateButtons(drumList.selection());
}

bool midiPageVirtualInst::duplicatePercussion(int row) {
  if (!definition) return false;
  mdefVPerc* source = definition->virtualPercs.get(row);
  if (!source) return false;
  mdefVPerc* copy = source->clone();
  if (!copy) return false;
  mdefVPerc* kept = definition->virtualPercs.insertAt(row + 1, copy);
  if (!kept) return false;
  drumList.updateScroll();
  drumList.selectEntry(kept);
  return updateButtons(drumList.selection());
}

// ---- Events

int midiPageVirtualInst::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // onCommand is given no window, so the last one pressed is kept here for the choice lists it
  // opens.
  window = event->window;
  if (header.rect.contains(event->x, event->y)) {
    header.onMouseDown(event);
    event->notify((WPARAM)kHeaderPressed);
    return 1;
  }
  if (caption.hitTest(event->x, event->y)) {
    // Opens over the caption with the current list's number preselected. The choice comes back to
    // onCommand as kChooseList.
    openDropListForNumber(event->window, &chooser, kChooseList, caption.rect, currentList);
    // The opened chooser takes the mouse, so the press is closed here instead of waiting for a
    // release.
    event->markReleased();
    return 1;
  }
  // The casts give both arms one common type, so the code below serves either view. Before attach
  // there is no shown view and the press goes on to the buttons.
  qoCtrlListView* shown = currentList == kListInstruments   ? static_cast<qoCtrlListView*>(&instList)
                          : currentList == kListPercussion ? static_cast<qoCtrlListView*>(&drumList)
                                                            : nullptr;
  if (shown && shown->rect.contains(event->x, event->y)) {
    int answer = shown->onMouseDown(event);
    // The press may have changed the selection, which decides whether duplicate and delete are
    // enabled.
    updateButtons(selectedRow());
    // A press inside the view counts as taken even if the view answers 0, so it does not fall
    // through to the buttons.
    return answer ? answer : 1;
  }
  // The answer is compared with the button ids. Anything else, including 0 for no button, leaves
  // the press untaken.
  int pressed = buttons.onMouseDown(event);
  bool instruments = currentList == kListInstruments;
  bool percussion = currentList == kListPercussion;
  switch (pressed) {
    case kAdd:
      // Adding asks for the view's insertion row, while duplicate and delete work on the selected
      // row.
      if (instruments) addInstrument(instList.insertionRow());
      if (percussion) addPercussion(drumList.insertionRow());
      break;
    case kDuplicate:
      if (instruments) duplicateInstrument(instList.selection());
      if (percussion) duplicatePercussion(drumList.selection());
      break;
    case kDelete:
      if (instruments) deleteInstrument(instList.selection());
      if (percussion) deletePercussion(drumList.selection());
      break;
    default:
      return 0;
  }
  return 1;
}

int midiPageVirtualInst::onMouseMove(qoCtrlEvent* event) {
  // The shown view is asked first, then the buttons, then the base; the first nonzero answer ends
  // the search.
  if (currentList == kListInstruments) {
    if (int taken = instList.onMouseMove(event)) return taken;
  } else if (currentList == kListPercussion) {
    if (int taken = drumList.onMouseMove(event)) return taken;
  }
  if (int taken = buttons.onMouseMove(event)) return taken;
  return qoCtrlPanel::onMouseMove(event);
}

int midiPageVirtualInst::onMouseUp(qoCtrlEvent* event) {
  // The header gets each release wherever the pointer is, so a press it took can end. Its answer
  // is not used, and the others are still asked.
  header.onMouseUp(event);
  int answer = 0;
  if (currentList == kListInstruments) answer = instList.onMouseUp(event);
  if (currentList == kListPercussion) answer = drumList.onMouseUp(event);
  if (!answer) answer = buttons.onMouseUp(event);
  if (!answer) answer = qoCtrlPanel::onMouseUp(event);
  return answer;
}

bool midiPageVirtualInst::onKeyDown(uint8_t key) {
  bool moved = false;
  if (currentList == kListInstruments) moved = instList.onKeyDown(key);
  if (currentList == kListPercussion) moved = drumList.onKeyDown(key);
  // Refreshed whether or not the view used the key; the answer tells only what the view did.
  updateButtons(selectedRow());
  return moved;
}

int midiPageVirtualInst::scrollTo(int rows) {
  if (currentList == kListInstruments) return instList.scrollTo(rows);
  if (currentList == kListPercussion) return drumList.scrollTo(rows);
  return 0;
}

int midiPageVirtualInst::onCommandText(int a, int b, qoStr text) {
  // The second argument carries the command. The finished text goes to the shown view, and with no
  // list shown it is dropped with 0.
  if (b != kEditDone) return qoCtrlPanel::onCommandText(a, b, text);
  if (currentList == kListInstruments) return instList.commitCellText(nullptr, text);
  if (currentList == kListPercussion) return drumList.commitCellText(nullptr, text);
  return 0;
}

bool midiPageVirtualInst::onCommand(int source, unsigned command, int code) {
  int id = LOWORD(command);
  if (id == kChooseList) {
    // code is the position in the chooser, which keyAt turns into a list number. showList ignores
    // numbers other than 1 and 2, yet the command still counts as handled.
    showList(midiMapListHelper::keyAt(chooser.choices, code));
    return true;
  }
  // The bounds come from two classes: the first instrument command and the last percussion
  // command. The ids between them must stay contiguous, and a new command outside this range would
  // go to the base.
  if (id < midiInstMapList::kCommandPressName || id > midiDrumMapList::kCommandChosenKey)
    return qoCtrlPanel::onCommand(source, command, code);
  // For the press commands code is the row; for the chosen commands it is the item picked in the
  // open list.
  if (currentList == kListInstruments) {
    switch (id) {
      case midiInstMapList::kCommandPressName:
        instList.openNameList(window, code);
        break;
      case midiInstMapList::kCommandPressGroup:
        instList.openGroupList(window, code);
        break;
      case midiInstMapList::kCommandPressInstrument:
        instList.openInstrumentList(window, code);
        break;
      case midiInstMapList::kCommandChosenName:
        instList.applyName(code);
        break;
      case midiInstMapList::kCommandChosenGroup:
        instList.applyGroup(code);
        break;
      case midiInstMapList::kCommandChosenInstrument:
        instList.applyInstrument(code);
        break;
      default:
        break;
    }
  } else if (currentList == kListPercussion) {
    switch (id) {
      case midiDrumMapList::kCommandPressName:
        drumList.openNameList(window, code);
        break;
      case midiDrumMapList::kCommandPressGroup:
        drumList.openGroupList(window, code);
        break;
      case midiDrumMapList::kCommandPressInstrument:
        drumList.openInstrumentList(window, code);
        break;
      // Only percussion has the key pair of commands; the instrument switch above lets them pass
      // without effect.
      case midiDrumMapList::kCommandPressKey:
        drumList.openKeyList(window, code);
        break;
      case midiDrumMapList::kCommandChosenName:
        drumList.applyName(code);
        break;
      case midiDrumMapList::kCommandChosenGroup:
        drumList.applyGroup(code);
        break;
      case midiDrumMapList::kCommandChosenInstrument:
        drumList.applyInstrument(code);
        break;
      case midiDrumMapList::kCommandChosenKey:
        drumList.applyKey(code);
        break;
      default:
        break;
    }
  }
  return updateButtons(selectedRow());
}

bool midiPageVirtualInst::onLayout() {
  const int inset = kMidiPageVirtualInstInset;
  int x = rect.x + inset;
  int y = rect.y + inset;
  int w = rect.width - 2 * inset;
  int h = rect.height - 2 * inset;
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  header.setBounds(x, y, 110, 20);
  caption.setBounds(x + 110, y, 120, 20);
  buttons.setBounds(x, y + h - 30, w, 30);
  // 64 is 30 for the header strip, 30 for the buttons and a gap of 4. On a page 300 high, h is
  // 292, the list is 228 high and ends at y + 258, and the buttons start at y + 262.
  int listHeight = h - 64 < 0 ? 0 : h - 64;
  // Only the shown view has room: the other cannot be hit.
  instList.setBounds(x, y + 30, currentList == kListInstruments ? w : 0,
                     currentList == kListInstruments ? listHeight : 0);
  drumList.setBounds(x, y + 30, currentList == kListPercussion ? w : 0,
                     currentList == kListPercussion ? listHeight : 0);
  // Columns are laid out after both views have their new bounds.
  instList.layoutColumns();
  drumList.layoutColumns();
  return true;
}

bool midiPageVirtualInst::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The origin turns page coordinates into drawing ones. With rect.x 100 and x 0 it is 100, so a
  // list at 104 has its frame's left edge at 3.
  int originX = rect.x - x;
  int originY = rect.y - y;
  header.draw(draw, originX, originY);
  caption.draw(draw, originX, originY);
  qoCtrlListView* shown = currentList == kListInstruments   ? static_cast<qoCtrlListView*>(&instList)
                          : currentList == kListPercussion ? static_cast<qoCtrlListView*>(&drumList)
                                                            : nullptr;
  if (shown) {
    // The frame's colour comes from the owner, so without one the view is drawn unframed. The
    // frame lies one pixel outside the list on each side, hence the 2 added to both sizes.
    if (owner) {
      const qoRect& list = shown->rect;
      draw->rectangle(list.x - 1 - originX, list.y - 1 - originY, list.width + 2,
                      list.height + 2, owner->fieldColour(qoColorSet::kSoundPanelShade));
    }
    shown->draw(draw, originX, originY);
  }
  buttons.draw(draw, originX, originY);
  return true;
}
