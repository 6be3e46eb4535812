#pragma once
// The colours and the three pictures that the score screen's panels share:
// the graph icons, the graph selector and the item marker. The page
// renderer takes it as the colour source of every score paint. One
// program-wide instance (createGlobal, instance()), loaded once from the
// image folder; interface thread only.
//
// Colours are 0x00BBGGRR. A picture whose file was missing stays empty and
// draws nothing.

#include <windows.h>

#include "qoBitmap.h"
#include "qoStr.h"

class qoDraw;

class qocDrawData {
public:
  // The colour table below; the line colour is black until load.
  qocDrawData();
  qocDrawData(const qocDrawData&) = delete;
  qocDrawData& operator=(const qocDrawData&) = delete;

  // Loads folder + "\" + name into the bitmap; false (E:qocDrawData:72)
  // when it cannot be read, the bitmap then being empty.
  virtual bool loadBitmap(qoBitmap* bitmap, qoStr folder, qoStr name);
  virtual ~qocDrawData();
  // "graph-icon.bmp", "graph-selector.bmp" and "item-marker.bmp" in this
  // order, every one tried, then setShade (1.0). False when any of them
  // could not be read.
  virtual bool load(qoStr folder);
  // Nothing to give back: the pictures go with the object. True.
  virtual bool release();
  // The line colour becomes the grey 255 - factor * 255 (truncated, limited
  // to 0..255) in all three channels: 1.0 black, 0.0 white. True.
  virtual bool setShade(double factor);
  // The 32 x 32 icon centred in the box, keyed. Icon n lies in column
  // n / 16, row n % 16 of the sheet. True.
  virtual bool drawGraphIcon(qoDraw* d, int x, int y, int w, int h, int icon);
  // The marker's right edge at x, vertically centred on y, every pixel
  // other than its key colour painted in colour. True.
  virtual bool drawItemMarker(qoDraw* d, int x, int y, COLORREF colour);
  // The base picture centred and keyed; when lit the lamp centred over it,
  // added. Either may be null. True.
  virtual bool drawLampPair(qoDraw* d, int x, int y, int w, int h, qoBitmap* base,
                            qoBitmap* lamp, bool lit);

  static qocDrawData* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  COLORREF pageColour;          // the page background
  COLORREF inkColour;           // symbols and texts
  COLORREF printControlColour;  // items of the print-control kinds
  COLORREF lineColour;          // staff lines, stems, beams, ledger lines
  COLORREF selectionColour;     // selection box, input item, pasted items
  COLORREF markColour;          // dragged items and lyrics, cursor marks
  COLORREF markColour2;         // the current item, entry and point marks
  COLORREF colour8;
  COLORREF colour9;
  COLORREF colour10;
  COLORREF colour11;
  COLORREF colour12;
  COLORREF colour13;
  COLORREF colour14;
  COLORREF buttonFace;       // the system colours at construction
  COLORREF buttonHighlight;
  COLORREF buttonShadow;
  COLORREF colour15;
  double shadeFactor;  // the last factor given to setShade
  qoBitmap graphIcons;
  qoBitmap graphSelector;
  qoBitmap itemMarker;
};
