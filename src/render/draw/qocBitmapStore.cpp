/*
 * Holds the colours and skin bitmaps of the user interface and paints sliders, labels, lamps,
 * icons, digits and fields with them. load fills the numbered bitmap fields and the extras from
 * files, the draw methods pick bitmaps by field number, and unload deletes them. A copied store
 * only borrows the pointers, so it must not draw once the store that owns them has unloaded. A
 * bitmap that is absent or empty is left out of a drawing without an error. The digit methods
 * return the x after their last cell, so that calls can be chained.
 */
#include "qocBitmapStore.h"

#include <new>

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"

static const char* const kLogTag = "qocBitmapStore";
static const char* const kSmallFace = "ＭＳ Ｐゴシック";

// The files in the order they are loaded, with their fields: the switch
// and lamp family first, then the fields from 20 on.
struct StoreFile {
  int field;
  const char* name;
};
// load writes to bitmaps[field] without a range check, so a field must stay below kBitmapCount.
// sw.bmp is listed twice: fields 0 and 11 get separate objects, and unload deletes each of them.
static const StoreFile kStoreFiles[] = {
    {0, "sw.bmp"},             {1, "sw-led.bmp"},          {14, "down-arrow.bmp"},
    {4, "check.bmp"},          {5, "led-sw.bmp"},          {6, "led-sw-lamp.bmp"},
    {2, "sw-lamp.bmp"},        {7, "led.bmp"},             {8, "led-lamp.bmp"},
    {9, "led2.bmp"},           {11, "sw.bmp"},             {12, "knob.bmp"},
    {18, "peak-lamp2.bmp"},    {20, "mode.bmp"},           {21, "mode-lamp.bmp"},
    {22, "mode-plus.bmp"},     {23, "mode-sw.bmp"},        {25, "gui-check.bmp"},
    {26, "gui-check2.bmp"},    {27, "power.bmp"},          {28, "power-lamp.bmp"},
    {29, "page-arrow.bmp"},    {30, "monitor-text.bmp"},   {31, "monitor-time.bmp"},
    {32, "monitor-level.bmp"}, {33, "spin-arrow.bmp"},     {35, "workspace.bmp"},
    {36, "warning.bmp"},       {37, "icon-tree.bmp"},      {38, "icon-menu.bmp"},
    {40, "part-exp.bmp"},      {41, "part-exp-lamp.bmp"},  {42, "note-style.bmp"},
    {43, "drum-opt.bmp"},      {44, "var-opt.bmp"},        {45, "backup.bmp"},
    {46, "lamp-frame.bmp"},    {47, "ctr-table-chk.bmp"},  {48, "sound.bmp"},
    {49, "sound-lamp.bmp"},    {50, "solo.bmp"},           {51, "side-sw.bmp"},
    {52, "side-sw-knob.bmp"},  {53, "side-sw-lamp.bmp"},   {54, "level.bmp"},
    {55, "level-min-v.bmp"},   {56, "sw-led-min-lamp.bmp"}, {57, "ccin.bmp"},
    {58, "disk.bmp"},          {59, "lock.bmp"},           {60, "lock-hard.bmp"},
    {61, "onsa.bmp"},          {62, "num5x7.bmp"},         {63, "alpha5x7.bmp"},
};
// The position here is the index that drawExtra takes. A name added or removed needs kExtraCount
// changed too, or load reports failure.
static const char* const kExtraFiles[] = {"on-off.bmp", "sig-arrow.bmp", "sound-sw.bmp"};

// Field numbers the operations read.
enum {
  // These are indexes into bitmaps, so a file moved to another field in kStoreFiles needs its
  // number changed here as well.
  kCheck = 4, kLedSwitch = 5, kLedSwitchLamp = 6, kSwitchLamp = 2, kLed = 7, kLedLamp = 8,
  kLed2 = 9, kDownArrow = 14, kFaderKnob = 15, kModeLamps = 16, kModeLamp = 17,
  kPeakLamp = 18, kCaptionButton = 24, kGuiCheck = 25, kGuiCheck2 = 26, kPower = 27,
  kPowerLamp = 28, kPageArrow = 29, kMonitorText = 30, kMonitorTime = 31, kMonitorLevel = 32,
  kSpinArrow = 33, kIconTree = 37, kIconMenu = 38, kMenuOverlay = 39, kNoteStyle = 42,
  kDrumMarks = 43, kVariantMarks = 44
};

static const COLORREF kBlack = RGB(0, 0, 0);
static const COLORREF kWhite = RGB(255, 255, 255);

// A bitmap worth drawing: present and with pixels.
static bool usable(const qoBitmap* image) {
  return image && image->pixels() && image->width() > 0 && image->height() > 0;
}

// A new store owns what it loads. The fields must be null from the start, because unload and the
// draw methods test them even when load has not run. The button face colour is read once here and
// does not follow a later change of the system colours.
qocBitmapStore::qocBitmapStore() : shared(false) {
  colours[0] = RGB(255, 255, 255);
  colours[1] = RGB(0, 0, 0);
  colours[2] = RGB(80, 80, 100);
  colours[3] = RGB(255, 255, 255);
  colours[4] = RGB(230, 230, 250);
  colours[5] = RGB(50, 150, 255);
  colours[6] = GetSysColor(COLOR_BTNFACE);
  for (qoBitmap*& b : bitmaps) b = nullptr;
}

// The copy is marked as shared, so its unload forgets the bitmaps and leaves deleting them to the
// owner.
qocBitmapStore::qocBitmapStore(const qocBitmapStore& other) : shared(true) {
  copyFrom(other);
}

qocBitmapStore& qocBitmapStore::operator=(const qocBitmapStore& other) {
  // Without this test, assigning an owning store to itself would mark it as shared, and its unload
  // would no longer delete the bitmaps.
  if (&other != this) {
    copyFrom(other);
    shared = true;
  }
  return *this;
}

// The fields copy pointers, not pixels. shared is left alone here; the copy constructor and the
// assignment set it themselves.
bool qocBitmapStore::copyFrom(const qocBitmapStore& other) {
  for (int i = 0; i < kColourCount; ++i) colours[i] = other.colours[i];
  for (int i = 0; i < kBitmapCount; ++i) bitmaps[i] = other.bitmaps[i];
  extras.assign(other.extras);
  ctrlStyle.copyFrom(other.ctrlStyle);
  return true;
}

// No bitmap is deleted here: the owning store has to be unloaded before it goes.
qocBitmapStore::~qocBitmapStore() {
  extras.clear();
}

// Stops at the first file that fails and keeps the bitmaps loaded so far, which unload can still
// delete. Run unload before loading again: extras still in the list would push the count past
// kExtraCount.
bool qocBitmapStore::load() {
  bitmaps[3] = nullptr;
  for (const StoreFile& file : kStoreFiles) {
    qoBitmap* image = loadBitmap(file.name);
    if (!image) return false;
    bitmaps[file.field] = image;
  }
  for (const char* name : kExtraFiles) {
    qoBitmap* image = loadBitmap(name);
    if (!image) return false;
    extras.append(image);
  }
  return extras.count() == kExtraCount;
}

// If fields 2 and 5 held the same bitmap, both would be cleared at i = 2 and the bitmap deleted
// once; otherwise i = 5 would delete it again. Searching from i is enough, as earlier fields are
// already null. A second call finds nothing to do.
bool qocBitmapStore::unload() {
  for (int i = 0; i < kBitmapCount; ++i) {
    qoBitmap* image = bitmaps[i];
    if (!image) continue;
    // A field may share its bitmap with a later one: clear them all first.
    for (int j = i; j < kBitmapCount; ++j)
      if (bitmaps[j] == image) bitmaps[j] = nullptr;
    if (!shared) delete image;
  }
  if (!shared)
    for (int i = 0; i < extras.count(); ++i) delete extras.get(i);
  extras.clear();
  return true;
}

// Returns a bitmap that the caller must delete, or null after the failure has been traced.
qoBitmap* qocBitmapStore::loadBitmap(qoStr name) {
  qoaPath* paths = qoaPath::instance();
  qoBitmap* image = new (std::nothrow) qoBitmap();
  if (!image) {
    traceLog("E:%s:%d\n", kLogTag, 148);
    return nullptr;
  }
  if (!paths || !image->loadFile(paths->path(folderImage, name, true))) {
    delete image;
    // Without its skin the program cannot start: the caller ends it.
    traceLog("%s\n", name.text());
    qoErrorNumber* errors = qoErrorNumber::instance();
    // Stands in when there is no shared error object, so that the startup error is raised either
    // way.
    qoErrorNumber plain;
    (errors ? errors : &plain)->startupError(nullptr, 5, false);
    return nullptr;
  }
  return image;
}

// ---- sliders and faders ----

static const double kTickFractions[5] = {0, 0.25, 0.5, 0.75, 1.0};

bool qocBitmapStore::sliderTrack(qoDraw* d, int x0, int length, int cy) {
  static const int lengths[5] = {3, 1, 3, 1, 3};
  // One pixel wider than length, so that the bar reaches the last tick at x0 + length. With a
  // length of 100 the ticks stand at 0, 25, 50, 75 and 100. They start two rows from cy, which
  // leaves the rows cy - 1 to cy + 1 free for the coloured bar of the sliders.
  d->fillBox(x0, cy, length + 1, 1, colours[1], 0);
  for (int i = 0; i < 5; ++i) {
    int t = x0 + static_cast<int>(length * kTickFractions[i]);
    d->line(t, cy - 2, t, cy - 1 - lengths[i], colours[1]);
    d->line(t, cy + 2, t, cy + 1 + lengths[i], colours[1]);
  }
  return true;
}

// Nine rows from cy - 4 to cy + 4 put the thumb's middle on the track. d is not tested here or in
// sliderTrack; the callers do that.
bool qocBitmapStore::sliderThumb(qoDraw* d, int left, int cy) {
  d->fillBox(left, cy - 4, 4, 9, colours[6], 0);
  d->frame3d(left, cy - 4, 4, 9, 0);
  return true;
}

bool qocBitmapStore::drawFaderV(qoDraw* d, int x, int y, int w, int h, int value, int ignored,
                                int maximum) {
  (void)ignored;
  qoBitmap* knob = bitmaps[kFaderKnob];
  if (!d || !usable(knob)) return true;
  static const int lengths[5] = {4, 2, 4, 2, 4};
  int kw = knob->width() / 2, kh = knob->height() / 2;
  // The knob's centre travels from kh below y to kh above the lower edge, so the knob stays inside
  // h. With h 120 and a knob 20 high the travel is 100, and value 30 of 100 gives an offset of 70
  // from the top.
  int travel = h - 2 * kh;
  int cx = x + w / 2, top = y + kh;
  for (int i = 0; i < 5; ++i) {
    int t = top + static_cast<int>(travel * kTickFractions[i]);
    d->line(cx - kw - 4, t, cx - kw - 4 - lengths[i], t, colours[1]);
  }
  d->fillBox(cx - 2, top, 4, travel + 1, colours[1], 0);
  d->frame3d(cx - 2, top, 4, travel + 1, 1);
  d->frame3d(cx - kw - 2, top - kh - 2, 2 * kw + 4, travel + 2 * kh + 5, 1);
  // Without a range or a travel the knob rests at the minimum (the bottom).
  int offset = travel > 0 ? travel : 0;
  if (maximum > 0 && travel > 0) offset = (maximum - value) * travel / maximum;
  d->blitAll(cx - kw, top + offset - kh, knob, 0, 100, 0);
  return true;
}

bool qocBitmapStore::drawSliderH(qoDraw* d, int x, int y, int w, int h, int value, int ignored,
                                 int maximum) {
  (void)ignored;
  if (!d) return true;
  // Four pixels stay free at each end, so the thumb does not leave the box at either limit.
  int length = w - 8, x0 = x + 4, cy = y + h / 2;
  sliderTrack(d, x0, length, cy);
  // Multiplying first keeps the precision: a length of 100 and value 30 of 120 give 25. A maximum
  // of 0 leaves the thumb at the start. The value is not clamped, so callers keep it within 0 to
  // maximum.
  int p = maximum != 0 ? length * value / maximum : 0;
  d->fillBox(x0, cy - 1, p, 3, colours[5], 0);
  return sliderThumb(d, x0 + p - 1, cy);
}

bool qocBitmapStore::drawSliderCentred(qoDraw* d, int x, int y, int w, int h, int value,
                                       int minimum, int maximum) {
  if (!d) return true;
  int length = w - 8, x0 = x + 4, cy = y + h / 2;
  sliderTrack(d, x0, length, cy);
  int p = 0;
  // p is the signed distance from the middle. With a length of 100 and a range of -50 to 50, the
  // value -20 gives 30 - 50 = -20, and the bar covers the 20 pixels that end on the middle one. An
  // empty range leaves p at 0, which also avoids a division by zero.
  if (maximum != minimum) p = (value - minimum) * length / (maximum - minimum) - length / 2;
  int middle = x0 + length / 2;
  if (p > 0) d->fillBox(middle, cy - 1, p, 3, colours[5], 0);
  if (p < 0) d->fillBox(middle + p + 1, cy - 1, -p, 3, colours[5], 0);
  return sliderThumb(d, middle + p - 1, cy);
}

// ---- texts ----

bool qocBitmapStore::drawLabel(qoDraw* d, int x, int y, int w, int h, qoStr text, int align,
                               COLORREF colour) {
  if (!d) return true;
  // Right and centre anchors count from the context's origin, not from x.
  int anchor = x + 4;
  if (align == 2) anchor = w - 4;
  if (align == 4) anchor = w / 2;
  if (text.length() == 0) text = "-";
  qoSize size = d->textSize(text);
  // align also tells textAnchored which part of the text the anchor marks, so the anchors above
  // and this code must change together. In a box 20 high, a text 12 high starts 5 below y.
  d->textAnchored(anchor, y + (h - size.height) / 2 + 1, text, colour, align, 5);
  return true;
}

bool qocBitmapStore::drawLabelBlack(qoDraw* d, int x, int y, int w, int h, qoStr text,
                                    int align) {
  return drawLabel(d, x, y, w, h, text, align, colours[1]);
}

bool qocBitmapStore::drawDropLabel(qoDraw* d, int x, int y, int w, int h, qoStr text) {
  if (!d) return true;
  qoBitmap* arrow = bitmaps[kDownArrow];
  if (usable(arrow)) d->blitAll(x + 8, y + (h - arrow->height()) / 2, arrow, 100, 100, 0);
  qoSize size = d->textSize(text);
  // The 28 pixels on the left are kept for the arrow even if its bitmap is absent, so texts line
  // up either way.
  d->drawText(x + 28, y + (h - size.height) / 2, w - 28, h, text, colours[1], 1, 4);
  return true;
}

bool qocBitmapStore::drawValuePopup(qoDraw* d, int cx, int cy, int value) {
  if (!d) return true;
  // Padding to three digits keeps the box from changing width with the number of digits: 7 becomes
  // " 007 ".
  qoStr text = strFormat(" %03d ", value);
  // The box is sized from the text, with 2 pixels to spare on each side, and then centred on (cx,
  // cy).
  qoSize size = d->textSize(text);
  int bw = size.width + 4, bh = size.height + 4;
  int bx = cx - bw / 2, by = cy - bh / 2;
  d->fillBox(bx, by, bw, bh, kBlack, 0);
  d->textOut(bx + 2, by + 2, text, colours[3]);
  d->frame3d(bx, by, bw, bh, 1);
  return true;
}

bool qocBitmapStore::drawTab(qoDraw* d, int x, int y, int w, int h, qoStr text, int kind) {
  if (!d) return true;
  // Entries 0 and 1 only fill the places before kind 2: kind 1 takes colours[2] instead. The range
  // test on kind below also keeps the index inside this table.
  static const COLORREF fills[5] = {0, 0, RGB(80, 80, 150), RGB(80, 150, 80), RGB(128, 80, 50)};
  d->setFontFace(kSmallFace, 8, 0, 0, 1);
  COLORREF ink = colours[1];
  // Kinds beyond the four coloured ones are drawn as plain captions.
  if (kind >= 1 && kind <= 4) {
    d->fillBox(x + 4, y - 1, w - 8, h - 4, kind == 1 ? colours[2] : fills[kind], 0);
    ink = colours[3];
  }
  d->drawText(x + 4, y, w - 8, h - 4, text, ink, 4, 4);
  d->releaseFont();
  return true;
}

bool qocBitmapStore::drawWrappedText(qoDraw* d, int x, int y, int w, int h, qoStr text) {
  if (!d) return true;
  d->setFontFace(kSmallFace, 8, 0, 0, 1);
  // The first pass supplies the height of the wrapped text, and the second draws it centred by
  // that height. Both need the font set above, since another font would wrap differently.
  qoSize size = d->wrapText(x, y, w, h, text, colours[1], 0);
  d->wrapText(x, y + (h - size.height) / 2, w, h, text, colours[1], 1);
  d->releaseFont();
  return true;
}

// ---- bitmaps ----

bool qocBitmapStore::blitCentred(qoDraw* d, int x, int y, int w, int h, qoBitmap* image,
                                 int mode, int amount) {
  // An image larger than the cell gets a negative offset and sticks out about equally on both
  // sides. The draw methods ignore a false result, so an absent image just leaves its place empty.
  if (!d || !usable(image)) return false;
  return d->blitAll(x + (w - image->width()) / 2, y + (h - image->height()) / 2, image, mode,
                    amount, 0);
}

// The bitmap holds two pictures side by side: the box on the left is drawn in either state and the
// mark on the right goes over it. x and y are unused; the box is centred in w by h from the
// context's origin.
bool qocBitmapStore::drawCheckBox(qoDraw* d, int x, int y, int w, int h, bool checked) {
  (void)x;
  (void)y;
  qoBitmap* check = bitmaps[kCheck];
  if (!d || !usable(check)) return true;
  int half = check->width() / 2;
  int px = (w - half) / 2, py = (h - check->height()) / 2;
  d->blit(px, py, check, 0, 0, half, check->height(), 100, 100, 0);
  if (checked) d->blit(px, py, check, half, 0, half, check->height(), 100, 100, 0);
  return true;
}

// Uses the same position as drawCheckBox, so the mark falls on a box drawn earlier with the same w
// and h.
bool qocBitmapStore::drawCheckMark(qoDraw* d, int x, int y, int w, int h, bool checked) {
  (void)x;
  (void)y;
  qoBitmap* check = bitmaps[kCheck];
  if (!d || !usable(check) || !checked) return true;
  int half = check->width() / 2;
  d->blit((w - half) / 2, (h - check->height()) / 2, check, half, 0, half, check->height(), 100,
          100, 0);
  return true;
}

bool qocBitmapStore::drawLedSwitch(qoDraw* d, int x, int y, int w, int h, bool lit,
                                   bool pressed) {
  if (!d) return true;
  qoBitmap* face = bitmaps[kLedSwitch];
  if (usable(face))
    d->blitAll((w - face->width()) / 2, (h - face->height()) / 2, face, pressed ? 101 : 100,
               100, 0);
  if (lit) blitCentred(d, x, y, w, h, bitmaps[kLedSwitchLamp], 2, 100);
  return true;
}

bool qocBitmapStore::drawLed(qoDraw* d, int x, int y, int ignored, int h, char state) {
  (void)ignored;
  qoBitmap* led = bitmaps[kLed];
  qoBitmap* lamp = bitmaps[kLedLamp];
  // Every state is placed by the plain lamp's height.
  if (!d || !usable(led) || state < 0 || state > 2) return true;
  // State 0 shows the led alone, 1 shows the second led in its place, and 2 adds the lamp. With h
  // 20 and a led 10 high, top is y + 4.
  int top = y - 1 + (h - led->height()) / 2;
  if (state == 1) {
    if (usable(bitmaps[kLed2])) d->blitAll(x, top, bitmaps[kLed2], 100, 100, 0);
    return true;
  }
  d->blitAll(x, top, led, 100, 100, 0);
  // The lamp is centred by its own height and starts 3 pixels further left than the led.
  if (state == 2 && usable(lamp))
    d->blitAll(x - 3, y - 1 + (h - lamp->height()) / 2, lamp, 2, 100, 0);
  return true;
}

bool qocBitmapStore::drawLedLamp(qoDraw* d, int x, int y, int ignored, int h, bool lit) {
  (void)ignored;
  if (!d) return true;
  qoBitmap* led = bitmaps[kLed];
  qoBitmap* lamp = bitmaps[kLedLamp];
  // Led and lamp land where drawLed puts them for states 0 and 2, but each is tested on its own,
  // so one can appear without the other.
  if (usable(led)) d->blitAll(x, y + (h - led->height()) / 2 - 1, led, 100, 100, 0);
  if (lit && usable(lamp)) d->blitAll(x - 3, y + (h - lamp->height()) / 2 - 1, lamp, 2, 100, 0);
  return true;
}

bool qocBitmapStore::drawLedLevel(qoDraw* d, int x, int y, int w, int h, int level, int maximum,
                                  bool pressed) {
  if (!d) return true;
  qoBitmap* led = bitmaps[kLed];
  qoBitmap* led2 = bitmaps[kLed2];
  // The second led is placed by the size of the first, so both must be usable.
  if (usable(led) && usable(led2))
    d->blitAll(x + (w - led->width()) / 2, y + (h - led->height()) / 2, led2,
               pressed ? 101 : 100, 100, 0);
  // A range of 0 has no strength to show: the lamp stays dark.
  if (level != 0 && maximum > 0)
    blitCentred(d, x, y, w, h, bitmaps[kLedLamp], 2, level * 100 / maximum);
  return true;
}

bool qocBitmapStore::drawDownArrow(qoDraw* d, int x, int y, int w, int h) {
  // blitCentred tests both the target and the bitmap, so nothing needs testing here.
  blitCentred(d, x, y, w, h, bitmaps[kDownArrow], 100, 100);
  return true;
}

bool qocBitmapStore::drawModeLamps(qoDraw* d, int x, int y, bool first, bool second) {
  qoBitmap* panel = bitmaps[kModeLamps];
  qoBitmap* lamp = bitmaps[kModeLamp];
  if (!d || !usable(panel)) return true;
  d->blitAll(x, y, panel, 100, 100, 0);
  if (!usable(lamp)) return true;
  // The offsets 33 and 43 are places inside the panel bitmap, so a panel with another layout needs
  // new ones.
  if (first) d->blitAll(x + 33, y + 1, lamp, 2, 80, 0);
  if (second) d->blitAll(x + 43, y + 1, lamp, 2, 80, 0);
  return true;
}

bool qocBitmapStore::drawTreeIcon(qoDraw* d, int x, int y, int w, int h, int icon) {
  qoBitmap* sheet = bitmaps[kIconTree];
  if (!d || !usable(sheet) || icon < 0) return true;
  // The sheet has 16 icons of 16 by 16 pixels to a row: icon 35 is in column 3 of row 2, at (48,
  // 32). A negative icon was turned away above, because its remainder would point outside the
  // sheet.
  d->blit(x + (w - 16) / 2, y + (h - 16) / 2, sheet, icon % 16 * 16, icon / 16 * 16, 16, 16, 100,
          100, 0);
  return true;
}

bool qocBitmapStore::drawMenuIcon(qoDraw* d, int x, int y, int w, int h, int icon,
                                  bool overlay) {
  qoBitmap* sheet = bitmaps[kIconMenu];
  if (!d || !usable(sheet) || icon < 0) return true;
  int ix = x + (w - 16) / 2, iy = y + (h - 16) / 2;
  d->blit(ix, iy, sheet, icon % 16 * 16, icon / 16 * 16, 16, 16, 100, 100, 0);
  // Centred on the icon's own square and drawn after it, so the overlay stays on the icon whatever
  // the cell size.
  if (overlay) blitCentred(d, ix, iy, 16, 16, bitmaps[kMenuOverlay], 2, 100);
  return true;
}

bool qocBitmapStore::drawCaptionSwitch(qoDraw* d, int x, int y, int w, int h, qoStr text,
                                       bool withLamp, bool up) {
  qoBitmap* button = bitmaps[kCaptionButton];
  if (!d || !usable(button)) return true;
  int height = button->height();
  int lampWidth = 0;
  if (withLamp && usable(bitmaps[kGuiCheck])) lampWidth = bitmaps[kGuiCheck]->width() + 4;
  // Ten pixels go to each edge and the rest is shared by caption and lamp: with w 100 and
  // lampWidth 20 the caption is centred in 60 pixels.
  int middle = w - 20 - lampWidth;
  // When the button is not up, s moves the face one row down and also skips the bitmap's first
  // row, so its lower edge stays within the same height.
  int s = up ? 0 : 1;
  // The left part comes from the start of the bitmap and the last 10 columns from its end. One
  // bitmap thus serves different widths with both edges intact.
  d->blit(x, y + s, button, 0, s, w - 10, height - 1, 100, 100, 0);
  d->blit(x + w - 10, y + s, button, button->width() - 10, s, 10, height - 1, 100, 100, 0);
  qoSize size = d->textSize(text);
  d->textOut(x + 10 + (middle - size.width) / 2, y + (height - 1 - size.height) / 2, text,
             colours[1]);
  if (withLamp) drawCheck(d, x + 10 + middle + 4, y, lampWidth, h - 3, 1);
  return true;
}

bool qocBitmapStore::drawCheck(qoDraw* d, int x, int y, int w, int h, char state) {
  if (!d || state < 0 || state > 3) return true;
  // States 0 and 1 share the first box and 2 and 3 the second; the odd states add a lamp, each
  // pair its own.
  blitCentred(d, x, y, w, h, bitmaps[state < 2 ? kGuiCheck : kGuiCheck2], 100, 100);
  if (state == 1) blitCentred(d, x, y, w, h, bitmaps[kModeLamp], 2, 80);
  if (state == 3) blitCentred(d, x, y, w, h, bitmaps[kPeakLamp], 2, 100);
  return true;
}

bool qocBitmapStore::drawPower(qoDraw* d, int x, int y, int w, int h, bool lit) {
  blitCentred(d, x, y, w, h, bitmaps[kPower], 100, 100);
  // The lamp is drawn second, so that it lies on the switch.
  if (lit) blitCentred(d, x, y, w, h, bitmaps[kPowerLamp], 2, 100);
  return true;
}

bool qocBitmapStore::drawPager(qoDraw* d, int x, int y, int w, int h, qoStr text,
                               bool enabled) {
  if (!d) return true;
  d->drawTextLine(x, y + 1, w, h, text, colours[1], 4);
  qoBitmap* arrows = bitmaps[kPageArrow];
  if (!usable(arrows)) return true;
  // The bitmap holds the left arrow in its left half and the right arrow in the other.
  int half = arrows->width() / 2, ah = arrows->height();
  int ay = y + (h - ah) / 2;
  d->blit(x, ay, arrows, 0, 0, half, ah, 100, 100, 0);
  d->blit(x + w - half, ay, arrows, half, 0, half, ah, 100, 100, 0);
  // The white boxes start 2 pixels inside each arrow and must follow the blits to lie on top of
  // them.
  if (!enabled) {
    d->fillBox(x + 2, ay + 2, half - 4, ah - 4, kWhite, 7);
    d->fillBox(x + w - half + 2, ay + 2, half - 4, ah - 4, kWhite, 7);
  }
  return true;
}

// ---- note icons ----

bool qocBitmapStore::noteMark(qoDraw* d, int x, int y, qoBitmap* marks, int index,
                              COLORREF background) {
  // An index of -1 means no mark and leaves the note untouched. Otherwise the 8 by 7 patch is
  // cleared first, since the mark takes the place of that part of the note. Callers have already
  // tested d.
  if (!usable(marks) || index < 0) return true;
  d->fillBox(x, y, 8, 7, background, 0);
  d->blit(x, y, marks, 8 * index, 0, 8, 7, 100, 100, 0);
  return true;
}

bool qocBitmapStore::drawNoteStyleIcon(qoDraw* d, int x, int y, int w, int h, int style,
                                       int direction, int mark, int variant,
                                       COLORREF background) {
  if (!d) return true;
  qoBitmap* notes = bitmaps[kNoteStyle];
  // The icon is 8 by 19 pixels: 12 rows for the note and 7 for the mark, or a full note with the
  // mark over one end.
  int cx = x + (w - 8) / 2, cy = y + (h - 19) / 2;
  int sx = style == 3 ? 8 : 0;
  bool cut = variant == 2;
  if (usable(notes)) {
    // The cut variants keep 12 rows of the note and give the mark the
    // other end of the cell.
    if (direction == -1) {
      // Rows 7 to 18 of the sheet move up to the top of the cell, which frees the last 7 rows for
      // the mark.
      if (cut) d->blit(cx, cy, notes, sx, 7, 8, 12, 100, 100, 0);
      else d->blit(cx, cy, notes, sx, 0, 8, 19, 100, 100, 0);
    } else if (direction == 1) {
      // The other direction starts at sheet row 19. Its first 12 rows are placed 7 lower, which
      // frees the top for the mark.
      if (cut) d->blit(cx, cy + 7, notes, sx, 19, 8, 12, 100, 100, 0);
      else d->blit(cx, cy, notes, sx, 19, 8, 19, 100, 100, 0);
    }
  }
  bool markOnTop = (direction == -1 && !cut) || (direction == 1 && cut);
  // The sheet has the two marks in the opposite order to the codes: 1 picks the second picture and
  // 2 the first. Other codes draw none.
  int markIndex = mark == 1 ? 1 : mark == 2 ? 0 : -1;
  return noteMark(d, cx, markOnTop ? cy : cy + 12, bitmaps[kDrumMarks], markIndex, background);
}

bool qocBitmapStore::drawNoteVariantIcon(qoDraw* d, int x, int y, int w, int h, int style,
                                         int direction, int mark, COLORREF background) {
  if (!d) return true;
  qoBitmap* notes = bitmaps[kNoteStyle];
  int cx = x + (w - 8) / 2, cy = y + (h - 19) / 2;
  // Styles without a note show the mark alone, in the middle of the 19 rows: (19 - 7) / 2 is 6.
  int markY = cy + 6;
  if (style == 2 || style == 3) {
    int sx = style == 3 ? 8 : 0;
    markY = direction == -1 ? cy : cy + 12;
    if (usable(notes) && (direction == -1 || direction == 1))
      d->blit(cx, cy, notes, sx, direction == -1 ? 0 : 19, 8, 19, 100, 100, 0);
  }
  // Here mark is the picture's index itself, unlike in drawNoteStyleIcon; a negative one draws
  // nothing.
  return noteMark(d, cx, markY, bitmaps[kVariantMarks], mark, background);
}

// ---- monitor digits ----

int qocBitmapStore::digitCell(qoDraw* d, int x, int y, int sx, int sy) {
  // The position advances by 7 even if nothing could be drawn, so the layout does not depend on
  // the bitmap.
  qoBitmap* text = bitmaps[kMonitorText];
  if (d && usable(text)) d->blit(x, y, text, sx, sy, 7, 10, 100, 100, 0);
  return x + 7;
}

int qocBitmapStore::drawTimeDigits(qoDraw* d, int x, int y, int value) {
  qoBitmap* digits = bitmaps[kMonitorTime];
  bool draw = d && usable(digits);
  // A negative value selects the separator, the cell after the ten digits at column 90; it is one
  // cell wide instead of two.
  if (value < 0) {
    if (draw) d->blit(x, y, digits, 90, 0, 9, 13, 100, 100, 0);
    return x + 9;
  }
  if (draw) {
    // Only the last two digits are shown: 47 reads the columns 36 and 63, and 123 appears as 23.
    d->blit(x, y, digits, 9 * (value / 10 % 10), 0, 9, 13, 100, 100, 0);
    d->blit(x + 9, y, digits, 9 * (value % 10), 0, 9, 13, 100, 100, 0);
  }
  return x + 18;
}

int qocBitmapStore::drawClock(qoDraw* d, int x, int y, int hours, int minutes, int seconds) {
  // Each call returns the x for the next one. The three pairs and two separators take 3 * 18 + 2 *
  // 9 = 72 pixels in all.
  x = drawTimeDigits(d, x, y, hours);
  x = drawTimeDigits(d, x, y, -1);
  x = drawTimeDigits(d, x, y, minutes);
  x = drawTimeDigits(d, x, y, -1);
  return drawTimeDigits(d, x, y, seconds);
}

int qocBitmapStore::drawNumber(qoDraw* d, int x, int y, int value) {
  // Meant for 0 to 999: higher digits are dropped, and a negative value would give source columns
  // left of the sheet.
  int hundreds = value / 100 % 10, tens = value / 10 % 10, units = value % 10;
  if (hundreds != 0) x = digitCell(d, x, y, 7 * hundreds, 0);
  // A zero in the tens is drawn only after a hundreds digit: 105 takes three cells and 5 takes
  // one.
  if (tens != 0 || hundreds != 0) x = digitCell(d, x, y, 7 * tens, 0);
  return digitCell(d, x, y, 7 * units, 0);
}

int qocBitmapStore::drawIndexedNumber(qoDraw* d, int x, int y, int value, int index) {
  // The index is a cell of the sheet's second row, which starts at y 10. It and the fixed cell
  // after it take 14 pixels, so the number starts at x + 14.
  digitCell(d, x, y, 7 * index, 10);
  digitCell(d, x + 7, y, 77, 0);
  return drawNumber(d, x + 14, y, value);
}

int qocBitmapStore::drawNumberPair(qoDraw* d, int x, int y, int first, int second) {
  x = drawNumber(d, x, y, first);
  // Column 70 is the cell right after the ten digits and divides the two numbers.
  x = digitCell(d, x, y, 70, 0);
  return drawNumber(d, x, y, second);
}

int qocBitmapStore::drawLevelColumn(qoDraw* d, int x, int y, int value, int maximum) {
  qoBitmap* scale = bitmaps[kMonitorLevel];
  if (!d || !usable(scale)) return x + 5;
  int height = scale->height();
  // A maximum of 0 shows the left picture of the bitmap and keeps the division below from failing.
  if (maximum == 0) {
    d->blit(x, y, scale, 0, 0, 5, height, 100, 100, 0);
    return x + 5;
  }
  // With a height of 20, value 64 of 127 lights the lowest 10 rows. At least 2 rows are lit, so a
  // value of 0 still shows. A value above maximum would ask for more rows than the bitmap has.
  int lit = value * height / maximum;
  if (lit < 2) lit = 2;
  d->blit(x, y + height - lit, scale, 5, height - lit, 5, lit, 100, 100, 0);
  return x + 5;
}

// ---- fields ----

int qocBitmapStore::drawValueField(qoDraw* d, int x, int y, int w, int h, qoStr caption,
                                   qoStr text, int align) {
  if (!d) return w;
  if (text.length() == 0) text = "-";
  d->fillBox(x + 4, y + 7, w - 8, 20, RGB(100, 50, 0), 0);
  d->setFontFace(kSmallFace, 9, 0, 0, 1);
  qoSize size = d->textSize(text);
  d->drawTextLine(x + 8, y + 7 + (20 - size.height) / 2, w - 16, 20, text, RGB(255, 128, 0),
                  align);
  // This font is given back before drawCaption sets and releases its own.
  d->releaseFont();
  d->frame3dDouble(x + 4, y + 7, w - 8, 20, 1);
  drawCaption(d, x, y, w, h, caption);
  return w;
}

int qocBitmapStore::drawCaption(qoDraw* d, int x, int y, int w, int h, qoStr text) {
  if (!d) return w;
  d->setFontFace(kSmallFace, 8, 0, 0, 1);
  // The caption starts 32 below y, under the boxes of both drawValueField and drawToggleField, so
  // captions in a row line up.
  d->drawText(x + 4, y + 32, w - 8, h - 24, text, colours[1], 4, 4);
  d->releaseFont();
  return w;
}

int qocBitmapStore::drawToggleField(qoDraw* d, int x, int y, int w, int h, qoStr caption,
                                    bool lit) {
  if (!d) return w;
  // The box is 40 wide whatever w is: with w 60 it starts 10 pixels in. The outline drawn later
  // lies 2 pixels outside it, hence 44 by 18.
  int bx = x + (w - 40) / 2, by = y + 9;
  d->fillBox(bx, by, 40, 14, RGB(220, 220, 220), 0);
  d->frame3dDouble(bx, by, 40, 14, 0);
  d->fillBox(bx + 13, by + 2, 14, 3, RGB(80, 0, 0), 0);
  qoBitmap* lamp = bitmaps[kSwitchLamp];
  if (lit && usable(lamp)) d->blitAll(bx + (40 - lamp->width()) / 2, by - 1, lamp, 2, 100, 0);
  d->rectangle(bx - 2, by - 2, 44, 18, kBlack);
  drawCaption(d, x, y, w, h, caption);
  return w;
}

bool qocBitmapStore::drawSpinBox(qoDraw* d, int x, int y, int w, int h, int value,
                                 bool isSigned, bool greyed) {
  if (!d) return true;
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  d->frame3d(x, y, w, h, 1);
  int half = (h - 2) / 2;
  // The width splits into a border of 1, the number's w - 18, the buttons' 16 and a border of 1.
  int bx = x + w - 17;
  d->fillBox(x + 1, y + 1, w - 2, h - 2, greyed ? face : colours[0], 0);
  // The sign counts towards the width of %03d, so a signed 5 gives "+05" and -5 gives "-05", both
  // three characters long.
  qoStr text = !isSigned ? strFormat("%02d", value)
                         : value >= 0 ? strFormat("+%02d", value) : strFormat("%03d", value);
  qoSize size = d->textSize(text);
  d->textOut(x + 1 + (w - 18 - size.width) / 2, y + 1 + (h - 2 - size.height) / 2, text,
             colours[1]);
  d->rectangle(x + 1, y + 1, w - 18, h - 2, face);
  // Filled over the full height before the buttons, because an odd h leaves one row below the two
  // halves uncovered.
  d->fillBox(bx, y + 1, 16, h - 2, face, 0);
  qoBitmap* arrows = bitmaps[kSpinArrow];
  int aw = usable(arrows) ? arrows->width() : 0, ah = usable(arrows) ? arrows->height() / 2 : 0;
  // The first pass draws the upper button with the top half of the arrow bitmap, the second the
  // lower button with the bottom half.
  for (int i = 0; i < 2; ++i) {
    int by = y + 1 + i * half;
    d->frame3d(bx, by, 16, half, 0);
    if (usable(arrows))
      d->blit(bx + (16 - aw) / 2, by + (half - ah) / 2, arrows, 0, i * ah, aw, ah, 100, 100, 0);
  }
  return true;
}

bool qocBitmapStore::drawCheckRow(qoDraw* d, int x, int y, int w, int h, qoStr text,
                                  char state) {
  if (!d) return true;
  d->fillBox(x, y, w, h, kWhite, 0);
  d->frame3d(x, y, w, h, 1);
  d->frame3d(x + 1, y + 1, w - 2, h - 2, 0);
  qoSize size = d->textSize(text);
  d->textOut(x + 8, y + (h - size.height) / 2 + 1, text, colours[1]);
  qoBitmap* check = bitmaps[kGuiCheck];
  // State 0 leaves the right end empty, although drawCheck would draw an unlit box for it. cw adds
  // 5 pixels on each side of the box.
  if (state != 0 && usable(check)) {
    int cw = check->width() + 10;
    drawCheck(d, x + w - cw, y, cw, h, state);
  }
  return true;
}

bool qocBitmapStore::drawTwoState(qoDraw* d, int x, int y, int w, int h, qoBitmap* bitmap,
                                  bool on) {
  if (!d || !usable(bitmap)) return true;
  // The upper half of the bitmap is the on picture and the lower half the off one; only one half's
  // height is centred in the cell.
  int half = bitmap->height() / 2;
  d->blit(x + (w - bitmap->width()) / 2, y + (h - half) / 2, bitmap, 0, on ? 0 : half,
          bitmap->width(), half, 100, 100, 0);
  return true;
}

bool qocBitmapStore::drawExtra(qoDraw* d, int x, int y, int w, int h, int index, bool on) {
  // An index outside the loaded extras draws nothing and still answers true, so the result does
  // not show whether anything was drawn.
  if (index < 0 || index >= extras.count()) return true;
  return drawTwoState(d, x, y, w, h, extras.get(index), on);
}
