/*
 * A dialog that copies sound data from an old folder tree to the current sound folder, giving some
 * files a new extension; contents are copied as they are. setup fills in the two folders, then run
 * searches with findTargets, copies with convertAll and puts the dialog back with resetNotice.
 * Messages are still dispatched during the search, so busy guards against a second run and against
 * edits of the source folder, and cancelRequested carries a request to close until run can act on
 * it.
 */
#include "qocGuiwAudioEnvConv.h"

#include <windows.h>
#include <shlobj.h>

#include "qoCtrl.h"
#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoReg.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "suRack.h"

// defaultSourceFolder reads this key's default value under HKEY_CURRENT_USER.
const char* const qocGuiwAudioEnvConv::kRegistryKey = "Software\\Tarnwick\\product\\audio\\path.user";

static const char* const kAudioEnvConvTag = "qocGuiwAudioEnvConv";
static const int kAudioEnvConvWidth = 600;
static const int kAudioEnvConvHeight = 120;
static const char* const kAudioEnvConvNotice =
    "※ 必ず説明書の内容を理解してから実行ボタンを押してください。変換を行った後でも変換前フォル"
    "ダの内容はそのまま残りますので、変換前フォルダが不要になりましたら手動で削除してください。";

namespace {

struct audioEnvConvSearch {
  const char* folder;
  const char* extension;
};

// Indexed by the list enum: the folder below the source and the extension.
const audioEnvConvSearch kAudioEnvConvSearches[qocGuiwAudioEnvConv::kListCount] = {
    {"\\prs", "zqxprs"},
    {"\\wave", "wav"},
    {"\\inst\\Work Preset", "zqwork"},
    {"\\inst\\System Preset", "zqinst"},
    {"\\inst\\Work Preset", "zqawork"},
    {"\\inst\\System Preset", "zqainst"},
};

// Pending messages go through, so the window stays painted and "閉じる" or
// the close box can ask to stop.
bool audioEnvConvKeepSearching(intptr_t user) {
  auto* dialog = reinterpret_cast<qocGuiwAudioEnvConv*>(user);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message has been taken off the queue here, so it is posted again for the outer
      // message loop to see.
      PostQuitMessage((int)msg.wParam);
      dialog->cancelRequested = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !dialog->cancelRequested;
}

// Two old extensions share each new instrument extension, so two source files can end up with one
// target name. Other extensions, such as wav, pass through unchanged.
qoStr audioEnvConvNewExtension(qoStr extension) {
  if (extension == "zqainst" || extension == "zqinst") return "vqsinst";
  if (extension == "zqawork" || extension == "zqwork") return "vqswork";
  if (extension == "zqxprs") return "prs";
  return extension;
}

bool audioEnvConvInfo(HWND owner, const char* text) {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) return boxes->info(owner, text);
  qoMessageBoxShow(owner, text, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  return true;
}

}  // namespace

qocGuiwAudioEnvConv::qocGuiwAudioEnvConv()
    : busy(false), cancelRequested(false), failedCopies(0) {
  className = "qocGuiwAudioEnvConv";
  title = "Audio 環境変換ツール";
  look = &colours;
}

qocGuiwAudioEnvConv::~qocGuiwAudioEnvConv() {}

bool qocGuiwAudioEnvConv::preferredSize(int& width, int& height) {
  width = kAudioEnvConvWidth;
  height = kAudioEnvConvHeight;
  return true;
}

bool qocGuiwAudioEnvConv::onBuildContent() {
  // Emptied first, so building the content again does not list the controls twice.
  controls.clear();
  sourceLabel.attachText(look, "変換前フォルダ", 1);
  sourceField.attachWithText(look, "");
  sourceField.setAlignment(1);
  browseButton.attachWithText(look, "…");
  destinationLabel.attachText(look, "変換後フォルダ", 1);
  destinationField.attachWithText(look, "");
  destinationField.setAlignment(1);
  noticeLabel.attachText(look, kAudioEnvConvNotice, 0);
  noticeLabel.setWrap(true);
  runButton.attachWithText(look, "実行");
  closeButton.attachWithText(look, "閉じる");
  manualButton.attachWithText(look, "説明書");
  controls.add(&sourceLabel);
  controls.addWithId(&sourceField, kSourceFieldId);
  controls.addWithId(&browseButton, kBrowseId);
  controls.add(&destinationLabel);
  controls.addWithId(&destinationField, kDestinationFieldId);
  controls.add(&noticeLabel);
  controls.addWithId(&runButton, kRunId);
  controls.addWithId(&closeButton, kCloseId);
  controls.addWithId(&manualButton, kManualId);
  layoutControls();
  // Also clears the run state and fills both fields, so the controls have to be attached by now.
  return resetNotice();
}

int qocGuiwAudioEnvConv::endCancel() {
  // A running search sees the flag at its next entry and unwinds; the
  // dialog ends once run has returned to the message loop.
  cancelRequested = true;
  if (busy) return 0;
  return qoWinDialogStd::endCancel();
}

bool qocGuiwAudioEnvConv::layoutControls() {
  const int m = 4;
  const int r = 20;
  const int b = look ? look->layout.valueC : 22;
  const int step = r + m;
  int x = contentRect.x + m;
  int y = contentRect.y + m;
  sourceLabel.setBounds(x, y, 100, r);
  sourceField.setBounds(x + 100, y, 400, r);
  browseButton.setBounds(x + 500 + m, y, 30, r);
  y += step;
  destinationLabel.setBounds(x, y, 100, r);
  destinationField.setBounds(x + 100, y, 400, r);
  y += step;
  const int width = contentRect.width - 2 * m;
  noticeLabel.setBounds(x, y, width, r * 4 + m * 3);
  const int bottom = contentRect.y + contentRect.height - m - b;
  const int right = contentRect.x + contentRect.width - m;
  closeButton.setBounds(right - 100, bottom, 100, b);
  // Measured from the right edge: the close button takes the last 100 pixels, then comes a gap of
  // 4, and this button ends at right - 104.
  runButton.setBounds(right - 200 - m, bottom, 100, b);
  manualButton.setBounds(x, bottom, 100, b);
  return true;
}

bool qocGuiwAudioEnvConv::refreshValues() {
  sourceField.setText(sourceFolder);
  sourceField.fitToWidth(sourceFolder, &metrics);
  destinationField.setText(destinationFolder);
  destinationField.fitToWidth(destinationFolder, &metrics);
  updateEnabled();
  // Values can be refreshed before the content has a window, and then there is nothing to redraw.
  if (content.hwnd) content.requestRedraw();
  return true;
}

// The close and manual buttons are left out on purpose: closing is how a running search is
// stopped. The destination is for display and stays disabled whether busy or not.
bool qocGuiwAudioEnvConv::updateEnabled() {
  sourceField.setDisabled(busy);
  browseButton.setDisabled(busy);
  runButton.setDisabled(busy);
  destinationField.setDisabled(true);
  return true;
}

bool qocGuiwAudioEnvConv::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int qocGuiwAudioEnvConv::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Buttons are tested before the busy check, so the close button still answers during a search;
  // the fields below it do not.
  qoCtrl* buttons[] = {&runButton, &closeButton, &manualButton, &browseButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(event->x, event->y)) return trackPointer(event, button) ? 1 : 0;
  }
  if (busy) return 0;
  if (sourceField.hitTest(event->x, event->y))
    return editElementAs(&content, kSourceFieldId, &sourceField, sourceFolder) ? 1 : 0;
  if (destinationField.hitTest(event->x, event->y))
    return editElementAs(&content, kDestinationFieldId, &destinationField, destinationFolder) ? 1 : 0;
  return 0;
}

bool qocGuiwAudioEnvConv::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // The dialog's own ids are tried first; whatever onControlCommand answers false to goes on to
  // the base class.
  if (onControlCommand(LOWORD(wParam), (int)lParam)) return true;
  return qoWinDialogStd::controlsCommand(window, wParam, lParam);
}

// Only source text is stored. The refresh then writes both stored folders back into the fields, so
// text typed for the destination would be replaced by the stored one.
int qocGuiwAudioEnvConv::controlsEditedText(qoWin*, int id, qoStr text) {
  storeFolderText(id, text);
  sourceEdited();
  return 1;
}

bool qocGuiwAudioEnvConv::onControlCommand(int id, int) {
  switch (id) {
    case kBrowseId: {
      qoFileAccess* files = qoFileAccess::instance();
      qoStr chosen;
      // The folder is taken over only when browseFolder answers true, otherwise the previous one
      // stays. It must not change while busy, because destinationFor cuts the found paths by its
      // length.
      if (!busy && files && files->browseFolder(&chosen, hwnd, "変換元ﾌｫﾙﾀﾞの場所")) sourceFolder = chosen;
      return refreshValues();
    }
    case kRunId:
      // The search dispatches messages, so a second press can arrive inside run; it is swallowed
      // here.
      if (busy) return true;
      return run();
    case kCloseId:
      endCancel();
      return true;
    case kManualId: {
      qoaPath* paths = qoaPath::instance();
      qoFileAccess* files = qoFileAccess::instance();
      if (!paths || !files) {
        traceLog("E:%s:%d\n", kAudioEnvConvTag, __LINE__);
        return false;
      }
      qoStr folder = paths->folder(folderManual, true);
      files->openWithAssociated(hwnd, folder + "\\doc\\vqs-conv\\index.html", folder, "open");
      return true;
    }
    default:
      return false;
  }
}

// The registry value wins, then a subfolder of the user's documents folder. An empty answer is
// allowed: the search then finds nothing and run says so.
qoStr qocGuiwAudioEnvConv::defaultSourceFolder() {
  qoReg registry(HKEY_CURRENT_USER);
  qoStr fromRegistry = registry.getDefault(kRegistryKey);
  if (fromRegistry.length() > 0) return fromRegistry;
  qoFileAccess* files = qoFileAccess::instance();
  qoFileAccess local;
  // Stands in when there is no shared instance.
  if (!files) files = &local;
  qoStr documents = files->specialFolder(hwnd, CSIDL_PERSONAL);
  if (documents.length() == 0) return "";
  return documents + "\\Tarnwick Audio";
}

bool qocGuiwAudioEnvConv::storeFolderText(int id, qoStr text) {
  if (id == kSourceFieldId) sourceFolder = text;
  return true;
}

bool qocGuiwAudioEnvConv::sourceEdited() { return refreshValues(); }

// Answers false only when there is no destination; a stopped search, an empty result and failed
// copies are told to the user and still answer true.
bool qocGuiwAudioEnvConv::run() {
  // Without a sound folder the copies would land below the drive's root.
  if (destinationFolder.length() == 0) {
    traceLog("E:%s:%d\n", kAudioEnvConvTag, __LINE__);
    if (qoMessageBox* boxes = qoMessageBox::instance()) boxes->createFailed(hwnd, "変換後フォルダ");
    return false;
  }
  // Set before the search, whose callback dispatches messages that check it.
  busy = true;
  cancelRequested = false;
  noticeLabel.setText("変換対象を検索しています。");
  refreshValues();
  int found = findTargets(sourceFolder);
  // Negative means the search did not finish, so the partly filled lists are not copied.
  if (found < 0) {
    audioEnvConvInfo(hwnd, "処理が中断されました。");
  } else if (found == 0) {
    noticeLabel.setText("");
    audioEnvConvInfo(hwnd, "変換対象がありません。");
  } else {
    convertAll(found);
  }
  // A close asked for while busy ends the dialog now.
  bool closeAsked = cancelRequested;
  // Clears busy, without which the endCancel below would just set the flag again and leave the
  // dialog open. It clears cancelRequested too, hence the copy taken above.
  resetNotice();
  if (closeAsked) endCancel();
  return true;
}

// Answers the number of files over all lists, or -1 as soon as one search answers false, which
// leaves the later lists empty.
int qocGuiwAudioEnvConv::findTargets(qoStr folder) {
  qoFindFile finder;
  int total = 0;
  // Cleared before the test for an empty folder, so results of an earlier run cannot survive it.
  for (int i = 0; i < kListCount; ++i) lists[i].clear();
  // No folder at all: "\prs" and the others would be searched at the root
  // of the current drive.
  if (folder.length() == 0) return 0;
  for (int i = 0; i < kListCount; ++i) {
    const audioEnvConvSearch& search = kAudioEnvConvSearches[i];
    if (!finder.search(&lists[i], folder + search.folder, search.extension, audioEnvConvKeepSearching,
                       reinterpret_cast<intptr_t>(this)))
      return -1;
    total += lists[i].count();
  }
  return total;
}

bool qocGuiwAudioEnvConv::convertAll(int count) {
  qoWinStatus progress;
  // The range is the total from findTargets; convertFiles steps once per file, skipped and failed
  // ones included, so the steps add up to it.
  progress.openRange(this, "", count);
  noticeLabel.setText("変換を実行しています。");
  refreshValues();
  failedCopies = 0;
  firstFailure = "";
  // The order decides which file wins a shared name: Piano.zqainst and Piano.zqinst both become
  // Piano.vqsinst, and since existing targets are skipped, the list copied first keeps the name.
  const int order[] = {kListAInst, kListAWork, kListInst, kListWork, kListPrs, kListWav};
  for (int list : order) failedCopies += convertFiles(lists[list], &progress);
  // Done even after failures, since other files may have been copied.
  if (suRack* rack = suRack::instance()) rack->workstation.refreshInstrumentList(hwnd);
  noticeLabel.setText("");
  refreshValues();
  bool ok = failedCopies == 0;
  if (ok) {
    audioEnvConvInfo(hwnd, "変換に成功しました。");
  } else if (qoMessageBox* boxes = qoMessageBox::instance()) {
    // Names just the first failed target, however many copies failed.
    boxes->createFailed(hwnd, firstFailure);
  } else {
    qoMessageBoxShow(hwnd, firstFailure.text(), "", MB_OK | MB_ICONERROR | MB_TOPMOST);
  }
  progress.close();
  return ok;
}

// Replaces the source folder at the front of the path and keeps the rest. With source C:\old and
// destination D:\snd, C:\old\prs\a.zqxprs becomes D:\snd\prs\a.prs.
qoStr qocGuiwAudioEnvConv::destinationFor(qoStr path) {
  const int sourceLength = sourceFolder.length();
  // A path no longer than the source folder has nothing below it; the empty answer makes
  // convertFiles pass over it.
  if (path.length() <= sourceLength) return "";
  qoStr target = destinationFolder + path.from(sourceLength);
  qoStr extension = target.extension().lower();
  qoStr renamed = audioEnvConvNewExtension(extension);
  // Compared in lower case, so a .WAV file counts as unchanged and keeps its spelling.
  if (renamed != extension) target = target.withoutExtension() + "." + renamed;
  return target;
}

// Answers the number of failed copies. A target that already exists is skipped and not counted as
// a failure, so a repeated run copies just what is still absent. cancelRequested is not read here:
// a request to close takes effect after the copying.
int qocGuiwAudioEnvConv::convertFiles(const qoStrList& list, qoWinStatus* progress) {
  qoFileAccess* files = qoFileAccess::instance();
  qoFileAccess local;
  if (!files) files = &local;
  int failed = 0;
  for (int i = 0; i < list.count(); ++i) {
    qoStr from = list.get(i);
    qoStr to = destinationFor(from);
    if (to.length() > 0 && !files->exists(to)) {
      qoStr folder = to.directory();
      // The target's folder is created on demand, and CopyFileA is not tried when that fails.
      bool copied = (files->folderExists(folder) || files->createFolderPath(folder)) &&
                    // Never replaces: a file made there meanwhile stays.
                    CopyFileA(from.text(), to.text(), TRUE) != 0;
      if (!copied) {
        traceLog("E:%s:%d\n", kAudioEnvConvTag, __LINE__);
        if (firstFailure.length() == 0) firstFailure = to;
        ++failed;
      }
    }
    if (progress) progress->step();
  }
  return failed;
}

bool qocGuiwAudioEnvConv::resetNotice() {
  noticeLabel.setText(kAudioEnvConvNotice);
  busy = false;
  cancelRequested = false;
  return refreshValues();
}

// Has to come before run, which relies on both folders. Without a path service the destination
// stays empty and run refuses to start.
bool qocGuiwAudioEnvConv::setup() {
  sourceFolder = defaultSourceFolder();
  qoaPath* paths = qoaPath::instance();
  destinationFolder = paths ? paths->folder(folderSound, false) : qoStr("");
  title = "Audio 環境変換ツール";
  return refreshValues();
}
