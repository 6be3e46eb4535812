/*
 * Creates dialog items by kind and returns them through their common base pointer. The specific
 * creators allocate through make, which marks the item, and then fill in the fields that kind
 * needs. createByKind picks among these creators by number and passes default arguments, so a
 * caller can start from a bare kind and set the rest later. A null answer has to be expected from
 * any of them.
 */
#include "qoDlgItemFactory.h"

#include <new>

#include "qoFrameChoice.h"
#include "qoItemButton.h"
#include "qoItemCheck.h"
#include "qoItemCurveGraph.h"
#include "qoItemLabel.h"
#include "qoItemNumber.h"
#include "qoItemRadio.h"
#include "qoItemRiseFall.h"
#include "qoItemSlider.h"
#include "qoItemTable.h"
#include "qoItemText.h"

// The new item of type T marked as made here; null when it cannot be
// allocated.
template <class T>
static T* make() {
  // The nothrow form answers null when memory runs out instead of throwing, which is why the
  // creators test the pointer before touching its fields.
  T* item = new (std::nothrow) T();
  if (item) item->groupOwned = true;
  return item;
}

qoDlgItemFactory::qoDlgItemFactory() {}

qoDlgItemFactory::~qoDlgItemFactory() {}

qoFrameItem* qoDlgItemFactory::createKind3Pair(qoStr text, int a, int b) {
  qoItemLabel* item = make<qoItemLabel>();
  if (!item) return nullptr;
  item->text = text;
  // a carries the text colour as a plain int, converted bit for bit; createKind3 leaves the colour
  // as the constructor set it.
  item->colour = (COLORREF)a;
  item->alignment = b;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind3(qoStr text, int b) {
  qoItemLabel* item = make<qoItemLabel>();
  if (!item) return nullptr;
  item->text = text;
  item->alignment = b;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind8(qoStr text, int b) {
  qoItemButton* item = make<qoItemButton>();
  if (!item) return nullptr;
  item->text = text;
  item->alignment = b;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind4(qoStr text) {
  qoItemCheck* item = make<qoItemCheck>();
  if (!item) return nullptr;
  item->text = text;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind5(int a, qoStr text) {
  qoItemRadio* item = make<qoItemRadio>();
  if (!item) return nullptr;
  // The group number is stored before the item is handed out; createByKind uses 0, so radios made
  // that way start with the same number.
  item->group = a;
  item->text = text;
  return item;
}

// Nothing is filled in here, so no null test is needed: a null from make stays null when converted
// to the base pointer.
qoFrameItem* qoDlgItemFactory::createKind6() { return make<qoFrameChoice>(); }

qoFrameItem* qoDlgItemFactory::createKind7() { return make<qoItemText>(); }

qoFrameItem* qoDlgItemFactory::createKind10(int minimum, int maximum) {
  qoItemNumber* item = make<qoItemNumber>();
  if (!item) return nullptr;
  // The bounds are stored as given, with no check that minimum is the smaller.
  item->minimum = minimum;
  item->maximum = maximum;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind9(int minimum, int maximum) {
  qoItemSlider* item = make<qoItemSlider>();
  if (!item) return nullptr;
  item->minimum = minimum;
  item->maximum = maximum;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind11() { return make<qoItemTable>(); }

qoFrameItem* qoDlgItemFactory::createKind12(int minimum, int maximum, int value) {
  qoItemCurveGraph* item = make<qoItemCurveGraph>();
  if (!item) return nullptr;
  item->minimum = minimum;
  item->maximum = maximum;
  // The marker is not compared with the range, so a value outside it is stored unchanged.
  item->marker = value;
  return item;
}

qoFrameItem* qoDlgItemFactory::createKind13() { return make<qoItemRiseFall>(); }

qoFrameItem* qoDlgItemFactory::createByKind(int kind) {
  // The defaults of each kind: labels left-aligned, buttons unaligned,
  // ranges -100 .. 100, the curve graph's marker at 0.
  switch (kind) {
    case 3:
      // Labels made by number take this route without a colour; choosing one at creation means
      // calling createKind3Pair directly.
      return createKind3("", 1);
    case 4:
      return createKind4("");
    case 5:
      return createKind5(0, "");
    case 6:
      return createKind6();
    case 7:
      return createKind7();
    case 8:
      return createKind8("", -1);
    case 9:
      return createKind9(-100, 100);
    case 10:
      return createKind10(-100, 100);
    case 11:
      return createKind11();
    case 12:
      return createKind12(-100, 100, 0);
    case 13:
      return createKind13();
    default:
      // Numbers outside 3 to 13 end here. The caller sees the same null as for a failed allocation
      // and cannot tell the two apart.
      return nullptr;
  }
}
