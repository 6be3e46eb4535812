/*
 * Edits two numbers of a lent key release curve, its base time and its spread, through two text
 * fields under the curve's graph. The curve itself is the only store: refresh turns its values
 * into field texts, a press opens the field in place, and the committed text comes back through
 * onCommandText, which writes to the curve and then calls notifyUser. While no curve is set, the
 * fields are empty and disabled.
 */
#include "suGuiwReleasePanel.h"

#include "qoColorSet.h"
#include "qoValueText.h"
#include "suKeyCurve.h"

namespace {
// What an emptied field restores.
const double kReleasePanelDefaultSeconds = 0.05;
const double kReleasePanelDefaultMultiplier = 8.0;
}  // namespace

suGuiwReleasePanel::suGuiwReleasePanel() : suGuiwCurvePage(kGraph), curve(nullptr) {
  timeLabel.setText("ﾘﾘｰｽﾀｲﾑ(ms)");
  multiplierLabel.setText("倍率");
  setRow(&timeLabel, 85, &timeField, 70, &multiplierLabel, 35, &multiplierField, 55);
  // Virtual calls in a constructor stop at this class, which the qualified name makes plain. The
  // curve is still null here, so the fields start empty and disabled.
  suGuiwReleasePanel::refresh();
}

suGuiwReleasePanel::~suGuiwReleasePanel() {}

bool suGuiwReleasePanel::attach(qoColorSet* look, bool darkGraphs) {
  suGuiwCurvePage::attach(look, darkGraphs);
  timeLabel.setOwner(look);
  timeLabel.setText("ﾘﾘｰｽﾀｲﾑ(ms)");
  timeField.setOwner(look);
  timeField.setId(kTimeField);
  multiplierLabel.setOwner(look);
  multiplierLabel.setText("倍率");
  multiplierField.setOwner(look);
  multiplierField.setId(kMultiplierField);
  return true;
}

bool suGuiwReleasePanel::setCurve(qoWin* window, suKeyReleaseCurve* released) {
  // Stored before lendCurve, so that hasCurve and refresh already answer for the new curve while
  // the base works.
  curve = released;
  return lendCurve(window, released);
}

bool suGuiwReleasePanel::hasCurve() const { return curve != nullptr; }

bool suGuiwReleasePanel::refresh() {
  bool on = curve != nullptr;
  timeField.setText(on ? strFormat("%.02lf", curve->base * 1000.0) : qoStr(""));
  multiplierField.setText(on ? strFormat("%.02lf", curve->spread) : qoStr(""));
  timeLabel.setDisabled(!on);
  timeField.setDisabled(!on);
  multiplierLabel.setDisabled(!on);
  multiplierField.setDisabled(!on);
  return true;
}

int suGuiwReleasePanel::pressRow(qoCtrlEvent* event) {
  // Disabled fields (no curve) fail the hit test.
  if (timeField.hitTest(event->x, event->y)) {
    editElementOwnTextWithId(event->window, kTimeField, &timeField);
    return 1;
  }
  if (multiplierField.hitTest(event->x, event->y)) {
    editElementOwnTextWithId(event->window, kMultiplierField, &multiplierField);
    return 1;
  }
  return 0;
}

int suGuiwReleasePanel::onCommandText(int, int b, qoStr text) {
  if (b != kTimeField && b != kMultiplierField) return 0;
  // The id belongs to this page, so the text counts as taken even with no curve to change.
  if (!curve) return 1;
  // The curve limits what it is given (0..20 s, 1..100). A text that gives
  // no finite number ("1e999", "nan") changes nothing.
  bool empty = text.length() == 0;
  double typed = 0.0;
  if (!empty && !typedNumber(text, &typed)) return 1;
  if (b == kTimeField) {
    // The field holds milliseconds, the curve seconds: a typed 250 becomes 0.25, and an emptied
    // field gives 0.05, which refresh shows as 50.00.
    curve->setBase(empty ? kReleasePanelDefaultSeconds : typed / 1000.0);
  } else {
    curve->setSpread(empty ? kReleasePanelDefaultMultiplier : typed);
  }
  notifyUser();
  return 1;
}
