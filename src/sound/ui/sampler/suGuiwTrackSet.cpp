/*
 * Keeps a sampler track's name and size and lets the user edit both in a modal dialog. A press
 * opens an edit box or the size list; the result comes back as text in controlsEditedText or as an
 * entry index in controlsCommand. Either way a new size goes through setSize, which holds the
 * range, and refresh then rewrites the fields and the size button from the stored members. OK and
 * cancel only end the dialog, since edits are stored as they are committed.
 */
#include "suGuiwTrackSet.h"

#include <cmath>

#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"

namespace {
const char* const suGuiwTrackSetTag = "suGuiwTrackSet";
const int suGuiwTrackSetLabelWidth = 90;
const int suGuiwTrackSetFieldWidth = 85;
const int suGuiwTrackSetChoiceWidth = 80;
const int suGuiwTrackSetButtonWidth = 60;
}  // namespace

suGuiwTrackSet::suGuiwTrackSet() : size(kDefaultSize) {
  className = "suGuiwTrackSet";
  title = "ﾄﾗｯｸの設定";
  // The second text is the entry's value. openSizeChoice looks the current size up by it and
  // applySizeChoice converts it back to seconds, so it must stay a plain whole number.
  sizeList.choices.add("10s", "10", 0);
  sizeList.choices.add("20s", "20", 0);
  sizeList.choices.add("30s", "30", 0);
}

suGuiwTrackSet::~suGuiwTrackSet() { sizeList.destroyWindow(); }

bool suGuiwTrackSet::openSizeChoice() {
  if (!content.hwnd) return false;
  // A list still open from an earlier press would hold the capture.
  sizeList.destroyWindow();
  // The entries are whole seconds, so the fraction is cut for the lookup: 20.7 gives "20", which
  // is an entry, while 12.5 gives "12", which is none.
  const int whole = static_cast<int>(size);
  return sizeList.openSelectingValue(&content, &content, kSizeChoiceId, sizeButton.rect,
                                     strFormat("%d", whole));
}

bool suGuiwTrackSet::applySizeChoice(int entry) {
  // The index arrives in a message, so it is checked before valueAt uses it. With three entries 0
  // to 2 pass, and 1 gives "20", thus 20 s.
  if (entry < 0 || entry >= sizeList.choices.count()) {
    traceLog("E:%s:%d\n", suGuiwTrackSetTag, __LINE__);
    return false;
  }
  return setSize(sizeList.choices.valueAt(entry).toDouble());
}

bool suGuiwTrackSet::setSize(double seconds) {
  // Also a NaN from a strange text ends within the range.
  if (!(seconds > 0.0)) seconds = 0.0;
  if (seconds > kMaxSize) seconds = kMaxSize;
  size = seconds;
  return refresh();
}

qoStr suGuiwTrackSet::formatSeconds(double seconds) const {
  // Rounded, not truncated: 0.29 s is 289.999... ms as a double.
  const long long ms = std::llround(seconds * 1000.0);
  const double shown = static_cast<double>(ms) / 1000.0;
  // The finest digit is tested first, and the first remainder decides: 1234 ms shows as 1.234, 250
  // ms as 0.25, 2500 ms as 2.5 and 10000 ms as 10.
  if (ms % 10 != 0) return strFormat("%.3lf", shown);
  if (ms % 100 != 0) return strFormat("%.2lf", shown);
  if (ms % 1000 != 0) return strFormat("%.1lf", shown);
  return strFormat("%.lf", shown);
}

qoStr suGuiwTrackSet::sizeButtonText() const { return formatSeconds(size) + "s"; }

bool suGuiwTrackSet::refresh() {
  nameField.setText(truncatedOrDash(name, kNameShown, false));
  sizeField.setText(formatSeconds(size));
  sizeButton.setText(sizeButtonText());
  // The size can be set while no dialog is open; then only the texts change.
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool suGuiwTrackSet::layout() {
  const int s = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  int x = contentRect.x + s;
  int y = contentRect.y + s;
  nameLabel.setBounds(x, y, suGuiwTrackSetLabelWidth, r);
  nameField.setBounds(x + suGuiwTrackSetLabelWidth, y, suGuiwTrackSetFieldWidth, r);
  y += r + s;
  sizeLabel.setBounds(x, y, suGuiwTrackSetLabelWidth, r);
  x += suGuiwTrackSetLabelWidth;
  sizeField.setBounds(x, y, suGuiwTrackSetFieldWidth, r);
  x += suGuiwTrackSetFieldWidth + s;
  sizeButton.setBounds(x, y, suGuiwTrackSetChoiceWidth, r);
  // The two buttons are placed from the lower right corner, apart from the rows above. In a
  // content of 340 by 90 at the origin, with gap 4 and row height 20, cancel spans 276 to 336 and
  // OK 212 to 272, both from 66 to 86.
  const int right = contentRect.x + contentRect.width - s;
  const int bottom = contentRect.y + contentRect.height - s;
  cancelButton.setBounds(right - suGuiwTrackSetButtonWidth, bottom - r, suGuiwTrackSetButtonWidth, r);
  okButton.setBounds(right - 2 * suGuiwTrackSetButtonWidth - s, bottom - r, suGuiwTrackSetButtonWidth,
                     r);
  return true;
}

bool suGuiwTrackSet::preferredSize(int& width, int& height) {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwTrackSetTag, __LINE__);
    return false;
  }
  width = kWidth;
  height = kHeight;
  return true;
}

bool suGuiwTrackSet::onBuildContent() {
  // Without this, building the content again on the same object would list every control twice.
  controls.clear();
  // A label takes its text through attachText; attachWithText keeps none.
  nameLabel.attachText(look, "ﾄﾗｯｸ名", 1);
  sizeLabel.attachText(look, "ﾄﾗｯｸｻｲｽﾞ(秒)", 1);
  nameField.setOwner(look);
  sizeField.setOwner(look);
  sizeButton.attachWithText(look, sizeButtonText());
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  if (look) look->applyMarkImage(&sizeList);
  controls.addWithId(&nameLabel, 0);
  controls.addWithId(&nameField, kNameId);
  controls.addWithId(&sizeLabel, 0);
  controls.addWithId(&sizeField, kSizeId);
  controls.addWithId(&sizeButton, kSizeChoiceId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layout();
  return refresh();
}

int suGuiwTrackSet::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // The dialog ends at the release: ended at the press, the release never
  // reaches the content, and the object, which is run again, would take
  // the next opening's first press for the second half of this one.
  if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
  if (sizeButton.hitTest(x, y)) return openSizeChoice() ? 1 : 0;
  // The edit box gets the whole name, not the field's text: refresh cuts that to kNameShown bytes,
  // and committing it would lose the rest.
  if (nameField.hitTest(x, y)) return editElementAs(&content, kNameId, &nameField, name) ? 1 : 0;
  if (sizeField.hitTest(x, y))
    return editElementAs(&content, kSizeId, &sizeField, sizeField.text()) ? 1 : 0;
  return 0;
}

bool suGuiwTrackSet::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kOkId:
      endOk();
      return true;
    case kCancelId:
      endCancel();
      return true;
    default:
      break;
  }
  // Only the list's choice: its index comes with the chosen-entry code.
  if (LOWORD(wParam) != kSizeChoiceId || HIWORD(wParam) != qoDropListChosen) return false;
  applySizeChoice(static_cast<int>(lParam));
  return true;
}

int suGuiwTrackSet::controlsEditedText(qoWin*, int id, qoStr text) {
  switch (id) {
    case kNameId:
      name = text;
      refresh();
      return 1;
    case kSizeId:
      // Going through setSize also corrects what the field shows: "45" is stored as 30 and the
      // field then reads 30.
      setSize(text.length() == 0 ? kDefaultSize : text.toDouble());
      return 1;
    default:
      return 0;
  }
}
