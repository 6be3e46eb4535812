/*
 * Fills three dependent combo boxes and keeps them in step with one record, choice. Each box has a
 * parallel list (sourceKinds, categoryCodes, instrumentCodes) that turns a box index into a code;
 * the fill methods clear and extend both together. A pick travels from the box index through that
 * list into choice, and selectFromChoice then sets the boxes from choice. Because the instrument
 * list depends on choice.category, the category has to be settled before an instrument can be
 * selected.
 */
#include "qocGuiwSelInst.h"

#include "muiSlotMidi.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "suRack.h"

static const int kSelInstClientWidth = 400;
static const int kSelInstLabelWidth = 90;
static const int kSelInstRowHeight = 20;
static const int kSelInstComboX = 100;
static const int kSelInstComboWidth = 200;
// For a drop-down combo box Win32 counts the opened list in the window height, so this is far more
// than one row.
static const int kSelInstDropHeight = 200;
static const int kSelInstButtonWidth = 80;
// Modes are compared with the settings' clockMode, kinds are stored in sourceKinds and
// choice.kind. The two numberings are separate: the built-in source is mode 2 but kind 3.
static const int kSelInstMidiMode = 1;
static const int kSelInstBuiltInMode = 2;
static const int kSelInstModuleKind = 1;
static const int kSelInstBuiltInKind = 3;
static const int kSelInstCategoryCount = 18;
static const char* const kSelInstBuiltInName = "VQS-INST";

qocGuiwSelInst::qocGuiwSelInst() {
  className = "qocGuiwSelInst";
  title = "初期楽器の選択";
}

qocGuiwSelInst::~qocGuiwSelInst() = default;

bool qocGuiwSelInst::build() {
  // Existing items mean the layout is done; a second pass would add each control again.
  if (items.count() > 0) {
    traceLog("E:%s:%d\n", "qocGuiwSelInst", 1);
    return false;
  }
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelInstClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  y = growHeight(0, y);
  // CBS_DROPDOWNLIST allows no typed text, so what the user picks is an entry of the list and can
  // be looked up by index.
  const uint32_t comboStyle = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  struct Row {
    int labelId;
    const char* label;
    int comboId;
    qoWinCombo* combo;
  };
  const Row rows[] = {{kSourceLabelId, "音源", kSourceId, &sources},
                      {kCategoryLabelId, "楽器の分類１", kCategoryId, &categories},
                      {kInstrumentLabelId, "楽器の分類２", kInstrumentId, &instruments}};
  for (const Row& row : rows) {
    // The label sits a little lower so that its text lines up with the box's.
    addItem(row.labelId, row.label, x, y + 2, kSelInstLabelWidth, kSelInstRowHeight, 0x0082, SS_LEFT,
            nullptr);
    addItem(row.comboId, "", kSelInstComboX, y, kSelInstComboWidth, kSelInstDropHeight, 0x0085,
            comboStyle, row.combo);
    // The step is one row, not the box's 200 pixels, since the closed box shows just its field.
    y = nextRow(y);
  }
  addItem(kNoteId, "※ 初期設定で使用する楽器を選択してください。", x, y,
          kSelInstClientWidth - 2 * x, kSelInstRowHeight, 0x0082, SS_LEFT, nullptr);
  y = nextRow(y);
  addButton(IDOK, "OK", kSelInstButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kSelInstButtonWidth, 2, false);
  layoutButtons(y);
  return true;
}

bool qocGuiwSelInst::run(HWND owner) {
  // The base gives the items up when a run ends.
  if (items.count() == 0 && !build()) return false;
  return doModal(GetModuleHandleA(nullptr), owner);
}

// The base's answer is kept and returned, so nothing the fills report changes it. selectFromChoice
// comes last because the fills leave their boxes without a selection.
bool qocGuiwSelInst::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  fillSources();
  fillCategories();
  fillInstruments();
  selectFromChoice();
  return done;
}

// WM_COMMAND carries the control id in the low word and the notification in the high word. Other
// notifications of the three boxes are answered as handled without touching choice.
bool qocGuiwSelInst::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      apply();
      return qoWinDialog::onDialogCommand(wParam, lParam);
    case IDCANCEL:
      return qoWinDialog::onDialogCommand(wParam, lParam);
    case kSourceId:
      if (code == CBN_SELCHANGE) onSourceChanged();
      return true;
    case kCategoryId:
      if (code == CBN_SELCHANGE) onCategoryChanged();
      return true;
    case kInstrumentId:
      if (code == CBN_SELCHANGE) onInstrumentChanged();
      return true;
    default:
      return false;
  }
}

// The box keeps an entry selected once it has one; the choice decides what
// is selected, so a refill starts with none.
static bool selInstClearSelection(qoWinCombo& combo) {
  return combo.select(-1);
}

bool qocGuiwSelInst::fillSources() {
  sources.clearItems();
  sourceKinds.clear();
  qoaSettings* settings = qoaSettings::instance();
  // Without settings the mode is 0, which matches neither source type and leaves the box empty.
  int mode = settings ? settings->clockMode : 0;
  if (mode == kSelInstMidiMode) {
    fillModuleSources();
  } else if (mode == kSelInstBuiltInMode) {
    fillBuiltInSource();
  }
  return selInstClearSelection(sources);
}

bool qocGuiwSelInst::fillModuleSources() {
  suRack* rack = suRack::instance();
  if (!rack) return true;
  for (int i = 0; i < rack->moduleCount(); ++i) {
    muiSlotMidi* slot = rack->moduleSlotAt(i);
    if (!slot || slot->sourceKind != kSelInstModuleKind) continue;
    // The kind is appended only after the box took the entry. With three slots of which the second
    // is skipped, the third slot gets index 1 in both lists.
    if (!sources.addItem(slot->labelText())) continue;
    sourceKinds.append(kSelInstModuleKind);
  }
  return true;
}

bool qocGuiwSelInst::fillBuiltInSource() {
  if (sources.addItem(kSelInstBuiltInName)) sourceKinds.append(kSelInstBuiltInKind);
  return true;
}

bool qocGuiwSelInst::fillCategories() {
  categories.clearItems();
  categoryCodes.clear();
  // Codes run from 1 to 18, which leaves 0 free to mean "no category" in choice.
  for (int category = 1; category <= kSelInstCategoryCount; ++category) {
    if (categories.addItem(names.categoryName(category))) categoryCodes.append(category);
  }
  return selInstClearSelection(categories);
}

bool qocGuiwSelInst::fillInstruments() {
  // This range is empty, so the loop adds nothing if categoryRange leaves it unchanged.
  int first = 0;
  int last = -1;
  names.categoryRange(choice.category, &first, &last);
  instruments.clearItems();
  instrumentCodes.clear();
  for (int code = first; code <= last; ++code) {
    // An unknown category's range starts at 0, which names no instrument.
    qoStr name = names.codeName(code);
    if (name.length() == 0) continue;
    // Nameless codes are skipped, so an index is not simply code minus first: for a range 5..8
    // where 6 has no name, index 1 stands for 7.
    if (instruments.addItem(name)) instrumentCodes.append(code);
  }
  return selInstClearSelection(instruments);
}

bool qocGuiwSelInst::selectSource() {
  if (choice.kind == kSelInstModuleKind) {
    // The comparison goes by name, so among modules with equal names the first one is selected.
    for (int i = 0; i < sources.items.count(); ++i) {
      if (sources.items.get(i) == choice.moduleName) return sources.select(i);
    }
    return sources.select(-1);
  }
  if (choice.kind == kSelInstBuiltInKind) {
    for (int i = 0; i < sourceKinds.count(); ++i) {
      if (sources.items.get(i) == qoStr(kSelInstBuiltInName)) return sources.select(i);
    }
    return sources.select(-1);
  }
  // This moves the box's selection alone; choice is not written here.
  return sources.select(sources.items.count() > 0 ? 0 : -1);
}

bool qocGuiwSelInst::selectCategory() {
  int index = -1;
  for (int i = 0; i < categoryCodes.count(); ++i) {
    if (categoryCodes.get(i) == choice.category) {
      index = i;
      break;
    }
  }
  categories.select(index);
  // The refill runs even when the category is absent, and it drops the instrument selection.
  // selectInstrument therefore has to follow.
  return fillInstruments();
}

bool qocGuiwSelInst::selectInstrument() {
  for (int i = 0; i < instrumentCodes.count(); ++i) {
    if (instrumentCodes.get(i) == choice.programCode) return instruments.select(i);
  }
  return instruments.select(-1);
}

bool qocGuiwSelInst::onSourceChanged() {
  int index = sources.selectedIndex();
  // The index is checked against sourceKinds, the list about to be read; -1 for no selection is
  // caught here too.
  if (index < 0 || index >= sourceKinds.count()) {
    choice.kind = 0;
    return false;
  }
  choice.kind = sourceKinds.get(index);
  if (choice.kind == kSelInstModuleKind) {
    choice.moduleName = sources.items.get(index);
  } else if (choice.kind == kSelInstBuiltInKind) {
    // Clearing the name keeps that of an earlier module from staying beside the built-in kind.
    choice.moduleName = "";
  }
  selectFromChoice();
  return true;
}

bool qocGuiwSelInst::onCategoryChanged() {
  int index = categories.selectedIndex();
  choice.category = index >= 0 && index < categoryCodes.count() ? categoryCodes.get(index) : 0;
  // The refilled box has no selection, so onInstrumentChanged reads a negative index and stores
  // program 0. That is how a new category drops the old program.
  fillInstruments();
  return onInstrumentChanged();
}

bool qocGuiwSelInst::onInstrumentChanged() {
  int index = instruments.selectedIndex();
  // The code has to reach choice before selectFromChoice, whose refill of the box discards the
  // user's selection.
  choice.programCode = index >= 0 && index < instrumentCodes.count() ? instrumentCodes.get(index) : 0;
  return selectFromChoice();
}

// The order matters: selectCategory rebuilds the instrument list in which selectInstrument then
// searches.
bool qocGuiwSelInst::selectFromChoice() {
  selectSource();
  selectCategory();
  selectInstrument();
  return true;
}

// Nothing is left to copy at this point, as the change handlers have already written each pick to
// choice.
bool qocGuiwSelInst::apply() {
  return true;
}
