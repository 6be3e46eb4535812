/*
 * Holds the colour schemes and picture references a keyboard is drawn with. The constructor fills
 * and derives the schemes, which then stay as they are, and leaves the references null; refresh
 * looks up the current owners and stores pointers to their pictures, and clear drops them. The
 * width and height queries read through these pointers, so refresh has to run again whenever an
 * owner is replaced. The single instance lives in a file-wide pointer.
 */
#include "qocInterfaceColours.h"

#include <new>

#include "qoBitmap.h"
#include "qoCtrlSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "qocMuiMain.h"

static qocInterfaceColours* g_interfaceColours = nullptr;

const int qocInterfaceColours::kStoreFields[kStoreBitmapCount] = {56, 57, 59};

qocInterfaceColours::qocInterfaceColours() : skinKnob(nullptr) {
  schemes[0].baseA = GetSysColor(COLOR_BTNFACE);
  schemes[1].baseA = RGB(240, 240, 240);
  for (int i = 0; i < 2; ++i) {
    schemes[i].baseB = RGB(30, 30, 30);
    schemes[i].fixed1 = RGB(0, 0, 0);
    schemes[i].fixed2 = RGB(200, 200, 200);
  }
  // Runs after the loop above, so that schemes 0 and 1 derive their shades from the bases just
  // set.
  for (qocColourShades& scheme : schemes) scheme.derive();
  clear();
}

qocInterfaceColours::~qocInterfaceColours() {}

bool qocInterfaceColours::refresh(qoStr) {
  // Cleared first, so that an owner gone since the last refresh leaves null and not a stale
  // pointer.
  clear();
  if (qocMuiMain* host = qocMuiMain::instance()) {
    qoBitmap* keys[kKeyBitmapCount] = {&host->panelKeys, &host->panelKeysOn,  &host->keyboardLeft,
                                       &host->keyboardRight,  &host->keyboardChip,    &host->pedal,
                                       &host->pedalOn, &host->pedalMask};
    for (int i = 0; i < kKeyBitmapCount; ++i) keyBitmaps[i] = keys[i];
  }
  if (qoCtrlSkin* skin = qoCtrlSkin::instance()) skinKnob = &skin->knobImage;
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance())
    for (int i = 0; i < kStoreBitmapCount; ++i)
      storeBitmaps[i] = source->interfaceBitmap(kStoreFields[i]);
  return true;
}

bool qocInterfaceColours::clear() {
  for (qoBitmap*& bitmap : keyBitmaps) bitmap = nullptr;
  skinKnob = nullptr;
  for (qoBitmap*& bitmap : storeBitmaps) bitmap = nullptr;
  return true;
}

int qocInterfaceColours::keyboardWidth(int octaves) {
  int octave = keyWidth(0), left = keyWidth(2), right = keyWidth(3);
  if (octave <= 0 || left <= 0 || right <= 0) return 0;
  // Neighbouring octave pictures share one pixel column. With widths 162, 10 and 20 and five
  // octaves: 161 * 5 + 10 + 20 - 1 = 834.
  return (octave - 1) * octaves + left + right - 1;
}

int qocInterfaceColours::keyWidth(int index) const {
  if (index < 0 || index >= kKeyBitmapCount || !keyBitmaps[index]) return 0;
  return keyBitmaps[index]->width();
}

int qocInterfaceColours::keyHeight(int index) const {
  if (index < 0 || index >= kKeyBitmapCount || !keyBitmaps[index]) return 0;
  return keyBitmaps[index]->height();
}

qocInterfaceColours* qocInterfaceColours::instance() {
  return g_interfaceColours;
}

bool qocInterfaceColours::createGlobal() {
  // The old instance goes before the new one is made, so a failed allocation leaves none, and
  // pointers taken from instance() earlier are no longer valid.
  destroyGlobal();
  g_interfaceColours = new (std::nothrow) qocInterfaceColours();
  return g_interfaceColours != nullptr;
}

bool qocInterfaceColours::destroyGlobal() {
  delete g_interfaceColours;
  g_interfaceColours = nullptr;
  return true;
}
