/*
 * Wraps the system edit control so that the object sees chosen messages before the control does.
 * createChild makes the control, stores the object in GWLP_USERDATA and puts editProc in front of
 * the control's own procedure; editProc offers key presses to onKeyDown and passes on what is not
 * reported. subclassProc instead turns a loss of focus into a spareHookB call, which the decimal
 * variant uses to reformat its text. openOver and closeOver pair the creation of an in-place edit
 * with the host's mouse capture and its release.
 */
#include "qoWinEdit.h"

#include "qoStr.h"
#include "qoTrace.h"

static const char* const kWinEditTag = "qoWinEdit";

// Key reporting bits of keyFlags.
static const int kReportEnter = 0x0001;
static const int kReportTab = 0x0002;
static const int kReportEscape = qoWinEdit::kEscapeAsCommand;
static const int kReportAsCommand = 0x8000;

static const uint32_t kSingleLineStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
static const uint32_t kMultiLineStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE;

qoWinEdit::qoWinEdit() : keyFlags(0) {
  setSingleLine();
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(200, 22);
  title = "";
}

qoWinEdit::~qoWinEdit() {}

WNDPROC qoWinEdit::subclassProcAddress() { return &qoWinEdit::subclassProc; }

bool qoWinEdit::registerClass(HINSTANCE) { return true; }

bool qoWinEdit::createChild(HINSTANCE inst, HWND owner, int id) {
  if (hwnd) {
    traceLog("E:%s:%d\n", kWinEditTag, 152);
    return false;
  }
  parent = owner;
  instance = inst;
  HWND made = CreateWindowExA(exStyle, "EDIT", title.text(), style, storedPosition.x,
                              storedPosition.y, storedSize.width, storedSize.height, owner,
                              (HMENU)(INT_PTR)id, inst, nullptr);
  if (!made) {
    traceLog("E:%s:%d\n", kWinEditTag, 170);
    return false;
  }
  hwnd = made;
  SetWindowLongPtrA(made, GWLP_USERDATA, (LONG_PTR)this);
  // Comes after the GWLP_USERDATA store because editProc finds the object there; while it is null,
  // editProc sends messages to DefWindowProcA instead of the control.
  previousProc = (WNDPROC)SetWindowLongPtrA(made, GWLP_WNDPROC, (LONG_PTR)&qoWinEdit::editProc);
  return true;
}

bool qoWinEdit::selfCheckPassed() { return true; }

bool qoWinEdit::onKeyDown(uint8_t virtualKey) {
  // The signed cast makes codes from 0x80 up negative (0x90 becomes -112), so they match no key
  // below; Tab 9, Enter 13 and Escape 27 are unchanged.
  int key = (int8_t)virtualKey;
  if ((keyFlags & kReportEnter) && key == VK_RETURN) {
    SendMessageA(parent, WM_APP + 2, 13, 0);
    return true;
  }
  if ((keyFlags & kReportTab) && key == VK_TAB) {
    SendMessageA(parent, WM_APP + 3, 9, 0);
    return true;
  }
  if ((keyFlags & kReportEscape) && key == VK_ESCAPE) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM((WORD)commandId, 1), key);
    return true;
  }
  // Tested last, so bit 15 acts only on a key whose own bit is clear: after setSingleLine, bits 0
  // and 1 must be cleared first. With commandId 5, Enter then gives wParam 0x00010005 and lParam
  // 13.
  if ((keyFlags & kReportAsCommand) && (key == VK_TAB || key == VK_RETURN)) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM((WORD)commandId, 1), key);
    return true;
  }
  return false;
}

bool qoWinEdit::setSingleLine() {
  style = kSingleLineStyle;
  keyFlags = kReportEnter | kReportTab;
  return true;
}

bool qoWinEdit::setMultiLine(bool readOnly) {
  style = kMultiLineStyle | (readOnly ? ES_READONLY : 0);
  keyFlags = 0;
  return true;
}

bool qoWinEdit::setClientEdge(bool on) { return setExStyleBits(WS_EX_CLIENTEDGE, on); }

LRESULT CALLBACK qoWinEdit::editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  qoWinEdit* self = (qoWinEdit*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // Copied before the switch because the WM_DESTROY branch clears previousProc after putting this
  // procedure back.
  WNDPROC previous = self->previousProc;
  switch (msg) {
    case WM_DESTROY:
      // The base clean-up every window gets at WM_DESTROY (the font of an
      // in-place editor is freed here), then the control's own procedure.
      self->onDestroy();
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previous);
      self->previousProc = nullptr;
      return 0;
    case WM_KEYDOWN:
      if (self->onKeyDown((uint8_t)(wParam & 0xFF))) return 0;
      break;
    default:
      break;
  }
  return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK qoWinEdit::subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  qoWinEdit* self = (qoWinEdit*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
  WNDPROC previous = self->previousProc;
  switch (msg) {
    case WM_DESTROY:
      self->onDestroy();
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previous);
      self->previousProc = nullptr;
      return 0;
    case WM_KILLFOCUS:
      // Runs while the typed text is still in the control; its result is ignored and the control
      // still gets WM_KILLFOCUS.
      self->spareHookB();
      break;
    default:
      break;
  }
  return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

qoWinEditDecimal::qoWinEditDecimal() {}

qoWinEditDecimal::~qoWinEditDecimal() {}

bool qoWinEditDecimal::spareHookB() { return normalize(); }

bool qoWinEditDecimal::setText(qoStr text) {
  decimal.parse(text);
  setTitle(decimal.format());
  return true;
}

bool qoWinEditDecimal::setValue(const qoDecimal& v) {
  decimal.assign(v);
  setTitle(decimal.format());
  return true;
}

qoDecimal* qoWinEditDecimal::value() { return &decimal; }

bool qoWinEditDecimal::normalize() {
  decimal.parse(text());
  setTitle(decimal.format());
  return true;
}

bool qoWinEdit::openOver(qoWin& host, int id, int x, int y, int w, int h, qoStr text,
                         qoStr fontFace, int fontPoints) {
  // Stored here because createChild does not keep the identifier, which onKeyDown reports and
  // closeOver hands back.
  commandId = (int16_t)id;
  // Text and rectangle are set before createChild, which builds the control from title,
  // storedPosition and storedSize.
  setTitle(text);
  moveResize(x, y, w, h, true);
  if (!createChild(host.instance, host.hwnd, id)) return false;
  setFont(fontFace, fontPoints, 0, 0);
  setFocus();
  SendMessageA(hwnd, EM_SETSEL, 0, -1);
  // Taken last, so a failed creation returns without leaving the host holding the mouse.
  host.captureMouse();
  return true;
}

bool qoWinEdit::closeOver(qoWin& host, qoStr* text, int* id) {
  if (!hwnd) return false;
  *text = this->text();
  *id = commandId;
  host.releaseMouse();
  destroyWindow();
  return true;
}
