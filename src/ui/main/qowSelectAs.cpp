/*
 * Lets the user pick an existing name or type one, and checks it before the dialog may end with
 * OK. The constructor lays out the items; the caller then sets names, flags and the starting name
 * and calls run. onInitDialog fills the list and the field from them. A pressed row copies its
 * name into the field, and both OK and an accepting double click go through validate, which reads
 * the field back into name.
 */
#include "qowSelectAs.h"

#include <cstring>

#include "qoMessageBox.h"

static const int kSelectAsClientWidth = 350;
static const int kSelectAsListWidth = 330;
static const int kSelectAsListHeight = 200;

qowSelectAs::qowSelectAs()
    : confirmOverwrite(false), nameRequired(false), doubleClickAccepts(false), readOnly(false) {
  className = "qowSelectAs";
  title = "選択";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelectAsClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  // The list's own class: the owner-drawn list paints and takes the mouse.
  addItemNamed(kListId, "", x, y, kSelectAsListWidth, kSelectAsListHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  // The height grows by the list, then by one margin as the gap to the field.
  y = growHeight(y, kSelectAsListHeight);
  y = growHeight(y, margin());
  addItem(kNameId, "", x, y, kSelectAsListWidth, itemHeight(), 0x0081, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
          nullptr);
  y = nextRow(growHeight(y, itemHeight()));
  addButton(IDOK, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

qowSelectAs::~qowSelectAs() {}

// The list window is not rebuilt here; onInitDialog does that, so the names have to be set before
// run to be shown.
bool qowSelectAs::setNames(const qoStrList& names) {
  list.names.clear();
  for (int i = 0; i < names.count(); ++i) list.names.append(names.get(i));
  return true;
}

static void selectAsWarning(HWND owner, const char* text) {
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(owner, text);
  else
    qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

static bool selectAsAsk(HWND owner, qoStr text) {
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->askWarning(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONWARNING | MB_TOPMOST) == IDYES;
}

bool qowSelectAs::validate() {
  // Stored before the checks, so name may hold a refused text, even after the dialog is cancelled;
  // it counts as accepted only when run answers true.
  name = itemText(kNameId);
  if (nameRequired && name.length() == 0) {
    selectAsWarning(hwnd, "新しい設定名を入力してください。例：ユーザ設定１");
    return false;
  }
  if (confirmOverwrite) {
    for (int i = 0; i < list.names.count(); ++i) {
      qoStr existing = list.names.get(i);
      // The lengths are compared first, which keeps memcmp inside both texts. The match is exact:
      // "Abc" against an existing "abc" raises no question.
      if (existing.length() != name.length() ||
          std::memcmp(existing.text(), name.text(), (size_t)name.length()) != 0)
        continue;
      // The answer is the result: No keeps the dialog open. The first match returns, so a name
      // listed twice is asked about once.
      return selectAsAsk(hwnd, strFormat("%s は既に存在します。上書きしますか？", name.text()));
    }
  }
  return true;
}

bool qowSelectAs::run(HWND owner) {
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  // The list item is created by its class name, so the class must be registered before doModal
  // builds the window.
  list.registerClass(module);
  return doModal(module, owner);
}

bool qowSelectAs::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  if (titleOverride.length() > 0) SetWindowTextA(hwnd, titleOverride.text());
  // The rows must exist before one can be selected. A name that is not in the list selects no row
  // but still appears in the field.
  list.rebuild();
  list.selectName(name);
  setItemText(kNameId, name);
  if (readOnly) setItemDisabled(kNameId, true);
  return done;
}

bool qowSelectAs::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (validate()) EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kListId: {
      const int row = (int)lParam;
      if (HIWORD(wParam) == qowSelectAsList::kRowPressed) {
        // A row outside the list empties the field. This also works with readOnly, which only
        // disables typing.
        setItemText(kNameId, row >= 0 && row < list.names.count() ? list.names.get(row) : qoStr(""));
      } else if (HIWORD(wParam) == qowSelectAsList::kRowDoubleClicked) {
        // The row of the double click is not used; validate takes what the field holds, normally
        // the name put there by the press before it.
        if (doubleClickAccepts && validate()) EndDialog(hwnd, IDOK);
      }
      return true;
    }
    default:
      return false;
  }
}
