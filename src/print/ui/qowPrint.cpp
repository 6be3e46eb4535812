/*
 * Keeps one working layout in step with the dialog's controls and turns it into previewed or
 * printed pages through the print service. An edit arrives in onDialogCommand, where setModified
 * reads the controls into the layout and raises the modified flag; the costly layout pass waits
 * for applyChanges. Both print paths call applyChanges first, so pending edits are laid out before
 * a job starts. The result stays in layoutCode, which switches the output buttons and answers
 * later calls when nothing has changed. onInitDialog must fill the tabs, lists and controls before
 * it runs the first pass.
 */
#include "qowPrint.h"

#include <windows.h>
#include <commctrl.h>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocGuiSkin.h"
#include "qocPrintMain.h"
#include "qocProductTexts.h"

static const char* const kPrintTag = "qowPrint";

static const int kClientWidth = 1080;
static const int kPreviewDpi = 400;

// Each tab shows one contiguous range of item ids.
struct PrintPageRange {
  const char* caption;
  int first;
  int last;
};
// Row order is tab order: the captions are inserted by index, and showSelectedPage uses the
// selected tab's index to pick the row. The ranges must not overlap, because onDialogCommand stops
// at the first one that contains an id.
static const PrintPageRange kPages[qowPrint::kPageCount] = {
    {"用紙", 2001, 2023},        {"ﾀｲﾄﾙ/ﾍﾟｰｼﾞ", 2401, 2428}, {"行/段", 2101, 2127},
    {"小節", 2201, 2220},        {"音符", 2301, 2317},        {"記号表示", 2701, 2714},
    {"ﾌｫﾝﾄ", 2501, 2511},        {"ﾌｫﾝﾄ連動", 2601, 2608},    {"BMP出力", 2801, 2808},
};

static void warnUser(HWND owner, const char* text) {
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(owner, text);
  else
    qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

// The application's message for a layout result; empty for success.
static qoStr layoutMessage(int32_t code) {
  if (code == 0) return "";
  if (qocProductTexts* texts = qocProductTexts::instance()) return texts->message(code);
  return strFormat("エラーが発生しました。エラー番号：%d", code);
}

// A field read as a decimal integer: blanks, a sign, digits up to the first
// other character; no digits read as 0.
static long long leadingNumber(qoStr text) {
  const char* s = text.text() ? text.text() : "";
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  // The bound is tested before each multiplication, so the value stays below 1000000000000 and
  // cannot overflow however many digits are typed. A number cut off this way is still larger than
  // any int page index, so getPageRange refuses it.
  long long value = 0;
  while (*s >= '0' && *s <= '9' && value < 100000000000LL) value = value * 10 + (*s++ - '0');
  return negative ? -value : value;
}

qowPrint::qowPrint()
    : updating(true), modified(false), layoutCode(0), service(qocPrintMain::instance()) {
  className = "qowPrint";
  title = "印刷";
  // The tab strip's window class must exist before the template is run.
  INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  InitCommonControlsEx(&init);
  layoutFrame();
}

qowPrint::~qowPrint() {}

bool qowPrint::layoutFrame() {
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kClientWidth, 0);
  // The frame starts with a client height of 0 and gains height through growHeight as each band of
  // items is added; the last y places the button row.
  setGeometry(0, 0, w, h);
  int y = growHeight(0, margin());
  addItem(kPreviewId, "", 10, 10, 600, 560, 0x0080, 0, &preview);
  // The page controls are siblings lying over the tab control, not its children, so
  // WS_CLIPSIBLINGS keeps the strip from painting over them. TCS_MULTILINE wraps the captions into
  // rows instead of scrolling them.
  addItemNamed(kTabId, "", 620, 40, 450, 500, "SysTabControl32", WS_CLIPSIBLINGS | TCS_MULTILINE,
               nullptr);
  addItem(kPresetLabelId, "ﾌﾟﾘｾｯﾄ", 630, 14, 40, 22, 0x0082, SS_LEFT, nullptr);
  addItem(kPresetListId, "", 680, 10, 160, 200, 0x0085,
          CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, &presetList);
  addItem(kSavePresetId, "名前を付けて保存", 850, 10, 140, 20, 0x0080, 0, nullptr);
  addPageItems();
  y = growHeight(y, 520 + 15);
  addItem(kRangeCheckId, "ﾍﾟｰｼﾞ指定", 630, 545, 80, 22, 0x0080, BS_AUTOCHECKBOX | WS_TABSTOP,
          nullptr);
  const uint32_t field = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT;
  addItem(kRangeFirstId, "", 720, 545, 40, 20, 0x0081, field, nullptr);
  addItem(kRangeDashId, "～", 760, 549, 30, 22, 0x0082, SS_CENTER, nullptr);
  addItem(kRangeLastId, "", 790, 545, 40, 20, 0x0081, field, nullptr);
  addItem(kRangeTailId, "を印刷", 840, 549, 80, 22, 0x0082, SS_LEFT, nullptr);
  y = growHeight(y, 35);
  addButton(kExportBitmapId, "ﾋﾞｯﾄﾏｯﾌﾟで開く", 120, 1, false);
  addButton(kTestPrintId, "ﾃｽﾄ印刷", 120, 1, false);
  addButton(kApplyId, "変更を反映", 120, 2, false);
  addButton(kPrintId, "印刷", 80, 2, true);
  addButton(IDOK, "OK", 80, 2, false);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", 80, 2, false);
  layoutButtons(y);
  return true;
}

bool qowPrint::onInitDialog(HWND dialog) {
  updating = true;
  bool done = qoWinDialog::onInitDialog(dialog);

  HWND tabs = GetDlgItem(dialog, kTabId);
  SendMessageA(tabs, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
  SendMessageA(tabs, TCM_SETPADDING, 0, MAKELPARAM(10, 4));
  for (int i = 0; i < kPageCount; ++i) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kPages[i].caption);
    SendMessageA(tabs, TCM_INSERTITEMA, i, (LPARAM)&item);
  }
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the first page has to be shown by a direct call.
  SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
  showSelectedPage();
  fillPages();

  // The remembered preset; a layout never set receives it (or "default").
  qoaSettings* settings = qoaSettings::instance();
  fillPresetList(settings ? settings->printDialogChoice : qoStr(""));
  // confirm sets settingsMade to 1, so a layout accepted once keeps its own values here instead of
  // taking the preset's.
  if (layout.settingsMade == 0) loadSelectedPreset();

  // "印刷" waits for the first layout that succeeds.
  setItemDisabled(kPrintId, true);
  // Reading back normalises the record (counts of at least 1) and enables.
  layoutToControls();
  controlsToLayout();
  // The flag forces the first pass. After construction modified is false and layoutCode is 0,
  // which applyChanges would take for an earlier success and return without laying anything out.
  setModified(true);
  applyChanges();

  checkItem(kRangeCheckId, false);
  setItemText(kRangeFirstId, "");
  setItemText(kRangeLastId, "");
  updateRangeEnabling();

  updating = false;
  preview.redraw();
  return done;
}

bool qowPrint::showSelectedPage() {
  for (const PrintPageRange& page : kPages) showItemRange(page.first, page.last, false);
  int selected = (int)SendDlgItemMessageA(hwnd, kTabId, TCM_GETCURSEL, 0, 0);
  if (selected < 0 || selected >= kPageCount) return true;
  return showItemRange(kPages[selected].first, kPages[selected].last, true);
}

bool qowPrint::updateRangeEnabling() {
  bool on = isItemChecked(kRangeCheckId);
  // Relies on the ids from kRangeFirstId to kRangeTailId being consecutive.
  for (int id = kRangeFirstId; id <= kRangeTailId; ++id) setItemDisabled(id, !on);
  return true;
}

// With ten pages lastIndex is 9: "3" and an empty field give 2 to 9, an empty field and "4" give 0
// to 3, and "5" and "2" are refused. The outputs already hold the whole score when a refusal
// returns, so callers must test the result.
bool qowPrint::getPageRange(int* first, int* last) {
  int lastIndex = preview.lastPageIndex();
  *first = 0;
  *last = lastIndex;
  if (!isItemChecked(kRangeCheckId)) return true;
  // Empty, 0 or no number: not given.
  long long a = leadingNumber(itemText(kRangeFirstId)) - 1;
  long long b = leadingNumber(itemText(kRangeLastId)) - 1;
  if (a < 0) a = -1;
  if (b < 0) b = -1;
  // Order is compared only when both numbers were given, before the defaults go in. "12" with an
  // empty last field in a ten-page score is therefore reported as out of range, not as wrongly
  // ordered.
  if (a >= 0 && b >= 0 && b < a) {
    warnUser(hwnd, "ページ指定の順序は昇順で入力してください。");
    return false;
  }
  if (a < 0) a = 0;
  if (b < 0) b = lastIndex;
  // Past this test both values are at most lastIndex, so narrowing them to int loses nothing.
  if (a > lastIndex || b > lastIndex) {
    warnUser(hwnd, "ページ指定の範囲が超えています。");
    return false;
  }
  *first = (int)a;
  *last = (int)b;
  return true;
}

bool qowPrint::setModified(bool on) {
  // Reading on every change keeps the layout current, so applyChanges and confirm need not read
  // the controls themselves.
  controlsToLayout();
  modified = on;
  setItemDisabled(kApplyId, !on);
  return true;
}

bool qowPrint::applyChanges() {
  // Unchanged settings keep the last pass's answer: a failed layout is not
  // printed because nothing changed since.
  if (!modified) return layoutCode == 0;
  setItemDisabled(kApplyId, true);
  // Cleared before the pass, so a failed one is not repeated until the next edit; layoutCode
  // carries the failure meanwhile.
  modified = false;
  preview.busy = true;
  preview.message = "印刷レイアウトの計算中・・・。";
  // Drawn now because the layout pass runs on this same thread and the message could not appear
  // until it had finished.
  preview.redrawIfVisible();

  if (!service || !service->preparePrint(layout)) {
    // Nothing laid out: the preview shows why, and nothing can be output.
    traceLog("E:%s:%d\n", kPrintTag, 1790);
    layoutCode = kRefusedLayoutCode;
    showLayoutStatus(layoutCode);
    preview.setPageCount(0);
    preview.busy = false;
    preview.message = statusText;
    preview.redrawIfVisible();
    return false;
  }
  setItemText(kStaffDpiTextId,
              strFormat("※ %s mm ﾌｫﾝﾄを再現するのに必要なﾌﾟﾘﾝﾀのＤＰＩ：%d",
                        service->layout.staffHeight.format().text(), service->layout.printerDpiNeeded));
  // A prepared layout can still carry an error code. Its pages are previewed all the same, but the
  // output buttons go off and the result is false.
  layoutCode = service->errorCode;
  showLayoutStatus(layoutCode);
  preview.setPageCount(service->pages.count());
  buildPreviewImage();
  return layoutCode == 0;
}

// Runs after a layout pass and again when the preview turns to another page, which renders without
// laying the score out anew.
bool qowPrint::buildPreviewImage() {
  preview.busy = true;
  preview.message = "印刷イメージを作成しています。";
  preview.redrawIfVisible();
  if (!service) {
    traceLog("E:%s:%d\n", kPrintTag, 1860);
    return false;
  }
  // Millimetres to pixels, rounded to nearest: 210 mm gives 210 * 400 / 25.4 = 3307.09, so 3307
  // pixels.
  int width = (int)(service->layout.paperWidth.toDouble() * kPreviewDpi / 25.4 + 0.5);
  int height = (int)(service->layout.paperHeight.toDouble() * kPreviewDpi / 25.4 + 0.5);
  if (!service->renderPage(&preview.pageImage, width, height, preview.currentPage())) {
    traceLog("E:%s:%d\n", kPrintTag, 1860);
    return false;
  }
  showLayoutStatus(layoutCode);
  preview.busy = false;
  preview.message = statusText;
  preview.rescale();
  return true;
}

bool qowPrint::testPrint() {
  if (!applyChanges()) return false;
  return service && service->printJob(hwnd, layout, preview.currentPage());
}

bool qowPrint::print() {
  if (!applyChanges()) return false;
  int first = 0;
  int last = 0;
  // Checked after applyChanges because a new pass sets the page count the range is tested against.
  if (!getPageRange(&first, &last)) return false;
  return service && service->printJobWithNotice(hwnd, layout, first, last);
}

bool qowPrint::showLayoutStatus(int32_t code) {
  statusText = layoutMessage(code);
  bool off = code != 0;
  setItemDisabled(kPrintId, off);
  setItemDisabled(kTestPrintId, off);
  setItemDisabled(kExportBitmapId, off);
  return true;
}

bool qowPrint::editTitleDetails() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!titlePanel.open(skin ? &skin->darkStyle : nullptr, this, layout.titleBlock)) return false;
  // On cancel the layout is not touched, so a block already taken through kTitleApplyCommand stays
  // in it.
  if (titlePanel.run(*this) != 1) return false;
  layout.titleBlock.copyFrom(titlePanel.workingBlock);
  return setModified(true);
}

bool qowPrint::takeTitleBlock() {
  layout.titleBlock.copyFrom(titlePanel.workingBlock);
  return true;
}

bool qowPrint::confirm() {
  if (qoaSettings* settings = qoaSettings::instance()) settings->printDialogChoice = presetList.text();
  // Edits not yet laid out are accepted too, since setModified has already put them into the
  // layout; no pass runs here.
  layout.settingsMade = 1;
  EndDialog(hwnd, IDOK);
  return true;
}

bool qowPrint::isItemEnabled(int id) {
  HWND item = GetDlgItem(hwnd, id);
  return item && IsWindowEnabled(item);
}

bool qowPrint::onDialogCommand(WPARAM wParam, LPARAM) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      return confirm();
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kPreviewId:
      // The preview asks for its new current page.
      if (code == 0) buildPreviewImage();
      return true;
    case kExportBitmapId:
      exportBitmap();
      return true;
    case kPresetListId:
      if (code == CBN_SELCHANGE && !updating) loadSelectedPreset();
      return true;
    case kSavePresetId:
      savePresetAs();
      return true;
    case kPrintId:
      print();
      return true;
    case kTestPrintId:
      testPrint();
      return true;
    case kApplyId:
      applyChanges();
      return true;
    case kRangeCheckId:
      // An automatic check box has already toggled when BN_CLICKED arrives, so the new state is
      // what gets read.
      if (code == BN_CLICKED && !updating) updateRangeEnabling();
      return true;
    // This id lies inside the second page's range; handled here, a click on the button does not
    // count as a change in the loop below.
    case kTitleDetailsId:
      editTitleDetails();
      return true;
    case kTitleApplyCommand:
      // Unlike OK in the title panel, which only marks a change, this command runs the layout pass
      // at once.
      takeTitleBlock();
      setModified(true);
      applyChanges();
      return true;
    default:
      break;
  }
  if (onPageCommand(id, code)) return true;
  // A decimal field left shows the value its range held the record to.
  if (code == EN_KILLFOCUS && decimalField(id)) {
    showHeldDecimal(id);
    return true;
  }
  // Any edit, list choice or click of a page's control marks a change.
  for (const PrintPageRange& page : kPages) {
    if (id < page.first || id > page.last) continue;
    if (code == EN_CHANGE || code == CBN_SELCHANGE || code == BN_CLICKED) {
      if (!updating) setModified(true);
      return true;
    }
    // Other notifications of a page item, such as a gained focus, are left unhandled; no later
    // range could contain the id.
    return false;
  }
  return false;
}

bool qowPrint::onDialogNotify(WPARAM, LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->code != (UINT)TCN_SELCHANGE) return false;
  // TCN_SELCHANGE comes after the selection has moved, so the strip already reports the new tab.
  showSelectedPage();
  return true;
}
