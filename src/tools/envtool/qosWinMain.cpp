/*
 * Shows the start-up environment and carries out the user's commands on it: choosing, adding,
 * renaming and deleting, its folder and its two locks. init has to come first, as it supplies the
 * data, the colours and the controls. The shared state is the start-up folder in data, current as
 * the record with that folder, and folderMissing as the result of the last look at the disk.
 * setStartup brings the three into step and stores the choice, and refresh then carries them into
 * the controls.
 */
#include "qosWinMain.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoMessageBox.h"
#include "qoUserPath.h"
#include "qosDlgEnvDelete.h"
#include "qosDlgEnvEdit.h"
#include "qosEnv.h"
#include "qosEnvFolder.h"
#include "qosEnvToolData.h"
#include "qosToolBox.h"

static const char* const kPanelProduct = "Tarnwick Melvora";
static const int kPanelLeft = 1;

// init registers the controls under these ids and onControlCommand tells them apart by them. The
// drop-down list is opened with the selector's id, so a choice in it arrives as 102.
enum {
  kPanelSelectorId = 102,
  kPanelAddId = 103,
  kPanelDeleteId = 104,
  kPanelEditId = 105,
  kPanelEntryProtectionId = 106,
  kPanelFolderProtectionId = 107,
  kPanelExportId = 109,
  kPanelImportId = 110,
  kPanelCreateFolderId = 111,
  kPanelDeleteFolderId = 112,
  kPanelCloseId = 113
};

qosWinMain::qosWinMain() : data(nullptr), current(nullptr), folderMissing(false) {
  style = WS_SYSMENU | WS_CLIPCHILDREN;
  setIcon(101);
}

qosWinMain::~qosWinMain() {}

bool qosWinMain::wantedClientSize(int& width, int& height) {
  width = 600;
  height = 160;
  return true;
}

bool qosWinMain::layoutControls() {
  // The gaps and heights come from the colour set, which init assigns; before that nothing can be
  // placed.
  if (!colours) return false;
  int g = colours->layout.cellGap;
  int h = colours->layout.rowHeight;
  int x0 = clientArea.x + g;
  int y0 = clientArea.y + g;
  int W = clientArea.width - 2 * g;
  int H = clientArea.height - 2 * g;
  // Rows count from 1. With a row height of 20 and a gap of 4, row 3 starts 48 below y0.
  auto rowY = [&](int n) { return y0 + (n - 1) * (h + g); };

  int x = x0;
  selectorCaption.setBounds(x, rowY(1), 120, h);
  x += 120;
  selector.setBounds(x, rowY(1), 150, h);
  x += 150 + g;
  addButton.setBounds(x, rowY(1), 50, h);
  x += 50 + g;
  deleteButton.setBounds(x, rowY(1), 50, h);
  x += 50 + g;
  editButton.setBounds(x, rowY(1), 50, h);

  location.setBounds(x0, rowY(2), W - 2 * g - 120, h);
  entryProtection.setBounds(x0, rowY(3), 16, h);
  entryProtectionCaption.setBounds(x0 + 16, rowY(3), W - (x0 + 16), h);
  folderProtection.setBounds(x0, rowY(4), 16, h);
  folderProtectionCaption.setBounds(x0 + 16, rowY(4), W - (x0 + 16), h);
  status.setBounds(x0, rowY(5), W, h);

  int buttonHeight = h + 2 * g;
  // The large buttons hang from the lower edge and do not follow the rows. With a client area 160
  // high at y 0, a gap of 4 and a row height of 20, they are 28 high and start at 124.
  int bottom = y0 + H - g - buttonHeight;
  closeButton.setBounds(x0 + W - g - 80, bottom, 80, buttonHeight);
  x = x0 + g;
  qoCtrl* row[] = {&exportButton, &importButton, &createFolderButton, &deleteFolderButton};
  for (qoCtrl* button : row) {
    button->setBounds(x, bottom, 100, buttonHeight);
    x += 100 + g;
  }
  return true;
}

bool qosWinMain::refresh() {
  if (current) {
    selector.setTextFitted(current->name);
    location.setText(qoStr("場所：") + current->folder);
    entryProtection.setValue(current->lockUser ? 1 : 0);
    folderProtection.setValue(current->lockPath ? 1 : 0);
  } else {
    selector.setTextFitted("");
    // A start-up folder that belongs to no record is still shown, with no name and both marks off.
    location.setText(qoStr("場所：") + (data ? data->startFolder : qoStr("")));
    entryProtection.setValue(0);
    folderProtection.setValue(0);
  }
  qoStr notice = "";
  if (folderMissing) {
    notice = "※ 上記場所のフォルダが存在しません。";
    // The second sentence depends on the environment: the default one's folder is announced as
    // made when the editor starts, while any other without its folder is announced as unable to
    // start. Without a record only the first sentence appears.
    if (current) {
      notice += current->number == 0 ? "Tarnwick Melvora 起動時に自動作成されます。"
                                     : "Tarnwick Melvora は起動出来ません。";
    }
  }
  status.setText(notice);
  return updateStates();
}

bool qosWinMain::updateStates() {
  bool none = current == nullptr;
  // Creating needs a missing folder and deleting an existing one without a lock, so at most one of
  // the two buttons is enabled.
  createFolderButton.setDisabled(!(current && folderMissing));
  // Testing none first keeps current from being read when it is null, here and in the lines below.
  deleteFolderButton.setDisabled(none || current->lockPath || folderMissing);
  // The default record's entry lock cannot be flipped, whereas its folder lock can.
  bool entryLocked = none || current->number == 0;
  entryProtection.setDisabled(entryLocked);
  entryProtectionCaption.setDisabled(entryLocked);
  folderProtection.setDisabled(none);
  folderProtectionCaption.setDisabled(none);
  deleteButton.setDisabled(none || current->lockUser);
  editButton.setDisabled(none || current->number == 0 || current->lockUser);
  // Data export and import are not offered.
  exportButton.setDisabled(true);
  importButton.setDisabled(true);
  selector.setDisabled(false);
  addButton.setDisabled(false);
  closeButton.setDisabled(false);
  return true;
}

bool qosWinMain::drawControls(qoDraw& draw) { return controls.drawAll(&draw); }

bool qosWinMain::onControlMouseDown(qoCtrlEvent* event) {
  // The selector opens its list instead of being pressed like a button, and the press counts as
  // handled even when the list does not open.
  if (selector.hitTest(event->x, event->y)) {
    openEnvironmentList();
    return true;
  }
  qoCtrl* pressable[] = {&entryProtection,    &folderProtection,   &addButton,
                         &deleteButton,       &editButton,         &exportButton,
                         &importButton,       &createFolderButton, &deleteFolderButton,
                         &closeButton};
  for (qoCtrl* control : pressable) {
    if (control->hitTest(event->x, event->y)) return pressControl(control, event);
  }
  return false;
}

// value matters only for the selector, where it is the row chosen in the list.
bool qosWinMain::onControlCommand(int id, int value) {
  switch (id) {
    case kPanelSelectorId:
      return selectEnvironment(value);
    case kPanelAddId:
      return addEnvironment();
    case kPanelDeleteId:
      return deleteEnvironment();
    case kPanelEditId:
      return editEnvironment();
    case kPanelEntryProtectionId:
      return flipProtection(false);
    case kPanelFolderProtectionId:
      return flipProtection(true);
    case kPanelCreateFolderId:
      return createFolder();
    case kPanelDeleteFolderId:
      return deleteFolder();
    case kPanelCloseId:
      return requestClose();
    default:
      return false;
  }
}

bool qosWinMain::onControlWheel(int) { return false; }

bool qosWinMain::onTextEdited(int, qoStr) { return false; }

bool qosWinMain::requestClose() {
  if (!hwnd) return false;
  // The notice compares folders, not names, so renaming the environment does not bring it up. It
  // also stays away when no record has the start-up folder, as there is no name to show.
  if (current && current->folder != launchFolder) {
    toolBoxes().info(hwnd, qoStr("Tarnwick Melvora の起動設定が「 ") + launchName + " 」から「 " +
                               current->name + " 」に変更されました。");
  }
  // Ends the message loop in qosEnvTool::run.
  PostQuitMessage(0);
  destroyWindow();
  return true;
}

bool qosWinMain::openEnvironmentList() {
  if (!data) return false;
  int number = data->environments.numberOfFolder(data->startFolder);
  // The test is for below 0 because 0 is a valid number, that of the default environment. -1
  // stands for no marked row.
  int marked = number < 0 ? -1 : dropList.choices.indexOfValue(number);
  const qoRect& r = selector.rect;
  return dropList.open(this, this, kPanelSelectorId, r.x, r.y, r.width, r.height, marked);
}

bool qosWinMain::selectEnvironment(int row) {
  if (!data || row < 0 || row >= dropList.choices.count()) return false;
  // The row leads to the record through the number stored as the choice's value, so no record
  // pointer has to outlive a reload of the list. If no record has the number, setStartup gets null
  // and falls back to the personal folder.
  int number = dropList.choices.valueAt(row).toInt();
  setStartup(data->environments.findByNumber(number));
  return refresh();
}

bool qosWinMain::spareOperation() { return true; }

bool qosWinMain::addEnvironment() {
  if (!data) return false;
  qosEnv fresh;
  fresh.name = "新規";
  fresh.setHome(files.personalFolder(hwnd));
  fresh.updateFolder();
  qosDlgEnvEdit dialog;
  dialog.init(data, &fresh, 1);
  dialog.setLook(colours);
  if (dialog.run(*this) == 0) return false;
  // The dialog's record ends with the dialog, so the list gets a clone to own. If cloning fails,
  // append passes the null through and the method stops below.
  qosEnv* record = data->environments.append(dialog.record.clone());
  if (!record) return false;
  // The record is already in the list here. It started from the number 0 of fresh, which
  // freeNumber passes over, so it does not block a number. Beside records 0, 1 and 2 it gets 3.
  // This must come before save, which names the subkey after the number.
  record->number = data->environments.freeNumber();
  data->environments.save(*record);
  setStartup(record);
  // Without refilling, the new environment could not be chosen from the drop-down list.
  fillEnvironmentItems(dropList.choices);
  return refresh();
}

bool qosWinMain::deleteEnvironment() {
  if (!data) return false;
  qosEnv* record = data->environments.findByFolder(data->startFolder);
  if (!record) return false;
  qosDlgEnvDelete dialog;
  if (!dialog.init(record)) return false;
  dialog.setLook(colours);
  if (dialog.run(*this) == 0) return false;
  // Copied out because load below deletes the record, while both are needed up to then.
  qoStr folder = record->folder;
  int number = record->number;
  // The dialog ends with OK for a protected folder only when its deletion
  // was not asked for; the protection is checked again all the same.
  bool wanted = dialog.deleteFolder || number == 0;
  // For number 0 the folder is wanted without being asked for, since load makes the default record
  // anew and its entry cannot disappear. A folder that is already missing is passed over, so it
  // raises no error box.
  if (wanted && !record->lockPath && files.folderExists(folder)) {
    if (!deleteEnvironmentFolder(folder)) {
      toolBoxes().error(hwnd, qoStr("フォルダの削除に失敗しました。\n\n") + folder);
    }
  }
  // The entry goes even when its folder could not be deleted; the folder then stays on the disk
  // without an entry.
  data->environments.erase(number);
  // Every record is made anew: record and current point nowhere now.
  current = nullptr;
  data->environments.load();
  fillEnvironmentItems(dropList.choices);
  setStartup(data->environments.findByNumber(0));
  return refresh();
}

bool qosWinMain::editEnvironment() {
  if (!data) return false;
  qosEnv* record = data->environments.findByFolder(data->startFolder);
  if (!record) return false;
  qosDlgEnvEdit dialog;
  dialog.init(data, record, 2);
  dialog.setLook(colours);
  if (dialog.run(*this) == 0) return false;
  // Only the name and the locks are taken over. Home, sub and folder stay as they were, so the
  // start-up folder still leads to this record and current remains valid.
  record->name = dialog.record.name;
  record->lockUser = dialog.record.lockUser;
  record->lockPath = dialog.record.lockPath;
  data->environments.save(*record);
  fillEnvironmentItems(dropList.choices);
  return refresh();
}

bool qosWinMain::fillEnvironmentItems(qoChoiceList& items) {
  // Cleared before the test, so that without data the list ends up empty instead of keeping old
  // rows.
  items.clear();
  if (!data) return false;
  for (int i = 0; i < data->environments.count(); ++i) {
    qosEnv* record = data->environments.at(i);
    // The name is what the user sees; the number is the value by which openEnvironmentList and
    // selectEnvironment find the record.
    items.add(record->name, qoStr(record->number), 0);
  }
  return true;
}

bool qosWinMain::setStartup(qosEnv* record) {
  if (!data) return false;
  // Without a record the personal folder itself becomes the start-up folder, not an environment
  // folder inside it.
  data->startFolder = record ? record->folder : files.personalFolder(hwnd);
  // Looked up by folder again instead of taking record, so current is the first record in the list
  // with that folder, even when several share it.
  current = data->environments.findByFolder(data->startFolder);
  writeUserPath(kPanelProduct, data->startFolder);
  // The disk is looked at only here. Whatever creates or deletes the folder has to call setStartup
  // again, or the notice and the folder buttons keep the old state.
  folderMissing = !files.folderExists(data->startFolder);
  return true;
}

bool qosWinMain::init(qosEnvToolData* toolData) {
  data = toolData;
  if (!data) return false;
  // With no start-up folder stored, the default environment takes its place.
  if (data->startFolder.length() == 0) {
    current = data->environments.findByNumber(0);
    if (current) data->startFolder = current->folder;
  }
  // Kept after the default has been filled in, so requestClose compares against the environment
  // the user saw first.
  launchFolder = data->startFolder;
  current = data->environments.findByFolder(data->startFolder);
  launchName = current ? current->name : qoStr("不明");
  // A folder that no record has is not written back, so starting the tool leaves such a setting as
  // it is.
  if (current) setStartup(current);

  colours = &data->colours;
  setTitle(qoStr("Kalq ユーザ環境ツール") + " " + "4" + "." + "03" + "." + "0110");
  controls.clear();
  selectorCaption.attachText(colours, "現在のユーザ環境", kPanelLeft);
  selector.setOwner(colours);
  dropList.choices.clear();
  struct Button {
    qoCtrlType3* control;
    const char* text;
    int id;
  };
  location.attachText(colours, "場所：", kPanelLeft);
  entryProtection.setOwner(colours);
  entryProtectionCaption.attachText(colours, "上記の設定を削除しないように保護", kPanelLeft);
  folderProtection.setOwner(colours);
  folderProtectionCaption.attachText(colours, "フォルダの削除保護", kPanelLeft);
  status.attachText(colours, "", kPanelLeft);
  const Button buttons[] = {{&addButton, "追加", kPanelAddId},
                            {&deleteButton, "削除", kPanelDeleteId},
                            {&editButton, "編集", kPanelEditId},
                            {&exportButton, "ﾃﾞｰﾀｴｸｽﾎﾟｰﾄ", kPanelExportId},
                            {&importButton, "ﾃﾞｰﾀｲﾝﾎﾟｰﾄ", kPanelImportId},
                            {&createFolderButton, "ﾌｫﾙﾀﾞの作成", kPanelCreateFolderId},
                            {&deleteFolderButton, "ﾌｫﾙﾀﾞの削除", kPanelDeleteFolderId},
                            {&closeButton, "閉じる", kPanelCloseId}};
  for (const Button& b : buttons) b.control->attachWithText(colours, b.text);
  // Table order is drawing order.
  controls.add(&selectorCaption);
  controls.addWithId(&selector, kPanelSelectorId);
  controls.addWithId(&addButton, kPanelAddId);
  controls.addWithId(&deleteButton, kPanelDeleteId);
  controls.addWithId(&editButton, kPanelEditId);
  controls.add(&location);
  controls.addWithId(&entryProtection, kPanelEntryProtectionId);
  controls.add(&entryProtectionCaption);
  controls.addWithId(&folderProtection, kPanelFolderProtectionId);
  controls.add(&folderProtectionCaption);
  controls.add(&status);
  controls.addWithId(&exportButton, kPanelExportId);
  controls.addWithId(&importButton, kPanelImportId);
  controls.addWithId(&createFolderButton, kPanelCreateFolderId);
  controls.addWithId(&deleteFolderButton, kPanelDeleteFolderId);
  controls.addWithId(&closeButton, kPanelCloseId);
  fillEnvironmentItems(dropList.choices);
  // Comes after the controls are attached and registered, because it replaces their first texts
  // and sets which of them are enabled.
  refresh();
  return true;
}

bool qosWinMain::createFolder() {
  if (!current) return false;
  if (!files.createFolderPath(current->folder)) {
    toolBoxes().error(hwnd, "フォルダの作成に失敗しました。指定の場所はアクセスできない状態にあります。");
  }
  // Runs after a failure as well: the disk is checked anew, and a folder still missing keeps its
  // notice and the create button.
  setStartup(current);
  return refresh();
}

bool qosWinMain::deleteFolder() {
  // The lock is tested here too, independently of the disabled button.
  if (!current || current->lockPath) return false;
  if (!toolBoxes().ask(hwnd, qoStr("以下のフォルダを削除しますか？\n\n") + current->folder)) {
    return false;
  }
  // A folder whose name is not that of an environment folder is refused before anything is
  // removed, and the user gets the same message as for a failed removal. The entry stays in the
  // list in either case.
  if (!deleteEnvironmentFolder(current->folder)) {
    toolBoxes().error(hwnd, "フォルダの削除に失敗しました。指定の場所はアクセスできない状態にあります。");
  }
  setStartup(current);
  return refresh();
}

// True flips the folder's lock, false the entry's. The change shows at once in the marks and in
// the buttons that depend on it, and is then written to the registry without a question.
bool qosWinMain::flipProtection(bool folder) {
  if (!current || !data) return false;
  if (folder) {
    current->lockPath = !current->lockPath;
  } else {
    current->lockUser = !current->lockUser;
  }
  refresh();
  return data->environments.save(*current);
}
