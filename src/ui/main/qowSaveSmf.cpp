#include "qowSaveSmf.h"

#include "qoFileName.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qowDialogRows.h"

static const char* const kSaveSmfTag = "qowSaveSmf";

static const int kSmfClientWidth = 420;
static const int kSmfRowHeight = 20;
static const int kSmfLabelWidth = 150;
static const int kSmfFieldX = 160;
static const int kSmfFieldWidth = 240;
static const int kSmfListHeight = 90;
static const int kSmfButtonWidth = 90;

static const char* const kFormatNames[3] = {"SMF format 0 (ｼﾝｸﾞﾙﾎﾟｰﾄ)", "SMF format 1 (ﾏﾙﾁﾎﾟｰﾄ)",
                                            "SMF format 1 (ﾏﾙﾁﾄﾗｯｸ ﾏﾙﾁﾎﾟｰﾄ)"};

static void warn(HWND owner, const char* text) {
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(owner, text);
  else
    qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

namespace {

// "現在の設定を保存": one name field over OK and cancel.
class SmfPresetName : public qoWinDialog {
public:
  enum { kLabelId = 101, kNameId = 102 };
  explicit SmfPresetName(qoStr proposed) : name(proposed) {
    className = "qowSaveSmfName";
    title = "現在の設定を保存";
    int x = 0;
    int y = 0;
    qowDialogRows::begin(*this, 300, &x, &y);
    qowDialogRows::addLabel(*this, kLabelId, "設定名", x, y, 60, kSmfRowHeight);
    qowDialogRows::addField(*this, kNameId, 70, y, 210, kSmfRowHeight);
    qowDialogRows::endWithOkCancel(*this, y, 80);
  }
  bool onInitDialog(HWND dialog) override {
    bool done = qoWinDialog::onInitDialog(dialog);
    setItemText(kNameId, name);
    return done;
  }
  bool onDialogCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == IDOK) {
      name = itemText(kNameId);
      EndDialog(hwnd, IDOK);
      return true;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(hwnd, IDCANCEL);
      return true;
    }
    return false;
  }
  qoStr name;
};

}  // namespace

qowSaveSmf::qowSaveSmf(qoStr folder) : presetFolder(folder), chosen("default") {
  className = "qowSaveSmf";
  title = "MIDI ファイルの作成";
  if (presetFolder.length() > 0) settings.read(fileOf(chosen));
  int x = 0;
  int y = 0;
  qowDialogRows::begin(*this, kSmfClientWidth, &x, &y);
  qowDialogRows::addLabel(*this, kFormatLabelId, "ﾌｫｰﾏｯﾄ形式", x, y, kSmfLabelWidth, kSmfRowHeight);
  addItem(kFormatId, "", kSmfFieldX, y, kSmfFieldWidth, 120, 0x0085, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
          nullptr);
  y = nextRow(growHeight(y, kSmfRowHeight));
  qowDialogRows::addLabel(*this, kEndLabelId, "演奏終了後の余白", x, y, kSmfLabelWidth, kSmfRowHeight);
  qowDialogRows::addField(*this, kEndSecId, kSmfFieldX, y, 60, kSmfRowHeight);
  y = nextRow(growHeight(y, kSmfRowHeight));
  const int checks[3] = {kSyncBodyId, kUseSetupExId, kUseSetupId};
  const char* const checkTexts[3] = {"演奏ﾃﾞｰﾀ開始位置補正", "拡張ｾｯﾄｱｯﾌﾟを行う", "ｾｯﾄｱｯﾌﾟ小節を作成する"};
  for (int i = 0; i < 3; ++i) {
    addItem(checks[i], checkTexts[i], x, y, kSmfClientWidth - 2 * x, kSmfRowHeight, 0x0080,
            WS_TABSTOP | BS_AUTOCHECKBOX, nullptr);
    y = nextRow(growHeight(y, kSmfRowHeight));
  }
  qowDialogRows::addLabel(*this, kListLabelId, "設定一覧", x, y, kSmfLabelWidth, kSmfRowHeight);
  addItem(kListId, "", kSmfFieldX, y, kSmfFieldWidth, kSmfListHeight, 0x0083,
          WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, nullptr);
  y = nextRow(growHeight(y, kSmfListHeight));
  y = growHeight(y, 10);
  addButton(kSaveId, "設定を保存", kSmfButtonWidth, 1, false);
  addButton(IDOK, "作成", kSmfButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kSmfButtonWidth, 2, false);
  layoutButtons(y);
}

qowSaveSmf::~qowSaveSmf() {}

bool qowSaveSmf::run(qoWin& owner) {
  return qowDialogRows::runOnce(*this, owner, kSaveSmfTag);
}

qoStr qowSaveSmf::fileOf(qoStr name) const {
  return presetFolder + "\\" + name + ".txt";
}

bool qowSaveSmf::showSettings() {
  SendDlgItemMessageA(hwnd, kFormatId, CB_SETCURSEL, (WPARAM)settings.layout(), 0);
  setItemText(kEndSecId, strFormat("%d", settings.endSec));
  checkItem(kSyncBodyId, settings.syncBody != 0);
  checkItem(kUseSetupExId, settings.useSetupEx != 0);
  checkItem(kUseSetupId, settings.useSetup != 0);
  return true;
}

bool qowSaveSmf::takeSettings() {
  LRESULT format = SendDlgItemMessageA(hwnd, kFormatId, CB_GETCURSEL, 0, 0);
  settings.format = format >= 0 && format <= 2 ? (int)format : 2;
  settings.endSec = itemInt(kEndSecId);
  settings.syncBody = isItemChecked(kSyncBodyId) ? 1 : 0;
  settings.useSetupEx = isItemChecked(kUseSetupExId) ? 1 : 0;
  settings.useSetup = isItemChecked(kUseSetupId) ? 1 : 0;
  return true;
}

bool qowSaveSmf::fillList() {
  SendDlgItemMessageA(hwnd, kListId, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(hwnd, kListId, LB_ADDSTRING, 0, (LPARAM) "default");
  qoStrList files;
  qoFindFile finder;
  if (presetFolder.length() > 0 && finder.listFiles(&files, presetFolder, "*.txt")) {
    finder.sortByName(&files);
    for (int i = 0; i < files.count(); ++i) {
      // The name without folder and extension.
      std::string path = files.get(i).text();
      size_t slash = path.find_last_of('\\');
      std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      if (name.size() > 4) name.resize(name.size() - 4);
      if (name == "default") continue;
      SendDlgItemMessageA(hwnd, kListId, LB_ADDSTRING, 0, (LPARAM)name.c_str());
    }
  }
  SendDlgItemMessageA(hwnd, kListId, LB_SETCURSEL, 0, 0);
  return true;
}

bool qowSaveSmf::saveAsked() {
  SmfPresetName ask(chosen == "default" ? qoStr("新規") : chosen);
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  if (!ask.doModal(module, hwnd) || ask.name.length() == 0) return false;
  // The typed name becomes a file of the preset folder: one that would
  // name another place ("..\x", "a/b", "nul") is refused like a failed write.
  if (!isSafeFileName(ask.name)) {
    traceLog("E:%s:%d\n", kSaveSmfTag, 3);
    return false;
  }
  takeSettings();
  if (!settings.write(fileOf(ask.name))) {
    traceLog("E:%s:%d\n", kSaveSmfTag, 2);
    return false;
  }
  fillList();
  return true;
}

bool qowSaveSmf::validate() {
  takeSettings();
  if (settings.endSec > 0) return true;
  warn(hwnd, "演奏終了後の余白に 0 以下を指定できません。");
  return false;
}

bool qowSaveSmf::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  for (const char* name : kFormatNames) SendDlgItemMessageA(hwnd, kFormatId, CB_ADDSTRING, 0, (LPARAM)name);
  fillList();
  showSettings();
  return done;
}

bool qowSaveSmf::onDialogCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (validate()) EndDialog(hwnd, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kSaveId:
      saveAsked();
      return true;
    case kListId:
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        LRESULT index = SendDlgItemMessageA(hwnd, kListId, LB_GETCURSEL, 0, 0);
        char name[MAX_PATH] = {0};
        if (index >= 0 && SendDlgItemMessageA(hwnd, kListId, LB_GETTEXTLEN, (WPARAM)index, 0) < MAX_PATH) {
          SendDlgItemMessageA(hwnd, kListId, LB_GETTEXT, (WPARAM)index, (LPARAM)name);
          chosen = name;
          settings.read(fileOf(chosen));
          showSettings();
        }
      }
      return true;
    default:
      return false;
  }
}
