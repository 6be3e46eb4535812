/*
 * Makes the control for a sub-control type; nothrow new gives a null pointer when memory runs out,
 * as does an unlisted type.
 */
#include "midiSkinSubControl.h"

#include <new>

#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"

qoCtrl* midiMakeSkinSubControl(int type) {
  switch (type) {
    case midiSubKnob: return new (std::nothrow) qowSkinImageLabel();
    case midiSubFader: return new (std::nothrow) qowSkinSlider();
    case midiSubSwitch: return new (std::nothrow) qowSkinToggle();
    default: return nullptr;
  }
}
