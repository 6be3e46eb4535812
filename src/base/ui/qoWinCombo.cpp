/*
 * Wraps a system combo box and keeps a parallel list of full item texts. addItem sends the first
 * line to the control and the whole text to items; the control alone holds the selection, and its
 * index is used to read either side. A window must exist before items are added.
 */
#include "qoWinCombo.h"

#include <vector>

#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kWinComboTag = "qoWinCombo";

// Without CBS_SORT, CB_ADDSTRING puts each string at the end, which keeps control indexes equal to
// those in items.
static const DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;

qoWinCombo::qoWinCombo() {
  // The height is that of the opened list.
  storedSize.set(200, 300);
  title = "";
}

qoWinCombo::~qoWinCombo() {
  // A window still bound to this object would reach it after it is gone.
  if (!hwnd || !IsWindow(hwnd)) return;
  // The handle may by now be bound to another object or to none; only this object's own binding is
  // undone.
  if ((qoWinCombo*)GetWindowLongPtrA(hwnd, GWLP_USERDATA) != this) return;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  if (previousProc) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previousProc);
    previousProc = nullptr;
  }
}

WNDPROC qoWinCombo::subclassProcAddress() { return &qoWinCombo::subclassProc; }

bool qoWinCombo::registerClass(HINSTANCE) { return true; }

bool qoWinCombo::createChild(HINSTANCE inst, HWND owner, int id) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kWinComboTag, 72);
    return false;
  }
  parent = owner;
  instance = inst;
  HWND made = CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", title.text(), kComboStyle,
                              storedPosition.x, storedPosition.y, storedSize.width,
                              storedSize.height, owner, (HMENU)(INT_PTR)id, inst, nullptr);
  if (!made) {
    traceLog("E:%s:%d\n", kWinComboTag, 91);
    return false;
  }
  // Stored only on success, so a failed creation can be tried again. previousProc is not set here:
  // the system procedure stays in place.
  hwnd = made;
  SetWindowLongPtrA(made, GWLP_USERDATA, (LONG_PTR)this);
  return true;
}

bool qoWinCombo::selfCheckPassed() { return true; }

bool qoWinCombo::onKeyDown(uint8_t virtualKey) {
  if (hwnd) SendMessageA(hwnd, WM_APP + 1, virtualKey, 0);
  return true;
}

qoStr qoWinCombo::text() {
  int index = selectedIndex();
  if (index < 0) return qoStr("");
  LRESULT length = SendMessageA(hwnd, CB_GETLBTEXTLEN, (WPARAM)index, 0);
  if (length < 0) return qoStr("");
  // Sized from the item's own length: the combo box writes the whole text.
  std::vector<char> buffer((size_t)length + 1, '\0');
  SendMessageA(hwnd, CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer.data());
  buffer[(size_t)length] = '\0';
  return qoStr(buffer.data());
}

qoStr qoWinCombo::selectedField(int n) {
  int index = selectedIndex();
  // An adopted combo box can hold entries that never went through addItem, so its index may lie
  // beyond items.
  if (index < 0 || index >= items.count()) return qoStr("");
  qoStr full = items.get(index);
  qoStr field("");
  const char* p = full.text();
  // Each pass overwrites field, so the last one read remains. For n = 1 on "Tea", tab, "12", the
  // passes read "Tea" and then "12". A negative n reads nothing and leaves it empty.
  for (int k = 0; k <= n; ++k) p = readField(p, &field);
  return field;
}

int qoWinCombo::selectedIndex() {
  if (!hwnd) return -1;
  return (int)SendMessageA(hwnd, CB_GETCURSEL, 0, 0);
}

bool qoWinCombo::selectByText(qoStr text) {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == text) return select(i);
  }
  select(0);
  return false;
}

bool qoWinCombo::select(int index) {
  if (!hwnd) return false;
  // CB_SETCURSEL answers CB_ERR, which is -1, both for a bad index and for clearing, so index -1
  // compares equal and counts as success.
  return (int)SendMessageA(hwnd, CB_SETCURSEL, (WPARAM)index, 0) == index;
}

bool qoWinCombo::clearItems() {
  if (hwnd) SendMessageA(hwnd, CB_RESETCONTENT, 0, 0);
  items.clear();
  return true;
}

bool qoWinCombo::setItems(qoStrList texts) {
  // Adds behind the items already there; call clearItems first to replace them.
  for (int i = 0; i < texts.count(); ++i) {
    if (!addItem(texts.get(i))) {
      traceLog("E:%s:%d\n", kWinComboTag, 156);
      return false;
    }
  }
  return true;
}

bool qoWinCombo::addItem(qoStr text) {
  if (!hwnd) return false;
  qoStr shown("");
  readUntil(text.text(), '\n', &shown);
  // A refused item must not enter the list: indexes would no longer match.
  if ((int)SendMessageA(hwnd, CB_ADDSTRING, 0, (LPARAM)shown.text()) < 0) return false;
  items.append(text);
  // Applies whenever nothing is selected, so adding after select(-1) selects item 0 again, not the
  // new item.
  if (selectedIndex() < 0) select(0);
  return true;
}

LRESULT CALLBACK qoWinCombo::subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  qoWinCombo* self = (qoWinCombo*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // Copied before WM_DESTROY clears the member. After that message the restored procedure receives
  // the rest directly; hwnd keeps its old value, which the destructor's IsWindow test allows for.
  WNDPROC previous = self->previousProc;
  if (msg == WM_DESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previous);
    self->previousProc = nullptr;
    return 0;
  }
  if (!previous) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}
