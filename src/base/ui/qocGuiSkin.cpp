/*
 * Reads the skin's pictures from one folder, ties them to the light, dark and mixer styles through
 * tables of numbers, and draws icons and switches from them. load does the whole set-up in a fixed
 * order: pictures, lamp colours, the dark and light styles, and last the mixer style, which starts
 * from the finished dark one. The styles hold plain pointers into the pictures member, so they are
 * valid only as long as this object. Picture, slot and colour field numbers count from 1, and 0 in
 * a table means none.
 */
#include "qocGuiSkin.h"

#include <new>

#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kGuiSkinTag = "qocGuiSkin";
// The one shared object; null before createGlobal, after destroyGlobal and after a failed
// allocation.
static qocGuiSkin* g_guiSkin = nullptr;

// Position is meaning here: picture n is entry n - 1, so the sixth name is picture 6. kSlots and
// constants such as kIconStrip (47) rely on this order, so a name inserted in the middle would
// shift the pictures after it; a new one belongs at the end, with kCount raised.
const char* const qocGuiSkinPictures::kFiles[qocGuiSkinPictures::kCount] = {
    "\\knob40-hard.bmp",      "\\knob40-hard-mask.bmp", "\\knob40-soft.bmp",
    "\\knob40-soft-mask.bmp", "\\knob-hard-s.bmp",      "\\knob-hard-s-pro.bmp",
    "\\fade.bmp",             "\\led-balance.bmp",      "\\led-level.bmp",
    "\\led-balance-soft.bmp", "\\led-level-soft.bmp",   "\\level-long.bmp",
    "\\table-arrow.bmp",      "\\table-chk.bmp",        "\\arrow-ret.bmp",
    "\\edit-icon.bmp",        "\\check.bmp",            "\\kb.bmp",
    "\\kb-on.bmp",            "\\kb-chip-min.bmp",      "\\move.bmp",
    "\\spin-arrow.bmp",       "\\sw-led.bmp",           "\\sw-led-lamp.bmp",
    "\\sw-led-min.bmp",       "\\sw-led-min-lamp.bmp",  "\\sw-led-min-soft.bmp",
    "\\sw-led-min-v.bmp",     "\\sw-led-min-v-lamp.bmp", "\\btn-led.bmp",
    "\\btn-led-lamp.bmp",     "\\icons.bmp",            "\\icons20.bmp",
    "\\sw-mon-edit.bmp",      "\\sw-mon-scroll.bmp",    "\\sw-mon-full.bmp",
    "\\sw-mon-fft.bmp",       "\\oscs.bmp",             "\\radio.bmp",
    "\\radio-chk.bmp",        "\\prs-ext-nf.bmp",       "\\prs-ext.bmp",
    "\\prs-ed.bmp",           "\\prs-sys.bmp",          "\\lock.bmp",
    "\\new.bmp",              "\\zq-icons.bmp",         "\\amb-in.bmp",
    "\\amb-out.bmp",          "\\amb-off.bmp",          "\\over.bmp",
    "\\tempo-base.bmp",     "\\pic.bmp",              "\\pic-off.bmp",
    "\\pic-over.bmp",       "\\sw-two.bmp",         "\\note-len.bmp",
    // The tone editor's frame strip.
    "\\strip-icons.bmp",    "\\strip-mark.bmp"};

namespace {

// Which style slot refers to which picture: {picture, dark slot, light
// slot}, 0 where the style has none. Pictures without a slot are read
// straight from the skin by the windows that show them.
struct SlotRow {
  // dark and light are slot numbers as setSlot takes them, one above the index in the style's
  // resources.
  int picture, dark, light;
};
// The same slot can show different pictures in the two styles: slot 2 is picture 2 (the hard
// knob's mask) in the dark style and picture 4 (the soft knob's mask) in the light one. The
// qoColorSet constants are indexes from 0, hence the + 1.
const SlotRow kSlots[] = {
    {1, 1, 0},   {2, 2, 0},   {3, 0, 1},   {4, 0, 2},   {5, 3, 3},   {6, 4, 4},
    {7, 6, 6},   {8, 7, 0},   {9, 8, 0},   {10, 0, 7},  {11, 0, 8},  {12, 9, 9},
    {13, 10, 10}, {14, 11, 11}, {15, 12, 12}, {16, 13, 13}, {17, 14, 14}, {18, 15, 15},
    {19, 16, 16}, {20, 17, 17}, {21, 18, 18}, {22, 19, 19}, {23, 20, 20}, {24, 21, 21},
    {25, 22, 0},  {26, 23, 23}, {27, 0, 22},  {28, 24, 24}, {29, 25, 25}, {30, 26, 26},
    {31, 27, 27}, {32, 28, 28}, {39, 29, 29}, {40, 31, 31}, {48, 42, 0},  {49, 43, 0},
    {50, 44, 0},
    // The sound windows' picture toggle and two-state switch (both styles).
    {53, qoColorSet::kSoundPicture + 1, qoColorSet::kSoundPicture + 1},
    {54, qoColorSet::kSoundPictureDisabled + 1, qoColorSet::kSoundPictureDisabled + 1},
    {55, qoColorSet::kSoundPictureOverlay + 1, qoColorSet::kSoundPictureOverlay + 1},
    {56, qoColorSet::kSoundSwitch + 1, qoColorSet::kSoundSwitch + 1}};

// A colour field's value: a fixed colour, another field's value (as set
// earlier in the same table) moved by an amount, or nothing.
struct ColourRow {
  int field;
  // A source has to stand in an earlier row; otherwise the style's previous value of that field is
  // read.
  int source;  // 0: the fixed colour
  int amount;
  COLORREF fixed;
};

// Lets the tables write colours as 0xRRGGBB, while a COLORREF keeps red in its lowest byte:
// 0xFFC864 becomes 0x0064C8FF.
constexpr COLORREF hex(unsigned rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Changing a base row also moves the rows derived from it: field 1 feeds 2, 3, 4, 6, 8, 33, 34 and
// 38 directly, then 36 through 8 and 37 through 4. An amount of 0 copies the source. Fields
// without a row, such as 5, are left as the style has them.
const ColourRow kDarkColours[] = {
    {1, 0, 0, hex(0x1E1E1E)},  {2, 1, -20, 0},           {3, 1, 20, 0},
    {4, 1, 50, 0},             {6, 1, 80, 0},            {7, 0, 0, hex(0xC8C8C8)},
    {8, 1, 50, 0},             {9, 0, 0, hex(0xF0F0F0)}, {10, 0, 0, hex(0x000000)},
    {11, 0, 0, hex(0xC8C8C8)}, {12, 11, -50, 0},         {13, 11, 50, 0},
    {14, 0, 0, hex(0x000000)}, {15, 11, -80, 0},         {16, 0, 0, hex(0xFFC864)},
    {17, 16, -50, 0},          {18, 16, 50, 0},          {19, 0, 0, hex(0x000000)},
    {20, 16, -80, 0},          {21, 0, 0, hex(0x323232)}, {22, 21, -30, 0},
    {23, 0, 0, hex(0x000000)}, {26, 0, 0, hex(0x323250)}, {27, 0, 0, hex(0xC8C8C8)},
    {28, 26, 80, 0},           {29, 26, 80, 0},          {33, 1, 0, 0},
    {34, 1, 0, 0},             {35, 7, 0, 0},            {36, 8, 0, 0},
    {37, 4, 0, 0},             {38, 1, 0, 0},            {39, 7, 0, 0},
    {41, 0, 0, hex(0x3C5096)}, {43, 0, 0, hex(0x1E1E1E)}, {44, 0, 0, hex(0x3278FA)},
    {45, 0, 0, hex(0x3278FA)}, {46, 0, 0, hex(0xFA7832)}};

// Fields 21 to 23 have no row here, unlike in the dark table, so they stay as resetColours leaves
// them.
const ColourRow kLightColours[] = {
    {1, 0, 0, hex(0xE6E6E6)},  {2, 1, -20, 0},           {3, 1, 20, 0},
    {4, 1, -50, 0},            {6, 1, -80, 0},           {7, 0, 0, hex(0x000000)},
    {8, 1, -80, 0},            {9, 0, 0, hex(0xFFFFFF)}, {10, 0, 0, hex(0x000000)},
    {11, 0, 0, hex(0xF0F0F0)}, {12, 11, -80, 0},         {13, 11, 50, 0},
    {14, 0, 0, hex(0x000000)}, {15, 11, -80, 0},         {16, 0, 0, hex(0xFFC864)},
    {17, 16, -50, 0},          {18, 16, 50, 0},          {19, 0, 0, hex(0x000000)},
    {20, 16, -80, 0},          {26, 0, 0, hex(0xFFFFFF)}, {27, 0, 0, hex(0x000000)},
    {28, 26, -80, 0},          {29, 26, -120, 0},        {33, 0, 0, hex(0xFFFFFF)},
    {34, 33, -16, 0},          {35, 0, 0, hex(0x000000)}, {36, 8, 0, 0},
    {37, 0, 0, hex(0x787878)}, {38, 0, 0, hex(0xFFFFFF)}, {39, 0, 0, hex(0x000000)},
    {41, 0, 0, hex(0x64C8FF)}, {43, 0, 0, hex(0x1E1E1E)}, {44, 0, 0, hex(0x3278FA)},
    {45, 0, 0, hex(0x3278FA)}, {46, 0, 0, hex(0xFA7832)}};

template <int N>
void setColours(qoColorSet& style, const ColourRow (&rows)[N]) {
  for (const ColourRow& row : rows) {
    COLORREF value = row.fixed;
    // Reads back from the style itself, so a derived field can be the source of a later one: in
    // the dark table field 4 comes from 1, and 37 from 4.
    if (row.source)
      value = static_cast<COLORREF>(colorAddClamped(style.fieldColour(row.source), row.amount));
    style.setFieldColour(row.field, value);
  }
}

}  // namespace

// The lamp colours are zeroed, which is black, until load sets them.
qocGuiSkin::qocGuiSkin() : lampColours() {}

// Members are destroyed in reverse order of declaration. pictures is declared before the three
// styles and so outlives them; that order in the class must stay.
qocGuiSkin::~qocGuiSkin() {}

bool qocGuiSkin::setUpDarkStyle() {
  // Rows with 0 are skipped because setSlot would log an error for slot 0.
  for (const SlotRow& row : kSlots)
    if (row.dark) setSlot(darkStyle, row.dark, pictures.picture(row.picture));
  setColours(darkStyle, kDarkColours);
  darkStyle.frameStyle = 2;
  darkStyle.measureBar();
  return true;
}

bool qocGuiSkin::setUpLightStyle() {
  lightStyle.resetColours();
  for (const SlotRow& row : kSlots)
    if (row.light) setSlot(lightStyle, row.light, pictures.picture(row.picture));
  setColours(lightStyle, kLightColours);
  lightStyle.frameStyle = 1;
  lightStyle.measureBar();
  return true;
}

// The surfaces are part of this object and never move, so a slot's pointer stays good whether or
// not its file loaded. A picture that failed is therefore an empty surface in its slot, not a null
// pointer.
bool qocGuiSkin::load(qoStr folder) {
  // A missing file is logged by the loader and leaves its picture empty.
  for (int i = 0; i < qocGuiSkinPictures::kCount; ++i)
    pictures.surfaces[i].loadFile(folder + qocGuiSkinPictures::kFiles[i]);
  lampColours[0] = hex(0x0A320A);
  lampColours[1] = static_cast<COLORREF>(colorAddClamped(lampColours[0], 50));
  lampColours[2] = hex(0x64FF64);
  setUpDarkStyle();
  setUpLightStyle();
  // Has to follow setUpDarkStyle, which fills the slots shared here, and precede the changes below
  // that set the mixer apart.
  mixerStyle.shareResources(darkStyle);
  // The mixer's own switch and meter pictures take its slots 33 to 40
  // (filled by the sound source's start-up), where the dark style keeps
  // the sound windows' picture toggle and switch images.
  for (int n : {qoColorSet::kSoundPicture, qoColorSet::kSoundPictureDisabled,
                qoColorSet::kSoundPictureOverlay, qoColorSet::kSoundSwitch})
    setSlot(mixerStyle, n + 1, nullptr);
  // The dark table has 0x3C5096 for this field; the mixer's blue is 10 lower (140 instead of 150).
  mixerStyle.setFieldColour(41, hex(0x3C508C));
  return true;
}

// Gives 0 when the switch picture did not load.
int qocGuiSkin::miniSwitchWidth() {
  return pictures.picture(kMiniSwitch)->width();
}

bool qocGuiSkin::drawIcon(qoDraw* draw, int x, int y, int w, int h, int index, char mode,
                          char marked) {
  // Tested before draw, so a call for no icon succeeds even without a drawing target. Cell 0 of
  // the strip can never be shown.
  if (index <= 0) return true;
  if (!draw) {
    traceLog("E:%s:%d\n", kGuiSkinTag, 180);
    return false;
  }
  qoBitmap* strip = pictures.picture(kIconStrip);
  // A box 31 wide puts the cell 3 pixels in; one 21 wide gives -2, so the cell sticks out on both
  // sides instead of being cut.
  const int cx = x + (w - kIconWidth) / 2;
  const int cy = y + (h - kIconHeight) / 2;
  // Cells lie side by side in the strip: index 3 is read from x = 75.
  draw->blit(cx, cy, strip, index * kIconWidth, 0, kIconWidth, kIconHeight, 100, 100, 0);
  // The two tints are independent; an icon both pressed and marked gets both, the marked one on
  // top.
  if (mode == 1) draw->fillBox(cx, cy, kIconWidth, kIconHeight, hex(0xC83200), 2);
  if (marked) draw->fillBox(cx, cy, kIconWidth, kIconHeight, hex(0x005078), 2);
  // Drawn after the tints so that they do not colour the frame.
  draw->roundRect(cx, cy, kIconWidth, kIconHeight, hex(0xB4B4B4));
  // Comes last, so the overlay cells, read from x = 125 and x = 150, also lie over the frame.
  if (mode == 2) {
    draw->blit(cx, cy, strip, 5 * kIconWidth, 0, kIconWidth, kIconHeight, 100, 100, 0);
    draw->blit(cx, cy, strip, 6 * kIconWidth, 0, kIconWidth, kIconHeight, 2, 50, 0);
  }
  return true;
}

bool qocGuiSkin::drawCentred(qoDraw* draw, int x, int y, int w, int h, qoBitmap* picture) {
  // Refuses only a null pointer, such as slot gives for an empty slot; a picture that did not load
  // passes as a 0 x 0 surface.
  if (!draw || !picture) {
    traceLog("E:%s:%d\n", kGuiSkinTag, 205);
    return false;
  }
  draw->blitAll(x + (w - picture->width()) / 2, y + (h - picture->height()) / 2, picture, 0,
                100, 0);
  return true;
}

bool qocGuiSkin::drawCentredAt(qoDraw* draw, int cx, int cy, qoBitmap* picture, int level) {
  if (!draw || !picture) {
    traceLog("E:%s:%d\n", kGuiSkinTag, 215);
    return false;
  }
  // Halves are rounded down: a picture 15 wide centred on x = 100 starts at 93.
  draw->blitAll(cx - picture->width() / 2, cy - picture->height() / 2, picture, 2, level, 0);
  return true;
}

bool qocGuiSkin::drawMiniSwitch(qoDraw* draw, int x, int y, int w, int h, char on) {
  return drawSwitch(draw, x, y, w, h, on, pictures.picture(kMiniSwitch),
                    pictures.picture(kMiniSwitchLamp));
}

// The width argument is not used: the switch always sits at the left.
bool qocGuiSkin::drawSwitch(qoDraw* draw, int x, int y, int, int h, char on, qoBitmap* picture,
                            qoBitmap* lamp) {
  if (!draw || !picture) {
    traceLog("E:%s:%d\n", kGuiSkinTag, 230);
    return false;
  }
  // Passing the picture's own width as the box width makes the horizontal offset in drawCentred
  // zero, which keeps the switch at x.
  const int width = picture->width();
  drawCentred(draw, x, y, width, h, picture);
  // The lamp's centre is one pixel above the middle: with y = 10 and h = 24 it is row 21. A null
  // lamp is allowed and leaves the switch looking off.
  if (on && lamp) drawCentredAt(draw, x + width / 2, y + h / 2 - 1, lamp, 100);
  return true;
}

qoBitmap* qocGuiSkin::slot(const qoColorSet& style, int n) {
  return n >= 1 && n <= qoColorSet::kResourceCount ? style.resources[n - 1] : nullptr;
}

bool qocGuiSkin::setSlot(qoColorSet& style, int n, qoBitmap* picture) {
  if (n < 1 || n > qoColorSet::kResourceCount) {
    traceLog("E:%s:%d\n", kGuiSkinTag, 245);
    return false;
  }
  // Stores the pointer only. The previous picture is not freed, since styles own none, and null
  // empties the slot.
  style.resources[n - 1] = picture;
  return true;
}

qocGuiSkin* qocGuiSkin::instance() {
  return g_guiSkin;
}

// The old object goes first, so pointers from an earlier instance() call are dead even if the
// allocation then fails. The new one has no pictures or styles until load is called.
bool qocGuiSkin::createGlobal() {
  destroyGlobal();
  g_guiSkin = new (std::nothrow) qocGuiSkin();
  return g_guiSkin != nullptr;
}

// Harmless without an instance, as deleting null does nothing.
bool qocGuiSkin::destroyGlobal() {
  delete g_guiSkin;
  g_guiSkin = nullptr;
  return true;
}
