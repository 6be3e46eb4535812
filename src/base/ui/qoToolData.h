#pragma once

#include "qoBitmap.h"
#include "qoInstalled.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoToolFrame;

// The registry of tool frames: it makes, owns and deletes every qoToolFrame
// and holds the icon sheet their buttons draw from (24 x 24 cells, 16 a
// row, white left out). One program-wide instance, made at start-up (log
// tag "qoToolData"), which installs it for the windows that take frames
// from it (instance()). Interface thread only.
class qoToolData : public qoInstalled<qoToolData> {
public:
  qoToolData();
  qoToolData(const qoToolData&) = delete;
  qoToolData& operator=(const qoToolData&) = delete;

  // Deletes the frames still registered.
  virtual ~qoToolData();
  // Loads the sheet from a ".bmp" file (start-up passes the image folder +
  // "\tool-icons.bmp"); its key colour is then white. Error 25 and false
  // when it cannot be loaded.
  virtual bool loadIcons(qoStr path);
  // Deletes every frame, in list order.
  virtual bool clear();
  // A new frame with this name and registry, appended and owned; null and
  // error 53 when it cannot be made.
  virtual qoToolFrame* addFrame(qoStr name);
  // Deletes a registered frame (searching from the last one); a frame that
  // is not registered is left alone. Answers false either way.
  virtual bool removeFrame(qoToolFrame* frame);

  qoPtrList<qoToolFrame*> frames;  // owned
  qoBitmap icons;
};
