#pragma once
// The monitor of the master panel: a small liquid-crystal look display of
// the playing score's elapsed time, tempo, time signature, beat and bar,
// a level column for each of the first sixteen parts and the master output
// meters (AUDIO mode) or a fixed label (MIDI mode); the playback's status
// text, when there is one, replaces all of it. It takes no input and
// repaints itself every 80 ms through the periodic task list. The values it
// shows are written by the timer and audio threads and read whole while
// painting, without a lock. Interface thread only.

#include "qoBitmap.h"
#include "qoWin.h"

class qoDrawView;
class qoRect;
class qocDrawData;

class qowMonitor : public qoWin {
public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 40;
  static constexpr int kRefreshMs = 80;  // the redraw task's interval

  qowMonitor();
  ~qowMonitor() override;
  // Loads the five pictures from the image folder (a missing one stays
  // empty, unreported), then registers the redraw task.
  bool onCreate() override;
  // Removes the redraw task.
  bool onDestroy() override;
  bool onDraw(qoDrawView& view) override;
  // The panel takes no input: handled, nothing done.
  bool onButtonDown(int x, int y, int button, int modifiers) override;

  // Each paints one area of the display inside the content rectangle.
  virtual bool drawTime(qoDrawView& view, const qoRect& content, qocDrawData* data);
  virtual bool drawPosition(qoDrawView& view, const qoRect& content, qocDrawData* data);
  virtual bool drawPartLevels(qoDrawView& view, const qoRect& content, qocDrawData* data);
  virtual bool drawMasterLevels(qoDrawView& view, const qoRect& content, qocDrawData* data);

  qoBitmap masterLevelPicture;  // upper half meter, lower half overload look
  qoBitmap partLevelPicture;    // column 0 label strip, column 1 one meter
  qoBitmap textGlyphs;          // 7 x 10 glyphs in rows of 10 pixels
  qoBitmap timeGlyphs;          // 9 wide: digits, then the separator
  qoBitmap chipPicture;         // small digits; the MIDI-mode label layers
};
