/*
 * Edits the header record of one instrument and saves the instrument from the same dialog. setup()
 * comes first, because the mode it stores decides which end buttons onBuildContent() adds. After
 * that the record holds the state: a press opens an inline edit or a drop list, the answer returns
 * through onEditCommitted() or onCommand() and is written straight into the record, and
 * refreshFields() fills the controls from it again. Each of the two place list editors can
 * invalidate the stored folder or space, so the matching choices are rebuilt and the value checked
 * afterwards. A successful save closes the dialog.
 */
#include "suGuiwInstInfoDlg.h"

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suGuiwPlaceListDlg.h"
#include "suInstFile.h"
#include "suPresetEntry.h"
#include "suSpcList.h"
#include "suValueNames.h"
#include "suWs.h"

// The record's fields as this dialog names them: name is the display name,
// nameFromFile "use the file name", category and program the two category
// levels, distPermission the permission, folder the storage folder,
// extraFlag "build a distributable instrument" and distSpace the
// distribution space (a space, or "space/folder").

namespace {

const char* const suGuiwInstInfoDlgTag = "suGuiwInstInfoDlg";
const int suGuiwInstInfoLabelWidth = 100;
const int suGuiwInstInfoFieldWidth = 260;
const int suGuiwInstInfoWideWidth = 400;
const int suGuiwInstInfoCheckWidth = 20;
const int suGuiwInstInfoListButtonWidth = 110;
const int suGuiwInstInfoFetchWidth = 50;
const int suGuiwInstInfoSaveAsWidth = 140;
const int suGuiwInstInfoEndWidth = 90;
const int suGuiwInstInfoMemoRows = 4;
// Categories run from 1 to this number. The same limit tells fillProgramChoices() when a stored
// category is one whose programs it may list.
const int suGuiwInstInfoCategories = 18;
const int suGuiwInstInfoPermissions = 4;

// Logs the line and returns false, which lets the checks below fail in a single return statement.
bool suGuiwInstInfoFail(int line) {
  traceLog("E:%s:%d\n", suGuiwInstInfoDlgTag, line);
  return false;
}

}  // namespace

suGuiwInstInfoDlg::suGuiwInstInfoDlg() : ws(nullptr), instrument(nullptr), mode(kModeSave) {
  className = "suGuiwInstInfoDlg";
}

suGuiwInstInfoDlg::~suGuiwInstInfoDlg() {}

// Call this before the dialog is built. The document is kept as a plain pointer and may be null:
// the dialog then shows empty fields and can still be closed.
bool suGuiwInstInfoDlg::setup(suWs* workstation, suInstFile* document, int dialogMode) {
  ws = workstation;
  instrument = document;
  mode = dialogMode;
  if (mode != kModeInfo && mode != kModeSave) return suGuiwInstInfoFail(__LINE__);
  const qoStr name = instrument ? instrument->header.name : qoStr("");
  title = strFormat(mode == kModeInfo ? "Audio 楽器情報 - %s" : "Audio 楽器の保存 - %s", name.text());
  fillFolderChoices();
  // A space is kept when it names a space or a "space/folder" place; the
  // shown choices store the latter form.
  if (instrument && instrument->header.distSpace.length() > 0 &&
      !(ws && ws->presetList.findDistPlace(instrument->header.distSpace)))
    instrument->header.distSpace = "";
  return true;
}

bool suGuiwInstInfoDlg::preferredSize(int& width, int& height) {
  width = kWidth;
  height = kHeight;
  return true;
}

bool suGuiwInstInfoDlg::onBuildContent() {
  // Building starts from an empty control list, so building again does not add the same members
  // twice.
  controls.clear();
  nameFromFileCheck.setOwner(look);
  nameFromFileLabel.attachText(look, "表示楽器名にファイル名を適用する", 1);
  nameLabel.attachText(look, "表示楽器名", 1);
  nameField.setOwner(look);
  categoryLabel.attachText(look, "楽器分類１", 1);
  categoryField.setOwner(look);
  programLabel.attachText(look, "楽器分類２", 1);
  programField.setOwner(look);
  memoLabel.attachText(look, "メモ", 1);
  memoField.setOwner(look);
  folderLabel.attachText(look, "格納ﾌｫﾙﾀﾞ", 1);
  folderField.setOwner(look);
  folderListButton.attachWithText(look, "ﾌｫﾙﾀﾞﾘｽﾄ編集");
  distributeCheck.setOwner(look);
  distributeLabel.attachText(look, "楽器保存時に配布用楽器を生成", 1);
  spaceLabel.attachText(look, "配布ｽﾍﾟｰｽ", 1);
  spaceField.setOwner(look);
  spaceListButton.attachWithText(look, "ｽﾍﾟｰｽﾘｽﾄ編集");
  permissionLabel.attachText(look, "楽器配布許可", 1);
  permissionField.setOwner(look);
  rightsLabel.attachText(look, "著作権表示", 1);
  rightsField.setOwner(look);
  fetchButton.attachWithText(look, "取得");
  contactLabel.attachText(look, "連絡先", 1);
  contactField.setOwner(look);
  saveAsButton.attachWithText(look, "名前を付けて保存");
  saveButton.attachWithText(look, "上書き保存");
  closeButton.attachWithText(look, "閉じる");
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");

  // The ids given here are the ones that onCommand() and onEditCommitted() switch on. Labels get
  // 0, which neither of them handles.
  controls.addWithId(&nameFromFileCheck, kNameFromFileId);
  controls.addWithId(&nameFromFileLabel, 0);
  controls.addWithId(&nameLabel, 0);
  controls.addWithId(&nameField, kNameId);
  controls.addWithId(&categoryLabel, 0);
  controls.addWithId(&categoryField, kCategoryId);
  controls.addWithId(&programLabel, 0);
  controls.addWithId(&programField, kProgramId);
  controls.addWithId(&memoLabel, 0);
  controls.addWithId(&memoField, kMemoId);
  controls.addWithId(&folderLabel, 0);
  controls.addWithId(&folderField, kFolderId);
  controls.addWithId(&folderListButton, kFolderListId);
  controls.addWithId(&distributeCheck, kDistributeId);
  controls.addWithId(&distributeLabel, 0);
  controls.addWithId(&spaceLabel, 0);
  controls.addWithId(&spaceField, kSpaceId);
  controls.addWithId(&spaceListButton, kSpaceListId);
  controls.addWithId(&permissionLabel, 0);
  controls.addWithId(&permissionField, kPermissionId);
  controls.addWithId(&rightsLabel, 0);
  controls.addWithId(&rightsField, kRightsId);
  controls.addWithId(&fetchButton, kFetchId);
  controls.addWithId(&contactLabel, 0);
  controls.addWithId(&contactField, kContactId);
  controls.addWithId(&saveAsButton, kSaveAsId);
  // Both button pairs exist as members, but only the pair of the current mode is added.
  // controlsPointerDown() makes the same distinction.
  if (mode == kModeInfo) {
    controls.addWithId(&okButton, kOkId);
    controls.addWithId(&cancelButton, kCancelId);
  } else {
    controls.addWithId(&saveButton, kSaveId);
    controls.addWithId(&closeButton, kCloseId);
  }
  fillCategoryChoices();
  // The permission choices must be filled before refreshFields(), which looks up the shown
  // permission text in them. Program, folder and space texts come from elsewhere, so those lists
  // can wait until they are opened.
  fillPermissionChoices();
  layout();
  return refreshFields();
}

bool suGuiwInstInfoDlg::layout() {
  // All distances come from the look, so nothing can be placed without one.
  if (!look) return suGuiwInstInfoFail(__LINE__);
  const int g = look->layout.cellGap;
  const int h = look->layout.rowHeight;
  const int pitch = look->layout.rowPitch;
  const int left = contentRect.x + g;
  const int field = left + suGuiwInstInfoLabelWidth;
  int y = contentRect.y + g;
  // Both helpers capture y by reference and therefore use the row reached so far. Advancing y by
  // one pitch is what moves on to the next row.
  auto labelled = [&](qoCtrl& label, qoCtrl& control, int width) {
    label.setBounds(left, y, suGuiwInstInfoLabelWidth, h);
    control.setBounds(field, y, width, h);
  };
  auto beside = [&](qoCtrl& before, qoCtrl& button, int width) {
    // The button is placed from the rectangle of the control before it, so that control must have
    // its bounds already.
    button.setBounds(before.rect.x + before.rect.width + g, y, width, h);
  };
  nameFromFileCheck.setBounds(field, y, suGuiwInstInfoCheckWidth, h);
  nameFromFileLabel.setBounds(field + suGuiwInstInfoCheckWidth, y, suGuiwInstInfoFieldWidth, h);
  y += pitch;
  labelled(nameLabel, nameField, suGuiwInstInfoFieldWidth);
  y += pitch;
  labelled(categoryLabel, categoryField, suGuiwInstInfoFieldWidth);
  y += pitch;
  labelled(programLabel, programField, suGuiwInstInfoFieldWidth);
  y += pitch;
  memoLabel.setBounds(left, y, suGuiwInstInfoLabelWidth, h);
  // The memo spans four rows but leaves out the last gap between rows. With a pitch of 24 and a
  // row height of 20 it is 4 * 24 - 4 = 92 high, so the next row keeps its normal distance.
  memoField.setBounds(field, y, suGuiwInstInfoWideWidth, suGuiwInstInfoMemoRows * pitch - (pitch - h));
  y += suGuiwInstInfoMemoRows * pitch;
  labelled(folderLabel, folderField, suGuiwInstInfoFieldWidth);
  beside(folderField, folderListButton, suGuiwInstInfoListButtonWidth);
  y += pitch;
  distributeCheck.setBounds(field, y, suGuiwInstInfoCheckWidth, h);
  distributeLabel.setBounds(field + suGuiwInstInfoCheckWidth, y, suGuiwInstInfoFieldWidth, h);
  y += pitch;
  labelled(spaceLabel, spaceField, suGuiwInstInfoFieldWidth);
  beside(spaceField, spaceListButton, suGuiwInstInfoListButtonWidth);
  y += pitch;
  labelled(permissionLabel, permissionField, suGuiwInstInfoFieldWidth);
  y += pitch;
  labelled(rightsLabel, rightsField, suGuiwInstInfoWideWidth);
  beside(rightsField, fetchButton, suGuiwInstInfoFetchWidth);
  y += pitch;
  labelled(contactLabel, contactField, suGuiwInstInfoWideWidth);

  // The end buttons are measured from the bottom of the content and do not follow y.
  const int bottom = contentRect.y + contentRect.height - g - h;
  const int right = contentRect.x + contentRect.width - g;
  const int w = suGuiwInstInfoEndWidth;
  saveAsButton.setBounds(left, bottom, suGuiwInstInfoSaveAsWidth, h);
  // Close and cancel share one place, as do save and OK. They do not collide, because only one
  // pair is in use in each mode.
  closeButton.setBounds(right - w, bottom, w, h);
  saveButton.setBounds(right - 2 * w - g, bottom, w, h);
  cancelButton.setBounds(right - w, bottom, w, h);
  okButton.setBounds(right - 2 * w - g, bottom, w, h);
  return true;
}

// ---- choice lists --------------------------------------------------------------

bool suGuiwInstInfoDlg::fillCategoryChoices() {
  qoChoiceList& c = categoryList.choices;
  c.clear();
  // Row 0 is blank with the value "0", meaning no choice. The other lists start in the same way,
  // and openList() relies on it as its fallback.
  c.add("", "0", 0);
  for (int code = 1; code <= suGuiwInstInfoCategories; ++code)
    c.add(names.categoryName(code), strFormat("%d", code), 0);
  return true;
}

bool suGuiwInstInfoDlg::fillProgramChoices() {
  qoChoiceList& c = programList.choices;
  c.clear();
  c.add("", "0", 0);
  const int category = instrument ? instrument->header.category : 0;
  // The table answers a range for any category (all programs for 0): only
  // a real category lists its programs.
  int first = 0;
  // A last code below the first makes an empty range, so the loop does not run when the category
  // is missing or has no range.
  int last = -1;
  if (category >= 1 && category <= suGuiwInstInfoCategories && names.categoryRange(category, &first, &last)) {
    for (int code = first; code <= last; ++code) {
      // Code 0 is already represented by the blank row, so codes below 1 are left out.
      if (code < 1) continue;
      c.add(names.codeName(code), strFormat("%d", code), 0);
    }
  }
  return true;
}

bool suGuiwInstInfoDlg::fillFolderChoices() {
  qoChoiceList& c = folderList.choices;
  c.clear();
  c.add("", "0", 0);
  if (!ws) return true;
  for (int i = 0; i < ws->presetList.count(); ++i) {
    const suPresetEntry* e = ws->presetList.at(i);
    // The value is the entry's position in the preset list plus one, not the row. If entry 0 is a
    // space and entries 1 and 2 are folders, the rows carry the values "0", "2" and "3".
    if (e && e->number == 1 && e->text2.length() > 0) c.add(e->text2, strFormat("%d", i + 1), 0);
  }
  return true;
}

qoStr suGuiwInstInfoDlg::spaceChoiceText(qoStr space, qoStr folder) {
  // Space "A" with folder "B" gives "A/B"; without a folder it is just "A". This text is also what
  // the record stores.
  return folder.length() > 0 ? space + "/" + folder : space;
}

bool suGuiwInstInfoDlg::fillSpaceChoices() {
  qoChoiceList& c = spaceList.choices;
  c.clear();
  c.add("", "0", 0);
  if (!ws) return true;
  for (int i = 0; i < ws->presetList.count(); ++i) {
    const suPresetEntry* e = ws->presetList.at(i);
    // Takes the entries that the folder list leaves out, with the same numbering by position plus
    // one, so 0 stays free for no space.
    if (e && e->number != 1) c.add(spaceChoiceText(e->text1, e->text2), strFormat("%d", i + 1), 0);
  }
  return true;
}

bool suGuiwInstInfoDlg::fillPermissionChoices() {
  qoChoiceList& c = permissionList.choices;
  c.clear();
  suValueNames valueNames;
  // Here the row equals the code: five rows for codes 0 to 4, with 0 shown blank.
  for (int code = 0; code <= suGuiwInstInfoPermissions; ++code)
    c.add(code == 0 ? qoStr("") : valueNames.distributionTermName(code), strFormat("%d", code), 0);
  return true;
}

bool suGuiwInstInfoDlg::listHasLabel(const qoChoiceList& choices, qoStr label) {
  // Labels must match exactly. An empty label matches the blank first row, so callers test the
  // length themselves.
  for (int i = 0; i < choices.count(); ++i) {
    if (choices.labelAt(i) == label) return true;
  }
  return false;
}

// ---- refresh ---------------------------------------------------------------------

bool suGuiwInstInfoDlg::refreshFields() {
  if (instrument) {
    const suPresetStore& r = instrument->header;
    nameFromFileCheck.setValue(r.nameFromFile ? 1 : 0);
    // The name is only hidden while the file name is used. It stays in the record and shows again
    // once the box is cleared.
    nameField.setText(r.nameFromFile ? qoStr("") : r.name);
    categoryField.setText(names.categoryName(r.category));
    programField.setText(names.codeName(r.program));
    folderField.setText(r.folder);
    memoField.setText(r.memo);
    distributeCheck.setValue(r.extraFlag ? 1 : 0);
    spaceField.setText(r.distSpace);
    permissionField.setText(permissionList.choices.labelForValue(r.distPermission));
    const bool free = r.isPermissionFree();
    // A free permission blanks the two fields on screen only; the stored texts are kept for a
    // later change of permission.
    rightsField.setText(free ? qoStr("") : r.rightsNotice);
    contactField.setText(free ? qoStr("") : r.contact);
  }
  updateEnabled();
  // The fields can be filled before the content has a window, and then there is nothing to redraw.
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool suGuiwInstInfoDlg::updateEnabled() {
  if (!instrument) return true;
  const suPresetStore& r = instrument->header;
  // Overwriting needs an instrument that has been saved before; for an unsaved one only saving
  // under a new name remains.
  saveButton.setDisabled(r.isUnsaved());
  nameLabel.setDisabled(r.nameFromFile);
  nameField.setDisabled(r.nameFromFile);
  const bool noDistribution = !r.extraFlag;
  qoCtrl* distribution[] = {&spaceLabel, &spaceField, &spaceListButton, &permissionLabel, &permissionField};
  for (qoCtrl* c : distribution) c->setDisabled(noDistribution);
  // The two groups depend on each other. Without the distribution flag both are disabled; with it,
  // a free permission still disables the rights, contact and fetch controls.
  const bool noRights = noDistribution || r.isPermissionFree();
  qoCtrl* rights[] = {&rightsLabel, &rightsField, &contactLabel, &contactField, &fetchButton};
  for (qoCtrl* c : rights) c->setDisabled(noRights);
  return true;
}

// ---- events ----------------------------------------------------------------------

bool suGuiwInstInfoDlg::openList(qoWinDropList& list, int id, qoCtrl& field, qoStr value) {
  list.choices.selectByValue(value);
  // A stored value that the list no longer offers falls back to the blank row, so the list always
  // opens with a defined selection.
  if (list.choices.selectedIndex() < 0) list.choices.selectByValue("0");
  return list.openAt(&content, &content, id, field.rect);
}

int suGuiwInstInfoDlg::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // Buttons and check boxes of the mode; a disabled one fails the hit test.
  qoCtrl* tracked[] = {&saveAsButton, &nameFromFileCheck, &distributeCheck, &folderListButton,
                       &spaceListButton, &fetchButton};
  for (qoCtrl* c : tracked) {
    // The first control hit ends the search, whether or not tracking starts.
    if (c->hitTest(x, y)) return trackPointer(event, c) ? 1 : 0;
  }
  if (mode == kModeInfo) {
    if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
    if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  } else {
    if (saveButton.hitTest(x, y)) return trackPointer(event, &saveButton) ? 1 : 0;
    if (closeButton.hitTest(x, y)) return trackPointer(event, &closeButton) ? 1 : 0;
  }
  // The buttons above work without a record, but the fields below all edit one.
  if (!instrument) return 0;
  const suPresetStore& r = instrument->header;
  // The editor starts from the text in the record, not from the text on the field, which
  // refreshFields() may have left blank.
  if (nameField.hitTest(x, y)) return editElementAs(&content, kNameId, &nameField, r.name) ? 1 : 0;
  if (rightsField.hitTest(x, y)) return editElementAs(&content, kRightsId, &rightsField, r.rightsNotice) ? 1 : 0;
  if (contactField.hitTest(x, y)) return editElementAs(&content, kContactId, &contactField, r.contact) ? 1 : 0;
  if (memoField.hitTest(x, y)) return editElementMultiLine(&content, kMemoId, &memoField) ? 1 : 0;
  if (categoryField.hitTest(x, y))
    return openList(categoryList, kCategoryId, categoryField, strFormat("%d", r.category)) ? 1 : 0;
  if (programField.hitTest(x, y)) {
    // Refilled at each press, since the list depends on the category, which may have changed since
    // the last time.
    fillProgramChoices();
    return openList(programList, kProgramId, programField, strFormat("%d", r.program)) ? 1 : 0;
  }
  if (folderField.hitTest(x, y)) {
    fillFolderChoices();
    // The record stores the folder's name and not its number, so the row is found by label.
    // openList() selects by value and does not fit here.
    folderList.choices.selectByLabel(r.folder);
    if (folderList.choices.selectedIndex() < 0) folderList.choices.selectByValue("0");
    return folderList.openAt(&content, &content, kFolderId, folderField.rect) ? 1 : 0;
  }
  if (spaceField.hitTest(x, y)) {
    fillSpaceChoices();
    // The index becomes a list value by adding one: place 4 selects "5", and -1 for no match
    // selects "0", the blank row.
    const int place = ws ? ws->presetList.indexOfDistPlace(r.distSpace) : -1;
    return openList(spaceList, kSpaceId, spaceField, strFormat("%d", place + 1)) ? 1 : 0;
  }
  if (permissionField.hitTest(x, y))
    return openList(permissionList, kPermissionId, permissionField, strFormat("%d", r.distPermission)) ? 1 : 0;
  return 0;
}

bool suGuiwInstInfoDlg::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  return onCommand(LOWORD(wParam), static_cast<int>(lParam));
}

int suGuiwInstInfoDlg::controlsEditedText(qoWin*, int id, qoStr text) { return onEditCommitted(id, text) ? 1 : 0; }

// Turns a chosen row into the code stored in its value. If a category covers codes 20 to 29, row 0
// gives 0, row 1 gives 20 and row 3 gives 22. For a row outside the list, code is left unchanged.
bool suGuiwInstInfoDlg::chooseCode(const qoChoiceList& choices, int row, int& code) {
  if (row < 0 || row >= choices.count()) return suGuiwInstInfoFail(__LINE__);
  code = choices.valueAt(row).toInt();
  return true;
}

// Returns true even when the move is refused, so that onCommand() still refreshes and the field
// shows the folder the record really has.
bool suGuiwInstInfoDlg::chooseFolder(int row) {
  if (row < 0 || row >= folderList.choices.count()) return suGuiwInstInfoFail(__LINE__);
  // A record that is no work instrument refuses the folder.
  moveToFolder(folderList.choices.labelAt(row));
  return true;
}

// Callers must have checked that there is an instrument. The name test applies to work instruments
// only; other kinds go straight to the record's own check.
bool suGuiwInstInfoDlg::moveToFolder(qoStr folder) {
  suPresetStore& r = instrument->header;
  // The display name may be typed freely, but it becomes the file name.
  if (r.kind == suPresetStore::kindWork && !suGuiwPlaceListDlg::isPlainName(r.name))
    return suGuiwInstInfoFail(__LINE__);
  return r.moveToFolder(folder);
}

bool suGuiwInstInfoDlg::chooseSpace(int row) {
  if (row < 0 || row >= spaceList.choices.count()) return suGuiwInstInfoFail(__LINE__);
  // Stores the whole label, "space/folder" included. Choosing the blank row clears the space.
  instrument->header.distSpace = spaceList.choices.labelAt(row);
  return true;
}

bool suGuiwInstInfoDlg::onCommand(int id, int value) {
  // Closing is handled before the record is needed, so the dialog can be left without one. OK has
  // nothing to store, because each edit was written to the record when it was made.
  switch (id) {
    case kOkId:
    case kCancelId:
    case kCloseId:
      endCancel();
      return true;
    default:
      break;
  }
  if (!instrument) return false;
  suPresetStore& r = instrument->header;
  int code = 0;
  switch (id) {
    case kCategoryId:
      if (!chooseCode(categoryList.choices, value, code)) return false;
      r.category = code;
      // A program code belongs to its category, so the old one is dropped when the category
      // changes.
      r.program = 0;
      return refreshFields();
    case kProgramId:
      if (!chooseCode(programList.choices, value, code)) return false;
      r.program = code;
      return refreshFields();
    case kFolderId:
      return chooseFolder(value) && refreshFields();
    case kSpaceId:
      return chooseSpace(value) && refreshFields();
    case kPermissionId:
      if (!chooseCode(permissionList.choices, value, code)) return false;
      r.distPermission = code;
      return refreshFields();
    case kNameFromFileId:
      // The box reports only a press, so the flag is inverted here and the check mark follows from
      // the refresh.
      r.nameFromFile = !r.nameFromFile;
      return refreshFields();
    case kFetchId:
      if (ws) {
        // Both texts are overwritten with those of the workstation's member data, whatever was
        // typed before.
        r.rightsNotice = ws->instrumentMember.rightsText;
        r.contact = ws->instrumentMember.contactText;
      }
      return refreshFields();
    case kFolderListId:
      editFolderList();
      return true;
    case kSpaceListId:
      editSpaceList();
      return true;
    case kDistributeId:
      r.extraFlag = !r.extraFlag;
      return refreshFields();
    case kSaveId:
      // The command counts as handled whether or not saving succeeds. After a failure the dialog
      // simply stays open.
      saveToFile();
      return true;
    case kSaveAsId:
      saveAsNew();
      return true;
    default:
      return false;
  }
}

bool suGuiwInstInfoDlg::onEditCommitted(int id, qoStr text) {
  if (!instrument) return false;
  suPresetStore& r = instrument->header;
  switch (id) {
    case kNameId:
      // The text is stored as typed. Whether it can serve as a file name is tested only in
      // moveToFolder().
      r.name = text;
      break;
    case kRightsId:
      r.rightsNotice = text;
      break;
    case kContactId:
      r.contact = text;
      break;
    case kMemoId:
      r.memo = text;
      break;
    default:
      return false;
  }
  return refreshFields();
}

// ---- place lists -----------------------------------------------------------------

int suGuiwInstInfoDlg::runPlaceList(suGuiwPlaceListDlg& editor) { return editor.runWithLook(*this, look); }

bool suGuiwInstInfoDlg::editFolderList() {
  if (!instrument) return suGuiwInstInfoFail(__LINE__);
  suPresetStore& r = instrument->header;
  suGuiwFolderListDlg editor;
  editor.setWorkstation(ws, r.folder);
  // The chosen folder is taken over only for the answer 1.
  if (runPlaceList(editor) == 1) moveToFolder(editor.currentName());
  // Folders on disk may have changed whatever the answer.
  fillFolderChoices();
  // If the folder is no longer among the choices, the record is moved to no folder rather than
  // left pointing at a missing one.
  if (r.folder.length() > 0 && !listHasLabel(folderList.choices, r.folder)) moveToFolder("");
  return refreshFields();
}

bool suGuiwInstInfoDlg::editSpaceList() {
  if (!instrument) return suGuiwInstInfoFail(__LINE__);
  suPresetStore& r = instrument->header;
  suGuiwSpaceListDlg editor;
  // The editor lists spaces: a "space/folder" value starts at its space.
  qoStr space = r.distSpace;
  const int slash = space.find(qoStr("/"));
  // For "A/B" the slash is at 1 and "A" remains. A text without a slash, or with one at the very
  // start, is passed on unchanged.
  if (slash > 0) space = space.left(slash);
  editor.setWorkstation(ws, space);
  if (runPlaceList(editor) == 1) r.distSpace = editor.currentName();
  fillSpaceChoices();
  // The choices were rebuilt just above, so a space removed in the editor is noticed here and
  // cleared from the record.
  if (r.distSpace.length() > 0 && !listHasLabel(spaceList.choices, r.distSpace)) r.distSpace = "";
  return refreshFields();
}

// ---- saving ----------------------------------------------------------------------

bool suGuiwInstInfoDlg::saved(bool result) {
  // Shared end of both ways to save. A failed or abandoned save leaves the dialog open with its
  // edits; a successful one refreshes the host's views before the dialog ends.
  if (!result) return false;
  if (muiMain* host = muiMain::instance()) host->refreshScoreViews();
  endOk();
  return true;
}

bool suGuiwInstInfoDlg::saveToFile() {
  // Overwriting goes through the workstation and cannot work without it, while saveAsNew() needs
  // only the instrument and passes null services when there is no workstation.
  if (!instrument || !ws) return suGuiwInstInfoFail(__LINE__);
  return saved(ws->saveInstrument(this, instrument));
}

bool suGuiwInstInfoDlg::saveAsNew() {
  if (!instrument) return suGuiwInstInfoFail(__LINE__);
  return saved(instrument->saveAs(this, ws ? ws->services() : nullptr));
}
