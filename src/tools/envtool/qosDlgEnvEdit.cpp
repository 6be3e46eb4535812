/*
 * Adds an environment (mode 1) or changes the name of an existing one (other modes). It works on
 * its own record, copied from the source in init, so cancelling leaves the source alone. Typed
 * text arrives in controlsEditedText and a picked folder in chooseHome; both change the record,
 * and refresh then writes the record back into the fields. The record, not the fields, therefore
 * holds the current values, and endOk tests the folder derived from it.
 */
#include "qosDlgEnvEdit.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoMessageBox.h"
#include "qosEnvFolder.h"
#include "qosEnvToolData.h"
#include "qosToolBox.h"

static const int kEditLeft = 1;

enum {
  kEditNameId = 114,
  kEditSuffixId = 115,
  kEditHomeId = 116,
  kEditChooseId = 117,
  kEditOkId = 118,
  kEditCancelId = 119
};

qosDlgEnvEdit::qosDlgEnvEdit() : mode(1), data(nullptr) {}

qosDlgEnvEdit::~qosDlgEnvEdit() {}

bool qosDlgEnvEdit::preferredSize(int& width, int& height) {
  width = 700;
  height = 180;
  return true;
}

bool qosDlgEnvEdit::onBuildContent() {
  controls.clear();
  nameCaption.attachText(look, "ユーザ環境名", kEditLeft);
  nameField.setOwner(look);
  suffixCaption.attachText(look, "サフィックス", kEditLeft);
  suffixField.setOwner(look);
  suffixExample.attachText(look, "例：01 (必要に応じフォルダの後ろに追加する名称を指定できます)",
                           kEditLeft);
  homeCaption.attachText(look, "ホームフォルダ", kEditLeft);
  homeField.setOwner(look);
  chooseButton.attachWithText(look, "選択");
  recommendation.attachText(look, "※ ホームフォルダは「 ドキュメント＋サフィックス 」を推奨します。",
                            kEditLeft);
  location.attachText(look, "", kEditLeft);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  controls.add(&nameCaption);
  controls.addWithId(&nameField, kEditNameId);
  controls.add(&suffixCaption);
  controls.addWithId(&suffixField, kEditSuffixId);
  controls.add(&suffixExample);
  controls.add(&homeCaption);
  controls.addWithId(&homeField, kEditHomeId);
  controls.addWithId(&chooseButton, kEditChooseId);
  controls.add(&recommendation);
  controls.add(&location);
  controls.addWithId(&okButton, kEditOkId);
  controls.addWithId(&cancelButton, kEditCancelId);
  layoutControls();
  return refresh();
}

bool qosDlgEnvEdit::layoutControls() {
  if (!look) return false;
  int g = look->layout.cellGap;
  int h = look->layout.rowHeight;
  int x0 = contentRect.x + g;
  int y0 = contentRect.y + g;
  int W = contentRect.width - 2 * g;
  int H = contentRect.height - 2 * g;
  auto rowY = [&](int n) { return y0 + (n - 1) * (h + g); };
  nameCaption.setBounds(x0, rowY(1), 100, h);
  nameField.setBounds(x0 + 100, rowY(1), 150, h);
  homeCaption.setBounds(x0, rowY(2), 100, h);
  homeField.setBounds(x0 + 100, rowY(2), 400, h);
  chooseButton.setBounds(x0 + 500 + g, rowY(2), 50, h);
  suffixCaption.setBounds(x0, rowY(3), 100, h);
  suffixField.setBounds(x0 + 100, rowY(3), 150, h);
  // The example takes the rest of the row: x0 10, g 4 and W 680 give a start of 264 and a width of
  // 422.
  int exampleX = x0 + 250 + g;
  suffixExample.setBounds(exampleX, rowY(3), x0 + W - g - exampleX, h);
  recommendation.setBounds(x0, rowY(4), W - 2 * g, h);
  location.setBounds(x0, rowY(5), W - 2 * g - 100, h);
  int buttonHeight = h + 2 * g;
  int bottom = y0 + H - g - buttonHeight;
  int cancelX = x0 + W - g - 80;
  cancelButton.setBounds(cancelX, bottom, 80, buttonHeight);
  okButton.setBounds(cancelX - g - 80, bottom, 80, buttonHeight);
  return true;
}

// Overwrites the fields from the record, so a refused suffix vanishes from its field and a name
// replaced by the default shows at once.
bool qosDlgEnvEdit::refresh() {
  nameField.setText(record.name);
  suffixField.setText(record.sub);
  homeField.setText(record.home);
  location.setText(qoStr("場所：") + record.folder);
  updateStates();
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool qosDlgEnvEdit::updateStates() {
  // Outside mode 1 the folder is settled: whatever could move it is locked, and only the name
  // stays open to change.
  bool locked = mode != 1;
  qoCtrl* addOnly[] = {&suffixCaption, &suffixField,    &suffixExample, &homeCaption,
                       &homeField,     &recommendation, &chooseButton};
  for (qoCtrl* control : addOnly) control->setDisabled(locked);
  nameField.setDisabled(false);
  okButton.setDisabled(false);
  cancelButton.setDisabled(false);
  return true;
}

bool qosDlgEnvEdit::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qosDlgEnvEdit::controlsPointerDown(qoCtrlEvent* event) {
  qoCtrlType20* fields[] = {&nameField, &suffixField, &homeField};
  for (qoCtrlType20* field : fields) {
    if (field->hitTest(event->x, event->y)) {
      // The editor starts with the field's present text and reports under the element's id, which
      // controlsEditedText switches on.
      return editElementAs(&content, field->elementId, field, field->text()) ? 1 : 0;
    }
  }
  qoCtrl* buttons[] = {&chooseButton, &okButton, &cancelButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(event->x, event->y)) {
      return trackPointer(event, button) ? 1 : 0;
    }
  }
  return 0;
}

bool qosDlgEnvEdit::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  // The editor's own notifications carry a code; the buttons' clicks none.
  if (HIWORD(wParam) != 0) return false;
  switch (LOWORD(wParam)) {
    case kEditChooseId:
      return chooseHome();
    case kEditOkId:
      endOk();
      return true;
    case kEditCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

int qosDlgEnvEdit::controlsEditedText(qoWin*, int id, qoStr text) {
  switch (id) {
    case kEditNameId:
      // An edit never leaves the name empty; a default takes its place.
      record.name = text.length() == 0 ? qoStr("新規") : text;
      break;
    case kEditSuffixId: {
      qosEnv typed;
      // The check runs on a scratch record, in the form setSub gives the text, so it judges what
      // would be stored and not the raw typing.
      typed.setSub(text);
      // A suffix that names another place would put the folder outside
      // its home; the field keeps what it had.
      if (isEnvironmentSuffix(typed.sub)) {
        record.setSub(text);
        // Needed after a change of suffix or home, because endOk looks up and creates
        // record.folder.
        record.updateFolder();
      }
      break;
    }
    case kEditHomeId:
      setHomeFolder(text);
      break;
    default:
      return 0;
  }
  refresh();
  return 1;
}

int qosDlgEnvEdit::endOk() {
  // The other modes cannot move the folder, so it needs no check; a lookup could even find the
  // edited environment itself and refuse it.
  if (mode != 1) return qoWinDialogStd::endOk();
  if (data) {
    // Looked up before any folder is created, so a place already in use leaves nothing new on
    // disk.
    qosEnv* user = data->environments.findByFolder(record.folder);
    if (user) {
      toolBoxes().warning(hwnd, qoStr("指定の場所は「 ") + user->name +
                                    " 」のユーザ環境で既に使用されています。別の場所を決めてください。");
      return 0;
    }
  }
  if (!files.folderExists(record.folder)) {
    int answer = toolBoxes().askYesNoCancel(
        hwnd, qoStr("フォルダ「 ") + record.folder + " 」は存在しません。作成しますか？");
    // Answer 1 creates the folder, 2 accepts the missing folder as it is, and any other answer
    // goes back to the open dialog.
    if (answer == 1) {
      if (!files.createFolderPath(record.folder)) {
        toolBoxes().error(hwnd,
                          "フォルダの作成に失敗しました。指定の場所は使用できない可能性があります。"
                          "別の場所を決めてください。");
        return 0;
      }
    } else if (answer != 2) {
      return 0;
    }
  }
  return qoWinDialogStd::endOk();
}

bool qosDlgEnvEdit::chooseHome() {
  qoStr chosen;
  // A false answer ends here with the record unchanged.
  if (!files.browseFolder(&chosen, hwnd, "ホームフォルダを選択してください。")) return false;
  return setHomeFolder(chosen);
}

// Takes the text as home, then undoes the case where it names an environment folder instead of a
// home. With the personal folder "D:\Docs" and N for the fixed name in prefix, "D:\Docs\N 02" is
// split: home becomes "D:\Docs" and " 02" goes to setSub. Without the split, the environment
// folder itself would stay as the home.
bool qosDlgEnvEdit::setHomeFolder(qoStr text) {
  qoStr personal = files.personalFolder(hwnd);
  // Empty text falls back to the personal folder.
  record.setHome(text.length() == 0 ? personal : text);
  record.updateFolder();
  qoStr prefix = personal + "\\Tarnwick Melvora";
  int n = prefix.length();
  if (text.length() >= n && text.left(n) == prefix) {
    qoStr rest = text.from(n);
    // Only the folder itself or it with " <suffix>": "...Melvora2" and
    // "...Melvora\x" are other folders, kept as the home they name.
    bool split = rest.length() == 0;
    // An empty rest has already set split, so there is a first character to read here.
    if (!split && rest.charAt(0) == ' ') {
      qosEnv typed;
      typed.setSub(rest);
      // The length test turns down a rest from which setSub leaves nothing.
      split = typed.sub.length() > 0 && isEnvironmentSuffix(typed.sub);
    }
    if (split) {
      record.setSub(rest);
      // Replaces the home set above, which still held the whole path; the folder must then be
      // derived again.
      record.setHome(personal);
      record.updateFolder();
    }
  }
  return refresh();
}

// The fields are not filled here but by the refresh that ends onBuildContent, so init comes first.
// A null source keeps the record as it stands, and null toolData makes endOk skip the search for a
// folder in use.
bool qosDlgEnvEdit::init(qosEnvToolData* toolData, const qosEnv* source, int dialogMode) {
  data = toolData;
  mode = dialogMode;
  if (source) record.copyFrom(*source);
  const char* verb = mode == 1 ? "追加" : mode == 2 ? "編集" : "設定";
  setTitle(qoStr("ユーザ環境の") + verb);
  return true;
}
