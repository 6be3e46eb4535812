#pragma once

#include "qoCtrl.h"
#include "qoPopupMenu.h"
#include "qoRect.h"

class qoWin;

// Horizontal value slider of the sound windows (kind 11): ticks, a
// three-line track and a thumb on a band in the middle of its area. A
// press, the moves after it and the release set the value from the
// pointer's x and post 14 while pressing or dragging and 15 at the release
// (10, 11 and 12 around them when asked for); nothing is posted while its
// id is 0. Windows offer every move to all their controls, so the slider
// follows moves only between its own press and release. Its context menu resets the value to 0. Every value setter keeps
// the value in the range; a new range does not re-limit it. Interface
// thread only.
class suGuiwSlider : public qoCtrl {
public:
  // Commands of the context menu. The reset posts kMenuReset with lParam
  // kChanged back to the window; only the menu's own (lParam 0) is taken.
  static constexpr int kMenuReset = 301;
  static constexpr int kMenuCancel = 306;

  suGuiwSlider();
  suGuiwSlider(int minimum, int maximum);

  // Indent, end margin and half height, then a layout (not range or value);
  // false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  bool setRange(int min, int max) override;
  int minimum() override;
  int maximum() override;
  bool setValue(int value) override;
  int value() override;
  // The decimal number the text reads ("abc" reads 0).
  bool setText(qoStr text) override;
  qoStr text() override;
  bool onLayout() override;
  // At its own area: the window's origin is not applied.
  bool draw(qoDraw* draw, int originX, int originY) override;
  // The area becomes the box, then the slider draws there.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  // 0 (nothing changed) unless pressed.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // Between a press and its release.
  bool isBusy() override;
  // The menu's reset as a window offers it to its controls: taken only by
  // the slider whose menu was shown last, and posted back to that window.
  bool onCommand(int source, unsigned command, int code) override;

  // The reset command: wParam's low word kMenuReset with lParam 0 sets the
  // value to 0 (kept in the range) and posts (kMenuReset, kChanged) to the
  // window; true. Anything else, the reset's own post included: false.
  virtual bool onCommand(qoWin* window, WPARAM wParam, LPARAM lParam);
  // The defaults of construction again, laid out, range 0..100, value 0.
  virtual bool reset();
  // Owner, range and value in that order.
  virtual bool setup(qoColorSet* owner, int min, int max, int value);
  virtual bool setNotifyPressRelease(bool on);
  virtual int valueToX(int value);
  // 0 when the track has no length; else the value under x, kept in range.
  virtual int xToValue(int x);
  // "リセット(&R)" (kMenuReset), a separator, "キャンセル" (kMenuCancel), at the
  // cursor, owned by the window.
  virtual bool showMenu(qoWin* window);

  int32_t minValue;     // 0
  int32_t maxValue;     // 100
  int32_t current;      // 0
  int32_t indent;       // 0: kept at both ends and above the band
  int32_t endMargin;    // 4: area edge to track end; half the thumb width
  int32_t halfHeight;   // 8: half the band and thumb height
  bool showTicks;       // true
  bool fillBand;        // false
  bool notifyPressRelease;  // false
  int32_t trackLeft;
  int32_t trackRight;
  int32_t trackY;
  qoRect band;
  qoPopupMenu menu;
  bool tracking;       // pressed and not yet released
  qoWin* menuWindow;  // where the menu was shown and its reset is posted; not owned

private:
  // The value from the event's x, then the codes while the id is not 0.
  int follow(qoCtrlEvent* event, int before, int code, int after);
};
