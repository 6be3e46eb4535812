#pragma once
// The frames of the layer being edited as small icon boxes on a time axis,
// one row high: a press on a box makes its frame the current frame, a drag
// moves the frame's start time. The curves container owns one strip and
// lends it to its pages, which place it across their top.
//
// In this model a layer is a PCM tone (suPcmTone) whose frames are the
// wave generators of its sequence (suWaveGen in suGenSequence); the edit
// state holding the current frame is the tone's suVoiceSetup. Of a frame
// the strip reads its start time, box, enabled flag, its auxFlag (the
// second flag: icon 2) and its clipped mark (the mark image); of the layer
// its collect mark (a sample of its last render left -1 .. 1: the mark at
// the strip's left end). Frame links are the runs of frames that play
// through one effect set, labelled with the set's name. Nothing is owned.
// Interface thread only.

#include <vector>

#include "qoCtrl.h"
#include "qoStr.h"

class qoBitmap;
class suGenSequence;
class suPcmTone;
class suVoiceSetup;
class suWaveGen;

class suGuiwFrameStrip : public qoCtrl {
public:
  // Notification kinds, posted with the control id.
  static constexpr int kFrameMoved = 1;
  // Answers of a press.
  static constexpr int kTookFrame = 8;
  static constexpr int kTookEmpty = 9;
  // Icons of the icon row with a fixed meaning; a frame of kind k shows
  // icon k + 2.
  static constexpr int kIconDisabled = 1;
  static constexpr int kIconSecondFlag = 2;
  // Seconds shown when no positive duration is given.
  static constexpr double kDefaultDuration = 0.01;

  // A bar over the boxes of frames from .. to with a label above it.
  struct Link {
    int from;
    int to;
    qoStr label;
  };

  suGuiwFrameStrip();
  ~suGuiwFrameStrip() override;

  // Stores both (either may be null), takes the layer's frame list, lays
  // out. A hovered frame and a drag of the previous layer are forgotten.
  virtual bool attach(suVoiceSetup* settings, suPcmTone* layer);
  // Neither owned; either may be null (boxes are then drawn with their
  // outline only, and no mark is drawn).
  virtual bool setImages(qoBitmap* icons, qoBitmap* mark);
  // A duration not above 0 (or no number) is read as kDefaultDuration:
  // the time axis divides by it. Then lays out.
  virtual bool setDuration(double seconds);
  // x = left + left margin + (width - 2 x vertical margin) x t / duration,
  // truncated toward zero.
  virtual int timeToX(double seconds) const;
  // The inverse; 0 for a plot under 2 pixels.
  virtual double xToTime(int x) const;
  // -1 when there is no current frame or it is not in the list.
  virtual int currentIndex() const;
  // Null outside the list or without one.
  virtual suWaveGen* frameAt(int index) const;
  virtual int indexOfFrame(const suWaveGen* frame) const;
  // -1 for none.
  virtual int hoveredIndex() const;
  virtual suWaveGen* currentFrame() const;
  // Through the edit state; none for an index outside the list. False
  // without an edit state.
  virtual bool selectIndex(int index);
  virtual bool selectFrame(suWaveGen* frame);
  // The last frame in list order whose box holds the point; -1 for none.
  virtual int frameIndexAt(int x, int y) const;
  // The links to draw; a test may name others.
  virtual bool frameLinks(std::vector<Link>& out) const;
  // The icon a frame shows: 1 disabled, 2 with its second flag, else its
  // kind + 2 (0 for a kind outside 1 .. 5).
  static int iconOf(const suWaveGen& frame);
  // The boxes are a plot of at least 2 pixels each way.
  bool plotUsable() const;

  // Each frame's box: a square of the strip's height less twice the
  // vertical margin at (timeToX(start), top + vertical margin).
  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // At its own rect: the window's origin is not applied.
  bool draw(qoDraw* draw, int originX, int originY) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool isBusy() override;
  bool releasePresses() override;

  double duration;         // seconds, 0.01
  suVoiceSetup* settings;  // not owned
  suPcmTone* layer;        // not owned
  suGenSequence* frames;   // the layer's, not owned
  qoBitmap* iconImage;     // not owned
  qoBitmap* markImage;     // not owned
  int verticalMargin;      // 0
  int leftMargin;          // 16
  bool dragging;           // the capture of a box drag
  int hovered;             // -1
  int dragOffset;          // pointer x minus the box's x at the press

private:
  // Ends a drag: the list's times follow the order, the boxes are laid out.
  bool finishDrag();
};
