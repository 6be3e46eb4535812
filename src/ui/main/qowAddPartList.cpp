/*
 * Shows part templates as rows with a drawn staff sample and owns the record behind each row.
 * fillDefaults and fillFromPresets replace the rows in the same steps: drop the old records, add
 * copies, measure the names, recompute the content. Measuring has to follow adding, because
 * drawPreview starts the staff of each row after the widest name. Presses, releases and double
 * clicks on a filled row go out as notifications with the row number, and templateAt gives the
 * record for it.
 */
#include "qowAddPartList.h"

#include <new>

#include "imgMusicGlyph.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemPartKey.h"
#include "qocPageRenderer.h"
#include "qocPagePartRef.h"
#include "qocPartPresets.h"
#include "qocPartSettings.h"
#include "qocScore.h"
#include "qocTrans.h"

static const char* const kNameFace = "ＭＳ Ｐゴシック";
static const int kNamePoints = 10;
static const int kTemplateRowHeight = 80;
// Clef codes 1..8 draw glyphs 20..27; the clef stands 16 pixels into the
// staff and the key signature 20 pixels after it.
static const int kFirstClefGlyph = 19;
static const int kPercussionClef = 4;
static const int kClefInset = 16;
static const int kKeyGap = 20;

// The built-in templates, in list order.
struct BuiltinTemplate {
  // Becomes presetName, the text of the file column.
  const char* name;
  // Becomes the part's own name, drawn in front of the staff sample; when empty, a transposing
  // template still gets its text from shownName.
  const char* partName;
  // Kind 3 keeps the record's drum kit; addEntry empties it for other kinds.
  int kind;
  int staffType;
  int clef;
  // Staff steps added to the clef's normal place. The C clef, code 3, is soprano with 4, alto with
  // 0 and baritone with -4.
  int clefOffset;
  int instrument;
  // In semitones: 2 for Ｄ管, -2 for Ｂ管.
  int transposition;
};
static const BuiltinTemplate kBuiltinTemplates[] = {
    {"ト音譜表", "", 2, 2, 1, 0, 1, 0},
    {"ヘ音譜表", "", 2, 2, 2, 0, 1, 0},
    {"ハ音譜表", "", 2, 2, 3, 0, 1, 0},
    {"ドラム譜", "Drums", 3, 2, 2, 0, 129, 0},
    {"パーカッション譜", "", 3, 3, 4, 0, 142, 0},
    {"ト音譜表(8va)", "", 2, 2, 5, 0, 1, 0},
    {"ト音譜表(8vb)", "", 2, 2, 6, 0, 1, 0},
    {"ヘ音譜表(8va)", "", 2, 2, 7, 0, 1, 0},
    {"ヘ音譜表(8vb)", "", 2, 2, 8, 0, 1, 0},
    {"ソプラノ", "ｿﾌﾟﾗﾉ", 2, 2, 3, 4, 1, 0},
    {"メゾソプラノ", "ﾒｿﾞｿﾌﾟﾗﾉ", 2, 2, 3, 2, 1, 0},
    {"アルト", "ｱﾙﾄ", 2, 2, 3, 0, 1, 0},
    {"テノール", "ﾃﾉｰﾙ", 2, 2, 3, -2, 1, 0},
    {"バリトン", "ﾊﾞﾘﾄﾝ", 2, 2, 3, -4, 1, 0},
    {"小バイオリン", "小ﾊﾞｲｵﾘﾝ", 2, 2, 1, 2, 1, 0},
    {"テノール", "ﾃﾉｰﾙ", 2, 2, 6, 0, 1, 0},
    {"バリトン", "ﾊﾞﾘﾄﾝ", 2, 2, 2, 2, 1, 0},
    {"低バス", "低ﾊﾞｽ", 2, 2, 2, -2, 1, 0},
    {"Ｄ管", "", 2, 2, 1, 0, 1, 2},
    {"Ｅｓ管", "", 2, 2, 1, 0, 1, 3},
    {"Ａ管", "", 2, 2, 1, 0, 1, -3},
    {"Ｂ管", "", 2, 2, 1, 0, 1, -2},
};

// Ten is also what measureNames gives for an empty list.
qowAddPartList::qowAddPartList() : nameWidth(10) {}

qowAddPartList::~qowAddPartList() {
  for (int i = 0; i < templates.count(); ++i) delete templates.get(i);
  templates.clear();
}

// ---- Columns and rows ----

bool qowAddPartList::addColumns() {
  addColumn(kPreviewColumn, "ﾌﾟﾚﾋﾞｭｰ", 250, 1);
  addColumn(kTranspositionColumn, "移調", 40, 4);
  addColumn(kAbbreviationColumn, "略号", 60, 1);
  addColumn(kFileColumn, "ﾌｧｲﾙ名", 300, 1);
  return true;
}

// The dialog's build multiplies this by its number of visible rows, so a change here also changes
// the dialog's height.
int qowAddPartList::rowHeight() { return kTemplateRowHeight; }

int qowAddPartList::rowCount() { return templates.count(); }

// Pointers obtained earlier from templateAt or addCopy are invalid after this. The array is
// emptied before the selection is reset, so nothing called from selectRow can find a deleted
// record in it.
bool qowAddPartList::clearRows() {
  for (int i = 0; i < templates.count(); ++i) delete templates.get(i);
  templates.clear();
  selectRow(-1);
  return true;
}

// The one bounds check for rows: -1 and the blank area below the last row give null, which the
// mouse and drawing methods rely on.
qocPartSettings* qowAddPartList::templateAt(int row) const {
  return row >= 0 && row < templates.count() ? templates.get(row) : nullptr;
}

qocPartSettings* qowAddPartList::addCopy(const qocPartSettings& record) {
  qocPartSettings* copy = new (std::nothrow) qocPartSettings();
  if (!copy) return nullptr;
  copy->copyFrom(record);
  int before = templates.count();
  templates.append(copy);
  // An unchanged count means that the append failed. The copy then has no owner and is freed here.
  if (templates.count() != before + 1) {
    delete copy;
    return nullptr;
  }
  return copy;
}

qocPartSettings* qowAddPartList::addEntry(qoStr partName, int kind, int staffType, int clef,
                                          int clefOffset, int instrument, int transposition,
                                          qoStr name) {
  qocPartSettings record;
  record.presetName = name;
  record.name = partName;
  record.shortName = "";
  record.kind = kind;
  record.setStaffKind(staffType);
  record.clefCode = clef;
  record.clefPosition = clefOffset;
  record.instrumentCode = instrument;
  record.transposition = transposition;
  if (kind != 3) record.drumKit.deleteAll();
  return addCopy(record);
}

bool qowAddPartList::addPresetCopies() {
  qocPartPresets* presets = qocPartPresets::instance();
  if (!presets) return true;
  // The rows need copies of their own, because the dialog empties the program's presets on a
  // folder change while the old rows are still in the list.
  for (int i = 0; i < presets->count(); ++i) addCopy(*presets->at(i));
  return true;
}

bool qowAddPartList::fillDefaults() {
  clearRows();
  for (const BuiltinTemplate& t : kBuiltinTemplates)
    addEntry(t.partName, t.kind, t.staffType, t.clef, t.clefOffset, t.instrument,
             t.transposition, t.name);
  measureNames();
  recalcContent(true);
  return true;
}

bool qowAddPartList::fillFromPresets() {
  clearRows();
  addPresetCopies();
  measureNames();
  recalcContent(true);
  return true;
}

bool qowAddPartList::spareHook() { return true; }

bool qowAddPartList::onClosing() { return true; }

bool qowAddPartList::measureNames() {
  qoBitmap surface;
  // The small bitmap serves only to measure text. If it cannot be made, nameWidth keeps its
  // previous value.
  if (!surface.create(8, 8)) return false;
  // Must be the same font as in drawPreview, or the names will not fit the measured width.
  surface.setFontFace(kNameFace, kNamePoints, 0, 0, 1);
  int widest = 0;
  for (int i = 0; i < templates.count(); ++i) {
    int width = surface.textSize(shownName(*templates.get(i))).width;
    if (width > widest) widest = width;
  }
  surface.releaseFont();
  // A widest name of 56 pixels gives a nameWidth of 66.
  nameWidth = widest + 10;
  return true;
}

// ---- Mouse ----

int qowAddPartList::onRowPress(int row, int button, int) {
  // Only button 1 on a row with a record counts; other presses return 0 and send nothing.
  if (button != 1 || !templateAt(row)) return 0;
  beginTracking();
  sendNotify(kRowPressed, row);
  return 1;
}

int qowAddPartList::onRowRelease(int row, int button, int) {
  if (button != 1 || !templateAt(row)) return 0;
  sendNotify(kRowReleased, row);
  return 1;
}

bool qowAddPartList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  // Below the last row nothing is chosen: the dialog would otherwise take
  // a blank record while the old row stays selected.
  if (!templateAt(row)) return true;
  // The dialog answers this notification by closing, unlike a press, which is given to sendNotify.
  postNotify(kRowDoubleClicked, row);
  return true;
}

// ---- Drawing ----

bool qowAddPartList::drawCell(qoDraw* cell, int width, int height, int id, int row, int align) {
  qocPartSettings* record = templateAt(row);
  if (!cell || !record) return true;
  qoStr text;
  switch (id) {
    case kPreviewColumn:
      return drawPreview(cell, 0, 0, width, height, *record);
    case kTranspositionColumn:
      // Gains carry an explicit sign: 2 shows as "+2", -3 as "-3", and 0 leaves the cell blank.
      if (record->transposition > 0) text = strFormat("+%d", record->transposition);
      if (record->transposition < 0) text = strFormat("%d", record->transposition);
      break;
    case kAbbreviationColumn:
      text = record->shortName;
      break;
    case kFileColumn:
      text = record->presetName;
      break;
    default:
      return true;
  }
  // The style's label shows "-" for an empty text; these cells stay blank.
  if (text.length() > 0)
    listStyle.drawLabel(cell, 0, 0, width, height, text, align, listStyle.colours[1]);
  return true;
}

bool qowAddPartList::drawPreview(qoDraw* d, int x, int y, int w, int h,
                                 const qocPartSettings& record) {
  if (!d) return true;
  int middle = y + h / 2;
  qoStr name = shownName(record);
  if (name.length() > 0) {
    d->setFontFace(kNameFace, kNamePoints, 0, 0, 1);
    // The anchor lies at the right end of the name area, 4 pixels before the staff.
    d->textAnchored(x + 4 + nameWidth, middle, name, listStyle.colours[1], 2, 4);
  }
  int staffX = x + 4 + nameWidth + 4;
  // Drum parts are drawn without a key signature, whatever the score's key is.
  int key = record.isDrum() ? 0 : previewKey(scoreKey(), record.transposition);
  // In a cell 250 wide with x = 0 and nameWidth = 66 the staff starts at 74 and is 250 - 74 - 8 =
  // 168 long, which leaves 8 pixels free at the right.
  return drawStaffSample(d, staffX, middle, x + w - staffX - 8, record, key,
                         keyRow(record.clefCode, record.clefPosition));
}

bool qowAddPartList::drawStaffSample(qoDraw* d, int x, int y, int length,
                                     const qocPartSettings& record, int key, int row) {
  qocPageRenderer* renderer = qocPageRenderer::instance();
  qocEditMgr* editor = qocEditMgr::instance();
  qocDrawFontBmp* font = editor ? editor->musicFont : nullptr;
  // Without the renderer or the editor's music font the sample is left out and the name stays.
  if (!d || !renderer || !font) return true;
  COLORREF ink = listStyle.colours[1];
  // Staff kinds without a staff have no extent on either side.
  if (record.extentAbove != 0 || record.extentBelow != 0)
    renderer->drawStaffLines(d, x, y, length, record.linesAbove, record.linesBelow,
                             record.staffFlag != 0, font, ink);
  int clef = record.clefCode;
  // Codes outside 1..8 have no clef glyph here, so the staff stays empty.
  if (clef < 1 || clef > 8) return true;
  int clefX = x + kClefInset;
  // The clef's own step and the template's shift are added before scaling, so clefPosition moves
  // the glyph by whole steps of the font's unit height.
  int clefY = y + (font->clefStepOffset(clef) + record.clefPosition) * font->unitHeight();
  font->drawGlyphCentred(d, clefX, clefY, font->glyph(kFirstClefGlyph + clef), (int)ink, 0);
  if (key == 0 || clef == kPercussionClef) return true;
  qocItemPartKey signature;
  signature.key = (signed char)key;
  signature.prevKey = 0;
  // Moves the accidentals to suit the clef, using the value from keyRow.
  signature.clefOffset = (signed char)row;
  qocPagePartRef context;
  context.font = font;
  imgMusicGlyph image;
  // The signature is first put into image and then drawn from it; the context supplies the font.
  signature.drawInContext(image, context);
  image.drawAligned(d, clefX + kKeyGap, y, font, (int)ink, 1, 12);
  return true;
}

// ---- Names and keys ----

qoStr qowAddPartList::shownName(const qocPartSettings& record) {
  // Whole octaves such as 12 or -24 leave the name as it is, since the remainder is 0 for negative
  // values too.
  if (record.isDrum() || record.transposition % 12 == 0) return record.name;
  return qocTrans().transposedName(record.name, record.transposition);
}

int qowAddPartList::previewKey(int key, int transposition) {
  // An octave shift does not change the key signature. For Ｄ管, with 2, the call below passes -2 as
  // the shift.
  if (transposition % 12 == 0) return key;
  // The part writes the opposite of what it sounds; the sign of the
  // transposition picks the range of the result.
  return qocTrans().transposeKey(key, 0, transposition, -transposition, 0);
}

// Gives the signature's shift in staff steps against the treble clef. Bass clefs need 2 more and C
// clefs 1 more, on top of the clef's own offset. 低バス, clef 2 with -2, gives 0 and so matches the
// treble clef; ソプラノ, clef 3 with 4, gives 5.
int qowAddPartList::keyRow(int clef, int clefOffset) {
  switch (clef) {
    case 2:
    case 7:
    case 8:
      return clefOffset + 2;
    case 3:
      return clefOffset + 1;
    case 4:
      return 0;
    default:
      return clefOffset;
  }
}

int qowAddPartList::scoreKey() {
  qocScore* score = qocScore::instance();
  // Without a score the samples show no signature for untransposed templates.
  return score ? score->firstOrgKey() : 0;
}
