#include "suGuiwInstPanel.h"

#include <windows.h>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qocGuiSkin.h"
#include "suGuiwInstInfoDlg.h"
#include "suGuiwTypeSelDlg.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "waveAudioFormat.h"
#include "waveOpContext.h"

namespace {

const char* const kInstPanelTag = "suGuiwInstPanel";

bool instPanelFail(int line) {
  traceLog("E:%s:%d\n", kInstPanelTag, line);
  return false;
}

// Without the shared skin (early start-up, tests) the panel still needs a
// look to draw with.
qoColorSet* instPanelStyle(qocGuiSkin* skin) {
  if (skin) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

bool instPanelAsk(qoWin* owner, const qoStr& text) {
  qoMessageBox local;
  qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
  return boxes->ask(owner ? owner->hwnd : nullptr, text);
}

// The workstation's first part setting of the built-in source: its own
// player (the text's "first part"; the workstation keeps three).
suVqsInst* firstPart(suWs* ws) { return ws ? &ws->previews[0] : nullptr; }

}  // namespace

const char* const suGuiwInstPanel::kNewName = "NewSound-0001-0001";

suGuiwInstPanel::suGuiwInstPanel() {
  className = kInstPanelTag;
  style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  look = instPanelStyle(nullptr);
}

suGuiwInstPanel::~suGuiwInstPanel() {}

// ---- The panel's operations

bool suGuiwInstPanel::refreshButtons() {
  suInstFile* selected = selectedDocument();
  buttons.setElementDisabled(kChooseId, false);
  buttons.setElementDisabled(kNewId, false);
  buttons.setElementDisabled(kReleaseId, selected == nullptr);
  buttons.setElementDisabled(kReloadId, !selected || !selected->modified);
  const bool fileOn = selected && selected->header.kind == suPresetStore::kindWork &&
                      selected->state != suInstFile::statePlaceholder;
  return buttons.setElementDisabled(kFileId, !fileOn);
}

suInstFile* suGuiwInstPanel::selectedDocument() { return list.selected(); }

bool suGuiwInstPanel::reloadDocument(suInstFile* document) {
  if (!document || !workstation) return instPanelFail(__LINE__);
  const qoStr question = strFormat("「 %s 」の編集をキャンセルしますか？", document->header.name.text());
  if (!instPanelAsk(this, question)) return false;
  qoWinStatus wait(this);
  closeEditorOf(document);
  const bool read = workstation->reloadDocument(nullptr, document);
  refresh();
  requestRedraw();
  if (!read) return instPanelFail(__LINE__);
  return true;
}

bool suGuiwInstPanel::chooseForPart(suInstFile*) {
  if (!workstation) return instPanelFail(__LINE__);
  // The workstation's window interface opens its one list (it answers false
  // while the list is open already, after its own box).
  return workstation->openInInstrumentList(firstPart(workstation));
}

bool suGuiwInstPanel::newInstrument() {
  if (!workstation) return instPanelFail(__LINE__);
  suGuiwTypeSelDlg chooser;
  if (runTypeDialog(chooser) != 1) return false;
  suInstFile* document = workstation->createInstrumentDocument(chooser.chosenType);
  if (!document) return instPanelFail(__LINE__);
  // A work instrument: the Work Preset folder and its extension.
  document->header.kind = suPresetStore::kindWork;
  document->header.setFromPath(document->header.pathFor(suPresetStore::kindWork, qoStr(kNewName)));
  document->id.clear();
  document->id.create();
  document->header.instType = document->kind;
  document->header.unsavedMark = 1;
  document->setState(suInstFile::stateInitial);
  waveOpContext context;
  waveAudioFormat settings;
  document->initNew(context, settings, 0);
  document->attachToWorkstation(workstation->services());
  document->setModified(true);
  // A list that cannot take it has deleted it.
  if (!workstation->registerInstrument(document)) return instPanelFail(__LINE__);
  reloadList();
  selectAndUse(document);
  openEditor(document);
  requestRedraw();
  return true;
}

bool suGuiwInstPanel::releaseDocument(suInstFile* document) {
  if (!document || !workstation) return instPanelFail(__LINE__);
  if (usedByScore(document)) {
    const qoStr question = strFormat("「 %s 」は楽曲で使用中です。解放しますか？", document->header.name.text());
    if (!instPanelAsk(this, question)) return false;
  }
  if (workstation->askSaveAudioInstrument(this, document) == 3) return false;
  // The controller closes the editor; without one the workstation's
  // windows, which hold the same editor set, do.
  if (muiMain* host = muiMain::instance()) host->closeInstrumentEditor(document);
  closeEditorOf(document);
  // The list lets go before the workstation destroys it (at once while no
  // block renders, else after the next block).
  list.deselectIf(document);
  document->setState(suInstFile::stateInUse);
  workstation->postCloseInstrument(document);
  if (muiMain* host = muiMain::instance()) host->refreshSoundWindows();
  reloadList();
  refreshButtons();
  requestRedraw();
  return true;
}

bool suGuiwInstPanel::useInstrument(suInstFile* document) {
  suVqsInst* part = firstPart(workstation);
  if (!part) return instPanelFail(__LINE__);
  // The render never sees the swap half done: the part leaves it while its
  // instrument changes (as the instrument list swaps a part's instrument).
  const bool rendered = workstation->unregisterPlayer(part);
  workstation->assignInstrument(*part, document);
  if (rendered) workstation->registerPlayer(part);
  onLayout();
  return refresh();
}

bool suGuiwInstPanel::fileDialog(suInstFile* document) {
  if (!document || !workstation) return instPanelFail(__LINE__);
  suGuiwInstInfoDlg dialog;
  if (!dialog.setup(workstation, document, suGuiwInstInfoDlg::kModeSave)) return instPanelFail(__LINE__);
  runInfoDialog(dialog);
  reloadList();
  refresh();
  requestRedraw();
  return true;
}

bool suGuiwInstPanel::showHiddenEditor(suInstFile* document) {
  if (!document || !workstation) return instPanelFail(__LINE__);
  qoWin* editor = workstation->findEditor(document);
  if (!editor || !editor->hwnd) {
    // No window to bring back: the flag no longer holds.
    document->editorHidden = 0;
    return workstation->openEditor(document) != nullptr;
  }
  editor->show(SW_SHOW);
  document->editorHidden = 0;
  document->updateFlags();
  if (muiMain* host = muiMain::instance()) host->refreshSoundPanel();
  requestRedraw();
  return true;
}

bool suGuiwInstPanel::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwInstPanel::initPanel(suWs* station, qocGuiSkin* pictures) {
  setWorkstation(station);
  setSkin(pictures);
  const int g = gap();
  buttons.clear();
  buttons.addButton(kChooseId, "楽器", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kNewId, "新規", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kReleaseId, "解放", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kFileId, "ﾌｧｲﾙ", 0, qoCtrlBarItem::kRight);
  buttons.addButton(kReloadId, "再読", 0, qoCtrlBarItem::kRight);
  buttons.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  buttons.setMetrics(0, g, 2);
  list.setOwner(look);
  reloadList();
  return refresh();
}

bool suGuiwInstPanel::clearList() {
  list.clearSelection();
  return list.clearGroups();
}

bool suGuiwInstPanel::reloadList() {
  if (!workstation) {
    clearList();
    return instPanelFail(__LINE__);
  }
  // A selected document the workstation no longer lists is not kept.
  suInstFile* selected = list.selected();
  if (selected && workstation->openInstruments.indexOf(selected) < 0) list.clearSelection();
  return list.rebuild(workstation);
}

bool suGuiwInstPanel::selectAndUse(suInstFile* document) {
  if (document) list.select(document);
  else list.clearSelection();
  requestRedraw();
  return useInstrument(document);
}

bool suGuiwInstPanel::deselect(suInstFile* document) {
  list.deselectIf(document);
  return refresh();
}

bool suGuiwInstPanel::openEditor(suInstFile* document) {
  if (!document) return false;
  if (document->editorHidden) return showHiddenEditor(document);
  if (!workstation) return instPanelFail(__LINE__);
  return workstation->openEditor(document) != nullptr;
}

bool suGuiwInstPanel::closeAllEditors() {
  if (!workstation) return instPanelFail(__LINE__);
  // Closing an editor never changes the list of loaded instruments.
  for (int i = 0; i < workstation->openInstruments.count(); ++i)
    closeEditorOf(workstation->openInstruments.at(i));
  return true;
}

// ---- What the main window reaches

bool suGuiwInstPanel::setSkin(qocGuiSkin* pictures) {
  skin = pictures;
  look = instPanelStyle(pictures);
  return true;
}

bool suGuiwInstPanel::preferredSize(int& width, int& height) {
  width = kWidth;
  height = 0;
  return true;
}

int suGuiwInstPanel::preferredWidth() { return kWidth; }

bool suGuiwInstPanel::setInnerRect(const qoRect& rect) {
  inner = rect;
  return true;
}

bool suGuiwInstPanel::layoutInner() {
  // One column: the offered height at the panel's own width.
  if (inner.width > kWidth) inner.width = kWidth;
  return true;
}

qoRect suGuiwInstPanel::innerRect() const { return inner; }

bool suGuiwInstPanel::closeDown() { return true; }

bool suGuiwInstPanel::release() {
  clearList();
  workstation = nullptr;
  return true;
}

int suGuiwInstPanel::runTypeDialog(suGuiwTypeSelDlg& dialog) {
  return dialog.runWithLook(*this, look);
}

int suGuiwInstPanel::runInfoDialog(suGuiwInstInfoDlg& dialog) {
  return dialog.runWithLook(*this, look);
}

bool suGuiwInstPanel::usedByScore(suInstFile* document) {
  muiMain* host = muiMain::instance();
  return host && host->isUsedByScore(document);
}

// ---- The child window

bool suGuiwInstPanel::onLayout() {
  const int g = gap();
  const int x = clientRect.x + g;
  const int y = clientRect.y + g;
  const int w = clientRect.width - 2 * g;
  const int h = clientRect.height - 2 * g;
  const int bar = 2 * g + kBarButtons;
  const int listHeight = h - bar + g;
  list.setBounds(x, y, w > 0 ? w : 0, listHeight > 0 ? listHeight : 0);
  buttons.setBounds(x, y + h - bar + g, w > 0 ? w : 0, bar);
  return true;
}

bool suGuiwInstPanel::drawContent(qoDraw& draw) {
  if (list.rect.width > 0 && list.rect.height > 0) list.draw(&draw, 0, 0);
  buttons.draw(&draw, 0, 0);
  // The separator along the top of the bar.
  draw.fillBox(0, buttons.rect.y, clientRect.width, 2,
               look ? look->colour(qoColorSet::kSoundDarkShade) : GetSysColor(COLOR_BTNSHADOW), 0);
  return true;
}

int suGuiwInstPanel::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (hwnd) SetFocus(hwnd);
  if (buttons.hitTest(event->x, event->y)) return buttons.onMouseDown(event) != 0 ? 1 : 0;
  if (!list.hitTest(event->x, event->y)) return 0;
  int answer = list.onMouseDown(event);
  // The list tells a row from empty room; the window tells a double click.
  if (answer == suGuiwAudioInstList::kPressedRow && event->doubleClick) answer = 1;
  switch (answer) {
    case 1:
      openEditor(selectedDocument());
      break;
    case suGuiwAudioInstList::kPressedRow:
      // The part the click plays on comes into view first.
      if (muiMain* host = muiMain::instance()) host->showPart(firstPart(workstation));
      selectAndUse(selectedDocument());
      break;
    case suGuiwAudioInstList::kPressedOutside:
      selectAndUse(nullptr);
      break;
    default:
      break;
  }
  refresh();
  return answer != 0 ? 1 : 0;
}

int suGuiwInstPanel::controlsPointerMove(qoCtrlEvent* event) {
  if (buttons.onMouseMove(event) != 0) return 1;
  return list.onMouseMove(event);
}

int suGuiwInstPanel::controlsPointerUp(qoCtrlEvent* event) {
  if (buttons.onMouseUp(event) != 0) return 1;
  return list.onMouseUp(event);
}

bool suGuiwInstPanel::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kChooseId:
      chooseForPart(selectedDocument());
      return true;
    case kNewId:
      newInstrument();
      return true;
    case kReleaseId:
      releaseDocument(selectedDocument());
      return true;
    case kOpenEditorId:
      openEditor(selectedDocument());
      return true;
    case kReloadId:
      reloadDocument(selectedDocument());
      return true;
    case kFileId:
    case kRowFileId:
      fileDialog(selectedDocument());
      return true;
    case kListChangedId:
      reloadList();
      refresh();
      requestRedraw();
      return true;
    default:
      return guiWinChild::controlsCommand(window, wParam, lParam);
  }
}

bool suGuiwInstPanel::onKeyDown(uint8_t key) {
  if (buttons.onKeyDown(key)) return requestRedraw();
  if (list.onKeyDown(key)) return requestRedraw();
  return guiWinChild::onKeyDown(key);
}

bool suGuiwInstPanel::onKeyUp(uint8_t key) {
  if (buttons.onKeyUp(key)) return requestRedraw();
  if (list.onKeyUp(key)) return requestRedraw();
  return guiWinChild::onKeyUp(key);
}

bool suGuiwInstPanel::onTimer() { return requestRedraw(); }

bool suGuiwInstPanel::refresh() {
  selectedDocument();
  return refreshButtons();
}

// ---- Own helpers

int suGuiwInstPanel::gap() const { return look ? look->layout.cellGap : 4; }

bool suGuiwInstPanel::closeEditorOf(suInstFile* document) {
  if (!document || !workstation) return false;
  qoWin* editor = workstation->findEditor(document);
  if (!editor) return true;
  // A window's destruction takes the editor out of its set; one that never
  // had a window belongs to the set, which hands it over.
  if (editor->hwnd) return editor->destroyWindow();
  if (qoWin* taken = workstation->detachEditor(document)) delete taken;
  return true;
}
