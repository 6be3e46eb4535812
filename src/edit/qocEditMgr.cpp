/*
 * Runs score editing through one mode value: 0 idle, 1 entering an item, 2 picking and selecting,
 * 3 pasting. The mode changes through setMode, which tidies up what the old mode held, so callers
 * must load or copy anything they still need before calling it. Copied content goes from the
 * selection's references into clipBuffer, from there as text lines to the system clipboard, and
 * back through pasteText. The cursor works on clones of picked or dialog items, while picked and
 * hover refer to items in the score and must be reset before those are deleted. Windows are
 * reached through qocEditHost, which may be absent.
 */
#include "qocEditMgr.h"

#include <cstdint>
#include <new>
#include <vector>

#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoClipboard.h"
#include "qoMemReader.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocDragItem.h"
#include "qocDragLyric.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditHost.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocItemPartKey.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"

static qocEditMgr* g_editMgr = nullptr;

static const char* const kItemTag = "qomva0900.item";
static const char* const kLyricTag = "qomva0900.lyc";
static const unsigned kTextFormat = 1;  // CF_TEXT
static const int kPartKeyType = 58;
static const int kChordType = 21;
static const int kPickHeaderBar = 1;  // a page's header bar
static const int kEditToolSwitch = 6;  // the symbol parameter window's switch
static const char* const kEditMgrTag = "qocEditMgr";

// Without settings the system clipboard counts as switched off, and copying works through
// clipBuffer alone.
static bool clipboardOn() {
  qoaSettings* settings = qoaSettings::instance();
  return settings && settings->useClipboard;
}

static int filterValue() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clipboardFilterValue : 0;
}

static void clearFilterValue() {
  qoaSettings* settings = qoaSettings::instance();
  if (settings) settings->clipboardFilterValue = 0;
}

// Adds the tag, a TAB, the record in hex and CR LF.
static void appendLine(qoStr& text, const char* tag, const qoByteBuffer& record) {
  // Two hex digits stand for one byte: a record of the bytes 1 and 16 gives the tag, a TAB, 0110
  // and the line end. pasteText needs the TAB to accept the tag.
  text += tag;
  text += '\t';
  text += hexText(record.data, record.size);
  text += "\r\n";
}

// Ready for the next entry: the buffers are reused, and a failure of an
// earlier entry is not this one's.
static void restart(qoByteBuffer& buffer) {
  buffer.setSize(0);
  buffer.clearFailure();
}

// The payload length, its checksum and the payload.
static void appendPayload(qoByteBuffer& record, const qoByteBuffer& payload) {
  // Written in the order readPayload reads: 4 bytes of length, 4 of checksum, then the payload
  // itself.
  record.appendInt32(payload.size);
  record.appendInt32(payload.checksum());
  record.appendBytes(payload.data, payload.size);
}

// The record on the line at pos, decoded into bytes; answers the position
// after the line. An odd last digit is no byte.
static const char* readHexLine(const char* pos, std::vector<unsigned char>* bytes) {
  qoStr hex;
  const char* next = readLine(pos, &hex);
  // Sized before decoding, since hexToBytes writes straight into the vector's memory. An empty
  // vector has no memory to write to, hence the test on the next line.
  bytes->assign(halfLength(hex), 0);
  if (!bytes->empty()) hexToBytes(bytes->data(), hex);
  return next;
}

// The payload after the header: its length and checksum, then the bytes,
// which must all lie on the line and add up to the checksum.
static bool readPayload(qoMemReader& in, std::vector<unsigned char>* payload) {
  int length = in.readInt32();
  int checksum = in.readInt32();
  // The length comes from outside text, so it is checked before memory is reserved for it. With 8
  // bytes left after the header, a length of 9 is refused; a length of 8 or less goes on to the
  // checksum.
  if (in.failed || length < 0 || length > in.size - in.position) return false;
  payload->assign(length, 0);
  if (length > 0 && !in.read(payload->data(), length)) return false;
  return byteSum16(payload->data(), length) == checksum;
}

// The commands and undoExec members receive a manager that is still being built. Their
// constructors may keep the reference but must not work with the manager yet.
qocEditMgr::qocEditMgr()
    : mode(0),
      commands(*this),
      undoExec(*this),
      musicFont(nullptr),
      endPointMode(0),
      endPointItem(nullptr),
      endPointPart(0),
      cursorHidden(false),
      editingLyric(nullptr),
      currentEndPoint(0),
      hoverLyric(nullptr),
      hoverLyricPart(0),
      hoverLyricBar(0) {
  // The buffer places its copies where the cursor stands.
  clipBuffer.cursor = &cursor;
}

bool qocEditMgr::drawReferences(qoDraw* target, int a, int b, int c, int d, int e) {
  // The hovered item is drawn second and so lies on top where the two overlap.
  drawReference(a, b, c, d, e, picked, target);
  drawReference(a, b, c, d, e, hover, target);
  return true;
}

bool qocEditMgr::drawReference(int, int b, int c, int d, int e, qocItemRef& ref, qoDraw* target) {
  qocItem* item = ref.item;
  // Having nothing to draw is not an error: an unset reference, or one whose part or bar the score
  // no longer has, answers true.
  if (!item || ref.partIndex < 0 || ref.barIndex < 0) return true;
  qocScore* score = qocScore::instance();
  if (!score || !score->getPart(ref.partIndex) || !score->barAt(ref.barIndex)) return true;
  int columnWidth = musicFont ? musicFont->unitWidth() : 0;
  int rowHeight = musicFont ? musicFont->unitHeight() : 0;

  imgMusicGlyph glyph;
  int x, y;
  // A span item is placed by the bars it crosses within firstBar to lastBar, and its x comes from
  // results, so placeInLine has to run before results is read. Any other item is placed from its
  // own bar and column.
  if (item->isSpan()) {
    qocDrawParams params;
    params.set(musicFont, qocDrawData::instance(), b, c, d, e, ref.partIndex, ref.firstBar,
               ref.lastBar);
    if (!item->placeInLine(params)) return true;
    item->drawInContextAlt(glyph, params);
    qocPart* part = params.part();
    x = b + params.results[0];
    y = c + (part ? part->staffTopA : 0) + item->startRow * rowHeight;
  } else {
    qocPagePartRef context;
    context.font = musicFont;
    context.partIndex = ref.partIndex;
    context.barIndex = ref.barIndex;
    item->drawInContext(glyph, context);
    qocPart* part = context.part();
    qocBar* bar = context.bar();
    // With b 20, a bar starting at 100, column 3 and a column width of 4, x is 20 + 100 + 12 =
    // 132. Without a font the width is 0 and the column adds nothing.
    x = b + (bar ? bar->layoutXStart : 0) + item->startPos * columnWidth;
    y = c + (part ? part->staffTopA : 0) + item->startRow * rowHeight;
  }
  glyph.drawAligned(target, x, y, musicFont, 0, 12, 12);
  return true;
}

bool qocEditMgr::copyFilterItem(qoWin*, qocItem*, int) {
  return false;
}

bool qocEditMgr::copyFilterLyric(qoWin*, int) {
  return false;
}

bool qocEditMgr::clipboardHasText() {
  // The leading :: reaches the free function, which this method's own name would otherwise hide.
  return clipboardOn() && ::clipboardHasText(kTextFormat);
}

bool qocEditMgr::copyToSystemClipboard(qoWin* owner) {
  if (!clipboardOn()) return false;
  // Both writers add to the same text, items before lyrics. Entries they could not write are
  // missing from it, but the others still go out; the result depends only on setting the text.
  qoStr text("");
  copyItemsText(owner, text, 0);
  copyLyricsText(owner, text, 0);
  // A text that did not reach the clipboard is no success.
  return clipboardSetText(text);
}

bool qocEditMgr::copyItemsText(qoWin* owner, qoStr& text, int) {
  qoByteBuffer record;
  qoByteBuffer payload;
  bool complete = true;
  for (int i = 0; i < clipBuffer.items.count(); ++i) {
    qocClipItem* entry = clipBuffer.items.get(i);
    qocItem* item = entry ? entry->item : nullptr;
    if (!item) continue;
    if (copyFilterItem(owner, item, filterValue())) {
      clearFilterValue();
      continue;
    }
    int kind = codec.encodeItemKind(item->typeCode);
    // A kind of 0 leaves the item out without marking the copy as incomplete, unlike a failed
    // write below.
    if (kind == 0) continue;

    restart(payload);
    bool written;
    if (item->typeCode == kPartKeyType) {
      // The clipboard carries the key as entered, not as transposed for
      // the display.
      qocItem* copy = item->clone();
      qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(copy);
      // The change is made on a clone, so the item in the buffer keeps its transposed key. If the
      // clone fails, the cast yields null and written becomes false.
      if (key) key->key = key->orgKey;
      written = copy && copy->writeBinary(payload);
      delete copy;
    } else {
      written = item->writeBinary(payload);
    }
    if (!written) {
      complete = false;
      continue;
    }

    restart(record);
    // The order and widths must match readItemRecord: 1 + 1 + 4 + 1 + 4 + 1 + 2 = 14 bytes, then 8
    // for the payload's length and checksum. The payload thus starts at byte 22, or hex digit 44.
    record.appendUInt8(entry->conductor);
    record.appendUInt8(entry->partOffset);
    record.appendInt32(entry->tickOffset);
    record.appendUInt8(entry->row);
    record.appendInt32(entry->extent);
    record.appendUInt8(entry->rowSpan);
    record.appendInt16(kind);
    appendPayload(record, payload);
    // Tested once after all the appends, and before the text is touched, so a failed record leaves
    // no partial line behind.
    if (record.failure()) {
      complete = false;
      continue;
    }
    appendLine(text, kItemTag, record);
  }
  return complete;
}

bool qocEditMgr::copyLyricsText(qoWin* owner, qoStr& text, int) {
  // The filter is asked once for all lyrics together, whereas copyItemsText asks it for each item.
  // When it answers true no lyric is written, and that counts as complete.
  if (clipBuffer.lyrics.count() > 0 && copyFilterLyric(owner, filterValue())) {
    clearFilterValue();
    return true;
  }
  qoByteBuffer record;
  qoByteBuffer payload;
  bool complete = true;
  for (int i = 0; i < clipBuffer.lyrics.count(); ++i) {
    qocClipLyric* entry = clipBuffer.lyrics.get(i);
    qocScorePositionBase* lyric = entry ? entry->lyric : nullptr;
    if (!lyric) continue;
    int kind = codec.mapIsOne(lyric->kind);
    if (kind == 0) continue;
    restart(payload);
    if (!lyric->save(payload)) {
      complete = false;
      continue;
    }

    restart(record);
    // Must match readLyricRecord field by field: 2 + 2 + 2 + 1 + 4 + 1 + 2 = 14 bytes before the
    // payload's length and checksum.
    record.appendInt16(entry->number);
    record.appendInt16(entry->linkNumber);
    record.appendInt16(entry->lineValue);
    record.appendUInt8(entry->partOffset);
    record.appendInt32(entry->tickOffset);
    record.appendUInt8(entry->line);
    record.appendInt16(kind);
    appendPayload(record, payload);
    if (record.failure()) {
      complete = false;
      continue;
    }
    appendLine(text, kLyricTag, record);
  }
  return complete;
}

bool qocEditMgr::pasteText() {
  if (!clipboardOn()) return false;
  // Emptied before the text is read, so pasted entries never mix with an earlier copy. With the
  // clipboard switched off the method has already returned, and the buffer keeps its content.
  clipBuffer.clear();
  qoStr text = clipboardGetText();
  const char* pos = text.text();
  // Text from any program may arrive here. A field that is not a known tag followed by a TAB is
  // passed over, and the search goes on at the next field.
  while (*pos != '\0') {
    qoStr field;
    const char* next = readField(pos, &field);
    // A tag that ends its line has no record: the next line is not its.
    bool record = next > pos && next[-1] == '\t';
    pos = next;
    if (record && field == kItemTag) {
      pos = readItemRecord(pos);
    } else if (record && field == kLyricTag) {
      pos = readLyricRecord(pos);
    }
  }
  // Placed once, after all records are in, at the cursor's part, bar and tick.
  clipBuffer.place(cursor.partPosition, cursor.barIndex, cursor.tick);
  return true;
}

const char* qocEditMgr::readItemRecord(const char* pos) {
  std::vector<unsigned char> bytes;
  // The position after the line is fixed before anything is checked, and every exit returns it. A
  // damaged record therefore costs its own line only, and pasteText continues with the next.
  const char* next = readHexLine(pos, &bytes);
  qoMemReader in(bytes.data(), (int)bytes.size());

  qocClipItem* entry = new (std::nothrow) qocClipItem();
  if (!entry) return next;
  entry->conductor = in.readUInt8();
  // Signed values travel as single bytes: an offset of -1 is stored as 255, and the cast to int8_t
  // turns it back into -1. Values outside -128 to 127 would not survive the trip.
  entry->partOffset = (int8_t)in.readByte();
  entry->tickOffset = in.readInt32();
  entry->row = (int8_t)in.readByte();
  entry->extent = in.readInt32();
  entry->rowSpan = (int8_t)in.readByte();
  int kind = in.readInt16();

  qocItemFactory* factory = qocItemFactory::instance();
  // One test of failed covers all the reads above, so a line too short for the header creates no
  // item.
  qocItem* item = !in.failed && factory ? factory->createFromFileCode(kind) : nullptr;
  if (!item) {
    delete entry;
    return next;
  }
  // Set before readBinary runs, so anything readBinary itself writes into these fields takes
  // precedence over the header.
  item->startPos = entry->tickOffset;
  item->startRow = entry->row;
  item->spanUnits = entry->extent;
  item->spanRows = entry->rowSpan;
  entry->item = item;

  std::vector<unsigned char> payload;
  if (!readPayload(in, &payload)) {
    delete entry;
    return next;
  }
  qoMemReader body(payload.data(), (int)payload.size());
  // A record shorter than the item's own form is damaged, whatever its sum.
  if (!item->readBinary(body) || body.failed) {
    delete entry;
    return next;
  }
  // The entry joins the buffer only after its payload has passed every check; place never meets a
  // half-read item.
  clipBuffer.items.append(entry);
  return next;
}

const char* qocEditMgr::readLyricRecord(const char* pos) {
  std::vector<unsigned char> bytes;
  const char* next = readHexLine(pos, &bytes);
  qoMemReader in(bytes.data(), (int)bytes.size());

  qocClipLyric* entry = new (std::nothrow) qocClipLyric();
  if (!entry) return next;
  // number and linkNumber come back unsigned, lineValue signed: the same two bytes FF FF give
  // 65535 for the first two and -1 for lineValue.
  entry->number = in.readUInt16();
  entry->linkNumber = in.readUInt16();
  entry->lineValue = in.readInt16();
  entry->partOffset = (int8_t)in.readByte();
  entry->tickOffset = in.readInt32();
  entry->line = in.readUInt8();
  int kind = codec.mapIsOne(in.readInt16());

  qocScorePositionBase* lyric = !in.failed ? codec.createRecord(kind) : nullptr;
  if (!lyric) {
    delete entry;
    return next;
  }
  entry->lyric = lyric;

  std::vector<unsigned char> payload;
  if (!readPayload(in, &payload)) {
    delete entry;
    return next;
  }
  qoMemReader body(payload.data(), (int)payload.size());
  if (!lyric->load(body) || body.failed) {
    delete entry;
    return next;
  }
  // Set after load, so the line from the record's header wins over any row that load put there.
  lyric->row = entry->line;
  clipBuffer.lyrics.append(entry);
  return next;
}

// ---- The windows around the edit manager, through the main window.

bool qocEditMgr::setCursorItem(qocItem* item) {
  return cursor.setItem(item);
}

bool qocEditMgr::takeChordForCursor() {
  qocEditHost* host = qocEditHost::instance();
  qocItem* chord = host ? host->chordItem() : nullptr;
  if (!chord) return false;
  // The cursor gets a clone because the dialog goes on holding its own chord, and in edit mode
  // that chord is the score's.
  qocItem* copy = chord->clone();
  if (!copy) {
    // The trace number tells the failing clone apart: 1 here, 2 in adoptItemForCursor, 3 in
    // pickItem.
    traceLog("E:%s:%d\n", kEditMgrTag, 1);
    return false;
  }
  return setCursorItem(copy);
}

bool qocEditMgr::clearItemEditWindow() {
  qocEditHost* host = qocEditHost::instance();
  // Without a host there is no window to clear, which counts as done. The wrappers below answer
  // the same way, except the two that hand the dialog a chord: they answer false.
  return host ? host->showEditedItem(nullptr, 0, 0) : true;
}

bool qocEditMgr::showInItemEditWindow(qocItem* item, int bar, int part) {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->showEditedItem(item, bar, part) : true;
}

bool qocEditMgr::clearCursorWindow() {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->showCursorItem(nullptr) : true;
}

bool qocEditMgr::showCursorItem() {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->showCursorItem(cursor.item) : true;
}

bool qocEditMgr::releaseChordDialogItem() {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->releaseChordItem() : true;
}

// Takes the item over in every case: the host keeps or deletes it, and without a host it is
// deleted here. The caller must not use the pointer afterwards.
bool qocEditMgr::setChordDialogItem(qocItem* item) {
  qocEditHost* host = qocEditHost::instance();
  if (host) return host->setChordItem(item);
  delete item;
  return false;
}

bool qocEditMgr::editChordInDialog(qocItem* item) {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->editChordItem(item) : false;
}

bool qocEditMgr::showChordDialog() {
  qocEditHost* host = qocEditHost::instance();
  return host ? host->openChordDialog() : true;
}

// The drag records go, but not the items and lyrics they point to. The global is cleared only
// while it still names this manager, so destroying a replaced one leaves its successor in place.
qocEditMgr::~qocEditMgr() {
  ::deleteOwnedItems(dragItems);
  ::deleteOwnedItems(dragLyrics);
  if (g_editMgr == this) g_editMgr = nullptr;
  qocScoreEditor::uninstall(this);
}

bool qocEditMgr::dropSelection() {
  selection.cancel();
  cancelPointerHolds();
  // The cursor's part, bar and lyric pointers go with the score's content.
  cursor.reset();
  return true;
}

bool qocEditMgr::cancelMarking() {
  return selection.cancel();
}

bool qocEditMgr::forgetLyric(const qocScorePositionBase* entry) {
  // The entry is only compared by address here. The test for null keeps a null entry from matching
  // an empty hoverLyric.
  if (entry && hoverLyric == entry) hoverLyric = nullptr;
  cursor.forgetObject(entry);
  return selection.forgetLyric(entry);
}

qocEditMgr* qocEditMgr::instance() {
  return g_editMgr;
}

// The previous manager is handed back, not deleted. The score editor registration changes together
// with the global, so set both through this method.
qocEditMgr* qocEditMgr::setInstance(qocEditMgr* manager) {
  qocEditMgr* previous = g_editMgr;
  g_editMgr = manager;
  qocScoreEditor::install(manager);
  return previous;
}

bool qocEditMgr::refreshScore() {
  qocScore* score = qocScore::instance();
  // The score is brought up to date first, so that the view redraws from the new state.
  if (score) score->refreshAll();
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}

// ---- Modes and input items.

bool qocEditMgr::setMusicFont(qocDrawFontBmp* font) {
  // Three places hold this pointer. A new font has to come through here, or the selection and the
  // copy buffer would go on using the old one.
  musicFont = font;
  selection.musicFont = font;
  clipBuffer.musicFont = font;
  return true;
}

int qocEditMgr::pointerShape() {
  switch (mode) {
    case 1:
    case 3: return 2;
    case 2: return 5;
    default: return 0;
  }
}

// The caller keeps the item, since the cursor receives a clone. setInputItem differs: it takes the
// item itself over.
bool qocEditMgr::adoptItemForCursor(qocItem* item) {
  if (!item) return false;
  // A chord being written stays the dialog's; anything else replaces it.
  if (item->typeCode != kChordType) releaseChordDialogItem();
  qocItem* copy = item->clone();
  if (!copy) {
    traceLog("E:%s:%d\n", kEditMgrTag, 2);
    return false;
  }
  setCursorItem(copy);
  return showCursorItem();
}

bool qocEditMgr::setInputItem(qocItem* item) {
  if (!item) return setMode(0);
  // The mode changes before the chord reaches the dialog. Leaving mode 2 calls
  // releaseChordDialogItem, which would drop a chord set earlier.
  setMode(1);
  if (item->typeCode == kChordType && qocEditHost::instance()) {
    // The dialog writes the chord; the cursor shows a copy of it. The
    // cursor's own item changes hands without being deleted.
    if (cursor.item == item) cursor.item = nullptr;
    setChordDialogItem(item);
    // Copies from the dialog rather than from item, which setChordDialogItem may already have
    // deleted.
    takeChordForCursor();
  } else {
    releaseChordDialogItem();
    setCursorItem(item);
  }
  return showCursorItem();
}

qocItem* qocEditMgr::inputItem() {
  return cursor.item;
}

// The header bar at or before bar, and the last bar before the next header
// bar after it (or the last bar).
static void pageAround(qocScore* score, int bar, int* first, int* last) {
  // With header bars at 0, 4 and 9 in a score of 12 bars, bar 6 gives 4 to 8 and bar 10 gives 9 to
  // 11. A header bar starts its own page: bar 4 also gives 4 to 8. Without bars both results are
  // 0.
  int count = score ? score->bars.count() : 0;
  *first = 0;
  for (int b = bar < count ? bar : count - 1; b >= 0; --b) {
    if (score->bars.get(b)->kind == kPickHeaderBar) {
      *first = b;
      break;
    }
  }
  *last = count > 0 ? count - 1 : 0;
  for (int b = bar + 1; b < count; ++b) {
    if (score->bars.get(b)->kind == kPickHeaderBar) {
      *last = b - 1;
      break;
    }
  }
}

bool qocEditMgr::pickItem(qocItemRef& ref) {
  // Read first: the reference may be one of the edit manager's own, which
  // picking rewrites.
  qocItem* item = ref.item;
  int rowIndex = ref.rowIndex;
  int partIndex = ref.partIndex;
  int barIndex = ref.barIndex;
  if (!item) return setMode(0);
  // If mode 2 is already on, this returns at once and the earlier pick is not cleared; picked.set
  // and selection.clear below replace it.
  setMode(2);
  int first = 0, last = 0;
  pageAround(qocScore::instance(), barIndex, &first, &last);
  // The page limits are kept with the pick because drawReference needs them to place a span item.
  picked.set(item, rowIndex, partIndex, barIndex, first, last);

  selection.clear();
  bool span = item->isSpan();
  // Items that are not spans are selected with an extent of 0 by 0.
  selection.addItemRef(rowIndex, partIndex, barIndex, span ? item->spanUnits : 0,
                       span ? item->spanRows : 0, item);
  // Cut, copy and delete follow the new selection.
  qocScoreHost* app = qocScoreHost::instance();
  if (app) app->updateEditCommands();

  qocItemGrip* grip = qocItemGrip::instance();
  if (grip) grip->setItem(partIndex, item);

  if (item->typeCode == kChordType) {
    // The dialog gets the score's own chord and changes it in place. This must precede
    // takeChordForCursor, which clones whatever chord the dialog holds.
    editChordInDialog(item);
    takeChordForCursor();
    showCursorItem();
    showInItemEditWindow(item, barIndex, partIndex);
    return showChordDialog();
  }
  qocEditHost* host = qocEditHost::instance();
  if (host) host->applySwitch(kEditToolSwitch, 0);
  releaseChordDialogItem();
  qocItem* copy = item->clone();
  if (copy) {
    setCursorItem(copy);
  } else {
    // The pick still stands after a failed clone; the cursor just keeps the item it had.
    traceLog("E:%s:%d\n", kEditMgrTag, 3);
  }
  showCursorItem();
  showInItemEditWindow(item, barIndex, partIndex);
  if (host) host->closeChordDialog();
  return true;
}

bool qocEditMgr::setMode(int newMode) {
  // Asking for the current mode does nothing, so the cleanup below and the paste for mode 3 run
  // only on a real change.
  if (newMode == mode) return true;
  if (mode == 2) {
    // Leaving mode 2 cancels the selection and resets the picked and hover references. Whoever
    // needs the selection must read it before the mode changes.
    endSelectionEdit();
    releaseLyricPick();
    releaseChordDialogItem();
  }
  mode = newMode;
  if (mode == 0) {
    // The window lets go of the cursor's item before the cursor does, so it never shows an item
    // that is gone.
    clearCursorWindow();
    setCursorItem(nullptr);
  }
  // Entering paste mode prefers the system clipboard, so content copied elsewhere can be pasted.
  // If it has no text, clipBuffer stays as loadSelection filled it.
  if (mode == 3 && clipboardHasText()) pasteText();
  qocScoreHost* app = qocScoreHost::instance();
  if (app) app->updateEditCommands();
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}

// Leaves the selection alone. deleteSelection relies on this: it calls clearPicked first and still
// needs the selected references afterwards.
bool qocEditMgr::clearPicked() {
  clearItemEditWindow();
  qocEditHost* host = qocEditHost::instance();
  if (host) host->closeChordDialog();
  qocItemGrip* grip = qocItemGrip::instance();
  if (grip) grip->clearItem();
  picked.reset();
  pickedLyricRef.reset();
  hover.reset();
  hoverLyricRef.reset();
  return true;
}

bool qocEditMgr::endSelectionEdit() {
  selection.cancel();
  cancelPointerHolds();
  return clearPicked();
}

bool qocEditMgr::releaseLyricPick() {
  return cursor.releaseLyricClick();
}

// ---- Edit commands.

bool qocEditMgr::hasSelection() {
  return selection.hasSelection();
}

bool qocEditMgr::canPaste() {
  // Any text is enough here; whether it holds usable records shows only when pasteText reads it.
  if (clipboardHasText()) return true;
  return clipBuffer.items.count() > 0;
}

// The selection's references become the copy buffer's content and the
// Windows clipboard's.
bool qocEditMgr::loadSelection(qoWin* owner) {
  // The buffer is loaded first because copyToSystemClipboard writes what clipBuffer holds. The
  // result speaks for the buffer alone; a clipboard failure is not passed on.
  bool loaded = clipBuffer.load(selection.itemRefs, selection.lyricRefs);
  copyToSystemClipboard(owner);
  return loaded;
}

bool qocEditMgr::copy(qoWin* owner) {
  // Without a selection the buffer and the system clipboard would be
  // emptied of what an earlier copy left.
  if (!hasSelection()) return false;
  // Has to come before setMode(3), since leaving mode 2 cancels the selection it reads.
  loadSelection(owner);
  setMode(3);
  return true;
}

bool qocEditMgr::deleteSelection(qoWin* owner) {
  if (!hasSelection()) return deletePointedLyric();
  // The drag, grip, edit window and picked references may point to the items about to be deleted,
  // so they let go first.
  cancelPointerHolds();
  clearPicked();
  // Loaded while the items still exist, so deleting also fills the copy buffer, and cut needs no
  // copy step of its own.
  loadSelection(owner);
  selection.deleteSelected();
  setMode(2);
  return true;
}

// The bar of the part whose content holds the entry; -1 when none does.
static int barHoldingLyric(const qocPart* part, const qocScorePositionBase* entry) {
  // Searches by address through each bar of the part. A null part gives -1 and a null bar is
  // skipped.
  for (int b = 0; part && b < part->barCount(); ++b) {
    const qocPartBar* content = part->bar(b);
    for (int i = 0; content && i < content->lyrics.count(); ++i) {
      if (content->lyrics.get(i) == entry) return b;
    }
  }
  return -1;
}

bool qocEditMgr::deletePointedLyric() {
  qocScore* score = qocScore::instance();
  qocScorePositionBase* lyric = cursor.hovered;
  int part = cursor.partIndex;
  int bar = -1;
  if (lyric) {
    // A hovered text may reach into the bar after its own.
    bar = barHoldingLyric(cursor.part, lyric);
  } else {
    // The lyric last clicked lies where the cursor stood then, which need
    // not be where it stands now.
    lyric = cursor.clickedLyric;
    // Neither a hovered nor a clicked lyric: there is nothing to delete, and that counts as
    // success.
    if (!lyric) return true;
    part = score && cursor.clickedLyricPart ? score->partIndex(cursor.clickedLyricPart) : -1;
    bar = cursor.clickedLyricBarIndex();
  }
  if (!score || part < 0 || bar < 0) return false;
  // The entry is named by part, bar, tick and row, not by pointer. After this call lyric may be
  // gone and must not be read.
  bool removed = score->removeLyricWithUndo(part, bar, lyric->startTick, lyric->row);
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return removed;
}

bool qocEditMgr::cut(qoWin* owner) {
  // Without a selection the delete would take the lyric under the pointer
  // and paste mode would offer what an earlier copy left.
  if (!hasSelection()) return false;
  // Leaves mode 2 on, so the setMode(3) that follows also runs the cleanup for leaving it.
  deleteSelection(owner);
  setMode(3);
  return true;
}

bool qocEditMgr::moveBy(int dx, int dy) {
  // The placed copy of paste mode is not in the score yet.
  bool moved = false;
  // Modes 1 and 2 can change the score and then need the full refresh. In mode 3 only dy counts,
  // and a redraw is enough.
  switch (mode) {
    case 1: moved = cursor.moveItem(dx, dy); break;
    case 2: moved = selection.hasSelection() && selection.moveSelected(dx, dy); break;
    case 3: clipBuffer.shiftRows(dy); break;
    default: break;
  }
  if (moved) return refreshScore();
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}

bool qocEditMgr::heldNotesChanged(qocHeldNoteSet& held) {
  qoaSettings* settings = qoaSettings::instance();
  // False tells the caller that the held notes were not used, as when note name input is off.
  if (!settings || !settings->noteNameInput) return false;
  return cursor.adoptHeldNotes(held);
}

bool qocEditMgr::enterAtCursor() {
  bool entered = true;
  if (mode == 1) {
    entered = commands.dropInputItem(cursor.partIndex, cursor.barIndex);
    // The cursor moves on only after a successful entry, so a refused one can be tried again at
    // the same place.
    if (entered) cursor.advance();
  }
  refreshScore();
  return entered;
}
