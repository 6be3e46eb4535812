#pragma once
// Where the layers below the application object find the bitmaps of its
// interface bitmap store, which the application object owns. Installed by
// the application object while it lives; with none installed the callers
// do without the bitmaps.

#include "qoInstalled.h"

class qoBitmap;
class qocBitmapStore;

class qocInterfaceBitmapSource : public qoInstalled<qocInterfaceBitmapSource> {
public:
  virtual ~qocInterfaceBitmapSource() = default;
  // The whole store, which every list window copies as its style; none
  // when the source has no store.
  virtual const qocBitmapStore* listStyle() { return nullptr; }

  // The store's bitmap field (0..63); null when the field is empty, not
  // loaded or out of range. The bitmap stays the store's.
  virtual qoBitmap* interfaceBitmap(int field) = 0;
  // The store's further bitmap (0 "on-off.bmp", 1 "sig-arrow.bmp", 2
  // "sound-sw.bmp"); null when it is not loaded or out of range.
  virtual qoBitmap* interfaceExtraBitmap(int) { return nullptr; }
};
