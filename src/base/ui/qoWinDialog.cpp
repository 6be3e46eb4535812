/*
 * Builds a dialog template in memory from a list of item records and runs it as a modal dialog.
 * The adding and row methods fill the list and grow storedSize; doModal turns both into a
 * template, shows it, then frees it and deletes the items, so a dialog has to be filled again
 * before it runs again. The template carries rounded units and widened bytes, so onInitDialog sets
 * the exact pixels, captions and font once the controls exist. dialogProc finds the object through
 * DWLP_USER, which onInitDialog sets and detachDialog clears.
 */
#include "qoWinDialog.h"

#include <cstring>
#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kWinDialogTag = "qoWinDialog";

// Every control of the template is a visible child.
static const uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;

static qoWinDialogAnswerFn dialogAnswerer = nullptr;

// Answers the previous function so that a caller can put it back; null switches automatic answers
// off. dialogProc asks the installed function once for each dialog, right after onInitDialog.
qoWinDialogAnswerFn qoWinDialogAnswerInstall(qoWinDialogAnswerFn fn) {
  qoWinDialogAnswerFn previous = dialogAnswerer;
  dialogAnswerer = fn;
  return previous;
}

// A classNumber of 0 means that className names the control class. Alignment 1 puts a button in
// the left row of layoutButtons, 2 in the right one.
qoDlgItem::qoDlgItem()
    : id(0), style(0), exStyle(0), classNumber(0), alignment(1), bound(nullptr) {}

qoDlgItem::~qoDlgItem() {}

qoWinDialog::qoWinDialog() : initialised(false), dialogTemplate(nullptr) {
  className = "qoWinDialog";
  title = "dialog";
  style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
}

qoWinDialog::~qoWinDialog() {
  // Freed quietly: a dialog that never ran has no template, which is no error.
  if (dialogTemplate) GlobalFree(dialogTemplate);
  dialogTemplate = nullptr;
  clearItems();
}

bool qoWinDialog::onEnterKey() { return true; }

// The inverse of the clientSize calculation in onInitDialog, so both must count the same borders
// and caption.
bool qoWinDialog::frameSizeForClient(int* w, int* h, int clientW, int clientH) {
  *w = 2 * GetSystemMetrics(SM_CXDLGFRAME) + clientW;
  *h = 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) + clientH;
  return true;
}

// Template layout. The header is a DLGTEMPLATE followed by three words
// (no menu, default class, empty title); each item is a DLGITEMTEMPLATE
// followed by its class, its text and a zero creation-data word, and starts
// on a 4-byte boundary. Texts are written byte by byte, each byte widened to
// one 16-bit unit; onInitDialog sets the real captions afterwards.

static int alignTo4(int n) { return (n + 3) & ~3; }

// 18 bytes of DLGTEMPLATE and 6 of words make 24.
static int headerSize() { return (int)(sizeof(DLGTEMPLATE) + 3 * sizeof(WORD)); }

// A numbered class takes two words, the 0xFFFF marker and the number. A name takes a word per byte
// plus a terminator, so "Edit" needs 10 bytes.
static int classPartSize(const qoDlgItem* item) {
  if (item->classNumber != 0) return (int)(2 * sizeof(WORD));
  return (int)sizeof(WORD) * (item->className.length() + 1);
}

// Must match what buildTemplate writes. A numbered class with the text "OK" needs 18 + 4 + 6 + 2 =
// 30 bytes, rounded up to 32.
static int itemSize(const qoDlgItem* item) {
  return alignTo4((int)sizeof(DLGITEMTEMPLATE) + classPartSize(item) +
                  (int)sizeof(WORD) * (item->text.length() + 1) + (int)sizeof(WORD));
}

// Pixels to dialog units, truncating, kept to 16 signed bits as the template
// fields are.
static short unitsX(int pixels, int baseX) { return (short)(pixels * 4 / baseX); }
// A vertical unit is an eighth of the base height: with baseY 16, 28 pixels give 14 units and 25
// give 12. That loss is why onInitDialog moves the controls to their pixel positions.
static short unitsY(int pixels, int baseY) { return (short)(pixels * 8 / baseY); }

static BYTE* putWord(BYTE* p, WORD w) {
  p[0] = (BYTE)(w & 0xFF);
  p[1] = (BYTE)(w >> 8);
  return p + 2;
}

static BYTE* putWidened(BYTE* p, const qoStr& text) {
  const char* s = text.text();
  int n = text.length();
  // The cast through unsigned char stops sign extension: byte 0x83 becomes 0x0083, not 0xFF83.
  for (int i = 0; i < n; ++i) p = putWord(p, (WORD)(unsigned char)s[i]);
  return putWord(p, 0);
}

// Repeats the alignment steps of buildTemplate, because the block is allocated with exactly this
// size. One 32-byte item after the 24-byte header gives 56.
int qoWinDialog::templateSize() {
  int size = headerSize();
  for (int i = 0; i < items.count(); ++i) size = alignTo4(size) + itemSize(items.get(i));
  return size;
}

DLGPROC qoWinDialog::dialogProcAddress() { return &qoWinDialog::dialogProc; }

int qoWinDialog::margin() { return 10; }

int qoWinDialog::rowStep() { return 28; }

int qoWinDialog::margins(int* x, int* y) {
  *x = margin();
  *y = margin();
  return rowStep();
}

int qoWinDialog::itemHeight() { return 22; }

// Moves a running row position and grows the dialog by the same amount, so the stored height keeps
// up with the rows as they are added.
int qoWinDialog::growHeight(int pos, int h) {
  storedSize.height += h;
  return pos + h;
}

int qoWinDialog::nextRow(int pos) {
  storedSize.height += rowStep();
  return pos + rowStep();
}

// Only forgets the pointers; the button records belong to items and are deleted by clearItems.
bool qoWinDialog::clearButtons() {
  buttons.clear();
  return true;
}

// The record goes into both items and buttons. Its position stays (0, 0) until layoutButtons runs,
// so that call has to come after the last button was added.
bool qoWinDialog::addButton(int id, qoStr text, int width, int alignment, bool isDefault) {
  uint32_t buttonStyle = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  qoDlgItem* item = addItem(id, text, 0, 0, width, 22, 0x0080, buttonStyle, nullptr);
  if (!item) {
    traceLog("E:%s:%d\n", kWinDialogTag, 733);
    return false;
  }
  buttons.append(item);
  item->alignment = alignment;
  return true;
}

int qoWinDialog::layoutButtons(int y) {
  int m = margin();
  if (buttons.count() == 0) return y;
  // Uses the stored width, which therefore has to be final before this call.
  int right = storedSize.width - 2 * GetSystemMetrics(SM_CXDLGFRAME);
  for (int i = 0; i < buttons.count(); ++i) {
    qoDlgItem* button = buttons.get(i);
    // Reserves room for the whole right-hand row first, so the second loop can place its buttons
    // left to right in the order added. With a right edge of 294, a margin of 10 and two buttons
    // 80 wide, right becomes 114; the buttons land at 114 and 204 and end 10 before the edge.
    if (button->alignment == 2) right -= m + button->size.width;
  }
  int left = m;
  for (int i = 0; i < buttons.count(); ++i) {
    qoDlgItem* button = buttons.get(i);
    button->position.y = y;
    if (button->alignment == 1) {
      button->position.x = left;
      left += m + button->size.width;
    } else if (button->alignment == 2) {
      button->position.x = right;
      right += m + button->size.width;
    }
  }
  storedSize.height += itemHeight();
  storedSize.height += m;
  return y + itemHeight() + m;
}

int qoWinDialog::afterMargin(int x) { return x + margin(); }

// The fields both adding operations share.
static void fillItem(qoDlgItem* item, int id, const qoStr& text, int x, int y, int w, int h,
                     uint32_t style, qoWin* bound) {
  item->id = id;
  item->text = text;
  item->position.set(x, y);
  item->size.set(w, h);
  item->style = style;
  // A bound window with no extended style leaves the record's own value in place.
  if (bound && bound->exStyle != 0) item->exStyle = bound->exStyle;
  item->bound = bound;
}

// classNumber keeps its initial 0, which makes the template use the class name.
qoDlgItem* qoWinDialog::addItemNamed(int id, qoStr text, int x, int y, int w, int h,
                                     qoStr className, uint32_t style, qoWin* bound) {
  qoDlgItem* item = new (std::nothrow) qoDlgItem();
  if (!item) {
    traceLog("E:%s:%d\n", kWinDialogTag, 173);
    return nullptr;
  }
  fillItem(item, id, text, x, y, w, h, style, bound);
  item->className = className;
  items.append(item);
  return item;
}

qoDlgItem* qoWinDialog::addItem(int id, qoStr text, int x, int y, int w, int h,
                                uint32_t classNumber, uint32_t style, qoWin* bound) {
  qoDlgItem* item = new (std::nothrow) qoDlgItem();
  if (!item) {
    traceLog("E:%s:%d\n", kWinDialogTag, 137);
    return nullptr;
  }
  fillItem(item, id, text, x, y, w, h, style, bound);
  item->classNumber = classNumber;
  items.append(item);
  return item;
}

bool qoWinDialog::clearItems() {
  ::deleteOwnedItems(items);
  // The button list points at records just deleted, so it has to be emptied together with them.
  clearButtons();
  return true;
}

// Changes the running dialog's control only; the text kept in the item record stays as it was.
bool qoWinDialog::setItemText(int id, qoStr text) {
  SetDlgItemTextA(hwnd, id, text.text());
  return true;
}

bool qoWinDialog::checkItem(int id, bool on) {
  CheckDlgButton(hwnd, id, on ? BST_CHECKED : BST_UNCHECKED);
  return true;
}

qoStr qoWinDialog::itemText(int id) {
  char buffer[1024];
  buffer[0] = 0;
  GetDlgItemTextA(hwnd, id, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = 0;
  // A text cut by the buffer may end in the lead byte of a character whose
  // second byte did not fit: that byte goes with the rest of it.
  const int n = (int)strlen(buffer);
  int i = 0;
  while (i < n) i += isLeadByte(buffer[i]) ? 2 : 1;
  // The walk moves one whole character at a time and ends exactly at n when the last one is
  // complete. If byte 1023 of 1023 is a lead byte, i reaches 1024 and that byte is cut off.
  if (i > n) buffer[n - 1] = 0;
  return qoStr(buffer);
}

int qoWinDialog::itemInt(int id) { return itemText(id).toInt(); }

bool qoWinDialog::isItemChecked(int id) { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }

// An empty text counts as blank, while a tab or any other character than a plain space does not.
bool qoWinDialog::isItemBlank(int id) {
  qoStr text = itemText(id);
  const char* s = text.text();
  for (int i = 0; i < text.length(); ++i) {
    if (s[i] != ' ') return false;
  }
  return true;
}

bool qoWinDialog::setItemDisabled(int id, bool disabled) {
  HWND item = GetDlgItem(hwnd, id);
  if (!item) return false;
  EnableWindow(item, !disabled);
  return true;
}

bool qoWinDialog::showItem(int id, bool show) {
  HWND item = GetDlgItem(hwnd, id);
  if (!item) return false;
  // SW_SHOWNA shows the control without activating it, so the focus stays where it is.
  ShowWindow(item, show ? SW_SHOWNA : SW_HIDE);
  return true;
}

// Both ends are included, and ids without a control are passed over, so the range may have gaps.
bool qoWinDialog::showItemRange(int firstId, int lastId, bool show) {
  for (int id = firstId; id <= lastId; ++id) showItem(id, show);
  return true;
}

bool qoWinDialog::buildTemplate() {
  // A template still present may be in use by a running dialog, so a second build is refused
  // rather than replacing it.
  if (dialogTemplate) {
    traceLog("E:%s:%d\n", kWinDialogTag, 297);
    return false;
  }
  int size = templateSize();
  // GMEM_FIXED makes the handle the memory's address, which the casts here and in doModal rely on.
  // The zeroed block also supplies the padding between items.
  HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
  if (!block) {
    traceLog("E:%s:%d\n", kWinDialogTag, 303);
    return false;
  }
  dialogTemplate = block;

  LONG units = GetDialogBaseUnits();
  int baseX = LOWORD(units);
  int baseY = HIWORD(units);
  BYTE* start = (BYTE*)block;

  DLGTEMPLATE header;
  memset(&header, 0, sizeof header);
  header.style = style;
  header.dwExtendedStyle = 0;
  // Has to equal the number of item entries written below, since the dialog manager reads that
  // many.
  header.cdit = (WORD)items.count();
  header.x = unitsX(storedPosition.x, baseX);
  header.y = unitsY(storedPosition.y, baseY);
  header.cx = unitsX(storedSize.width, baseX);
  header.cy = unitsY(storedSize.height, baseY);
  memcpy(start, &header, sizeof header);
  // Menu, class and title words stay 0 from the zeroed block.
  int offset = headerSize();

  for (int i = 0; i < items.count(); ++i) {
    const qoDlgItem* item = items.get(i);
    offset = alignTo4(offset);
    DLGITEMTEMPLATE entry;
    memset(&entry, 0, sizeof entry);
    entry.style = item->style | kChildVisible;
    entry.dwExtendedStyle = item->exStyle;
    entry.x = unitsX(item->position.x, baseX);
    entry.y = unitsY(item->position.y, baseY);
    entry.cx = unitsX(item->size.width, baseX);
    entry.cy = unitsY(item->size.height, baseY);
    entry.id = (WORD)(item->id & 0xFFFF);
    BYTE* p = start + offset;
    memcpy(p, &entry, sizeof entry);
    p += sizeof entry;
    if (item->classNumber != 0) {
      p = putWord(p, 0xFFFF);
      p = putWord(p, (WORD)item->classNumber);
    } else {
      p = putWidened(p, item->className);
    }
    p = putWidened(p, item->text);
    putWord(p, 0);  // no creation data
    // Advances by the calculated size rather than from p, so the padding is included and the walk
    // stays in step with templateSize.
    offset += itemSize(item);
  }
  return true;
}

bool qoWinDialog::freeTemplate() {
  if (!dialogTemplate) {
    traceLog("E:%s:%d\n", kWinDialogTag, 379);
    return false;
  }
  // The member is cleared before the block is freed, so no dangling handle stays behind.
  // GlobalFree answers null on success.
  HGLOBAL block = dialogTemplate;
  dialogTemplate = nullptr;
  return GlobalFree(block) == nullptr;
}

// Blocks until the dialog has ended. Bound windows must live that long, because onInitDialog
// writes into them and attaches them. When the template cannot be built, the items are kept.
bool qoWinDialog::doModal(HINSTANCE inst, HWND owner) {
  parent = owner;
  instance = inst;
  if (!buildTemplate()) {
    traceLog("E:%s:%d\n", kWinDialogTag, 220);
    return false;
  }
  INT_PTR result = DialogBoxIndirectParamA(inst, (LPCDLGTEMPLATEA)dialogTemplate, owner,
                                           dialogProcAddress(), (LPARAM)this);
  // The window is gone by now, so hwnd is dropped before the template and items go. With no dialog
  // made, this does nothing.
  detachDialog();
  if (!freeTemplate()) traceLog("W:%s:%d\n", kWinDialogTag, 234);
  clearItems();
  // -1 (the dialog could not be made) counts as a cancel.
  return result == IDOK;
}

bool qoWinDialog::detachDialog() {
  if (!hwnd) return false;
  SetWindowLongPtrA(hwnd, DWLP_USER, 0);
  hwnd = nullptr;
  initialised = false;
  return true;
}

bool qoWinDialog::onInitDialog(HWND dialog) {
  hwnd = dialog;
  // Stored before the controls are touched, because setting a text below can already send
  // WM_COMMAND, which dialogProc passes on through this pointer. Such early commands arrive while
  // initialised is still false.
  SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)this);
  clientSize.width = storedSize.width - 2 * GetSystemMetrics(SM_CXDLGFRAME);
  clientSize.height = storedSize.height - 2 * GetSystemMetrics(SM_CYDLGFRAME) -
                      GetSystemMetrics(SM_CYCAPTION);
  setFont("ＭＳ Ｐゴシック", 10, false, false);
  SetWindowTextA(dialog, title.text());

  for (int i = 0; i < items.count(); ++i) {
    qoDlgItem* item = items.get(i);
    HWND control = GetDlgItem(dialog, item->id);
    if (!control) continue;
    if (font) SendMessageA(control, WM_SETFONT, (WPARAM)font, TRUE);
    // Replaces the caption made from widened bytes: here the text is read in the ANSI code page,
    // so double-byte characters come out whole.
    SetWindowTextA(control, item->text.text());
    MoveWindow(control, item->position.x, item->position.y, item->size.width, item->size.height,
               FALSE);
    qoWin* bound = item->bound;
    if (!bound) continue;
    SetWindowLongPtrA(control, GWL_EXSTYLE, (LONG_PTR)bound->exStyle);
    // The bound window takes over an existing control instead of creating one, so its handle,
    // parent, id, place and style are filled in before attach runs.
    bound->instance = instance;
    bound->hwnd = control;
    bound->parent = dialog;
    bound->commandId = (int16_t)item->id;
    bound->storedPosition = item->position;
    bound->storedSize.set(item->size.width, item->size.height);
    bound->title = item->text;
    bound->style = item->style | kChildVisible;
    bound->attach();
  }

  // MoveWindow gives the dialog exactly the stored pixel size.
  centerOnDesktop();
  initialised = true;
  return true;
}

bool qoWinDialog::validate() { return true; }

bool qoWinDialog::spareDialogHook() { return true; }

// The value given to EndDialog becomes the result doModal compares with IDOK. False for other ids
// leaves the command to the dialog manager.
bool qoWinDialog::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    default:
      return false;
  }
}

bool qoWinDialog::onDialogNotify(WPARAM, LPARAM) { return false; }

INT_PTR CALLBACK qoWinDialog::dialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    qoWinDialog* self = (qoWinDialog*)lParam;
    if (!self) return FALSE;
    self->onInitDialog(dialog);
    // The answer is posted, as a click would be, so it arrives once the
    // modal loop runs; the control's handle is lParam as from the control.
    int answer = dialogAnswerer ? dialogAnswerer(self) : 0;
    // The low word is a control id and the high word a notification code, so an answer of 1 is
    // IDOK with code 0, the same as a click on that button. 0 leaves the dialog to the user.
    if (answer != 0)
      PostMessageA(dialog, WM_COMMAND, (WPARAM)(unsigned)answer,
                   (LPARAM)GetDlgItem(dialog, LOWORD(answer)));
    // TRUE: the dialog manager sets the default focus.
    return TRUE;
  }
  qoWinDialog* self = (qoWinDialog*)GetWindowLongPtrA(dialog, DWLP_USER);
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet and are left to the
  // default handling, as are those after detachDialog.
  if (!self) return FALSE;
  switch (msg) {
    case WM_COMMAND:
      return self->onDialogCommand(wParam, lParam) ? TRUE : FALSE;
    case WM_NOTIFY:
      return self->onDialogNotify(wParam, lParam) ? TRUE : FALSE;
    case WM_TIMER:
      self->onTimerMessage();
      return FALSE;
    default:
      return FALSE;
  }
}
