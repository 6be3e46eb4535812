/*
 * Turns mouse presses on a scrolled picture of a piano into notes and draws that picture with its
 * marks. setImages gives the octave width on which layout, scrolling, hit testing and drawing all
 * depend, so it comes before onLayout. A press runs from onMouseDown through keyAt, velocityAt and
 * keyPressed to the keyOn hook, and its record in presses lets keyReleased find the same key
 * again. The pressed and highlighted marks are kept apart, and drawAt reads both when it composes
 * the surface.
 */
#include "suGuiwKeyboard.h"

#include <algorithm>
#include <cstdio>

#include "qoColorSet.h"
#include "qoDragKinds.h"
#include "qoTextScan.h"
#include "suGuiwControl.h"

// This table and kBlackNotes share an index: the black key that starts 57 pixels into an octave is
// note 6.
const int suGuiwKeyboard::kBlackOffsets[5] = {9, 29, 57, 75, 93};
const int suGuiwKeyboard::kBlackNotes[5] = {1, 3, 6, 8, 10};
const int suGuiwKeyboard::kWhiteNotes[7] = {0, 2, 4, 5, 7, 9, 11};

static bool keyInRange(int key) { return key >= 0 && key < suGuiwKeyState::kKeys; }

static bool isBlackNote(int note) {
  for (int n : suGuiwKeyboard::kBlackNotes)
    if (n == note) return true;
  return false;
}

static COLORREF shadeOf(COLORREF colour, int amount) {
  return (COLORREF)colorAddClamped(colour, amount);
}

// A face of the button image centred in a place of the surface, keyed.
static void drawFace(qoDraw* draw, qoBitmap* image, const qoRect& face, const qoRect& place,
                     int mode, int amount) {
  // A face larger than its place sticks out evenly: the overlay, 24 wide, starts 2 pixels left of
  // the switch, 20 wide.
  int x = place.x + (place.width - face.width) / 2;
  int y = place.y + (place.height - face.height) / 2;
  draw->blit(x, y, image, face.x, face.y, face.width, face.height, mode, amount, 0);
}

suGuiwKeyboard::suGuiwKeyboard()
    : keyStrip(nullptr),
      pressedStrip(nullptr),
      buttonImage(nullptr),
      octaveWidth(0),
      keyboardHeight(0),
      totalWidth(kOverlap),
      visibleWidth(0),
      scrollOffset(0),
      firstOctave(0),
      lastOctave(kOctaves - 1),
      background(RGB(30, 30, 30)),
      keyLine(RGB(220, 220, 220)),
      keyLineDark(RGB(190, 190, 190)),
      keyLineLight(RGB(250, 250, 250)),
      highlight(RGB(80, 200, 255)),
      scrollButtons(false),
      secondButton(false),
      altLook(false),
      lastKey(60),
      laidOutWidth(-1),
      scrollDragging(false),
      dragStartX(0),
      dragStartOffset(0) {
  kind = 0;
  placeFaces();
}

suGuiwKeyboard::~suGuiwKeyboard() {}

bool suGuiwKeyboard::placeFaces() {
  // The alternative look takes its faces 15 rows further down, except the switch-on face and the
  // arrows, which both looks share. A change of altLook reaches the faces at the next setOwner.
  int a = altLook ? 15 : 0;
  switchOffFace.set(44, a, 20, 15);
  switchOnFace.set(44, 0, 20, 15);
  switchOverlayFace.set(19, a, 24, 15);
  secondFace.set(65, a, 20, 15);
  leftFace.set(1, 1, 8, 13);
  rightFace.set(10, 1, 8, 13);
  return true;
}

bool suGuiwKeyboard::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  setImages(suGuiwControl::image(this, qoColorSet::kSoundKeys),
            suGuiwControl::image(this, qoColorSet::kSoundKeysPressed),
            suGuiwControl::image(this, qoColorSet::kSoundKeyButtons));
  // Without an owner the colours of construction stay.
  if (colours) {
    background = suGuiwControl::colour(this, qoColorSet::kSoundBackground);
    // This also derives the darker and lighter line shades, so all three follow the new
    // background.
    setKeyColour(background);
    highlight = suGuiwControl::colour(this, qoColorSet::kSoundHighlight);
  }
  return placeFaces();
}

bool suGuiwKeyboard::setImages(qoBitmap* keys, qoBitmap* pressedKeys, qoBitmap* buttons) {
  keyStrip = keys;
  pressedStrip = pressedKeys;
  buttonImage = buttons;
  // A strip a pixel wide holds no octave: the width stays 0 and every
  // division by it is skipped.
  octaveWidth = keys ? std::max(0, keys->width() - kOverlap) : 0;
  keyboardHeight = keys ? keys->height() : 0;
  // A strip 113 pixels wide gives octaves of 112, which is seven white keys of 16, and a total
  // width of 1233.
  totalWidth = octaveWidth * kOctaves + kOverlap;
  return true;
}

bool suGuiwKeyboard::setBackground(COLORREF colour) {
  background = colour;
  return true;
}

bool suGuiwKeyboard::setKeyColour(COLORREF colour) {
  keyLine = colour;
  keyLineDark = shadeOf(colour, -30);
  keyLineLight = shadeOf(colour, 30);
  return true;
}

bool suGuiwKeyboard::showSecondButton(bool on) {
  secondButton = on;
  return true;
}

int suGuiwKeyboard::preferredHeight(qoDraw*) { return keyboardHeight; }

bool suGuiwKeyboard::onLayout() {
  int w = rect.width;
  int h = keyboardHeight;
  keysArea.set(kButtonArea, 0, w - 2 * kButtonArea, h);
  visibleWidth = w - 2 * kButtonArea;
  totalWidth = octaveWidth * kOctaves + kOverlap;
  surface.create(w, h);
  int h2 = h / 2;
  leftButton.set(8, h2 - 12, 8, 13);
  leftButton.grow(8);
  rightButton.set(w - 16, h2 - 12, 8, 13);
  rightButton.grow(8);
  switchButton.set(2, h - 18, 20, 15);
  secondButtonArea.set(w - 22, h - 18, 20, 15);
  // Centring happens for a new width alone, so a repeated layout keeps the place the user scrolled
  // to. A width of 650 leaves 600 visible, and (1233 - 600) / 2 starts the view at 316. The
  // initial -1 makes the first layout centre too.
  if (w != laidOutWidth) {
    laidOutWidth = w;
    setScroll((totalWidth - visibleWidth) / 2);
  }
  return true;
}

bool suGuiwKeyboard::setScroll(int x) {
  if (octaveWidth <= 0) return false;
  scrollOffset = x;
  // One call both corrects the offset and decides whether scrolling is possible, so the octaves
  // below are worked out from the corrected value.
  if (limitScroll()) {
    firstOctave = scrollOffset / octaveWidth;
    lastOctave = visibleWidth / octaveWidth + scrollOffset / octaveWidth;
    scrollButtons = true;
  } else {
    firstOctave = 0;
    lastOctave = kOctaves - 1;
    scrollButtons = false;
  }
  return true;
}

bool suGuiwKeyboard::limitScroll() {
  if (octaveWidth <= 0) return false;
  if (visibleWidth >= totalWidth) {
    // With 1333 pixels visible and 1233 in total the offset is -50, which moves the first octave
    // 50 pixels to the right when drawn.
    scrollOffset = (totalWidth - visibleWidth) / 2;
    return false;
  }
  // The inner minimum stops the view at the right end of the keys, the outer maximum at the left
  // end.
  scrollOffset = std::max(0, std::min(scrollOffset, totalWidth - visibleWidth));
  return true;
}

bool suGuiwKeyboard::beginScrollDrag(int x) {
  scrollDragging = true;
  dragStartX = x;
  dragStartOffset = scrollOffset;
  return true;
}

bool suGuiwKeyboard::scrollDragTo(int x) {
  if (!scrollDragging) return false;
  // The offset moves against the mouse, so the keys follow it: from offset 316, a drag from x 100
  // to 140 gives 276. Counting from the start of the drag, not from the last move, keeps distance
  // beyond a limit from adding up.
  return setScroll(dragStartOffset + dragStartX - x);
}

bool suGuiwKeyboard::endScrollDrag() {
  scrollDragging = false;
  return true;
}

bool suGuiwKeyboard::ensureVisible(int key) {
  if (octaveWidth <= 0 || !keyInRange(key)) return false;
  int x = key / 12 * octaveWidth;
  int offset = scrollOffset;
  if (x < offset) {
    // An octave hidden on the left is brought to the left edge, one cut off on the right to the
    // right edge. Key 60 starts at 560 with octaves of 112; at offset 0 with 600 visible it ends
    // at 672, so the offset becomes 72.
    offset = x;
  } else if (x + octaveWidth >= offset + visibleWidth) {
    offset = x + octaveWidth - visibleWidth;
  }
  return setScroll(offset);
}

int suGuiwKeyboard::keyAt(int x, int y) {
  if (octaveWidth <= 0) return -1;
  // Control position to strip position: x 110 at offset 316 gives 401, which is octave 3 and 65
  // pixels into it. High up that hits the black key at 57, key 42; lower down 65 / 16 picks the
  // fifth white key, key 43.
  int p = x + scrollOffset - kButtonArea;
  if (p < 0) return -1;
  int base = 12 * (p / octaveWidth);
  int r = p % octaveWidth;
  int key = -1;
  // Black keys are tried first because they lie over the white ones; a miss falls through to the
  // white key below.
  if (y < kBlackHeight) {
    for (int i = 0; i < 5 && key < 0; ++i) {
      int e = kBlackOffsets[i];
      if (e <= r && r <= e + kBlackWidth) key = base + kBlackNotes[i];
    }
  }
  // The limit of 6 keeps the index inside the table when an octave is wider than seven white keys.
  if (key < 0) key = base + kWhiteNotes[std::max(0, std::min(r / kWhiteWidth, 6))];
  // The last octave is drawn whole but has keys up to 127 only; its places for 128 to 131 answer
  // -1.
  return keyInRange(key) ? key : -1;
}

int suGuiwKeyboard::velocityAt(int key, int y) {
  // Adding 12 before the second remainder keeps the note within 0..11 even for a negative key.
  int note = (key % 12 + 12) % 12;
  int height = isBlackNote(note) ? kBlackHeight : keyboardHeight;
  // A keyboard without height has no depth to press into.
  if (height <= 0) return 1;
  // A press lower on the key is louder: y 18 on a black key gives 18 * 127 / 37 = 61. The limits
  // after this keep a press at the very top from becoming 0.
  int v = y * 127 / height;
  if (v <= 0) return 1;
  if (v >= 128) return 127;
  return v;
}

bool suGuiwKeyboard::pressKey(int key, int velocity) {
  if (!keyInRange(key)) return false;
  keyOn(key, velocity);
  pressed.press(key);
  lastKey = key;
  return true;
}

bool suGuiwKeyboard::releaseKey(int key, int velocity) {
  if (!keyInRange(key)) return false;
  keyOff(key, velocity);
  pressed.release(key);
  return true;
}

// lastKey follows each accepted press, mouse presses included, and starts at 60, so this works
// before any key was played.
bool suGuiwKeyboard::pressLastKey(int velocity) { return pressKey(lastKey, velocity); }

bool suGuiwKeyboard::releaseLastKey(int velocity) { return releaseKey(lastKey, velocity); }

bool suGuiwKeyboard::clearPressed() { return pressed.clear(); }

bool suGuiwKeyboard::reset() {
  // Each pointer's key ends as its release would: note off, 12 and the
  // capture let go.
  while (presses.count() > 0) {
    if (qoDragOp* drag = presses.at(0)) drag->end();
    presses.removeAt(0);
  }
  // Keys pressed without a pointer (pressLastKey) end too.
  for (int key = 0; key < suGuiwKeyState::kKeys; ++key) {
    // Marks are counted, so a key pressed twice gets two keyOff calls here.
    while (pressed.isMarked(key)) {
      keyOff(key, 0);
      pressed.release(key);
    }
  }
  pressed.clear();
  // The binding goes last because a derived keyOff may still need it to end the notes above.
  unbind();
  return true;
}

bool suGuiwKeyboard::setHighlighted(int key, bool on) {
  if (!keyInRange(key)) return false;
  if (on) {
    // The test keeps the count at one, which turns the counter into a flag.
    if (!highlighted.isMarked(key)) highlighted.press(key);
  } else {
    // release answers false once the count is 0, and that ends the loop.
    while (highlighted.release(key)) {
    }
  }
  return true;
}

bool suGuiwKeyboard::isHighlighted(int key) { return highlighted.isMarked(key); }

bool suGuiwKeyboard::clearHighlights() { return highlighted.clear(); }

int suGuiwKeyboard::keyPressed(qoCtrlEvent* event, int key, int velocity) {
  if (!keyInRange(key)) return 0;
  // A pointer that presses again without having been released (its release
  // went elsewhere) would otherwise leave its first key sounding.
  presses.finishFor(event);
  // Without a record the release could never end the note.
  if (!presses.startNote(event, this, key)) return 0;
  pressKey(key, velocity);
  if (event) event->notify(elementId, suGuiwControl::kPressed, key);
  return 1;
}

bool suGuiwKeyboard::keyReleased(qoCtrlEvent* event, qoDragOp* press) {
  // The cast gives null for a null record as well as for another kind of drag, so both are refused
  // here.
  qoDragNote* note = dynamic_cast<qoDragNote*>(press);
  if (!note) return false;
  if (keyInRange(note->key)) {
    releaseKey(note->key, 0);
    if (event) event->notify(elementId, suGuiwControl::kReleased, note->key);
  }
  return true;
}

int suGuiwKeyboard::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Event positions share the coordinates of rect; the areas set by onLayout start at the
  // control's own corner.
  int x = event->x - rect.x;
  int y = event->y - rect.y;
  if (keysArea.contains(x, y)) {
    int key = keyAt(x, y);
    if (!keyInRange(key)) return 0;
    return keyPressed(event, key, velocityAt(key, y));
  }
  // When everything fits, the arrows are not drawn and must not react, so a press there goes on to
  // the switch test.
  if (scrollButtons) {
    if (leftButton.contains(x, y)) {
      setScroll(scrollOffset - octaveWidth);
      return 2;
    }
    if (rightButton.contains(x, y)) {
      setScroll(scrollOffset + octaveWidth);
      return 3;
    }
  }
  if (switchButton.contains(x, y)) {
    int n = switchNumber();
    // Values from 64 up count as on, the same border drawAt uses, so a press always leads away
    // from the state shown.
    setSwitch(n, switchValue(n) > 63 ? switchOffValue(n) : switchOnValue(n));
    return 4;
  }
  return 0;
}

int suGuiwKeyboard::onMouseMove(qoCtrlEvent* event) {
  presses.moveFor(event);
  return 0;
}

int suGuiwKeyboard::onMouseUp(qoCtrlEvent* event) { return presses.finishFor(event); }

bool suGuiwKeyboard::onNote(qoCtrlEvent* host, qoDragOp* note) { return keyReleased(host, note); }

bool suGuiwKeyboard::isBusy() { return presses.count() > 0; }

bool suGuiwKeyboard::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw || !keyStrip || octaveWidth <= 0) return false;
  int w = rect.width;
  int h = keyboardHeight;
  // The strip height or the width may have changed since the last layout, and the surface has to
  // match before it is drawn on.
  if (surface.width() != std::max(1, w) || surface.height() != std::max(1, h))
    surface.create(w, h);
  qoBitmap* s = &surface;
  // A keyboard that fits leaves space beside its keys, which needs clearing. A scrolled one covers
  // the middle with keys and gets its ends filled further down.
  if (!scrollButtons) s->fillBox(0, 0, w, h, shadeOf(background, -10), 0);
  s->setFontFace("ＭＳ ゴシック", 9, 0, 0, 1);
  COLORREF mark = shadeOf(highlight, 80);
  for (int i = 0; i < kOctaves; ++i) {
    int xi = kButtonArea - scrollOffset + i * octaveWidth;
    // Octaves outside the key area are skipped. At width 650 and offset 316, octave 1 would start
    // at -179 and is passed over, octaves 2 to 8 are drawn, and octave 9 at 717 ends the loop.
    if (xi >= w - kButtonArea) break;
    if (xi < kButtonArea - octaveWidth) continue;
    int base = 12 * i;
    s->blit(xi, 0, keyStrip, 0, 0, keyStrip->width(), keyStrip->height(), 0, 0, 0);
    if (pressedStrip && pressed.octaveMarked(i)) {
      // White keys come before black ones: a white column runs the full height and would paint
      // over a pressed black key beside it.
      for (int j = 0; j < 7; ++j) {
        if (pressed.isMarked(base + kWhiteNotes[j]))
          s->blit(xi + kWhiteWidth * j, 0, pressedStrip, kWhiteWidth * j, 0, kWhiteWidth, h, 0,
                  0, 0);
      }
      for (int b = 0; b < 5; ++b) {
        int e = kBlackOffsets[b];
        if (pressed.isMarked(base + kBlackNotes[b]))
          s->blit(xi + e, 0, pressedStrip, e, h, kBlackWidth, kBlackHeight, 0, 0, 0);
      }
    }
    if (highlighted.octaveMarked(i)) {
      for (int j = 0; j < 7; ++j) {
        if (highlighted.isMarked(base + kWhiteNotes[j]))
          s->roundPanelSmall(xi + kWhiteWidth * j + 2, h - 19, kWhiteMark, kWhiteMark, mark, 0);
      }
      for (int b = 0; b < 5; ++b) {
        if (highlighted.isMarked(base + kBlackNotes[b]))
          s->roundPanelSmall(xi + kBlackOffsets[b] + 2, 21, kBlackMark, kBlackMark, mark, 0);
      }
    }
    // Labels run one behind the octave index, so the octave of key 60 shows 4 and the lowest
    // octave has no label.
    if (i >= 1) {
      char label[16];
      snprintf(label, sizeof label, "%d", i - 1);
      qoSize size = s->textSize(label);
      s->textOut(xi + (kWhiteWidth - size.width) / 2 + 1,
                 h - 22 + (kMarkRow - size.height) / 2, label, highlight);
    }
  }
  // The end areas are filled after the octaves because partly visible octaves reach into them.
  if (scrollButtons) {
    COLORREF fill = altLook ? background : shadeOf(background, -10);
    s->fillBox(0, 0, kButtonArea, h, fill, 0);
    s->fillBox(w - kButtonArea, 0, kButtonArea, h, fill, 0);
  }
  if (altLook) {
    s->line(kButtonArea, 0, w - kButtonArea - 1, 0, keyLineDark);
    s->line(kButtonArea, 0, kButtonArea, h - 1, keyLineDark);
    s->line(w - kButtonArea, 0, w - kButtonArea, h - 1, keyLineDark);
  } else {
    s->line(0, 0, w - 1, 0, keyLineLight);
  }
  if (buttonImage) {
    if (switchValue(switchNumber()) < 64) {
      drawFace(s, buttonImage, switchOffFace, switchButton, 100, 0);
    } else {
      drawFace(s, buttonImage, switchOnFace, switchButton, 100, 0);
      drawFace(s, buttonImage, switchOverlayFace, switchButton, 2, 100);
    }
    if (secondButton) drawFace(s, buttonImage, secondFace, secondButtonArea, 100, 0);
    if (scrollButtons) {
      drawFace(s, buttonImage, leftFace, leftButton, 100, 0);
      drawFace(s, buttonImage, rightFace, rightButton, 100, 0);
    }
  }
  s->releaseFont();
  return draw->blit(x, y, s, 0, 0, w, h, 0, 0, 0);
}

bool suGuiwKeyboard::unbind() { return false; }
int suGuiwKeyboard::switchNumber() { return 0; }
bool suGuiwKeyboard::keyOn(int, int) { return false; }
bool suGuiwKeyboard::keyOff(int, int) { return false; }
int suGuiwKeyboard::variationCount() { return 0; }
int suGuiwKeyboard::switchOffValue(int) { return 0; }
int suGuiwKeyboard::switchOnValue(int) { return 0; }
int suGuiwKeyboard::switchDefaultValue(int) { return 0; }
bool suGuiwKeyboard::setSwitch(int, int) { return false; }
// With this 0 an unbound keyboard shows its switch as off, and a press on it asks for the on
// value.
int suGuiwKeyboard::switchValue(int) { return 0; }
bool suGuiwKeyboard::acceptText(const qoStr&) { return true; }
