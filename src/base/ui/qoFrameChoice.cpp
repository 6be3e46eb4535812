/*
 * Shows one entry of a list of labels and values as a boxed field with a drop button. The selected
 * index is the link between the parts: the setters search the list for it, while the readers and
 * draw look the entry up by it and treat an index outside the list as no selection. A click
 * changes nothing here and only hands the field to its frame.
 */
#include "qoFrameChoice.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoWinCtrFrame.h"

// Width of the drop button at the right end of the field.
static const int kButtonWidth = 16;

qoFrameChoice::qoFrameChoice() : textColour(0), faceColour(0xFFFFFF), pressed(false), selection(-1) {
  kind = 6;
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (skin) {
    textColour = skin->textColour;
    faceColour = skin->whiteColour;
  }
}

qoFrameChoice::~qoFrameChoice() {}

qoStr qoFrameChoice::valueText() {
  if (selection < 0 || selection >= choices.count()) return qoStr("");
  return choices.valueAt(selection);
}

bool qoFrameChoice::setValueText(qoStr text) {
  // Entry 0 is the fallback when the search finds nothing. In an empty list the index 0 is out of
  // range, so valueText still answers the empty text.
  selection = 0;
  for (int i = 0; i < choices.count(); ++i) {
    if (choices.valueAt(i) == text) {
      selection = i;
      break;
    }
  }
  return true;
}

int qoFrameChoice::intValue() {
  if (selection < 0 || selection >= choices.count()) return -1;
  return choices.valueAt(selection).toInt();
}

bool qoFrameChoice::setIntValue(int n) {
  selection = 0;
  for (int i = 0; i < choices.count(); ++i) {
    if (choices.valueAt(i).toInt() == n) {
      selection = i;
      break;
    }
  }
  return true;
}

bool qoFrameChoice::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  int x = pos.x - originX;
  int y = pos.y - originY;
  int w = size.width;
  int h = size.height;
  d.fillBox(x, y, w, h, disabled ? skin->plainFaceColour : faceColour, 0);
  d.rectangle(x + 1, y + 1, w - 2, h - 2, skin->baseColour);
  d.frame3dColours(x, y, w, h, 1, skin->lightColour, skin->darkColour);
  // The upper half of the table picture is the button up, the lower half
  // the button held down.
  skin->drawHalf(&d, x + w - kButtonWidth, y, kButtonWidth, h, &skin->tableImage,
                 pressed ? 0 : 1);
  if (selection >= 0 && selection < choices.count()) {
    qoStr label = choices.labelAt(selection);
    d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
    qoSize text = d.textSize(label);
    // Centres the label vertically: a text 12 high in a field 20 high starts 4 below the top.
    d.textOut(x + 4, y + (h - text.height) / 2, label,
              disabled ? skin->greyColour : textColour);
    d.releaseFont();
  }
  return true;
}

bool qoFrameChoice::onClick(int, int, int, int) {
  if (disabled) return false;
  if (frame) frame->openDropList(this);
  return true;
}

// The selection keeps its number; the range checks make it count as none while the list is empty.
bool qoFrameChoice::clearChoices() { return choices.clear(); }

bool qoFrameChoice::addChoice(qoStr value, qoStr label) {
  // The list takes the label first and the value second, the reverse of this method's parameters.
  return choices.add(label, value, 0) != nullptr;
}

int qoFrameChoice::selectedIndex() { return selection; }

bool qoFrameChoice::setSelectedIndex(int n) {
  selection = n;
  return true;
}
