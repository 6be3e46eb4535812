/*
 * Lets the user pick a part template and hands back a copy of it. build fixes the layout and
 * decides from the settings whether the check box is offered, run shows the dialog, and
 * onInitDialog fills the folder box. A folder change goes through folderChanged, refreshList and
 * selectEntry, which keeps the presets, the rows, result and the OK button in step. folders and
 * folderPaths are parallel and share one index, where 0 stands for the built-in table.
 */
#include "qowAddPart.h"

#include "qoFindFile.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPartPresets.h"

static const char* const kAddPartTag = "qowAddPart";
static const char* const kDefaultFolder = "default";
static const char* const kHomeFolder = "home directory";

// Client pixels.
static const int kAddPartClientWidth = 700;
static const int kFolderLabelY = 14;
static const int kFolderLabelWidth = 80;
static const int kFolderBoxX = 90;
static const int kFolderBoxWidth = 200;
// Windows counts the dropped list in the height of such a combo box, so this is not the height of
// the closed box.
static const int kFolderBoxDropHeight = 200;
static const int kTemplateListWidth = 680;
static const int kTemplateRows = 5;
static const int kCheckWidth = 220;
static const int kCheckHeight = 22;
static const int kAddPartButtonWidth = 80;
// Performance mode of the check box's offer.
static const int kMidiMode = 1;

qowAddPart::qowAddPart() : offered(false), addSettings(false) {
  className = "qowAddPart";
  title = "パートの追加";
}

qowAddPart::~qowAddPart() {}

bool qowAddPart::build() {
  clearItems();
  qoaSettings* settings = qoaSettings::instance();
  // Decided before the items are added, because the check box is made only when it is offered.
  // When it is not, addSettings stays false through the whole run.
  offered = settings && settings->clockMode == kMidiMode;
  addSettings = offered && settings->addPartFlag;
  int w = 0;
  int h = 0;
  frameSizeForClient(&w, &h, kAddPartClientWidth, 0);
  setGeometry(0, 0, w, h);
  int x = 0;
  int y = 0;
  margins(&x, &y);
  growHeight(0, y);
  addItem(kFolderLabelId, "ﾌﾟﾘｾｯﾄﾌｫﾙﾀﾞ", x, kFolderLabelY, kFolderLabelWidth, 20, 0x0082,
          SS_LEFT, nullptr);
  addItem(kFolderId, "", kFolderBoxX, y, kFolderBoxWidth, kFolderBoxDropHeight, 0x0085,
          WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, &folders);
  y = nextRow(y);
  // Five rows of 80 pixels plus 22 give 422.
  int listHeight = list.rowHeight() * kTemplateRows + 22;
  addItemNamed(kListId, "", x, y, kTemplateListWidth, listHeight, list.className,
               WS_VSCROLL | WS_TABSTOP, &list);
  y = growHeight(y, listHeight + margin());
  if (offered)
    addItem(kAddSettingsId, "楽器設定を追加する", x, y, kCheckWidth, kCheckHeight, 0x0080,
            WS_TABSTOP | BS_AUTOCHECKBOX, nullptr);
  addButton(IDOK, "OK", kAddPartButtonWidth, 2, true);
  addButton(IDCANCEL, "ｷｬﾝｾﾙ", kAddPartButtonWidth, 2, false);
  layoutButtons(y);
  return true;
}

bool qowAddPart::run(qoWin& owner) {
  // The base gives up the items when a run ends.
  if (items.count() == 0) {
    traceLog("E:%s:%d\n", kAddPartTag, 1);
    return false;
  }
  HINSTANCE module = owner.instance ? owner.instance : GetModuleHandleA(nullptr);
  // The dialog makes the list's window from its class name.
  list.registerClass(module);
  return doModal(module, owner.hwnd);
}

bool qowAddPart::choosePart(qoWin& owner, qocPartSettings& chosen,
                            bool& addInstrumentSettings) {
  qowAddPart dialog;
  dialog.build();
  if (!dialog.run(owner)) return false;
  // The dialog and its result end with this call, so the caller gets a copy. Both outputs are
  // written only after OK.
  chosen.copyFrom(dialog.result);
  addInstrumentSettings = dialog.addSettings;
  return true;
}

bool qowAddPart::onInitDialog(HWND dialog) {
  bool done = qoWinDialog::onInitDialog(dialog);
  fillFolders();
  if (offered) checkItem(kAddSettingsId, addSettings);
  return done;
}

bool qowAddPart::fillFolders() {
  folders.clearItems();
  folderPaths.clear();
  qoaPath* paths = qoaPath::instance();
  qoStr root = paths ? paths->folder(folderPresetPart, false) : qoStr("");
  folders.addItem(kDefaultFolder);
  // Holds the place of index 0 so that the two lists stay aligned; folderChanged loads no folder
  // for this entry.
  folderPaths.append(root + "\\" + kDefaultFolder);
  folders.addItem(kHomeFolder);
  folderPaths.append(root);
  qoStrList names;
  qoStrList subfolders;
  // An empty root would list the current drive's top folder.
  if (root.length() > 0) qoFindFile().listSubfolders(&names, &subfolders, root);
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    // A sub-folder with one of these names would repeat a fixed entry and make the selection by
    // text ambiguous. It is left out of both lists, which keeps their indexes equal.
    if (name == kDefaultFolder || name == kHomeFolder) continue;
    folders.addItem(name);
    folderPaths.append(subfolders.get(i));
  }
  qoaSettings* settings = qoaSettings::instance();
  qoStr stored = settings ? settings->partPresetFolder.fileName() : qoStr("");
  if (stored.length() == 0) stored = kHomeFolder;
  folders.selectByText(stored);
  // Windows sends no CBN_SELCHANGE for a selection made by code, so the change is handled here.
  // The presets and the stored folder are therefore already rewritten when the dialog opens, even
  // if the user cancels later.
  return folderChanged();
}

bool qowAddPart::folderChanged() {
  qocPartPresets* presets = qocPartPresets::instance();
  if (presets) presets->deleteAll();
  int index = folders.selectedIndex();
  // Without a usable selection the setting keeps its value.
  if (index < 0 || index >= folderPaths.count()) return refreshList();
  // The entry's own text, so that "home directory" comes back next time
  // (the home folder's path would name the part-preset folder itself).
  if (qoaSettings* settings = qoaSettings::instance()) settings->partPresetFolder = folders.text();
  // Has to come before refreshList, which copies the loaded presets into the rows.
  if (index > 0 && presets) presets->loadFolder(folderPaths.get(index));
  return refreshList();
}

bool qowAddPart::refreshList() {
  if (folders.selectedIndex() > 0) {
    list.fillFromPresets();
  } else {
    list.fillDefaults();
  }
  list.selectRow(0);
  // Called directly so that result and the OK button match row 0 without a press by the user.
  return selectEntry(0);
}

bool qowAddPart::selectEntry(int index) {
  qocPartSettings* chosen = list.templateAt(index);
  if (chosen) {
    // A copy is needed because the next refill of the list deletes its records.
    result.copyFrom(*chosen);
  } else {
    qocPartSettings fresh;
    result.copyFrom(fresh);
  }
  // An empty folder has no row 0: OK stays off until a template is chosen.
  setItemDisabled(IDOK, chosen == nullptr);
  return true;
}

bool qowAddPart::accept() {
  if (list.selectedRow() < 0) return false;
  // Taken over while the dialog is open, since the caller reads addSettings after the window is
  // gone.
  if (offered) addSettings = isItemChecked(kAddSettingsId);
  EndDialog(hwnd, IDOK);
  return true;
}

bool qowAddPart::onDialogCommand(WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  switch (id) {
    case kListId:
      if (code == qowAddPartList::kRowPressed) return selectEntry((int)lParam);
      if (code == qowAddPartList::kRowDoubleClicked) {
        // The row goes into result first, as accept only checks that some row is selected.
        selectEntry((int)lParam);
        accept();
        return true;
      }
      return false;
    case IDOK:
      accept();
      return true;
    case IDCANCEL:
      EndDialog(hwnd, IDCANCEL);
      return true;
    case kFolderId:
      if (code == CBN_SELCHANGE) return folderChanged();
      return false;
    default:
      return false;
  }
}
