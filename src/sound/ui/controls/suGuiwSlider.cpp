/*
 * Keeps an integer within a range and maps it to and from a horizontal pixel track. onLayout
 * derives the track and band from the area, and drawing and both conversions use these derived
 * fields, so a changed indent, margin or half height needs a new layout. Press, move and release
 * go through follow, which sets the value before it posts any code. The context menu runs apart
 * from this: showMenu remembers the window, and a later onCommand uses that to recognise its own
 * menu's choice.
 */
#include "suGuiwSlider.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoWin.h"
#include "suGuiwControl.h"

suGuiwSlider::suGuiwSlider()
    : minValue(0),
      maxValue(100),
      current(0),
      indent(0),
      endMargin(4),
      halfHeight(8),
      showTicks(true),
      fillBand(false),
      notifyPressRelease(false),
      trackLeft(0),
      trackRight(0),
      trackY(0),
      tracking(false),
      menuWindow(nullptr) {
  kind = suGuiwControl::kKindSlider;
  // Gives the track and band values that agree with the starting margins, before any area has been
  // set.
  onLayout();
}

suGuiwSlider::suGuiwSlider(int minimum, int maximum) : suGuiwSlider() {
  setRange(minimum, maximum);
}

bool suGuiwSlider::copyFrom(const qoCtrl* other) {
  const suGuiwSlider* slider = dynamic_cast<const suGuiwSlider*>(other);
  if (!slider) return false;
  indent = slider->indent;
  endMargin = slider->endMargin;
  halfHeight = slider->halfHeight;
  // The track and band are derived again rather than copied, since the two sliders may have
  // different areas.
  return onLayout();
}

bool suGuiwSlider::setRange(int min, int max) {
  minValue = min;
  maxValue = max;
  return true;
}

int suGuiwSlider::minimum() { return minValue; }
int suGuiwSlider::maximum() { return maxValue; }

bool suGuiwSlider::setValue(int value) {
  // The limits are those in force at this call, so the range has to be set before the value.
  if (value < minValue) value = minValue;
  if (value > maxValue) value = maxValue;
  current = value;
  return true;
}

int suGuiwSlider::value() { return current; }

bool suGuiwSlider::setText(qoStr text) { return setValue(text.toInt()); }

qoStr suGuiwSlider::text() { return qoStr(current); }

bool suGuiwSlider::onLayout() {
  // The band is 2 * halfHeight + 1 rows high, so that it has a middle row for the track. An area
  // of 200 by 30 at (0, 0) with the default margins gives bandTop 6, trackLeft 4, trackRight 195
  // and trackY 14.
  int bandTop = rect.y + (rect.height - (2 * halfHeight + 1)) / 2;
  trackLeft = rect.x + indent + endMargin;
  trackRight = (rect.x + rect.width - 1) - indent - endMargin;
  trackY = bandTop + indent + halfHeight;
  band.setCorners(trackLeft - endMargin, trackY - halfHeight, trackRight + endMargin,
                  trackY + halfHeight);
  return true;
}

int suGuiwSlider::valueToX(int value) {
  // An empty or reversed range puts the thumb at the left end and avoids a division by zero.
  if (maxValue - minValue <= 0) return trackLeft;
  // The product is taken in 64 bits because a wide range times the track length can exceed an int.
  // On a track from 4 to 195 with range 0 to 100, value 50 gives 191 * 50 / 100 + 4 = 99.
  return (int)((long long)(trackRight - trackLeft) * (value - minValue) / (maxValue - minValue)) +
         trackLeft;
}

int suGuiwSlider::xToValue(int x) {
  if (trackRight - trackLeft <= 0) return 0;
  // Division truncates here as in valueToX, so a round trip can lose a step: x 99 on that track
  // gives 95 * 100 / 191 = 49, not 50.
  long long v =
      (long long)(x - trackLeft) * (maxValue - minValue) / (trackRight - trackLeft) + minValue;
  // A drag may run past either end of the track; the value then stays at that limit.
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  return (int)v;
}

bool suGuiwSlider::draw(qoDraw* draw, int, int) {
  return drawAt(draw, rect.x, rect.y, rect.width, rect.height);
}

bool suGuiwSlider::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  // Drawing moves the slider: its own area becomes the drawn box and stays so afterwards.
  setBounds(x, y, w, h);
  COLORREF background = suGuiwControl::colour(this, qoColorSet::kSoundBackground);
  if (opaque) draw->fillBox(x, y, w, h, background, 0);
  if (fillBand) draw->fillBox(band.x, band.y, band.width, band.height, background, 0);
  int length = trackRight - trackLeft + 1;
  if (showTicks) {
    static const double kFractions[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
    static const int kLengths[5] = {6, 4, 6, 4, 6};
    COLORREF mark = suGuiwControl::colour(this, qoColorSet::kSoundMark);
    for (int i = 0; i < 5; ++i) {
      int tx = trackLeft + (int)(length * kFractions[i]);
      // Ticks start 3 pixels from the middle row, which leaves one clear row beside the three-row
      // track. The ends and the middle get the longer ones.
      draw->line(tx, trackY - 3, tx, trackY - kLengths[i], mark);
      draw->line(tx, trackY + 3, tx, trackY + kLengths[i], mark);
    }
  }
  COLORREF dark = suGuiwControl::colour(this, qoColorSet::kSoundDarkShade);
  draw->fillBox(trackLeft, trackY - 1, length, 1, dark, 0);
  draw->fillBox(trackLeft, trackY, length, 1, disabled ? dark : RGB(0, 0, 0), 0);
  draw->fillBox(trackLeft, trackY + 1, length, 1,
                disabled ? background : suGuiwControl::colour(this, qoColorSet::kSoundLightShade),
                0);
  // The owner paints the thumb, so a slider without one shows only its track; a disabled slider
  // shows no thumb either.
  if (!owner || disabled) return true;
  return owner->drawSliderThumb(draw, valueToX(current), trackY, endMargin, halfHeight,
                                suGuiwControl::colour(this, qoColorSet::kSoundThumb), 1, 0);
}

int suGuiwSlider::follow(qoCtrlEvent* event, int before, int code, int after) {
  if (!event) return 0;
  // Set before the posts, so that whoever handles a code reads the new value.
  setValue(xToValue(event->x));
  // With id 0 the value has still changed, hence 1 although nothing is posted.
  if (elementId == 0) return 1;
  if (before && notifyPressRelease) event->notify((WPARAM)elementId, (LPARAM)before);
  event->notify((WPARAM)elementId, (LPARAM)code);
  if (after && notifyPressRelease) event->notify((WPARAM)elementId, (LPARAM)after);
  return 1;
}

int suGuiwSlider::onMouseDown(qoCtrlEvent* event) {
  // A null event must not start tracking, since follow would ignore that press.
  if (event) tracking = true;
  return follow(event, suGuiwControl::kPressed, suGuiwControl::kChanging,
                suGuiwControl::kPressDone);
}

int suGuiwSlider::onMouseMove(qoCtrlEvent* event) {
  if (!tracking) return 0;
  return follow(event, 0, suGuiwControl::kChanging, 0);
}

int suGuiwSlider::onMouseUp(qoCtrlEvent* event) {
  // Cleared ahead of follow's null test, so a release without an event still ends the tracking.
  tracking = false;
  return follow(event, 0, suGuiwControl::kChanged, suGuiwControl::kReleased);
}

bool suGuiwSlider::isBusy() { return tracking; }

bool suGuiwSlider::onCommand(int, unsigned command, int code) {
  // Every slider of a window is offered the menu's command; the one whose
  // menu it came from takes it, once.
  if (!menuWindow) return false;
  if (LOWORD(command) == kMenuCancel && code == 0) {
    menuWindow = nullptr;
    return false;
  }
  // Commands that are not taken leave menuWindow set, so the slider goes on waiting for its own
  // menu's choice.
  if (!onCommand(menuWindow, (WPARAM)command, (LPARAM)code)) return false;
  menuWindow = nullptr;
  return true;
}

bool suGuiwSlider::onCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // The reset's own post carries lParam kChanged: taking it back would
  // reset and post again without end.
  if (LOWORD(wParam) != kMenuReset || lParam != 0) return false;
  // Limited like any other value: with a range of 10 to 20 the reset gives 10.
  setValue(0);
  qoCtrlEvent post;
  post.window = window;
  post.notify((WPARAM)kMenuReset, (LPARAM)suGuiwControl::kChanged);
  return true;
}

bool suGuiwSlider::reset() {
  indent = 0;
  endMargin = 4;
  halfHeight = 8;
  showTicks = true;
  fillBand = false;
  notifyPressRelease = false;
  onLayout();
  minValue = 0;
  maxValue = 100;
  current = 0;
  return true;
}

bool suGuiwSlider::setup(qoColorSet* owner, int min, int max, int value) {
  setOwner(owner);
  // Must precede setValue: on a new slider, a value of 120 meant for 0 to 127 would otherwise be
  // cut to 100.
  setRange(min, max);
  return setValue(value);
}

bool suGuiwSlider::setNotifyPressRelease(bool on) {
  notifyPressRelease = on;
  return true;
}

bool suGuiwSlider::showMenu(qoWin* window) {
  menu.createPopup(false);
  menu.addPlainItem(kMenuReset, "リセット(&R)");
  menu.appendSeparator();
  menu.addPlainItem(kMenuCancel, "キャンセル");
  // Set before the menu appears, so the choice finds this slider waiting however soon it is
  // delivered.
  menuWindow = window;
  return menu.showAtCursor(window ? window->hwnd : nullptr);
}
