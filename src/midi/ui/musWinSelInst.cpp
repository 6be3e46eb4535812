/*
 * Lets the user pick an instrument code through two dependent lists, first a category and then an
 * instrument within it. category and code hold the choice, while categoryCodes and instrumentCodes
 * run parallel to the combo rows and translate a row into its number. setCode presets the choice
 * before run, onInitDialog fills the lists and shows it, and each selection change updates the
 * fields and then sets the combos from them. The fields follow the user at once, not only on OK,
 * so the result of run decides whether they count.
 */
#include "musWinSelInst.h"

static const int kSelInstClientWidth = 400;
static const int kSelInstLabelWidth = 90;
static const int kSelInstComboX = 100;
static const int kSelInstComboWidth = 200;
static const int kSelInstDropHeight = 200;
static const int kSelInstCategories = 18;

musWinSelInst::musWinSelInst() : category(0), code(0) {
  className = "musWinSelInst";
  title = "仮想楽器の選択";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelInstClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  const uint32_t listStyle = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  addItem(kCategoryLabelId, "楽器の分類１", x, y + 4, kSelInstLabelWidth, 20, 0x0082, SS_LEFT, nullptr);
  // The combos are members and the rows are fixed, so the layout is done once in the constructor
  // and the items point at objects that live as long as the dialog.
  addItem(kCategoryId, "", kSelInstComboX, y, kSelInstComboWidth, kSelInstDropHeight, 0x0085, listStyle,
          &categoryCombo);
  y = nextRow(y);
  addItem(kInstrumentLabelId, "楽器の分類２", x, y + 4, kSelInstLabelWidth, 20, 0x0082, SS_LEFT, nullptr);
  addItem(kInstrumentId, "", kSelInstComboX, y, kSelInstComboWidth, kSelInstDropHeight, 0x0085, listStyle,
          &instrumentCombo);
  y = nextRow(y);
  addItem(kNoteId, "※ パートの初期設定で使用する楽器を選択してください。", x, y + 4, kSelInstClientWidth - 20, 20,
          0x0082, SS_LEFT, nullptr);
  y = nextRow(y);
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

musWinSelInst::~musWinSelInst() {}

bool musWinSelInst::fillCategories() {
  categoryCombo.clearItems();
  categoryCodes.clear();
  // Categories count from 1, so row 0 stands for category 1 and row 17 for 18; 0 is kept for no
  // category.
  for (int c = 1; c <= kSelInstCategories; ++c) {
    categoryCombo.addItem(names.categoryName(c));
    categoryCodes.append(c);
  }
  // The combo box selects its first item by itself; none is chosen yet.
  categoryCombo.select(-1);
  return true;
}

bool musWinSelInst::fillInstruments() {
  int first = 0;
  int last = 0;
  names.categoryRange(category, &first, &last);
  // Without a category the list starts at code 1 and runs to the last code categoryRange gave; if
  // that is 0, the list stays empty.
  if (category == 0) first = 1;
  instrumentCombo.clearItems();
  instrumentCodes.clear();
  // A range that starts below 1 lists nothing, which keeps 0 free to mean no instrument.
  for (int c = first; c >= 1 && c <= last; ++c) {
    instrumentCombo.addItem(names.codeName(c));
    instrumentCodes.append(c);
  }
  instrumentCombo.select(-1);
  return true;
}

bool musWinSelInst::showCategory() {
  // Selecting a category also refills the instrument list and so drops its selection. A category
  // without a row, such as 0, leaves both combos as they are.
  for (int i = 0; i < categoryCodes.count(); ++i)
    if (categoryCodes.get(i) == category) {
      categoryCombo.select(i);
      return fillInstruments();
    }
  return true;
}

bool musWinSelInst::showInstrument() {
  for (int i = 0; i < instrumentCodes.count(); ++i)
    if (instrumentCodes.get(i) == code) return instrumentCombo.select(i);
  return true;
}

bool musWinSelInst::onCategoryChanged() {
  const int i = categoryCombo.selectedIndex();
  category = i >= 0 && i < categoryCodes.count() ? categoryCodes.get(i) : 0;
  // Refilling leaves no instrument selected, so onInstrumentChanged then sets code to 0. Choosing
  // category row 2 thus gives category 3 and code 0.
  fillInstruments();
  return onInstrumentChanged();
}

bool musWinSelInst::onInstrumentChanged() {
  const int i = instrumentCombo.selectedIndex();
  // If the list starts at code 9, row 2 gives code 11; no selection gives 0.
  code = i >= 0 && i < instrumentCodes.count() ? instrumentCodes.get(i) : 0;
  return showCurrent();
}

bool musWinSelInst::showCurrent() {
  // The category comes first because showing it rebuilds the instrument list, in which
  // showInstrument then finds the row for code.
  showCategory();
  return showInstrument();
}

// There is nothing left to store, because category and code already follow each selection.
bool musWinSelInst::onOk() {
  return true;
}

bool musWinSelInst::setCode(int value) {
  code = value;
  // The category is derived from the code so that the two agree; the combos are not touched until
  // onInitDialog shows both.
  category = names.categoryOf(value);
  return true;
}

bool musWinSelInst::run(HWND parent) {
  return doModal(GetModuleHandleA(nullptr), parent);
}

bool musWinSelInst::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  fillCategories();
  // showCurrent fills the instruments only for a category that has a row, so this call provides
  // the list when none is set.
  fillInstruments();
  showCurrent();
  return done;
}

bool musWinSelInst::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  if (id == kCategoryId || id == kInstrumentId) {
    // Other notifications of the two combos, such as opening the list, are consumed without
    // effect.
    if (notification != CBN_SELCHANGE) return true;
    return id == kCategoryId ? onCategoryChanged() : onInstrumentChanged();
  }
  if (id == IDOK) onOk();
  return qoWinDialog::onDialogCommand(wParam, lParam);
}
