/*
 * Shows a scrollable piano keyboard and plays notes on a bound module channel. setStyle takes the
 * key length from the owner's key image, and onLayout derives the octave width, areas and buttons
 * from it, so a layout must follow a change of style. A press on a key is turned into a note and a
 * velocity by its position, told to the click listeners, sent and counted in sounding; drawAt
 * reads sounding and the separate marks to show the keys. Scrolling, hit testing and drawing share
 * scrollOffset, measured in pixels from the left edge of octave 0.
 */
#include "midiCtrlKeyboard.h"

#include <algorithm>
#include <cstdio>

#include "midiCtrlTable.h"
#include "midiKeyClickListener.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoDragKinds.h"
#include "qoTextScan.h"
#include "qocGuiSkin.h"

// Left edges of the black keys in pixels within one octave, paired by index with kBlackNotes. They
// are fixed numbers that go with the key widths set in the constructor, so a key image of other
// proportions needs both changed.
const int midiCtrlKeyboard::kBlackLeft[5] = {9, 29, 57, 75, 93};
const int midiCtrlKeyboard::kBlackNotes[5] = {1, 3, 6, 8, 10};
const int midiCtrlKeyboard::kWhiteNotes[7] = {0, 2, 4, 5, 7, 9, 11};

static bool midiCtrlKeyboardInRange(int note) { return note >= 0 && note <= 127; }

static bool midiCtrlKeyboardIsBlack(int note) {
  // The second modulo brings negative notes into 0 to 11: -2 gives 10, a black key.
  int n = (note % 12 + 12) % 12;
  return n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
}

static COLORREF midiCtrlKeyboardShade(COLORREF colour, int amount) {
  return static_cast<COLORREF>(colorAddClamped(colour, amount));
}

// The lengths and widths left at 0 are filled by setStyle and onLayout; until then noteAt finds no
// key and drawAt shows nothing. lastNote begins at 60, so replay has a note before the first one
// is played.
midiCtrlKeyboard::midiCtrlKeyboard()
    : keyStyle(nullptr),
      releasedRow(0),
      pressedRow(0),
      whiteKeyLength(0),
      keyGap(1),
      octaveWidth(0),
      whiteKeyWidth(16),
      blackKeyWidth(11),
      blackKeyLength(37),
      totalWidth(0),
      scrollOffset(0),
      visibleWidth(0),
      halfHeight(0),
      labelMargin(20),
      whiteMarkerSize(13),
      blackMarkerSize(7),
      firstVisibleOctave(0),
      lastVisibleOctave(0),
      leftMargin(30),
      rightMargin(30),
      frameColour(0x1E1E1E),
      keyColour(0),
      keyColourDark(0),
      keyColourLight(0),
      thirdColour(0),
      highlightColour(0xFFC850),
      holdController(nullptr),
      lastNote(60),
      dragging(false),
      dragStartX(0),
      dragStartY(0),
      dragStartOffset(0),
      m_laidOutWidth(-1) {
  // Goes through the setter so that the dark and light shades are derived along with the colour.
  setKeyColour(0xDCDCDC);
  // These four rectangles are places in the icon sheet, not on the control; onLayout uses their
  // sizes for the buttons.
  scrollLeftIcon.setCorners(1, 1, 8, 13);
  scrollRightIcon.setCorners(10, 1, 17, 13);
  holdOnIcon.setCorners(19, 0, 42, 14);
  holdIcon.setCorners(44, 0, 63, 14);
}

midiCtrlKeyboard::~midiCtrlKeyboard() {
  // The press records point at this control: they go without their ends.
  m_presses.clear();
  // Only drops the pointer: the controller table belongs to the channel.
  releaseHoldController();
}

// ---- the style

qoBitmap* midiCtrlKeyboard::releasedImage() const {
  return keyStyle ? qocGuiSkin::slot(*keyStyle, qoColorSet::kSoundKeys + 1) : nullptr;
}

qoBitmap* midiCtrlKeyboard::pressedImage() const {
  return keyStyle ? qocGuiSkin::slot(*keyStyle, qoColorSet::kSoundKeysPressed + 1) : nullptr;
}

qoBitmap* midiCtrlKeyboard::iconImage() const {
  return keyStyle ? qocGuiSkin::slot(*keyStyle, qoColorSet::kSoundKeyButtons + 1) : nullptr;
}

// The width of one octave in the key image, 0 without an image.
int midiCtrlKeyboard::styleWidth() const {
  qoBitmap* image = releasedImage();
  return image ? image->width() : 0;
}

// The style is set first and also without an owner, which drops the images of the former one.
bool midiCtrlKeyboard::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  setStyle(colours, 0, 0);
  // Without an owner the colours of construction stay.
  if (colours) {
    setFrameColour(colours->fieldColour(qoColorSet::kSoundBackground));
    setKeyColour(colours->fieldColour(qoColorSet::kSoundBackground));
    setThirdColour(colours->fieldColour(qoColorSet::kSoundPanelShade));
    highlightColour = colours->fieldColour(qoColorSet::kSoundHighlight);
  }
  return true;
}

// released and pressed are the top rows of the key pictures inside their images. An image 110 high
// with released 10 gives white keys of 100 and a half height of 50. Without an image the length is
// 0, which drawAt takes as nothing to show.
bool midiCtrlKeyboard::setStyle(qoColorSet* set, int released, int pressed) {
  keyStyle = set;
  releasedRow = released;
  pressedRow = pressed;
  qoBitmap* image = releasedImage();
  whiteKeyLength = image ? image->height() - released : 0;
  halfHeight = whiteKeyLength / 2;
  return true;
}

bool midiCtrlKeyboard::setFrameColour(COLORREF colour) {
  frameColour = colour;
  return true;
}

bool midiCtrlKeyboard::setKeyColour(COLORREF colour) {
  keyColour = colour;
  keyColourDark = midiCtrlKeyboardShade(colour, -30);
  keyColourLight = midiCtrlKeyboardShade(colour, 30);
  return true;
}

bool midiCtrlKeyboard::setThirdColour(COLORREF colour) {
  thirdColour = colour;
  return true;
}

// ---- layout and scrolling

bool midiCtrlKeyboard::onLayout() {
  int w = rect.width;
  int width = styleWidth();
  keysArea.set(leftMargin, 0, w - leftMargin - rightMargin, whiteKeyLength);
  // Neighbouring octaves overlap by keyGap, so the step from one to the next is less than the
  // picture's width. Without an image the step comes out negative; that is why other methods test
  // for octaveWidth <= 0 before dividing.
  octaveWidth = width - keyGap;
  visibleWidth = w - leftMargin - rightMargin;
  // The overlap occurs between octaves, hence one gap fewer than there are octaves.
  totalWidth = width * kOctaves - keyGap * (kOctaves - 1);
  // At least 1 x 1, so that a control without size or key image does not ask for an empty bitmap.
  surface.create(std::max(1, w), std::max(1, whiteKeyLength));
  int middle = whiteKeyLength / 2 - 6;
  int iw = scrollLeftIcon.width, ih = scrollLeftIcon.height;
  scrollLeftButton.set((leftMargin - iw) / 2, middle - ih / 2, iw, ih);
  iw = scrollRightIcon.width;
  ih = scrollRightIcon.height;
  scrollRightButton.set(w - rightMargin + (rightMargin - iw) / 2, middle - ih / 2, iw, ih);
  holdButton.set((leftMargin - holdIcon.width) / 2, whiteKeyLength - 3 - holdIcon.height,
                 holdIcon.width, holdIcon.height);
  holdButtonDrawn = holdButton;
  // The keys are centred when the width changes. A layout at the same width keeps the user's
  // scroll position; the initial -1 makes the first normal layout centre them.
  if (w != m_laidOutWidth) {
    m_laidOutWidth = w;
    setScroll((totalWidth - visibleWidth) / 2);
  }
  return true;
}

bool midiCtrlKeyboard::setScroll(int offset) {
  scrollOffset = offset;
  clampScroll();
  // Without an octave width (no key image yet) no octave is visible.
  if (octaveWidth <= 0) {
    firstVisibleOctave = 0;
    // Last below first makes the range empty.
    lastVisibleOctave = -1;
    return true;
  }
  firstVisibleOctave = scrollOffset / octaveWidth;
  lastVisibleOctave = visibleWidth / octaveWidth + scrollOffset / octaveWidth;
  return true;
}

bool midiCtrlKeyboard::beginDrag(int x, int y) {
  dragStartX = x;
  dragStartY = y;
  dragStartOffset = scrollOffset;
  dragging = true;
  return true;
}

bool midiCtrlKeyboard::dragTo(int x) {
  if (!dragging) return false;
  // Computed from the offset at the start of the drag, not from the previous move, so being held
  // at an end adds no drift. Started at x 100 with offset 300, the pointer at x 80 gives 320: the
  // keys follow the pointer.
  scrollOffset = dragStartOffset + dragStartX - x;
  return clampScroll();
}

bool midiCtrlKeyboard::endDrag() {
  dragging = false;
  return true;
}

bool midiCtrlKeyboard::clampScroll() {
  if (scrollOffset < 0) scrollOffset = 0;
  if (scrollOffset >= totalWidth - visibleWidth) scrollOffset = totalWidth - visibleWidth;
  return true;
}

// Takes a point relative to the control and answers the MIDI note, or -1 for none. Black keys are
// tested first because they lie over the white ones. With octaveWidth 112, no scrolling and a left
// margin of 30, x 160 is 130 into the keys: octave 1, pixel 18. In the upper part that hits the
// black key at 9 to 20, note 13; further down it is white key 1, note 14.
int midiCtrlKeyboard::noteAt(int x, int y) {
  // No key image yet: no octave to find a key in.
  if (octaveWidth <= 0 || whiteKeyWidth <= 0) return -1;
  int xs = x + scrollOffset - leftMargin;
  if (xs < 0) return -1;
  int base = xs / octaveWidth * 12;
  int p = xs % octaveWidth;
  if (y < blackKeyLength) {
    for (int i = 0; i < 5; ++i)
      if (kBlackLeft[i] <= p && p <= kBlackLeft[i] + blackKeyWidth) {
        int note = base + kBlackNotes[i];
        // The highest octave reaches past note 127; its surplus keys answer -1.
        return midiCtrlKeyboardInRange(note) ? note : -1;
      }
  }
  // Limited to 6 so that spare pixels at the right of the octave still count as its last white
  // key.
  int white = std::max(0, std::min((p + keyGap / 2) / whiteKeyWidth, 6));
  int note = base + kWhiteNotes[white];
  return midiCtrlKeyboardInRange(note) ? note : -1;
}

// The nearer to the front end of the key, the louder. On a black key 37 long, y 18 gives 18 * 127
// / 37 = 61. The result is kept in 1 to 127, since a MIDI note on with velocity 0 means note off.
int midiCtrlKeyboard::velocityAt(int note, int y) {
  int length = midiCtrlKeyboardIsBlack(note) ? blackKeyLength : whiteKeyLength;
  // A key without length has no depth to press into.
  if (length <= 0) return 1;
  int v = y * 127 / length;
  return v <= 0 ? 1 : v > 127 ? 127 : v;
}

bool midiCtrlKeyboard::spare() { return true; }

// Scrolls by as little as needed to bring the note's whole octave into view, not just its key. An
// octave already in view leaves the position alone.
bool midiCtrlKeyboard::showNote(int note) {
  if (!midiCtrlKeyboardInRange(note) || octaveWidth <= 0) return false;
  int left = note / 12 * octaveWidth;
  int right = left + octaveWidth;
  int offset = scrollOffset;
  if (left < offset)
    offset = left;
  else if (right > offset + visibleWidth)
    offset = right - visibleWidth;
  if (offset == scrollOffset) return true;
  return setScroll(offset);
}

// ---- the channel

bool midiCtrlKeyboard::releaseHoldController() {
  holdController = nullptr;
  return true;
}

// The old hold controller is dropped first, so a missing module or channel leaves none behind:
// holdValue then answers 0 and the hold button changes nothing.
bool midiCtrlKeyboard::bind(midiModule* module, int port, int channel) {
  releaseHoldController();
  noteMessage.bindChannel(module, port, channel);
  midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  if (state) holdController = &state->ctrlTable;
  return true;
}

bool midiCtrlKeyboard::clearSounding() { return sounding.reset(); }

bool midiCtrlKeyboard::replay(int velocity) { return playNote(lastNote, velocity); }

bool midiCtrlKeyboard::playNote(int note, int velocity) {
  if (!midiCtrlKeyboardInRange(note)) return false;
  // The velocity is raised to at least 1, so that the message stays a note on. The upper end is
  // left to the caller.
  noteMessage.noteOn(note, std::max(1, velocity));
  // Unbound the message has no port: nothing goes out, the key still shows.
  noteMessage.send();
  // Counted whatever send answers. Each keyOn needs its keyOff through releaseNote, or the key
  // stays shown as pressed.
  sounding.keyOn(note);
  lastNote = note;
  return true;
}

// Ends the note played last; a different note still sounding has to be ended with releaseNote.
bool midiCtrlKeyboard::release(int velocity) { return releaseNote(lastNote, velocity); }

bool midiCtrlKeyboard::releaseNote(int note, int velocity) {
  if (!midiCtrlKeyboardInRange(note)) return false;
  noteMessage.noteOff(note, velocity);
  noteMessage.send();
  sounding.keyOff(note);
  return true;
}

int midiCtrlKeyboard::holdValue() const {
  return holdController ? holdController->get(midiModuleChannel::kHold) : 0;
}

// ---- marks and clicks

bool midiCtrlKeyboard::clearMarks() {
  marked.reset();
  marked.total = 0;
  return true;
}

bool midiCtrlKeyboard::markNotes(const qoPtrList<int>& notes) {
  clearMarks();
  for (int i = 0; i < notes.count(); ++i) markNote(notes.get(i), true);
  return true;
}

// Brings the count to exactly 1 or down to 0, whatever it was. Marks are kept apart from sounding,
// so marking a key sends no message.
bool midiCtrlKeyboard::markNote(int note, bool on) {
  if (!midiCtrlKeyboardInRange(note)) return false;
  // A mark is a flag: marking twice needs one unmarking.
  if (on) {
    if (marked.keyCount(note) <= 0) {
      while (marked.keyCount(note) < 0) marked.keyOn(note);
      marked.keyOn(note);
    }
  } else {
    while (marked.keyCount(note) > 0) marked.keyOff(note);
  }
  return true;
}

bool midiCtrlKeyboard::isMarked(int note) {
  return midiCtrlKeyboardInRange(note) && marked.keyCount(note) > 0;
}

// Listeners hear of the click before the note is sent. playNote and replay called directly do not
// tell them.
bool midiCtrlKeyboard::clickKey(qoCtrlEvent* event, int note, int velocity) {
  for (int i = 0; i < clickListeners.count(); ++i)
    if (midiKeyClickListener* listener = clickListeners.get(i))
      listener->onKeyClick(event, this, note);
  return playNote(note, velocity);
}

bool midiCtrlKeyboard::addClickListener(midiKeyClickListener* listener) {
  if (!listener) return false;
  int before = clickListeners.count();
  clickListeners.append(listener);
  // The count is compared to learn whether the append took place. A listener already in the list
  // is added again and is then called once per entry.
  return clickListeners.count() == before + 1;
}

// Takes out the first entry found, so a listener added twice needs two calls.
bool midiCtrlKeyboard::removeClickListener(midiKeyClickListener* listener) {
  for (int i = 0; i < clickListeners.count(); ++i)
    if (clickListeners.get(i) == listener) {
      clickListeners.removeAt(i);
      return true;
    }
  return false;
}

// ---- the mouse

int midiCtrlKeyboard::onMouseDown(qoCtrlEvent* event) {
  if (!event) return kNone;
  int x = event->x - rect.x;
  int y = event->y - rect.y;
  if (keysArea.contains(x, y)) {
    int note = noteAt(x, y);
    if (!midiCtrlKeyboardInRange(note)) return kNone;
    // A pointer pressed again without its release (which went elsewhere)
    // would otherwise leave its first note sounding.
    m_presses.finishFor(event);
    // The record keeps the note for this pointer, so that onNote can end the note that was
    // started.
    m_presses.startNote(event, this, note);
    clickKey(event, note, velocityAt(note, y));
    return kKey;
  }
  if (scrollLeftButton.contains(x, y)) {
    setScroll(scrollOffset - octaveWidth);
    return kScrollLeft;
  }
  if (scrollRightButton.contains(x, y)) {
    setScroll(scrollOffset + octaveWidth);
    return kScrollRight;
  }
  if (holdButton.contains(x, y)) {
    if (holdController) {
      int n = midiModuleChannel::kHold;
      // Values from 64 count as on, the same limit drawAt uses for the lit icon. An on value goes
      // to the controller's minimum, an off value to its maximum.
      int value = holdController->get(n) < 64 ? holdController->maximumOf(n)
                                              : holdController->minimumOf(n);
      holdController->setAndSend(n, value);
      if (muiMain* host = muiMain::instance()) host->markModified();
    }
    // Answered even without a controller: the button was hit, though nothing changed.
    return kHold;
  }
  return kNone;
}

int midiCtrlKeyboard::onMouseMove(qoCtrlEvent* event) {
  m_presses.moveFor(event);
  return 0;
}

int midiCtrlKeyboard::onMouseUp(qoCtrlEvent* event) { return m_presses.finishFor(event); }

// Ends the key stored in the record rather than lastNote, which may by now belong to another
// pointer. A record of another type is refused.
bool midiCtrlKeyboard::onNote(qoCtrlEvent*, qoDragOp* record) {
  qoDragNote* press = dynamic_cast<qoDragNote*>(record);
  if (!press || !midiCtrlKeyboardInRange(press->key)) return false;
  return releaseNote(press->key, 0);
}

bool midiCtrlKeyboard::isBusy() { return m_presses.count() > 0; }

// ---- drawing

bool midiCtrlKeyboard::markerRect(qoRect* out, int x, int top, int key) {
  if (!out || key < 0 || key > 11) return false;
  int size, centre;
  if (midiCtrlKeyboardIsBlack(key)) {
    // The search needs no end test: the range check and the black key test ensure that the key is
    // in the table. The same holds for the white keys below.
    int i = 0;
    while (kBlackNotes[i] != key) ++i;
    size = blackMarkerSize;
    centre = x + kBlackLeft[i] + blackKeyWidth / 2;
    // A black key ends at its own length, not the white keys'.
    int y = top + blackKeyLength - labelMargin + (labelMargin - size) / 2 - 2;
    return out->set(centre - size / 2, y, size, size);
  }
  int i = 0;
  while (kWhiteNotes[i] != key) ++i;
  size = whiteMarkerSize;
  centre = x + i * whiteKeyWidth + whiteKeyWidth / 2 + 1;
  int y = top + whiteKeyLength - labelMargin + (labelMargin - size) / 2 - 2;
  return out->set(centre - size / 2, y, size, size);
}

bool midiCtrlKeyboard::drawMarks(qoDraw* target, int x, int y, int octave) {
  if (!target) return false;
  COLORREF colour = midiCtrlKeyboardShade(highlightColour, 80);
  for (int key = 0; key < 12; ++key) {
    if (!isMarked(octave * 12 + key)) continue;
    qoRect box;
    markerRect(&box, x, y, key);
    target->roundPanelSmall(box.x, box.y, box.width, box.height, colour, 0);
  }
  return true;
}

// icon is the part of the sheet to draw, centred in button. The lit hold picture is 4 pixels wider
// than the button made for the plain one, so it starts 2 pixels further left.
bool midiCtrlKeyboard::drawIcon(qoDraw* target, const qoRect& button, const qoRect& icon,
                                int opacity) {
  qoBitmap* sheet = iconImage();
  if (!target || !sheet) return false;
  int x = button.x + (button.width - icon.width) / 2;
  int y = button.y + (button.height - icon.height) / 2;
  int mode = opacity > 0 ? 2 : 100;
  return target->blit(x, y, sheet, icon.x, icon.y, icon.width, icon.height, mode, opacity, 0);
}

// Builds the picture in the off-screen surface and copies it in one go. The size comes from
// rect.width and the key length; the width and height passed in are not used.
bool midiCtrlKeyboard::drawAt(qoDraw* target, int x, int y, int, int) {
  if (!target) return false;
  int w = rect.width;
  int h = whiteKeyLength;
  if (w <= 0 || h <= 0) return true;  // no key image: nothing to show
  // Covers a key image or width that changed since the last layout.
  if (surface.width() != w || surface.height() != h) surface.create(w, h);
  qoBitmap* s = &surface;
  qoBitmap* keys = releasedImage();
  qoBitmap* pressed = pressedImage();
  int width = styleWidth();
  s->fillBox(0, 0, w, h, midiCtrlKeyboardShade(frameColour, -10), 0);
  s->setFontFace("ＭＳ ゴシック", 9, 0, 0, 1);
  for (int i = 0; i < kOctaves && octaveWidth > 0; ++i) {
    int xi = leftMargin - scrollOffset + i * octaveWidth;
    // Octaves are visited from left to right, so the first one starting beyond the keys' area ends
    // the loop; those wholly to the left are skipped.
    if (xi >= w - rightMargin) break;
    if (xi + width <= leftMargin) continue;
    int base = i * 12;
    s->blit(xi, 0, keys, 0, releasedRow, width, h, 0, 0, 0);
    // An octave for which sounding has no entry has no pressed keys to draw.
    if (pressed && sounding.octaves.count() > i) {
      for (int j = 0; j < 7; ++j)
        if (sounding.keyCount(base + kWhiteNotes[j]) > 0)
          s->blit(xi + j * whiteKeyWidth, 0, pressed, j * whiteKeyWidth, pressedRow,
                  whiteKeyWidth, h, 0, 0, 0);
      // After the white keys, because a pressed white key's picture would cover its black
      // neighbours. In the pressed image the black keys stand one white key length below the white
      // ones.
      for (int b = 0; b < 5; ++b)
        if (sounding.keyCount(base + kBlackNotes[b]) > 0)
          s->blit(xi + kBlackLeft[b], 0, pressed, kBlackLeft[b], pressedRow + h, blackKeyWidth,
                  blackKeyLength, 0, 0, 0);
    }
    drawMarks(s, xi, 0, i);
    if (i >= 1) {
      char label[8];
      // Labels run one below the octave index: note 60 is in octave 5 and its key shows 4. Octave
      // 0 gets no label.
      std::snprintf(label, sizeof label, "%d", i - 1);
      qoSize size = s->textSize(label);
      s->textOut(xi + (whiteKeyWidth - size.width) / 2 + 1,
                 h - labelMargin + (labelMargin - size.height) / 2 - 2, label, highlightColour);
    }
  }
  s->releaseFont();
  COLORREF margin = midiCtrlKeyboardShade(frameColour, -10);
  // The margins are painted after the keys to cover the parts of octaves that stick out at both
  // sides. The icons lie on the margins and so have to come later still.
  s->fillBox(0, 0, leftMargin, h, margin, 0);
  s->fillBox(w - rightMargin, 0, rightMargin, h, margin, 0);
  s->line(0, 0, w - 1, 0, keyColourLight);
  drawIcon(s, holdButtonDrawn, holdIcon, 0);
  // Drawn over the plain icon, so switching hold off needs no more than leaving this out.
  if (holdValue() > 63) drawIcon(s, holdButtonDrawn, holdOnIcon, 100);
  drawIcon(s, scrollLeftButton, scrollLeftIcon, 0);
  drawIcon(s, scrollRightButton, scrollRightIcon, 0);
  return target->blit(x, y, s, 0, 0, w, h, 0, 0, 0);
}
