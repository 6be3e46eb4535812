// The keyboard's drawing: the bar with its boxes and buttons, the wheels,
// the octaves with their pressed keys and sounding marks, the end pieces
// and the parameter area with its pedals and knobs. Everything is drawn in
// the keyboard window's client coordinates.

#include <cmath>

#include "qoArea.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoaSettings.h"
#include "qocInterfaceColours.h"
#include "qocKeyboard.h"

namespace {

const char* const qocKeyboardDrawFace = "ＭＳ ゴシック";
const int qocKeyboardDrawPoints = 9;
const COLORREF qocKeyboardDrawRed = RGB(230, 30, 30);
// Where the black keys of an octave lie, by semitone (-1 for a white key),
// and the white keys' place among the seven.
const int qocKeyboardDrawBlackLeft[12] = {-1, 8, -1, 28, -1, -1, 57, -1, 75, -1, 93, -1};
const int qocKeyboardDrawWhiteIndex[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
const int qocKeyboardDrawBlackWidth = 11;
const int qocKeyboardDrawMark = 9;

// The cells of the control sheet: a row of 15 x 15 buttons over a row of
// 17 x 17 ones.
enum {
  // Values below 10 pick from the upper row and values from 10 pick from the lower one, so a new
  // button must also fall within the ranges qocKeyboardDrawCell accepts.
  qocKeyboardDrawOctaveDown = 0,
  qocKeyboardDrawOctaveUp = 1,
  qocKeyboardDrawProgramUp = 2,
  qocKeyboardDrawProgramDown = 3,
  qocKeyboardDrawProgramList = 4,
  qocKeyboardDrawAreaShut = 10,
  qocKeyboardDrawAreaOpen = 11,
  qocKeyboardDrawClose = 12,
};

// Turns a picture code into its source square: 11 gives x 17, y 15, size 17. For any other code, 5
// to 9 included, it returns false and leaves the outputs unset, so the caller must test the result
// before using them.
bool qocKeyboardDrawCell(int picture, int* sx, int* sy, int* size) {
  if (picture >= 0 && picture < 5) {
    *sx = 15 * picture;
    *sy = 0;
    *size = 15;
    return true;
  }
  if (picture >= 10 && picture < 13) {
    *sx = 17 * (picture - 10);
    *sy = 15;
    *size = 17;
    return true;
  }
  return false;
}

// Averages the channels, then moves halfway towards 160, which keeps the result between 80 and
// 207: a 250 grey becomes 205.
COLORREF qocKeyboardDrawGrey(COLORREF c) {
  int v = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
  v = (v + 160) / 2;
  return RGB(v, v, v);
}

}  // namespace

// Paints back to front, since later elements cover earlier ones: backgrounds, bar elements,
// octaves, end pieces, wheels, then the parameter area. Without a skin nothing is drawn, yet the
// result is still true.
bool qocKeyboard::paint(qoDrawView& view, int w, int h) {
  if (!skin) return true;
  // Measured on the first paint only. drawTextBox shortens its text with these metrics, so face
  // and size must match the font set on the view below.
  if (font.maxHeight == 0) font.measureFaceAtUnitScale(qocKeyboardDrawFace, qocKeyboardDrawPoints);
  view.fillBox(0, 0, w, h, colours.baseA, 0);
  view.fillBox(0, originY, w, top, colours.baseB, 0);
  view.line(0, originY + top - 2, w, originY + top - 2, colours.darkA);
  view.line(0, originY + top - 1, w, originY + top - 1, colours.lightA);
  // Must come before the elements are drawn, because they centre their text by view.textSize.
  view.setFontFace(qocKeyboardDrawFace, qocKeyboardDrawPoints, 0, 0, 1);

  for (int i = 0; i < areas.chips.count(); ++i) {
    qoArea* a = areas.chips.get(i);
    if (!a || !a->enabled) continue;
    qoStr text;
    // Only the bar's elements are drawn here. Wheels, end pieces, pedals and the bend-range knob
    // share the same list but fall through to default, as they have to be painted after the keys
    // or the pedal plate.
    switch (a->id) {
      case 6: drawLabel(view, *a, "音源"); break;
      case 7: targetLabel(text); drawSelectBox(view, *a, text, lock); break;
      case 8: deviceLabel(text); drawSelectBox(view, *a, text, lock); break;
      case 10: channelLabel(text); drawSelectBox(view, *a, text, lock); break;
      case 11: drawTextBox(view, *a, "", false); break;
      case 12: drawLockButton(view, *a, lock); break;
      case 13: drawLabel(view, *a, "ｵｸﾀｰﾌﾞ"); break;
      case 14: drawSmallButton(view, *a, qocKeyboardDrawOctaveDown, false); break;
      case 15: drawSmallButton(view, *a, qocKeyboardDrawOctaveUp, false); break;
      case 16: drawLabel(view, *a, "PG"); break;
      case 17: programLabel(text); drawTextBox(view, *a, text, false); break;
      case 18: drawSmallButton(view, *a, qocKeyboardDrawProgramUp, false); break;
      case 19: drawSmallButton(view, *a, qocKeyboardDrawProgramDown, false); break;
      case 21: drawSmallButton(view, *a, qocKeyboardDrawProgramList, false); break;
      case 26: drawLabel(view, *a, "MIDI-IN"); break;
      case 27: midiInLabel(text); drawSelectBox(view, *a, text, false); break;
      case 32: drawLabel(view, *a, "ﾊﾟﾗﾒｰﾀ"); break;
      case 33:
        drawSwitchButton(view, *a, showParams ? qocKeyboardDrawAreaOpen : qocKeyboardDrawAreaShut,
                         showParams);
        break;
      case 35: drawButton(view, *a, qocKeyboardDrawClose, false); break;
      case 36: {
        qoaSettings* settings = qoaSettings::instance();
        drawLamp(view, *a, settings && settings->midiInFlag);
        break;
      }
      default: break;
    }
  }

  // Neighbouring octave pictures overlap by one pixel, so the border line between them is shared.
  // A picture 113 wide gives a step of 112, which is seven white keys of 16. A width of 0 or 1
  // draws no octave.
  const int step = skin->keyWidth(0) - 1;
  if (step > 0)
    for (int i = 0; i < octaves; ++i)
      drawOctave(view, i, originX + keysLeft + i * step, originY + top);

  // The end pieces follow the octaves so that they cover the keys wherever the two overlap.
  if (qoArea* right = area(29))
    if (right->enabled && skin->keyBitmaps[3])
      view.blitAll(right->position.x, right->position.y, skin->keyBitmaps[3], 0, 0, 0);
  if (qoArea* left = area(28))
    if (left->enabled && skin->keyBitmaps[2])
      view.blitAll(left->position.x, left->position.y, skin->keyBitmaps[2], 0, 0, 0);
  // The wheels lie over the left end piece.
  if (qoArea* bend = area(30))
    if (bend->enabled) drawWheel(view, *bend, kSlotBend);
  if (qoArea* modulation = area(31))
    if (modulation->enabled) drawWheel(view, *modulation, kSlotModulation);

  if (!showParams) return true;
  if (qoArea* panel = area(2))
    if (panel->enabled && skin->keyBitmaps[5])
      view.blitAll(panel->position.x, panel->position.y, skin->keyBitmaps[5], 0, 0, 0);
  // Pairs each pedal's area id with the slot whose value shows it pressed; the ids run opposite to
  // the slots.
  const struct {
    int id, slot;
    const char* name;
  } pedals[] = {{5, kSlotSoftPedal, "SOFT"}, {4, kSlotSostenutoPedal, "SOS"}, {3, kSlotHoldPedal, "HOLD"}};
  qoArea* panel = area(2);
  // The plate drawn above already shows the pedals released, so drawPad adds only a pressed one.
  // The name comes after it, or the pressed picture would cover the text.
  for (const auto& p : pedals) {
    qoArea* a = area(p.id);
    if (!a || !a->enabled || !panel) continue;
    drawPad(view, *a, p.slot);
    view.textAnchored(a->position.x + a->size.width / 2, a->position.y + a->size.height - 12,
                      p.name, colours.fixed2, 4);
  }
  for (int i = 0; i < knobs.chips.count(); ++i)
    if (qoArea* knob = knobs.chips.get(i)) drawKnob(view, *knob);
  // The bend-range knob is a panel area, not a member of the knobs list, so it needs its own call;
  // drawKnob recognises it by id 0.
  if (qoArea* bendRange = area(0))
    if (bendRange->enabled) drawKnob(view, *bendRange);
  return true;
}

// ---- Elements

bool qocKeyboard::drawOctave(qoDrawView& view, int octave, int x, int y) {
  // Without the unpressed picture nothing is drawn and the result is false. Without the pressed
  // one the octave still appears, with its marks and number, but no key looks pressed.
  qoBitmap* keys = skin ? skin->keyBitmaps[0] : nullptr;
  qoBitmap* pressed = skin ? skin->keyBitmaps[1] : nullptr;
  if (!keys) return false;
  const int octaveHeight = keys->height();
  view.blitAll(x, y, keys, 0, 0, 0);
  // Note number of the octave's first key. At lowestOctave 10 the first octave starts at 120, and
  // the loops stop after its eighth key, note 127.
  const int first = (lowestOctave + octave) * 12;
  // White keys first: their 17-pixel columns carry the unpressed black
  // keys, which the pressed black keys then cover.
  for (int pass = 0; pass < 2 && pressed; ++pass)
    for (int s = 0; s < 12 && first + s < kKeyCount; ++s) {
      if (pressedCount(first + s) <= 0) continue;
      const int white = qocKeyboardDrawWhiteIndex[s], black = qocKeyboardDrawBlackLeft[s];
      // The column is one pixel wider than the key to take in the border shared with the next one.
      // Semitone 4 is white key 2, so pixels 32 to 48 are copied.
      if (pass == 0 && white >= 0)
        view.blit(x + kWhiteWidth * white, y, pressed, kWhiteWidth * white, 0, kWhiteWidth + 1,
                  octaveHeight, 0, 0, 0);
      // Pressed black keys are stored below the pressed white ones in the same picture, hence the
      // source row octaveHeight. Semitone 6 copies 11 pixels from column 57.
      if (pass == 1 && black >= 0)
        view.blit(x + black, y, pressed, black, octaveHeight, qocKeyboardDrawBlackWidth, kBlackHeight,
                  0, 0, 0);
    }
  // Marks come after both passes so that a key that is pressed and sounding shows both.
  for (int s = 0; s < 12 && first + s < kKeyCount; ++s) {
    if (soundingCount(first + s) <= 0) continue;
    const int white = qocKeyboardDrawWhiteIndex[s], black = qocKeyboardDrawBlackLeft[s];
    if (white >= 0)
      view.fillBox(x + kWhiteWidth * white + 4, y + octaveHeight - 14, qocKeyboardDrawMark,
                   qocKeyboardDrawMark, qocKeyboardDrawRed, 0);
    else
      view.fillBox(x + black + 2, y + 20, qocKeyboardDrawMark, qocKeyboardDrawMark,
                   qocKeyboardDrawRed, 0);
  }
  // Octave numbers start one below the note's octave: note 60 is 12 x 5 and gets 4. The lowest
  // octave would get -1 and stays without a number.
  const int number = lowestOctave + octave - 1;
  // The number stands where the first key's sounding mark goes, so it gives way while that note
  // sounds.
  if (first < kKeyCount && soundingCount(first) <= 0 && number >= 0) {
    qoStr text = strFormat("%d", number);
    const qoSize size = view.textSize(text);
    view.textAnchored(x + kWhiteWidth / 2, y + octaveHeight - 4 - size.height, text, colours.fixed1,
                      4);
  }
  return true;
}

bool qocKeyboard::drawLabel(qoDrawView& view, const qoArea& a, qoStr text) {
  const qoSize size = view.textSize(text);
  return view.textAnchored(a.position.x, a.position.y + (a.size.height - size.height) / 2, text,
                           colours.fixed2, 0);
}

bool qocKeyboard::drawTextBox(qoDrawView& view, const qoArea& a, qoStr text, bool grey) {
  const COLORREF face = grey ? qocKeyboardDrawGrey(colours.lightB) : colours.lightB;
  view.fillBox(a.position.x, a.position.y, a.size.width, a.size.height, face, 0);
  view.rectangle(a.position.x, a.position.y, a.size.width, a.size.height, colours.darkA);
  // The 20 pixels cover the left inset of 3 and the room for drawSelectBox's mark. In a box 100
  // wide the text ends by 83 and the mark starts at 90.
  const qoStr shown = font.fitText(text, a.size.width - 20);
  const qoSize size = view.textSize(shown);
  return view.textAnchored(a.position.x + 3, a.position.y + (a.size.height - size.height) / 2, shown,
                           grey ? colours.baseB : colours.fixed2, 0);
}

bool qocKeyboard::drawSelectBox(qoDrawView& view, const qoArea& a, qoStr text, bool grey) {
  drawTextBox(view, a, text, grey);
  // The drop-down mark at the right end.
  const int cx = a.position.x + a.size.width - 8, cy = a.position.y + a.size.height / 2 - 1;
  const COLORREF ink = grey ? colours.baseB : colours.fixed2;
  // Three rows, each narrower by one pixel at both ends, with spans of 5, 3 and 1, form a triangle
  // pointing down.
  for (int i = 0; i < 3; ++i) view.line(cx - 2 + i, cy + i, cx + 3 - i, cy + i, ink);
  return true;
}

bool qocKeyboard::drawButton(qoDrawView& view, const qoArea& a, int picture, bool down) {
  qoBitmap* sheet = skin ? skin->keyBitmaps[4] : nullptr;
  int sx, sy, size;
  if (!sheet || !qocKeyboardDrawCell(picture, &sx, &sy, &size)) return false;
  // The sheet's corner pixel holds the colour its buttons are keyed on.
  sheet->setKeyColour(sheet->getPixel(0, 0));
  // The area gives only the position; the size drawn is the cell's own, 15 or 17.
  view.blit(a.position.x, a.position.y, sheet, sx, sy, size, size, 100, 0, 0);
  if (outline) view.rectangle(a.position.x, a.position.y, size, size, colours.darkA);
  // Drawn after the outline and on the same rectangle, so the pressed frame replaces it.
  if (down) view.rectangle(a.position.x, a.position.y, size, size, colours.fixed2);
  return true;
}

bool qocKeyboard::drawSmallButton(qoDrawView& view, const qoArea& a, int picture, bool down) {
  return drawButton(view, a, picture, down);
}

bool qocKeyboard::drawSwitchButton(qoDrawView& view, const qoArea& a, int picture, bool lit) {
  // The box reaches one pixel beyond the area on each side and is filled first, so it remains as a
  // bright rim around the button.
  if (lit) view.fillBox(a.position.x - 1, a.position.y - 1, a.size.width + 2, a.size.height + 2,
                        colours.lightA, 0);
  return drawButton(view, a, picture, false);
}

bool qocKeyboard::drawSprite(qoDrawView& view, qoBitmap* image, int sx, int sy, int w, int h, int x,
                             int y) {
  if (!image) return false;
  return view.blit(x, y, image, sx, sy, w, h, 0, 0, 0);
}

bool qocKeyboard::drawLamp(qoDrawView& view, const qoArea& a, bool lit) {
  qoBitmap* lamp = skin ? skin->storeBitmaps[0] : nullptr;
  // Without a lamp picture the height is 0, and the dark box below has no height either.
  const int lampHeight = lamp ? lamp->height() : 0;
  const int y = a.position.y + (a.size.height - lampHeight) / 2;
  if (lamp && lit) return view.blitAll(a.position.x, y, lamp, 0, 0, 0);
  // Unlit: the lamp's place stays dark.
  return view.fillBox(a.position.x, y, a.size.width, lampHeight, colours.baseB, 0);
}

bool qocKeyboard::drawLockButton(qoDrawView& view, const qoArea& a, bool grey) {
  qoBitmap* image = skin ? skin->storeBitmaps[2] : nullptr;
  if (!image) return false;
  const int y = a.position.y + (a.size.height - image->height()) / 2;
  // Greyed while locked: the picture at half strength over the bar.
  return view.blit(a.position.x, y, image, 0, 0, image->width(), image->height(), grey ? 1 : 0,
                   grey ? 50 : 0, 0);
}

bool qocKeyboard::drawWheel(qoDrawView& view, const qoArea& a, int slot) {
  const qocKeyboardCtrl* c = controller(slot);
  view.fillBox(a.position.x, a.position.y, a.size.width, a.size.height, colours.darkA, 0);
  // The wheel's cap placed by the value within the slot's range, the top
  // at the maximum.
  const int capHeight = 5;
  const int travel = a.size.height - capHeight;
  // The cap rests in the middle when the slot has no controller or its range is empty, which also
  // avoids dividing by zero.
  int offset = travel / 2;
  if (c && c->maximum > c->minimum) {
    const int v = value(slot);
    // With travel 60 and range 0 to 127, value 127 gives offset 0, 64 gives 30 and 0 gives 60. The
    // product is taken in 64 bits so that a wide range cannot overflow it.
    offset = travel - (int)((long long)(v - c->minimum) * travel / (c->maximum - c->minimum));
    // The value may come from the target and not from the slot, so it is held here to keep the cap
    // inside the wheel.
    if (offset < 0) offset = 0;
    if (offset > travel) offset = travel;
  }
  return view.fillBox(a.position.x + 1, a.position.y + offset, a.size.width - 2, capHeight,
                      colours.fixed2, 0);
}

bool qocKeyboard::drawPad(qoDrawView& view, const qoArea& a, int slot) {
  // A pressed pedal: its third of the pressed-pedals picture, through the
  // mask where the pedal plate lies.
  if (value(slot) < 64) return true;
  qoBitmap* down = skin ? skin->keyBitmaps[6] : nullptr;
  qoArea* panel = area(2);
  if (!down || !panel) return false;
  // The pressed picture is laid out like the whole plate, so the pedal's offset within the plate
  // is also its source position. A plate at x 200 and a pedal at x 230 read from column 30.
  const int sx = a.position.x - panel->position.x, sy = a.position.y - panel->position.y;
  return view.blit(a.position.x, a.position.y, down, sx, sy, a.size.width, a.size.height, 0, 0, 0);
}

bool qocKeyboard::drawKnob(qoDrawView& view, const qoArea& a) {
  // Id 0 stands for the bend-range slot, 25; any other knob's id is its slot.
  const int slot = a.id == 0 ? kSlotBendRange : a.id;
  const qocKeyboardCtrl* c = controller(slot);
  const bool assigned = isAssigned(slot);
  qoStr name;
  if (a.id == 0)
    name = "BEND RANGE";
  else if (assigned)
    shortName(name, slot);
  else
    name = "noassign";
  view.textAnchored(a.position.x + a.size.width / 2, a.position.y + 1, name, colours.fixed1, 4);
  // An unassigned knob shows its caption alone, with no dial or number.
  if (!assigned) return true;
  const int cx = a.position.x + a.size.width / 2, cy = a.position.y + 20, r = 6;
  view.fillEllipse(cx - r, cy - r, 2 * r, 2 * r, colours.darkA);
  int v = value(slot);
  // The pointer from 7 o'clock (minimum) to 5 o'clock (maximum).
  double f = 0.5;
  if (c && c->maximum > c->minimum) f = double(v - c->minimum) / double(c->maximum - c->minimum);
  const double angle = (-135.0 + 270.0 * f) * 3.14159265358979 / 180.0;
  view.line(cx, cy, cx + (int)(r * std::sin(angle)), cy - (int)(r * std::cos(angle)), colours.fixed2);
  view.textAnchored(a.position.x + a.size.width / 2, a.position.y + 27, strFormat("%d", v),
                    colours.fixed1, 4);
  return true;
}
