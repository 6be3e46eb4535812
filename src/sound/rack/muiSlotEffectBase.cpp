#include "muiSlotEffectBase.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"
#include "suFx.h"
#include "suFxSet.h"
#include "suRack.h"

// suRack::kPictureFiles[5] is "\slot-fx.bmp".
static const int kEffectPicture = 5;

muiSlotEffectBase::muiSlotEffectBase(int kindNumber) : muiSlotItem(kindNumber) {}

muiSlotEffectBase::~muiSlotEffectBase() {}

int muiSlotEffectBase::measureWidth(qoDraw* surface) {
  return pictureWidth(ledPicture()) + textWidth(surface, name()) + 15;
}

bool muiSlotEffectBase::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  const bool pressed = isPressed();
  paintCell(target, x, y, w, h, pressed ? suRack::kSelectedBack : suRack::kNormalBack);
  qoBitmap* led = ledPicture();
  const int ledWidth = pictureWidth(led);
  if (qocGuiSkin* skin = qocGuiSkin::instance())
    if (led) skin->drawSwitch(target, x + 5, y, ledWidth, h, effect && effect->power != 0, led,
                              ledLampPicture());
  return paintName(target, x + ledWidth + 9, y, h, name(),
                   pressed ? suRack::kSelectedText : suRack::kNormalText);
}

bool muiSlotEffectBase::onDoubleClick(int, int, int, int) {
  return true;
}

bool muiSlotEffectBase::onMouseDown(int, int, int button, int) {
  if (button == 2) showMenu();
  return true;
}

bool muiSlotEffectBase::onMouseMove(int, int) {
  return showStatus(name() + " - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く");
}

qoBitmap* muiSlotEffectBase::picture() const {
  suRack* rack = lookRack();
  return rack ? &rack->pictures[kEffectPicture] : nullptr;
}

qoStr muiSlotEffectBase::title() const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", index + 1);
  return qoStr(text);
}

qoStr muiSlotEffectBase::name() const {
  return effect ? effect->descriptor.shortName : fallbackName;
}

bool muiSlotEffectBase::showMenu() {
  return false;
}

int muiSlotEffectBase::number() const {
  return set && effect ? set->indexOf(effect) : 0;
}
