/*
 * Edits one dynamics definition through a private working copy and writes it to the score or part
 * only on apply. setup picks the target, and load fills the working and the saved copy, whose
 * difference decides whether Apply is enabled and whether closing asks. Presses arrive in
 * controlsPointerDown, while the buttons, drop list and curve report through controlsCommand. An
 * editable curve changes the working copy directly through a pointer. The target is looked up
 * again at each use, because the panel can stay open while the score changes.
 */
#include "qocGuiwDynamic.h"

#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMessages.h"
#include "qocMuiMainWindow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace {

const char* const kDynamicTag = "qocGuiwDynamic";
// The edited part is not one of the score's parts any more.
const int kDynamicPartGone = 1;

const char* const kDynamicPresetNames[] = {"ｸﾗｼｯｸ", "ﾎﾟﾋﾟｭﾗｰ", "ﾌﾗｯﾄ"};

// The definition of a part, or the common one of the program's score. A
// part the score does not hold (any more) is never read: the panel may
// outlive it.
qocDynamicsDef* qocGuiwDynamicDefinitionOf(qocPart* part) {
  qocScore* score = qocScore::instance();
  // Without a score the part's own definition is still handed out; writeBack is stricter and
  // refuses a part in that case.
  if (part) return !score || score->partIndex(part) >= 0 ? part->ownDynamicsDef() : nullptr;
  return score ? &score->dynamics : nullptr;
}

qocDynamicsDef* qocGuiwDynamicCommon() {
  qocScore* score = qocScore::instance();
  return score ? &score->dynamics : nullptr;
}

// 1 Yes, 2 No, 3 Cancel, through the program's boxes when there are some.
int qocGuiwDynamicAskApply(HWND owner) {
  qoaMessages local;
  qoaMessages* messages = qoaMessages::instance() ? qoaMessages::instance() : &local;
  qoStr text = messages->applyChanges("画面");
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->askYesNoCancel(owner, text);
  int answer = qoMessageBoxShow(owner, text.text(), "", MB_YESNOCANCEL | MB_ICONQUESTION);
  // An answer that is neither IDYES nor IDNO counts as Cancel, so the window stays open and the
  // edits are kept.
  return answer == IDYES ? 1 : answer == IDNO ? 2 : 3;
}

}  // namespace

qocGuiwDynamic::qocGuiwDynamic()
    : part(nullptr), set(false), followCommon(0), savedFollow(0), presetShown(1) {
  className = "qocGuiwDynamic";
  title = "強弱の設定";
  look = &colours;
  // Each choice carries its preset number as text; controlsCommand turns the chosen row's value
  // back into 1 to 3 for choosePreset.
  for (int preset = 1; preset <= 3; ++preset)
    presetList.choices.add(kDynamicPresetNames[preset - 1], strFormat("%d", preset), 0);
}

qocGuiwDynamic::~qocGuiwDynamic() {
  if (presetList.hwnd) presetList.destroyWindow();
}

bool qocGuiwDynamic::preferredSize(int& width, int& height) {
  width = 500;
  height = 400;
  return true;
}

bool qocGuiwDynamic::setup(qoColorSet* style, qocPart* editedPart) {
  if (!qocGuiwDynamicDefinitionOf(editedPart)) return false;
  look = style ? style : &colours;
  part = editedPart;
  // Must come before load, since editedDefinition answers none until this is set.
  set = true;
  applyTitle();
  softLabel.attachText(look, "p の最大数", 2);
  loudLabel.attachText(look, "f の最大数", 2);
  presetLabel.attachText(look, "ﾌﾟﾘｾｯﾄ", 1);
  followLabel.attachText(look, "共通設定に従う", 1);
  softCount.attachSpin(look, 1, 6, 3);
  loudCount.attachSpin(look, 1, 6, 3);
  presetField.setOwner(look);
  presetField.setId(kPreset);
  followBox.setOwner(look);
  applyButton.attachWithText(look, "変更を反映");
  applyButton.setId(kApply);
  closeButton.attachWithText(look, "閉じる");
  closeButton.setId(kClose);
  curve.setOwner(look);
  curve.setId(kCurve);
  if (!load()) return false;
  // The controls have their places before the window first opens.
  int width = 0, height = 0;
  preferredSize(width, height);
  clientRect.set(0, 0, width, height);
  onLayout();
  return refreshValues();
}

bool qocGuiwDynamic::applyTitle() {
  qoStr text = "強弱の設定";
  if (!part) {
    text = text + " - 共通設定";
  } else if (qocScore* score = qocScore::instance()) {
    int index = score->partIndex(part);
    if (index >= 0) text = text + strFormat(" - パート%d", index);
  }
  title = text;
  if (hwnd) setTitle(text);
  return true;
}

bool qocGuiwDynamic::load() {
  qocDynamicsDef* edited = editedDefinition();
  if (!edited) return false;
  working.copyFrom(*edited);
  followCommon = part && !part->ownDynamics ? 1 : 0;
  saved.copyFrom(working);
  savedFollow = followCommon;
  // Marks that cannot be made leave the chart without them, nothing more.
  bindCurve();
  return true;
}

// Curve edits made before the part was switched to following still count, because the working copy
// is compared whatever the flag says.
bool qocGuiwDynamic::isModified() const {
  if (!working.equals(saved)) return true;
  return part && followCommon != savedFollow;
}

bool qocGuiwDynamic::isEditable() const {
  return !part || !followCommon;
}

// The working copy is left alone, so switching following on and off again brings the part's
// unapplied curve back.
bool qocGuiwDynamic::setFollowCommon(bool follow) {
  if (!part) return false;
  followCommon = follow ? 1 : 0;
  bindCurve();
  return refreshValues();
}

// While following, the curve points at the score's common definition itself, not at a copy. The
// curve is disabled and presses on it are refused then, which keeps a drag from changing the score
// without an apply.
bool qocGuiwDynamic::bindCurve() {
  qocDynamicsDef* common = qocGuiwDynamicCommon();
  return curve.bind(part && followCommon && common ? common : &working);
}

bool qocGuiwDynamic::writeBack() {
  if (!set) return false;
  // A modeless panel may outlive its part: a part the score no longer
  // holds is never written.
  qocScore* score = qocScore::instance();
  if (part && (!score || score->partIndex(part) < 0)) {
    traceLog("E:%s:%d\n", kDynamicTag, kDynamicPartGone);
    return false;
  }
  qocDynamicsDef* edited = editedDefinition();
  if (!edited) return false;
  if (part) {
    // The part receives the working copy even when it follows the common definition; the flag
    // alone says which of the two counts.
    part->ownDynamics = followCommon ? 0 : 1;
    part->setDynamicsDef(working);
  } else {
    edited->copyFrom(working);
  }
  saved.copyFrom(working);
  savedFollow = followCommon;
  return true;
}

bool qocGuiwDynamic::revert() {
  working.copyFrom(saved);
  followCommon = savedFollow;
  // The curve may show the common definition or the working copy: bind
  // anew so it shows what the flag now says.
  if (set) bindCurve();
  return true;
}

bool qocGuiwDynamic::applyChanges() {
  if (!writeBack()) return false;
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  updateEnabled();
  return redrawIfVisible() || true;
}

bool qocGuiwDynamic::choosePreset(int value) {
  if (value < 1 || value > 3) return false;
  working.applyPreset(value);
  refreshValues();
  // The marks are built from the step counts, which the curve does not watch, so a change of the
  // working copy has to ask for new ones.
  return curve.rebuildMarks();
}

bool qocGuiwDynamic::refreshValues() {
  int start = working.softestVelocity;
  // The preset is inferred from the softest velocity alone: 31 shows preset 1, 32 to 95 preset 2,
  // and 96 preset 3. A curve edited by hand therefore also shows one of the three names.
  presetShown = start < 32 ? 1 : start < 96 ? 2 : 3;
  presetField.setText(presetList.choices.labelForValue(presetShown));
  softCount.setValue(working.softSteps);
  loudCount.setValue(working.loudSteps);
  followBox.setValue(followCommon);
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  return updateEnabled();
}

bool qocGuiwDynamic::updateEnabled() {
  applyButton.setDisabled(!isModified());
  bool editable = isEditable();
  qoCtrl* const editing[] = {&curve, &presetLabel, &presetField, &softLabel, &softCount, &loudLabel, &loudCount};
  // The follow box is not in the list, so a part that follows can still be switched back.
  for (qoCtrl* control : editing) control->setDisabled(!editable);
  return true;
}

bool qocGuiwDynamic::hasFollowBox() const { return part != nullptr; }

bool qocGuiwDynamic::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int c = look ? look->layout.rowHeight : 20;
  const int x = clientRect.x + m;
  const int y = clientRect.y + m;
  const int w = clientRect.width - 2 * m;
  const int h = clientRect.height - 2 * m;
  // Leaves two rows of 20 and three gaps under the curve. With a 500 x 400 client area at the
  // origin and a gap of 4, the curve is 340 high, the count row starts at 348 and the buttons at
  // 376.
  const int curveHeight = h - 3 * m - 40;
  curve.setBounds(x, y, w, curveHeight);
  const int row = y + curveHeight + m;
  int at = x;
  softLabel.setBounds(at, row, 70, c);
  at += 70 + m;
  softCount.setBounds(at, row, 50, c);
  at += 50 + m;
  loudLabel.setBounds(at, row, 70, c);
  at += 70 + m;
  loudCount.setBounds(at, row, 50, c);
  presetField.setBounds(x + w - 80, row, 80, c);
  presetLabel.setBounds(x + w - 80 - m - 60, row, 60, c);
  const int bottom = y + h - 20;
  closeButton.setBounds(x + w - 100, bottom, 100, 20);
  applyButton.setBounds(x + w - 100 - m - 100, bottom, 100, 20);
  followBox.setBounds(x, bottom, 16, 20);
  followLabel.setBounds(x + 16, bottom, 200, 20);
  return true;
}

bool qocGuiwDynamic::drawContent(qoDraw& draw) {
  curve.draw(&draw, 0, 0);
  qoCtrl* const shown[] = {&softLabel, &softCount, &loudLabel, &loudCount, &presetLabel,
                           &presetField, &applyButton, &closeButton};
  for (qoCtrl* control : shown) control->draw(&draw, 0, 0);
  if (hasFollowBox()) {
    followBox.draw(&draw, 0, 0);
    followLabel.draw(&draw, 0, 0);
  }
  return true;
}

bool qocGuiwDynamic::countChanged() {
  working.softSteps = (signed char)softCount.value();
  working.loudSteps = (signed char)loudCount.value();
  curve.rebuildMarks();
  return updateEnabled();
}

int qocGuiwDynamic::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || !set) return 0;
  const int x = event->x, y = event->y;
  if (closeButton.hitTest(x, y)) return trackPointer(event, &closeButton) ? 1 : 0;
  if (applyButton.hitTest(x, y)) return trackPointer(event, &applyButton) ? 1 : 0;
  if (hasFollowBox() && followBox.hitTest(x, y)) return setFollowCommon(!followCommon) ? 1 : 0;
  // Close, Apply and the follow box are tested above this line because they must work while the
  // part follows the common definition; what comes below edits the working copy.
  if (!isEditable()) return 0;
  if (softCount.hitTest(x, y) || loudCount.hitTest(x, y)) {
    qoCtrl* spin = softCount.hitTest(x, y) ? &softCount : &loudCount;
    if (!trackPointer(event, spin)) return 0;
    countChanged();
    return 1;
  }
  if (presetField.hitTest(x, y)) {
    const qoRect& r = presetField.rect;
    // Opening the list changes nothing yet; the chosen row comes back as a kPreset command.
    presetList.open(this, this, kPreset, r.x, r.y, r.width, r.height,
                    presetList.choices.indexOfValue(presetShown));
    return 1;
  }
  if (curve.hitTest(x, y)) return curve.onMouseDown(event);
  return 0;
}

int qocGuiwDynamic::offerToChildren(qoCtrlEvent* event) {
  // The curve is offered the move outside a drag too, so its hovered zone stays current; it
  // answers 0 then and the other controls get their turn.
  if (curve.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int qocGuiwDynamic::controlsPointerUp(qoCtrlEvent* event) {
  // A drag ends at the curve wherever the pointer is released, even over a button.
  if (curve.dragging) return curve.onMouseUp(event);
  return guiWinTool::controlsPointerUp(event);
}

bool qocGuiwDynamic::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  switch (command) {
    case kApply:
      return applyChanges();
    case kClose:
      close();
      return true;
    case kPreset: {
      // The drop list reports the chosen row.
      if (HIWORD(wParam) != qoDropListChosen || !isEditable()) return false;
      qoStr value = presetList.choices.valueAt((int)lParam);
      if (value.length() == 0) return false;
      return choosePreset(value.toInt());
    }
    case kCurve:
      // 15 ends a curve drag, so Apply is brought up to date then; 14 comes with each step of the
      // drag and is merely accepted.
      if (lParam == 15) return updateEnabled();
      return lParam == 14;
    default:
      return false;
  }
}

int qocGuiwDynamic::controlsWheel(int) { return 0; }

int qocGuiwDynamic::controlsEditedText(qoWin*, int, qoStr) { return 0; }

bool qocGuiwDynamic::closeWindow() {
  if (isModified()) {
    switch (qocGuiwDynamicAskApply(hwnd)) {
      case 1:
        applyChanges();
        break;
      case 2:
        break;
      default:
        // Answers before the base class acts, so the window and the edits stay.
        return false;
    }
  }
  return guiWinTool::closeWindow();
}

bool qocGuiwDynamic::close() {
  if (!hwnd) return true;
  return closeWindow();
}

// destroyWindow is called directly, past the question in closeWindow. With set cleared,
// editedDefinition answers none and writeBack refuses until the next setup, and the unbound curve
// no longer points at a definition.
bool qocGuiwDynamic::forgetPart() {
  revert();
  if (hwnd) destroyWindow();
  part = nullptr;
  set = false;
  curve.bind(nullptr);
  return true;
}

qocDynamicsDef* qocGuiwDynamic::editedDefinition() {
  return set ? qocGuiwDynamicDefinitionOf(part) : nullptr;
}
