/*
 * Shows the installer's choices, holds them in its controls and in the application's base folders,
 * and starts the installation from OK. attach must come before onCreate, which loads the defaults,
 * lays the saved options over them and refreshes. After a change of base or mode,
 * app->updateInstallFolder works out the install folder, and refresh copies the result into the
 * field and the target line. Presses arrive in controlsPointerDown, button clicks in onCommandId
 * and edited text in controlsEditedText.
 */
#include "qowConfigPage.h"

#include "qoCtrlChecks.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoPathText.h"
#include "qoPoint.h"
#include "qoaInstall.h"
#include "qocInstallOptions.h"
#include "qocShellLinks.h"

static const char* const kMessageText = "※ OK ボタンを押すとセットアップが始まります。";

qowConfigPage::qowConfigPage() : app(nullptr) {
  className = "qowConfigPage";
  // The list gives the drawing order. The mode captions and radios are left out of it: they are
  // never drawn, but mode still reads the state of the two radios.
  qoCtrl* order[] = {&locationCaption, &locationField, &browseButton,   &targetLine,
                     &associationCaption, &startMenuCheck, &startMenuLabel, &desktopCheck,
                     &desktopLabel,    &extensionCheck, &extensionLabel, &allUsersRadio,
                     &allUsersLabel,   &thisUserRadio,  &thisUserLabel,  &messageLine,
                     &defaultsButton,  &okButton,       &cancelButton};
  for (qoCtrl* c : order) drawn.append(c);
  scopeGroup.append(&allUsersRadio);
  scopeGroup.append(&thisUserRadio);
  modeGroup.append(&fixedRadio);
  modeGroup.append(&unpackedRadio);
}

qowConfigPage::~qowConfigPage() {}

static bool labelText(qoCtrlType1& label, qoColorSet* style, qoStr text, int alignment) {
  return label.attachText(style, text, alignment);
}

bool qowConfigPage::attach(qoaInstall* application) {
  if (!application) return false;
  app = application;
  qoColorSet* style = &app->style;
  labelText(locationCaption, style, "インストール場所", 1);
  locationField.setOwner(style);
  locationField.setId(kLocationId);
  browseButton.attachWithText(style, "参照");
  browseButton.setId(kBrowseId);
  labelText(targetLine, style, "", 1);
  labelText(associationCaption, style, "関連付けの設定", 1);
  labelText(startMenuLabel, style, "ｽﾀｰﾄﾒﾆｭｰに登録", 1);
  labelText(desktopLabel, style, "ﾃﾞｽｸﾄｯﾌﾟにｱｲｺﾝを作成", 1);
  labelText(extensionLabel, style, "拡張子の登録(推奨)", 1);
  labelText(allUsersLabel, style, "全てのユーザで使用", 1);
  labelText(thisUserLabel, style, "このユーザでのみ使用", 1);
  labelText(messageLine, style, kMessageText, 1);
  defaultsButton.attachWithText(style, "初期値をﾛｰﾄﾞ");
  defaultsButton.setId(kDefaultsId);
  okButton.attachWithText(style, "OK");
  okButton.setId(kOkId);
  cancelButton.attachWithText(style, "ｷｬﾝｾﾙ");
  cancelButton.setId(kCancelId);
  labelText(modeCaption, style, "セットアップ方法", 1);
  labelText(fixedLabel, style, "固定した場所へインストール", 1);
  labelText(unpackedLabel, style, "zip 解凍のみで使用", 1);
  qocSetupCheck* checks[] = {&startMenuCheck, &desktopCheck, &extensionCheck};
  for (qocSetupCheck* c : checks) {
    c->setOwner(style);
    // The controls keep pointers to pictures inside app->style, so the application must outlive
    // the page's drawing.
    c->setImages(&app->style.checkBox, &app->style.checkMark);
  }
  qocSetupCheck* radios[] = {&allUsersRadio, &thisUserRadio, &fixedRadio, &unpackedRadio};
  for (qocSetupCheck* r : radios) {
    r->setOwner(style);
    r->setImages(&app->style.radioFrame, &app->style.radioDot);
  }
  return true;
}

bool qowConfigPage::onCreate() {
  guiWinChild::onCreate();
  // The defaults go first because loadSavedOptions may leave values alone: it changes nothing
  // without a product key, and a record of mode 1 replaces only mode1Base.
  loadDefaults();
  loadSavedOptions();
  return refresh();
}

// With neither radio on, the mode is 1. A press cannot change it, as controlsPointerDown does not
// test these radios; it comes from loadSavedOptions, and loadDefaults clears it back to 1.
int qowConfigPage::mode() {
  if (fixedRadio.state()) return 2;
  if (unpackedRadio.state()) return 3;
  return 1;
}

// All users wins in doubt: with both radios on or both off the scope is 1, and only the second
// radio alone gives 2.
int qowConfigPage::scope() { return !allUsersRadio.state() && thisUserRadio.state() ? 2 : 1; }

bool qowConfigPage::refresh() {
  if (!app) return false;
  locationField.setText(withRootBackslash(app->currentBase));
  targetLine.setText(qoStr("場所：") + withRootBackslash(app->installFolder));
  messageLine.setText(kMessageText);
  updateEnabled();
  if (hwnd) redraw();
  return true;
}

bool qowConfigPage::updateEnabled() {
  int m = mode();
  // Mode 3 takes no location from the page. The scope counts in mode 1 alone, which matches
  // saveOptions, where the other modes record scope 2.
  bool location = m == 1 || m == 2;
  locationCaption.setDisabled(!location);
  locationField.setDisabled(!location);
  browseButton.setDisabled(!location);
  qoCtrl* scopeControls[] = {&allUsersRadio, &allUsersLabel, &thisUserRadio, &thisUserLabel};
  for (qoCtrl* c : scopeControls) c->setDisabled(m != 1);
  bool busy = app && app->busy;
  okButton.setDisabled(busy);
  cancelButton.setDisabled(busy);
  return true;
}

bool qowConfigPage::loadDefaults() {
  if (!app) return false;
  // Both bases are filled whatever the mode, so each mode has a folder to start from when it is
  // selected later.
  app->mode1Base = programFilesFolder(hwnd);
  app->mode2Base = systemDrive(hwnd);
  selectRadio(scopeGroup, &allUsersRadio);
  startMenuCheck.setState(true);
  desktopCheck.setState(true);
  extensionCheck.setState(true);
  clearRadioGroup(modeGroup);
  return app->updateInstallFolder();
}

bool qowConfigPage::loadSavedOptions() {
  if (!app || app->setup.productKey.length() == 0) return true;
  qocInstallOptions saved;
  if (!loadInstallOptions(HKEY_LOCAL_MACHINE, app->setup.productKey, saved)) return loadDefaults();
  // Clearing first means that a saved mode of 1, or a number other than 2 and 3, leaves both
  // radios off, which mode reads as 1.
  clearRadioGroup(modeGroup);
  if (saved.mode == 2) selectRadio(modeGroup, &fixedRadio);
  if (saved.mode == 3) selectRadio(modeGroup, &unpackedRadio);
  selectRadio(scopeGroup, saved.scope == 2 ? &thisUserRadio : &allUsersRadio);
  extensionCheck.setState(saved.registerExtensions != 0);
  startMenuCheck.setState(saved.startMenu != 0);
  desktopCheck.setState(saved.desktop != 0);
  // saveOptions records the whole install folder, while the page edits the folder above the
  // product's own. With the product folder "Abc", "C:\Program Files\Abc" becomes the base
  // "C:\Program Files". In mode 3 neither base takes it.
  qoStr base = parentIfLastIs(saved.folder, app->setup.productFolder);
  if (saved.mode == 1) app->mode1Base = base;
  if (saved.mode == 2) app->mode2Base = base;
  return app->updateInstallFolder();
}

bool qowConfigPage::browse() {
  qoFileAccess* files = qoFileAccess::instance();
  qoFileAccess local;
  if (!files) files = &local;
  qoStr chosen;
  if (!files->browseFolder(&chosen, hwnd, "ｲﾝｽﾄｰﾙ場所の選択")) return false;
  return setLocation(chosen);
}

bool qowConfigPage::setLocation(qoStr text) {
  if (!app) return false;
  int m = mode();
  // An emptied text brings back the mode's default folder instead of an empty base. In mode 3
  // neither base changes.
  if (m == 1) app->mode1Base = text.length() > 0 ? text : programFilesFolder(hwnd);
  if (m == 2) app->mode2Base = text.length() > 0 ? text : systemDrive(hwnd);
  return app->updateInstallFolder();
}

bool qowConfigPage::reloadDefaults() {
  loadDefaults();
  return refresh();
}

// Returns 0 on success, 12 without a product key and 35 when the record cannot be written. attach
// must have run before.
int qowConfigPage::saveOptions() {
  qoStr pk = app->setup.productKey;
  if (pk.length() == 0) return 12;
  // The old records under both roots are deleted first, so that none is left beside the new one,
  // which goes to the machine root that loadSavedOptions reads.
  deleteInstallOptions(HKEY_CURRENT_USER, pk);
  deleteInstallOptions(HKEY_LOCAL_MACHINE, pk);
  qocInstallOptions record;
  record.mode = mode();
  record.scope = record.mode == 1 ? scope() : 2;
  record.registerExtensions = extensionCheck.state() ? 1 : 0;
  record.startMenu = startMenuCheck.state() ? 1 : 0;
  record.desktop = desktopCheck.state() ? 1 : 0;
  record.folder = app->installFolder;
  return saveInstallOptions(HKEY_LOCAL_MACHINE, pk, record) ? 0 : 35;
}

bool qowConfigPage::confirm() {
  if (!app) return false;
  HWND frame = app->frame.hwnd;
  qoMessageBox* boxes = qoMessageBox::instance();
  // Without a folder the setup does not start and busy stays untouched; the answer is still true,
  // because the click has been dealt with.
  if (app->installFolder.length() == 0) {
    if (boxes) boxes->info(frame, "インストール先を設定してください。");
    return true;
  }
  // busy has to be set before updateEnabled, which reads it to lock OK and Cancel. The redraw
  // shows them locked before runSetup takes over.
  app->busy = true;
  updateEnabled();
  if (hwnd) redraw();
  EnableWindow(frame, FALSE);
  // The flag is read again after the run, so one left from an earlier attempt would make this run
  // look interrupted.
  app->progress.clearCancel();
  int result = app->runSetup(frame, &messageLine);
  if (boxes) {
    // The cancel flag comes before the result, so an interrupted run gets its own message whatever
    // number it returned. Result 18 names the two paths of the job that failed, and a number
    // without a branch of its own is shown as it is: 9 gives "ERR(9)".
    if (app->progress.cancelled) {
      boxes->error(frame, "セットアップが中断されました。");
    } else if (result == 0) {
      boxes->info(frame, "セットアップが完了しました。");
    } else if (result == 1) {
      boxes->error(frame, "セットアップがキャンセルされました。");
    } else if (result == 18) {
      boxes->writeFailed(frame, app->job.destinationPath, app->job.sourcePath);
    } else {
      boxes->error(frame, strFormat("セットアップに失敗しました。ERR(%d)", result));
    }
  }
  app->busy = false;
  // The frame is enabled only after the message has been shown, so the page takes no second OK in
  // between.
  EnableWindow(frame, TRUE);
  // Only result 0 ends the installer. After any other result the page stays open for another try;
  // refresh unlocks the buttons, since busy is false by now, and puts the standard text back into
  // the message line that runSetup was given.
  if (result == 0) PostQuitMessage(0);
  refresh();
  return true;
}

bool qowConfigPage::preferredSize(int& width, int& height) {
  width = kPageWidth;
  // Without an application there is no row height to ask for: the height is then just 30 and the
  // answer false.
  height = (app ? app->style.layout.rowsHeight(5) : 0) + 30;
  return app != nullptr;
}

bool qowConfigPage::onLayout() { return placeControls(); }

bool qowConfigPage::placeControls() {
  if (!app) return false;
  int m = app->style.margin();
  int h = app->style.rowHeight();
  int x = clientRect.x + m;
  int y = clientRect.y + m;
  int areaWidth = clientRect.width - 2 * m;
  int areaBottom = clientRect.y + clientRect.height - m;
  int areaRight = x + areaWidth;
  // The distance from one row to the next is a row and a margin. With a row height of 20 and a
  // margin of 5 the five rows start at y, y + 25, y + 50, y + 75 and y + 100.
  int pitch = h + m;
  // Row 1: caption, field, browse.
  locationCaption.setBounds(x, y, 110, h);
  locationField.setBounds(x + 110, y, 350, h);
  browseButton.setBounds(x + 110 + 350 + m, y, 60, h);
  // Row 2: the install folder.
  y += pitch;
  targetLine.setBounds(x + 10, y, areaWidth - (x + 10), h);
  // Row 3.
  y += pitch;
  associationCaption.setBounds(x, y, areaWidth, h);
  // Row 4: the three switches with their labels.
  y += pitch;
  int cx = x + 10;
  startMenuCheck.setBounds(cx, y, 16, h);
  startMenuLabel.setBounds(cx + 16, y, 110, h);
  cx += 16 + 110 + m;
  desktopCheck.setBounds(cx, y, 16, h);
  desktopLabel.setBounds(cx + 16, y, 140, h);
  cx += 16 + 140 + m;
  extensionCheck.setBounds(cx, y, 16, h);
  extensionLabel.setBounds(cx + 16, y, 130, h);
  // Row 5: the scope.
  y += pitch;
  cx = x + 10;
  allUsersRadio.setBounds(cx, y, 16, h);
  allUsersLabel.setBounds(cx + 16, y, 120, h);
  cx += 16 + 120 + m;
  thisUserRadio.setBounds(cx, y, 16, h);
  thisUserLabel.setBounds(cx + 16, y, 140, h);
  // Bottom band: buttons from the right, the message line at the left.
  int top = areaBottom - (h + 3 * m);
  // Together with top this ends the buttons at areaBottom - m, which is two margins above the
  // page's lower edge.
  int bh = h + 2 * m;
  // bx is the right edge of the next button. Each step to the left takes off the width of the
  // button just placed and a margin.
  int bx = areaRight - m;
  cancelButton.setBounds(bx - 80, top, 80, bh);
  bx -= 80 + m;
  okButton.setBounds(bx - 80, top, 80, bh);
  bx -= 80 + m;
  defaultsButton.setBounds(bx - 100, top, 100, bh);
  // 400 wide unless the buttons leave less: the line ends a margin before
  // the first of them, so no button covers its text.
  int lineWidth = bx - 100 - m - x;
  // In a page at x 0 that is 600 wide with a margin of 5, bx is 420 by now, so the line gets 420 -
  // 100 - 5 - 5 = 310 and the limit does not apply. A very narrow page gives a negative width,
  // which becomes 0.
  if (lineWidth > 400) lineWidth = 400;
  if (lineWidth < 0) lineWidth = 0;
  messageLine.setBounds(x, top + (30 - h) / 2, lineWidth, h);
  // The hidden mode group never takes a point.
  qoCtrl* hidden[] = {&modeCaption, &fixedRadio, &fixedLabel, &unpackedRadio, &unpackedLabel};
  for (qoCtrl* c : hidden) c->setBounds(0, 0, 0, 0);
  return true;
}

bool qowConfigPage::drawContent(qoDraw& draw) {
  for (int i = 0; i < drawn.count(); ++i) drawn.get(i)->draw(&draw, 0, 0);
  return true;
}

// Handles presses of button 1 only. A press on a button or in the field returns at once, since its
// effect comes later through onCommandId or controlsEditedText; a press on a check box or radio
// takes effect here and ends in refresh.
int qowConfigPage::controlsPointerDown(qoCtrlEvent* event) {
  if (!app || event->button != 1) return 0;
  qoPoint point;
  point.set(event->x, event->y);
  int taken = 0;
  qoCtrlType3* buttons[] = {&browseButton, &defaultsButton, &okButton, &cancelButton};
  for (qoCtrlType3* b : buttons) {
    if (b->hitTest(event->x, event->y)) return trackPointer(event, b) ? 1 : 0;
  }
  if (locationField.hitTest(event->x, event->y)) return editElement(0, &locationField) ? 1 : 0;
  struct Pair {
    qocSetupCheck* box;
    qoCtrl* label;
  };
  Pair checks[] = {{&startMenuCheck, &startMenuLabel},
                   {&desktopCheck, &desktopLabel},
                   {&extensionCheck, &extensionLabel}};
  for (const Pair& p : checks) {
    // The label counts as part of its box, so a press on either one toggles the check.
    if (hitEither(p.box, p.label, point)) {
      toggleCheck(p.box);
      taken = 1;
    }
  }
  Pair radios[] = {{&allUsersRadio, &allUsersLabel}, {&thisUserRadio, &thisUserLabel}};
  for (const Pair& p : radios) {
    if (hitEither(p.box, p.label, point)) {
      selectRadio(scopeGroup, p.box);
      taken = 1;
    }
  }
  // This also runs when the press hit nothing; taken is then still 0.
  refresh();
  return taken;
}

int qowConfigPage::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id != kLocationId) return 0;
  setLocation(text);
  // Puts the base that setLocation settled on back into the field, so in mode 1 or 2 an emptied
  // field shows the default folder again.
  refresh();
  return 1;
}

bool qowConfigPage::onCommandId(WPARAM wParam, LPARAM lParam) {
  // Only the buttons' clicks: the editor's own notifications carry a code.
  if (HIWORD(wParam) != 0) return guiWinChild::onCommandId(wParam, lParam);
  switch ((int)LOWORD(wParam)) {
    case kBrowseId:
      // A cancelled folder choice skips the refresh, as nothing has changed, but the command still
      // counts as handled.
      if (browse()) refresh();
      return true;
    case kDefaultsId:
      return reloadDefaults();
    case kOkId:
      return confirm();
    case kCancelId:
      // Leaves without calling saveOptions, so the choices made on the page are not recorded.
      PostQuitMessage(0);
      return true;
    default:
      return guiWinChild::onCommandId(wParam, lParam);
  }
}
