// The nine pages of the print dialog: every control is added, filled,
// written, read back and enabled from the page tables (qowPrintPageTable).
#include <windows.h>

#include "qoFontDesc.h"
#include "qoTrace.h"
#include "qocNotationFontSet.h"
#include "qocPrintMain.h"
#include "qowPrint.h"
#include "qowPrintPageTable.h"

typedef qowPrintPageTable T;

static const char* const kPagesTag = "qowPrint";

// Clears first, so filling a list again does not double its entries. A null array leaves the list
// empty and counts as success; a failed addItem ends the filling with the entries added so far
// kept.
static bool fillFromEntries(qoWinCombo& list, const char* const* entries) {
  list.clearItems();
  for (const char* const* e = entries; e && *e; ++e) {
    if (!list.addItem(*e)) return false;
  }
  return true;
}

static const char* const* entriesOf(int id) {
  const qowPrintPageItem* item = T::find(id);
  return item ? item->entries : nullptr;
}

// Adds the controls in table order and hands out list and decimal field objects by two running
// counters. These must advance exactly as T::ordinal counts, because pageList and decimalField
// later find the same objects through it. On failure the controls already added stay.
bool qowPrint::addPageItems() {
  const uint32_t field = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const uint32_t list = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  int decimals = 0;
  int lists = 0;
  for (int i = 0; i < T::itemCount(); ++i) {
    const qowPrintPageItem& it = T::item(i);
    // The button class is the starting value, since radio buttons, check boxes and both kinds of
    // push button share it; the other kinds replace it.
    uint32_t classNumber = 0x0080;
    uint32_t style = WS_TABSTOP;
    qoWin* bound = nullptr;
    switch (it.kind) {
      case qowPrintStatic:
        classNumber = 0x0082;
        style = SS_LEFT;
        break;
      case qowPrintList:
        // The table can grow independently of the dialog's fixed array. One list too many ends the
        // adding here instead of binding an object past the array's end.
        if (lists >= kPageListCount) return false;
        classNumber = 0x0085;
        style = list;
        bound = &pageLists[lists++];
        break;
      case qowPrintRadio:
        style = BS_AUTORADIOBUTTON | WS_TABSTOP;
        break;
      case qowPrintCheck:
      case qowPrintFixedSize:
        style = BS_AUTOCHECKBOX | WS_TABSTOP;
        break;
      case qowPrintDecimal:
        if (decimals >= kDecimalFieldCount) return false;
        classNumber = 0x0081;
        style = field | ES_RIGHT;
        bound = &decimalFields[decimals++];
        break;
      case qowPrintText:
        classNumber = 0x0081;
        style = field;
        break;
      case qowPrintNumber:
        classNumber = 0x0081;
        style = field | ES_RIGHT;
        break;
      case qowPrintFontButton:
      case qowPrintPushButton:
        break;
    }
    if (!addItem(it.id, it.caption, it.x, it.y, it.w, it.h, classNumber, style, bound)) {
      traceLog("E:%s:%d\n", kPagesTag, 2001);
      return false;
    }
  }
  return true;
}

// The kind is checked before the ordinal is used, because an ordinal counts within its own kind:
// without the check, the first decimal field, 2013 with ordinal 0, would yield the paper list. For
// 2402 the ordinal is 6, so the seventh list object is returned.
qoWinCombo* qowPrint::pageList(int id) {
  const qowPrintPageItem* item = T::find(id);
  if (!item || item->kind != qowPrintList) return nullptr;
  int n = T::ordinal(id);
  return n >= 0 && n < kPageListCount ? &pageLists[n] : nullptr;
}

qoWinEditDecimal* qowPrint::decimalField(int id) {
  const qowPrintPageItem* item = T::find(id);
  if (!item || item->kind != qowPrintDecimal) return nullptr;
  int n = T::ordinal(id);
  return n >= 0 && n < kDecimalFieldCount ? &decimalFields[n] : nullptr;
}

// The lists need their entries before layoutToControls runs, as that selects by position and looks
// up the symbol font among the entries. A missing list is skipped here without making the call
// fail.
bool qowPrint::fillPages() {
  qoWinCombo* titles = pageList(T::kTitleModeList);
  qoWinCombo* methods = pageList(T::kSpacingMethodList);
  if (titles) fillTitleModes(*titles);
  if (methods) fillSpacingMethods(*methods);
  fillSymbolFontList();
  return fillPageLists();
}

bool qowPrint::fillTitleModes(qoWinCombo& list) {
  return fillFromEntries(list, entriesOf(T::kTitleModeList));
}

bool qowPrint::fillSpacingMethods(qoWinCombo& list) {
  return fillFromEntries(list, entriesOf(T::kSpacingMethodList));
}

bool qowPrint::fillPageLists() {
  for (int i = 0; i < T::itemCount(); ++i) {
    const qowPrintPageItem& it = T::item(i);
    // These two have fill operations of their own.
    if (it.id == T::kTitleModeList || it.id == T::kSpacingMethodList) continue;
    // The symbol font list has no fixed entries in the table, so it is passed over here and keeps
    // what fillSymbolFontList put in.
    qoWinCombo* list = it.entries ? pageList(it.id) : nullptr;
    if (list) fillFromEntries(*list, it.entries);
  }
  return true;
}

// "default" comes first and is there even without a service, so the list is never left with no
// choice by a missing service.
bool qowPrint::fillSymbolFontList() {
  qoWinCombo* list = pageList(T::kSymbolFontList);
  if (!list) return false;
  list->clearItems();
  list->addItem("default");
  if (!service) return true;
  const qoPtrList<qocNotationFontSet*>& sets = service->fontList.sets;
  for (int i = 0; i < sets.count(); ++i) {
    qocNotationFontSet* set = sets.get(i);
    // A set named "default" is left out, since that entry was already added above.
    if (set && !(set->name == "default")) list->addItem(set->name);
  }
  return true;
}

bool qowPrint::editFont(qoFontSpec& font) {
  if (!font.chooseFont(hwnd)) return false;
  setModified(true);
  return true;
}

bool qowPrint::showPaper() {
  const qowPrintPageItem* paper = T::find(T::kPaperList);
  qoWinCombo* list = pageList(T::kPaperList);
  if (paper && list) list->select(T::entryFor(*paper->conversion, layout.paper));
  // Both off first: a value other than 0 or 1 leaves neither checked.
  checkItem(T::kPortrait, false);
  checkItem(T::kLandscape, false);
  for (int i = 0; i < T::itemCount(); ++i) {
    const qowPrintPageItem& it = T::item(i);
    // Compares each radio button of the table with the orientation, whichever member its row
    // names. Another group of radio buttons would need its own handling here.
    if (it.kind == qowPrintRadio && layout.portrait == it.radioValue) checkItem(it.id, true);
  }
  return true;
}

// Besides filling the controls it can change the record: decimals are brought into range, and the
// preset step at the end writes the resolution settings. The updating flag marks the writes as the
// dialog's own, and its former value is put back so that calls can nest.
bool qowPrint::layoutToControls() {
  bool was = updating;
  updating = true;
  showPaper();
  for (int i = 0; i < T::itemCount(); ++i) {
    const qowPrintPageItem& it = T::item(i);
    if (it.apart) continue;
    const qowPrintValue& v = it.value;
    switch (it.kind) {
      case qowPrintCheck:
        checkItem(it.id, layout.*v.flag != 0);
        break;
      case qowPrintFixedSize:
        // Reversed on purpose of the stored flag: 0 means the size follows the staff height, which
        // is the checked state. controlsToLayout reverses it again.
        checkItem(it.id, layout.fixedSize[v.slot] == 0);
        break;
      case qowPrintDecimal:
        // A record stored or loaded out of range shows, and keeps, the
        // value held.
        holdDecimal(it.id, layout.*v.decimal);
        if (qoWinEditDecimal* f = decimalField(it.id)) f->setValue(layout.*v.decimal);
        break;
      case qowPrintText:
        setItemText(it.id, layout.*v.text);
        break;
      case qowPrintNumber:
        setItemText(it.id, strFormat("%d", layout.*v.number));
        break;
      case qowPrintList: {
        qoWinCombo* list = pageList(it.id);
        if (!list) break;
        if (it.conversion) {
          list->select(T::entryFor(*it.conversion, layout.*v.number));
        } else {
          // A name no entry carries (a set no longer installed) selects none.
          int found = -1;
          for (int e = 0; e < list->items.count() && found < 0; ++e) {
            if (list->items.get(e) == layout.*v.text) found = e;
          }
          list->select(found);
        }
        break;
      }
      default:
        break;
    }
  }
  // The preset must be selected before applyResolutionPreset, which takes the entry from the list
  // and not from the record. An old selection would otherwise overwrite the loaded preset.
  if (qoWinCombo* presets = pageList(T::kResolutionPresetList)) {
    presets->select(T::entryFor(*T::find(T::kResolutionPresetList)->conversion, layout.resolutionPreset));
  }
  applyResolutionPreset();
  updating = was;
  return true;
}

// Returns true only when the value was changed. A margin of 1200 becomes 1000 and a staff height
// of 0.5 becomes 1; a value on a limit stays as it is and gives false.
bool qowPrint::holdDecimal(int id, qoDecimal& value) {
  double least = 0.0, most = 0.0;
  if (!T::decimalRange(id, least, most)) return false;
  const double v = value.toDouble();
  if (v < least) value = least;
  else if (v > most) value = most;
  else return false;
  return true;
}

bool qowPrint::showHeldDecimal(int id) {
  const qowPrintPageItem* it = T::find(id);
  qoWinEditDecimal* field = decimalField(id);
  if (!it || !field || !it->value.decimal) return false;
  bool was = updating;
  updating = true;
  field->setValue(layout.*(it->value.decimal));
  updating = was;
  return true;
}

bool qowPrint::controlsToLayout() {
  qoWinCombo* papers = pageList(T::kPaperList);
  int paper = T::valueFor(*T::find(T::kPaperList)->conversion, papers ? papers->selectedIndex() : -1);
  // Only the portrait button is read: if neither button is checked, the record gets 0, the
  // landscape value.
  layout.setPaper(paper, isItemChecked(T::kPortrait) ? 1 : 0);

  for (int i = 0; i < T::itemCount(); ++i) {
    const qowPrintPageItem& it = T::item(i);
    if (it.apart) continue;
    const qowPrintValue& v = it.value;
    switch (it.kind) {
      case qowPrintCheck:
        layout.*v.flag = isItemChecked(it.id) ? 1 : 0;
        break;
      case qowPrintFixedSize:
        layout.fixedSize[v.slot] = isItemChecked(it.id) ? 0 : 1;
        break;
      case qowPrintDecimal:
        // Parsed from the text as typed and held to the field's range; the
        // field shows the value held when it loses the focus.
        (layout.*v.decimal).parse(itemText(it.id));
        holdDecimal(it.id, layout.*v.decimal);
        break;
      case qowPrintText:
        layout.*v.text = itemText(it.id);
        break;
      case qowPrintNumber: {
        int n = itemInt(it.id);
        // The fallback need not be the lowest value allowed, so this is a replacement and not a
        // clamp. There is no upper limit.
        layout.*v.number = n < it.lowest ? it.fallback : n;
        break;
      }
      case qowPrintList: {
        qoWinCombo* list = pageList(it.id);
        if (it.conversion)
          layout.*v.number = T::valueFor(*it.conversion, list ? list->selectedIndex() : -1);
        else
          layout.*v.text = list ? list->text() : qoStr("");
        break;
      }
      default:
        break;
    }
  }

  // The typed resolution and oversampling count only for the user's own
  // preset; the others set both.
  qoWinCombo* presets = pageList(T::kResolutionPresetList);
  int entry = presets ? presets->selectedIndex() : -1;
  if (entry == 0) {
    const qowPrintPageItem* dpi = T::find(T::kBitmapDpi);
    int n = itemInt(T::kBitmapDpi);
    layout.bitmapDpi = n < dpi->lowest ? dpi->fallback : n;
    qoWinCombo* factors = pageList(T::kOversamplingList);
    layout.oversampling = T::valueFor(*T::find(T::kOversamplingList)->conversion,
                                      factors ? factors->selectedIndex() : -1);
  }
  layout.resolutionPreset = T::valueFor(*T::find(T::kResolutionPresetList)->conversion, entry);
  layout.setResolutionPreset(entry);
  return updateEnabling();
}

// Reads the record and not the controls, so a changed control takes effect here only after its
// value has been stored.
bool qowPrint::updateEnabling() {
  for (int r = 0; r < T::ruleCount(); ++r) {
    const qowPrintEnableRule& rule = T::rule(r);
    bool on = rule.on(layout);
    for (int id : rule.ids) {
      // Zeros are the unused places of a rule, not control ids.
      if (id) setItemDisabled(id, !on);
    }
  }
  return true;
}

// Takes the preset from the list into the record, lets the record derive its settings, then shows
// the resulting resolution and oversampling. The enabling follows last because it depends on the
// stored preset.
bool qowPrint::applyResolutionPreset() {
  qoWinCombo* presets = pageList(T::kResolutionPresetList);
  int entry = presets ? presets->selectedIndex() : -1;
  layout.resolutionPreset = T::valueFor(*T::find(T::kResolutionPresetList)->conversion, entry);
  layout.setResolutionPreset(entry);
  bool was = updating;
  updating = true;
  setItemText(T::kBitmapDpi, strFormat("%d", layout.bitmapDpi));
  if (qoWinCombo* factors = pageList(T::kOversamplingList))
    factors->select(T::entryFor(*T::find(T::kOversamplingList)->conversion, layout.oversampling));
  // Restored before the test below, which must see the caller's state: a call from
  // layoutToControls does not mark the dialog as modified, a selection by the user does.
  updating = was;
  updateEnabling();
  // A new preset is a change even where the shown resolution stays the
  // same text (and so raises no EN_CHANGE), e.g. 600 dpi x2 -> x1.
  if (!updating) setModified(true);
  return true;
}

// Returns true when the command belongs to a font button or the preset list, even if nothing had
// to be done; false leaves the other page items to the caller.
bool qowPrint::onPageCommand(int id, int code) {
  const qowPrintPageItem* item = T::find(id);
  if (!item) return false;
  if (item->kind == qowPrintFontButton) {
    if (item->value.slot >= 0 && item->value.slot < qocPrintLayout::fontCount)
      editFont(layout.fonts[item->value.slot]);
    return true;
  }
  if (id == T::kResolutionPresetList) {
    if (code == CBN_SELCHANGE && !updating) applyResolutionPreset();
    return true;
  }
  return false;
}
