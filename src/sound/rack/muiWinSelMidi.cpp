/*
 * Lets the user pick a definition from the rack's set. The constructor lays the controls out,
 * doModal registers the list's window class, and onInitDialog connects the list to the set. Row
 * numbers then come back from the list as commands, and choose turns them into chosen, chosenPath
 * and choiceState. The dialog's result and these members belong together: they are also filled by
 * a press that the user cancels afterwards.
 */
#include "muiWinSelMidi.h"

#include <string>

#include "mdefSet.h"
#include "suRack.h"

static const int kSelMidiClientWidth = 470;
static const int kSelMidiListWidth = 450;
static const int kSelMidiListHeight = 250;
static const int kSelMidiMemoHeight = 80;
static const uint32_t kSelMidiMemoStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN |
                                          ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE;

muiWinSelMidi::muiWinSelMidi() : choiceState(kNothingChosen) {
  className = "muiWinSelMidi";
  title = "音源の選択";
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kSelMidiClientWidth, 10);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  // The member list is handed over together with its class name, so the dialog creates the control
  // from that class and the member serves it.
  addItemNamed(kListId, "", x, y, kSelMidiListWidth, kSelMidiListHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  y = growHeight(y, kSelMidiListHeight);
  addItem(kMemoLabelId, "メモ", x, y + 4, 50, 22, 0x0082, SS_LEFT, nullptr);
  y = nextRow(y);
  addItem(kMemoId, "", x, y, kSelMidiListWidth, kSelMidiMemoHeight, 0x0081, kSelMidiMemoStyle,
          nullptr);
  y = growHeight(y, kSelMidiMemoHeight + 10);
  addButton(kOkId, "OK", 80, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
}

muiWinSelMidi::~muiWinSelMidi() {}

bool muiWinSelMidi::doModal(HINSTANCE instance, HWND parent) {
  // A dialog cannot create a control of an unregistered window class, so this must precede the
  // base call.
  list.registerClass(instance);
  return qoWinDialog::doModal(instance, parent);
}

bool muiWinSelMidi::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  suRack* rack = suRack::instance();
  // Without a rack the source is null, and choose then treats every row as no row.
  list.setSource(rack ? &rack->definitions : nullptr);
  return done;
}

bool muiWinSelMidi::choose(int row) {
  mdefSet* set = list.source;
  mdefInfo* record = set ? set->at(row) : nullptr;
  // Reached without a set or when the set has no record for the row. The earlier choice stays in
  // chosen and choiceState; only the memo and "OK" change.
  if (!record) {
    setItemText(kMemoId, "");
    setItemDisabled(kOkId, true);
    return true;
  }
  chosen.assign(*record);
  // pathOf is asked with the set's own record, not with the copy in chosen.
  chosenPath = set->pathOf(record);
  choiceState = kChosen;
  setItemText(kMemoId, record->memo);
  setItemDisabled(kOkId, false);
  return true;
}

qoStr muiWinSelMidi::displayPath(qoStr path) {
  std::string shown;
  const char* text = path.text();
  for (int i = 0; text && text[i]; ++i) {
    // The cast is needed where char is signed: a byte such as 0x83 would be negative there and
    // miss the lead byte ranges.
    unsigned char c = (unsigned char)text[i];
    // A Shift-JIS lead byte takes its trail byte along, which may be a
    // backslash.
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && text[i + 1]) {
      // Lead and trail byte are copied unchanged, so 0x83 0x5C survives, while "A\B" becomes "A :
      // B". The test of text[i + 1] above keeps a lone lead byte at the end from carrying the loop
      // past the terminator.
      shown += text[i];
      shown += text[++i];
      continue;
    }
    if (c == '\\') {
      shown += " : ";
    } else {
      shown += text[i];
    }
  }
  return qoStr(shown.c_str());
}

bool muiWinSelMidi::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (id == IDCANCEL) {
    EndDialog(hwnd, IDCANCEL);
    return true;
  }
  if (id == kListId) {
    // The list sends the row number in lParam.
    if (code == muiModuleList::kRowPressed) return choose((int)lParam);
    if (code == muiModuleList::kRowReleased) return true;
    if (code == muiModuleList::kRowDoubleClicked) {
      choose((int)lParam);
      EndDialog(hwnd, IDOK);
      return true;
    }
    return false;
  }
  if (id == kOkId) {
    EndDialog(hwnd, IDOK);
    return true;
  }
  return false;
}
