#pragma once
// One switch of the main window's switch bar: its id, what the bar shows of
// it (visible, on) and where it stands in the bar. The picture belongs to
// the switch model. Interface thread only.

#include <cstdint>

#include "qoPoint.h"
#include "qoStr.h"

class qoBitmap;

class qocMainSwItem {
public:
  qocMainSwItem();
  qocMainSwItem(const qocMainSwItem&) = delete;
  qocMainSwItem& operator=(const qocMainSwItem&) = delete;
  virtual ~qocMainSwItem();
  // On while visible; a hidden switch never shows on.
  virtual bool shownOn() const;

  int32_t id = 0;
  bool visible = true;        // hidden entries are neither drawn, laid out nor hit
  bool on = false;            // the state the bar shows
  qoBitmap* bitmap = nullptr;  // the model's picture of the id, not owned
  bool buttonStyle = false;   // drawn as a push button (the MIDI setup switch)
  qoStr label;
  qoPoint position;           // left and top in the bar's client area
  qoSize size;
};
