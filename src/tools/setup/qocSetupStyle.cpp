/*
 * Gives the installer page its look: the constructor applies the base's light scheme, loadBitmaps
 * adds the pictures, and margin and rowHeight pass on values of the base's layout.
 */
#include "qocSetupStyle.h"

qocSetupStyle::qocSetupStyle() { useLightScheme(); }

qocSetupStyle::~qocSetupStyle() {}

bool qocSetupStyle::loadBitmaps(HINSTANCE instance) {
  return checkBox.loadResource(instance, nullptr, kCheckBox) &&
         checkMark.loadResource(instance, nullptr, kCheckMark) &&
         radioFrame.loadResource(instance, nullptr, kRadioFrame) &&
         radioDot.loadResource(instance, nullptr, kRadioDot);
}

int qocSetupStyle::margin() { return layout.cellGap; }

int qocSetupStyle::rowHeight() { return layout.rowHeight; }
