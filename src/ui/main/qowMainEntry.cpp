// The note-entry operations of the main window: they make the edit
// manager's input item from item text or change the length, dots or form
// of the one it holds, and redraw the score, which shows it at the cursor.

#include "qoTrace.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qowMain.h"

namespace {

const char* const kNoteEntryTag = "qowMainEntry";

// Notes and rests share these parameter numbers; setting either recomputes
// the written value from the length code.
const int kLengthParam = 1;
const int kDotParam = 2;
const int kMaxDots = 3;

const char* const kNoteText = "note";
const char* const kChordText = "chord";

qocItem* currentInputItem() {
  qocEditMgr* edit = qocEditMgr::instance();
  return edit ? edit->inputItem() : nullptr;
}

// The item of the item text, made the input item; none (nothing changed)
// when the text makes no item. Without a factory or an edit manager there
// is nothing to make it with: logged.
qocItem* makeInputItem(qoStr itemText, bool& missingService) {
  qocItemFactory* factory = qocItemFactory::instance();
  qocEditMgr* edit = qocEditMgr::instance();
  missingService = !factory || !edit;
  if (missingService) {
    traceLog("E:%s:%d\n", kNoteEntryTag, 1);
    return nullptr;
  }
  qocItem* item = factory->createFromText(itemText);
  if (item) edit->setInputItem(item);
  return item;
}

}  // namespace

bool qowMain::insertItemText(qoStr itemText) {
  bool missingService = false;
  if (!makeInputItem(itemText, missingService)) return !missingService;
  redrawScore();
  return true;
}

int qowMain::shiftLengthCode(int code, int step) {
  if (step == 0) return code;
  switch (code) {
    case 1: return step > 0 ? 2 : 64;
    case 2: return step > 0 ? 4 : 1;
    case 4: return step > 0 ? 8 : 2;
    case 8: return step > 0 ? 16 : 4;
    case 16: return step > 0 ? 32 : 8;
    case 32: return step > 0 ? 64 : 16;
    case 64: return step > 0 ? 1 : 32;
    default: return code;
  }
}

qocItem* qowMain::noteRestInputItem() {
  qocItem* item = currentInputItem();
  if (item && item->isNoteOrRest()) {
    item->setParam(kDotParam, 0);
    return item;
  }
  // No input item at all (nothing opened one yet) is treated like any other
  // kind: a note takes its place.
  insertItemText(kNoteText);
  // When no note was made the item before is still there; it is no answer.
  item = currentInputItem();
  return item && item->isNoteOrRest() ? item : nullptr;
}

bool qowMain::setNoteLength(int length) {
  qocItem* item = noteRestInputItem();
  if (!item) return false;
  item->setParam(kLengthParam, length);
  redrawScore();
  return true;
}

bool qowMain::stepNoteLength(int step) {
  qocItem* item = currentInputItem();
  if (!item) return false;
  if (item->isNoteOrRest())
    item->setParam(kLengthParam, shiftLengthCode(item->param(kLengthParam), step));
  else if (!noteRestInputItem())
    return false;
  redrawScore();
  return true;
}

bool qowMain::cycleDots() {
  qocItem* item = currentInputItem();
  if (!item) return false;
  if (item->isNoteOrRest()) {
    int length = item->param(kLengthParam);
    int dots = item->param(kDotParam);
    // A count beyond the range (set in the item's parameters) starts again
    // too.
    if (length != 1 && length != 64) item->setParam(kDotParam, dots >= kMaxDots ? 0 : dots + 1);
  }
  redrawScore();
  return true;
}

bool qowMain::cycleItemForm(int step) {
  qocItem* item = currentInputItem();
  if (!item) return false;
  int forms = item->noteClass();
  if (forms <= 0) return false;
  int form = item->altVariant() + step;
  if (form < 0)
    form = forms - 1;
  else if (form >= forms)
    form = 0;
  item->setAltVariant(form);
  redrawScore();
  return true;
}

bool qowMain::insertChordName() {
  bool missingService = false;
  if (!makeInputItem(kChordText, missingService)) {
    if (!missingService) traceLog("E:%s:%d\n", kNoteEntryTag, 2);
    return false;
  }
  redrawScore();
  if (qocEditMgr* edit = qocEditMgr::instance()) edit->showChordDialog();
  return true;
}
