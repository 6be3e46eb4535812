#include "qocItemSig.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropSigCompound.h"
#include "qocPropText.h"
#include "qocSigTree.h"
#include "qocSigUnitList.h"
#include "qofCodec.h"

// Log numbers of the signature's checks. A refused record leaves the item
// as it was, meter and flags included.
static const int kSigCloneFailed = 1;
static const int kTreeAllocFailed = 2;
static const int kDurationByZero = 3;
static const int kLengthByZero = 4;
static const int kRecordPastEnd = 5;
static const int kRecordBadParent = 6;
static const int kRecordNoRoot = 7;
static const int kNodeAllocFailed = 8;
static const int kFieldAllocFailed = 9;

// What the edit paths allow for a numerator or denominator.
static const int kEditMin = 1;
static const int kEditMax = 64;
// "sig" and "data" are taken unchecked, but the stored record keeps each
// value in one byte: beyond 0..255 they are clamped here rather than wrap
// when saved. 0 stays (old files hold it) and is never divided by.
static const int kByteMax = 255;

// Bytes per stored node: index, parent index, unit, count.
static const int kNodeBytes = 6;

static const int kSigFirstDigitGlyph = 32;
static const int kCommonTimeGlyph = 30;
static const int kCutTimeGlyph = 31;
static const int kOpenParenGlyph = 28;
static const int kCloseParenGlyph = 29;
static const int kPlusGlyph = 42;
// drawFraction centres for any align but 1; the item passes the house
// centring code.
static const int kAlignLeft = 1;
static const int kAlignCentre = 4;

static const char* const kDisplayNames[4] = {"normal", "symbol", "multi", "full"};

static int glyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font->glyph(code);
  return glyph ? glyph->boxWidth : 0;
}

// Appends the standard pattern of count/unit; nothing when there is none.
static void appendPattern(qocSigTree* tree, int count, int unit) {
  qocSigUnitList* patterns = qocSigUnitList::instance();
  tree->appendChildrenOf(patterns ? patterns->find(count, unit) : nullptr);
}

// Line ends separate the words of "data" as blanks and tabs do.
static const char* skipDataSeparators(const char* pos) {
  while (*pos == ' ' || *pos == '\t' || *pos == '\r' || *pos == '\n') ++pos;
  return pos;
}

static const char* readDataWord(const char* pos, int* value) {
  qoStr word;
  pos = readWord(skipDataSeparators(pos), &word);
  *value = word.toInt();
  return pos;
}

qocItemSig::qocItemSig() : numerator(4), denominator(4), compound(0), display(0) {
  typeCode = 6;
  subdivision = new (std::nothrow) qocSigTree();
  if (!subdivision) traceLog("E:%s:%d\n", "qocItemSig", kTreeAllocFailed);
}

qocItemSig::~qocItemSig() {
  delete subdivision;
}

bool qocItemSig::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemSig* from = dynamic_cast<const qocItemSig*>(&source);
  // Copying itself would delete the tree it is about to copy.
  if (!from || from == this) return true;
  numerator = from->numerator;
  denominator = from->denominator;
  compound = from->compound;
  display = from->display;
  delete subdivision;
  subdivision = nullptr;
  if (from->subdivision) {
    subdivision = new (std::nothrow) qocSigTree();
    if (subdivision) {
      subdivision->copyFrom(*from->subdivision);
    } else {
      traceLog("E:%s:%d\n", "qocItemSig", kTreeAllocFailed);
    }
  }
  return true;
}

qocItem* qocItemSig::clone() const {
  qocItemSig* copy = new (std::nothrow) qocItemSig();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSig", kSigCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemSig::isStaffSignature() const {
  return true;
}

bool qocItemSig::isFreeIncompatible() const {
  static const int kFreeMeters[][2] = {{2, 2}, {2, 4}, {3, 4}, {4, 4}, {6, 8}, {9, 8}, {12, 8}};
  if (display != 0) return true;
  for (const auto& meter : kFreeMeters) {
    if (numerator == meter[0] && denominator == meter[1]) return false;
  }
  return true;
}

// groups is 0 without a tree: the group styles then draw the fraction.
int qocItemSig::effectiveStyle(int groups) const {
  switch (display) {
    case 1:
      if ((numerator == 2 || numerator == 4) && denominator == numerator) return 1;
      return denominator == 0 && groups >= 2 ? 2 : 0;
    case 2:
    case 3:
      return groups <= 1 ? 0 : display;
    default:
      return denominator == 0 ? 2 : 0;
  }
}

int qocItemSig::drawGroups(imgData& drawing, int x, int y, qocDrawFontBase* font, int firstAlign) {
  if (!subdivision) return x;
  for (int i = 0; i < subdivision->children.count(); ++i) {
    const qocSigTree* group = subdivision->children.get(i);
    int align = firstAlign;
    if (i > 0) {
      drawing.addGlyph(x, y, font, kPlusGlyph, kAlignLeft, 4, 0);
      x += glyphWidth(font, kPlusGlyph);
      align = kAlignLeft;
    }
    x = drawFraction(drawing, x, y, group->reducedUnit, group->reducedCount, font, align);
  }
  return x;
}

int qocItemSig::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  if (!font) return 0;
  int ux = font->unitWidth();
  int groups = subdivision ? subdivision->children.count() : 0;
  switch (effectiveStyle(groups)) {
    case 1:
      drawing.addGlyph(x, y, font, numerator == 2 ? kCutTimeGlyph : kCommonTimeGlyph, 4, 4, 0);
      break;
    case 2:
      drawGroups(drawing, x, y, font, kAlignCentre);
      break;
    case 3:
      if (denominator != 0) {
        x = drawFraction(drawing, x, y, denominator, numerator, font, kAlignCentre);
        x += ux / 2;
        drawing.addGlyph(x, y, font, kOpenParenGlyph, kAlignLeft, 4, 0);
        x += glyphWidth(font, kOpenParenGlyph) + ux / 2;
      }
      x = drawGroups(drawing, x, y, font, kAlignLeft);
      if (denominator != 0) {
        x += ux / 2;
        drawing.addGlyph(x, y, font, kCloseParenGlyph, kAlignLeft, 4, 0);
      }
      break;
    default:
      drawFraction(drawing, x, y, denominator, numerator, font, kAlignCentre);
      break;
  }
  return 0;
}

int qocItemSig::drawFraction(imgData& drawing, int x, int y, int den, int num,
                             qocDrawFontBase* font, int align) {
  qoStr top = strFormat("%d", num);
  qoStr bottom = strFormat("%d", den);
  int topWidth = drawing.measureDigits(top, font, kSigFirstDigitGlyph).width;
  int bottomWidth = drawing.measureDigits(bottom, font, kSigFirstDigitGlyph).width;
  int w = topWidth > bottomWidth ? topWidth : bottomWidth;
  if (align == kAlignLeft) x += w / 2;
  int uy = font ? font->unitHeight() : 0;
  drawing.addDigits(x, y - 2 * uy, top, font, kSigFirstDigitGlyph, 4, 4);
  drawing.addDigits(x, y + 2 * uy, bottom, font, kSigFirstDigitGlyph, 4, 4);
  return x + w / 2;
}

int qocItemSig::adjustY(int, int, int, int) {
  return 0;
}

qocPropField* qocItemSig::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const char* const kDenominators[7] = {"1", "2", "4", "8", "16", "32", "64"};
  qocPropField* field = nullptr;
  switch (number) {
    case 1: {
      qocPropText* text = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("分子"));
      if (text) text->setCellWidth(40);
      field = text;
      break;
    }
    case 2: {
      qocPropChoice* choice = new (std::nothrow) qocPropChoice(&panel, nextId, this, 2, qoStr("分母"));
      if (choice) {
        choice->setCellWidth(40);
        if (choice->cell) {
          for (const char* value : kDenominators) choice->cell->addEntry(value, value);
        }
      }
      field = choice;
      break;
    }
    case 3: {
      qocPropChoice* choice =
          new (std::nothrow) qocPropChoice(&panel, nextId, this, 3, qoStr("表記方法"));
      if (choice && choice->cell) {
        choice->cell->addEntry("0", "標準");
        choice->cell->addEntry("2", "内訳表記");
        choice->cell->addEntry("3", "詳細表記");
        choice->cell->addEntry("1", "記号表記");
      }
      field = choice;
      break;
    }
    case 4:
      field = new (std::nothrow) qocPropSigCompound(&panel, nextId, this, 4);
      break;
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemSig", kFieldAllocFailed);
  return field;
}

int qocItemSig::propertyGroup(int number) const {
  return number >= 1 && number <= 4 ? 1 : 0;
}

bool qocItemSig::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemSig::listProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemSig::setParam(int number, int value) {
  switch (number) {
    case 1:
      numerator = clampTo(value, kEditMin, kEditMax);
      rebuildSubdivision();
      break;
    case 2:
      denominator = clampTo(value, kEditMin, kEditMax);
      rebuildSubdivision();
      break;
    case 3:
      display = value;
      break;
    case 4:
      compound = (unsigned char)value;
      break;
    default:
      break;
  }
  return true;
}

int qocItemSig::param(int number) const {
  switch (number) {
    case 1: return numerator;
    case 2: return denominator;
    case 3: return display;
    case 4: return compound;
    default: return 0;
  }
}

bool qocItemSig::setParamText(int number, qoStr text) {
  if (number == 1) return setParam(1, text.toInt());
  return true;
}

qoStr qocItemSig::paramText(int number) const {
  if (number == 1) return strFormat("%d", numerator);
  return qoStr("");
}

int qocItemSig::flattenTree(qoPtrList<qocSigTree*>& list, int nextIndex, qocSigTree* node) const {
  if (!node) return nextIndex;
  node->index = nextIndex++;
  list.append(node);
  for (int i = 0; i < node->children.count(); ++i) {
    qocSigTree* child = node->children.get(i);
    child->parentIndex = node->index;
    nextIndex = flattenTree(list, nextIndex, child);
  }
  return nextIndex;
}

bool qocItemSig::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)denominator);
  out.appendUInt8((unsigned int)numerator);
  out.appendInt8(compound);
  out.appendInt8(codec.encode41(display));
  qoPtrList<qocSigTree*> nodes;
  if (subdivision) flattenTree(nodes, 0, subdivision);
  out.appendUInt16((unsigned int)nodes.count());
  for (int i = 0; i < nodes.count(); ++i) {
    const qocSigTree* node = nodes.get(i);
    out.appendInt16(node->index);
    // The root is stored as a root whatever a record read earlier gave it.
    out.appendInt16(node == subdivision ? -1 : node->parentIndex);
    out.appendUInt8((unsigned int)node->unit);
    out.appendUInt8((unsigned int)node->count);
  }
  return !out.failure();
}

bool qocItemSig::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // the format byte: every version has the same record
  int storedDenominator = in.readUInt8();
  int storedNumerator = in.readUInt8();
  unsigned char storedCompound = in.readUInt8();
  int storedDisplay = codec.decode41((signed char)in.readUInt8());
  int count = in.readUInt16();
  // The count is checked against the bytes left before any node is made.
  if (in.failed || count * kNodeBytes > in.size - in.position) {
    traceLog("E:%s:%d\n", "qocItemSig", kRecordPastEnd);
    return false;
  }
  qoPtrList<qocSigTree*> nodes;
  for (int i = 0; i < count; ++i) {
    qocSigTree* node = new (std::nothrow) qocSigTree();
    if (!node) {
      traceLog("E:%s:%d\n", "qocItemSig", kNodeAllocFailed);
      ::deleteOwnedItems(nodes);
      return false;
    }
    node->index = in.readInt16();
    node->parentIndex = in.readInt16();
    node->unit = in.readUInt8();
    node->count = in.readUInt8();
    nodes.append(node);
  }
  int root = -1;
  for (int i = 0; i < count; ++i) {
    if (nodes.get(i)->parentIndex < 0) root = i;  // the last root wins
  }
  // No nodes at all is what a treeless item writes: the item reads back
  // without a tree. Nodes without a root are refused before their parents
  // are judged, so such a record logs its own check.
  if (count > 0 && root < 0) {
    traceLog("E:%s:%d\n", "qocItemSig", kRecordNoRoot);
    ::deleteOwnedItems(nodes);
    return false;
  }
  // A parent index names a node by its record position (the writer's
  // pre-order numbers are those positions; the stored index is kept but
  // not used to link), and it must be an earlier one: anything else could
  // link a node under itself.
  for (int i = 0; i < count; ++i) {
    int parent = nodes.get(i)->parentIndex;
    if (parent >= i) {
      traceLog("E:%s:%d\n", "qocItemSig", kRecordBadParent);
      ::deleteOwnedItems(nodes);
      return false;
    }
  }
  for (int i = 0; i < count; ++i) {
    qocSigTree* node = nodes.get(i);
    if (node->parentIndex >= 0) nodes.get(node->parentIndex)->children.append(node);
  }
  // Further roots, which the writer never makes, go with their subtrees.
  for (int i = 0; i < count; ++i) {
    if (i != root && nodes.get(i)->parentIndex < 0) delete nodes.get(i);
  }
  delete subdivision;
  subdivision = root >= 0 ? nodes.get(root) : nullptr;
  denominator = storedDenominator;
  numerator = storedNumerator;
  compound = storedCompound;
  display = storedDisplay;
  // The stored groups stay; only their reduced values are derived.
  if (subdivision) subdivision->reduce(denominator);
  return true;
}

bool qocItemSig::setProperty(qoStr key, qoStr value) {
  if (key == "beat") {
    numerator = clampTo(value.toInt(), kEditMin, kEditMax);
    rebuildSubdivision();
  } else if (key == "base") {
    denominator = clampTo(value.toInt(), kEditMin, kEditMax);
    rebuildSubdivision();
  } else if (key == "sig") {
    parseSignature(value);
  } else if (key == "disp") {
    for (int style = 0; style < 4; ++style) {
      if (value == kDisplayNames[style]) display = style;
    }
  } else if (key == "hukugou") {
    compound = (unsigned char)value.toInt();
  } else if (key == "data") {
    parseData(value);
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemSig::getProperty(qoStr key) const {
  if (key == "beat") return strFormat("%d", numerator);
  if (key == "base") return strFormat("%d", denominator);
  if (key == "disp") return qoStr(display >= 0 && display < 4 ? kDisplayNames[display] : "");
  if (key == "hukugou") return strFormat("%d", compound);
  return qocItem::getProperty(key);
}

bool qocItemSig::parseData(qoStr text) {
  const char* pos = text.text();
  int word = 0;
  pos = readDataWord(pos, &word);
  display = word == 1 ? 1 : 0;
  pos = readDataWord(pos, &word);
  compound = word == 2 ? 1 : 0;
  pos = readDataWord(pos, &word);
  pos = readDataWord(pos, &word);
  int groups = 0;
  pos = readDataWord(pos, &groups);
  if (groups == 0) {
    numerator = 4;
    denominator = 4;
    return rebuildSubdivision();
  }
  long long sum = 0;
  // A count larger than the pairs written stops at the text's end; a last
  // pair without its count word still sets the unit and adds 0.
  for (int i = 0; i < groups && *skipDataSeparators(pos) != '\0'; ++i) {
    int unit = 0;
    int count = 0;
    pos = readDataWord(pos, &unit);
    pos = readDataWord(pos, &count);
    denominator = clampTo(unit, 0, kByteMax);
    sum += count;
  }
  numerator = clampTo(sum, 0, kByteMax);
  return rebuildSubdivision();
}

bool qocItemSig::parseSignature(qoStr text) {
  qoStr left;
  qoStr right;
  readUntilRest(text.text(), '/', &left, &right);
  numerator = clampTo(left.toInt(), 0, kByteMax);
  denominator = clampTo(right.toInt(), 0, kByteMax);
  return rebuildSubdivision();
}

// Not clamped: its callers give fixed meters (the score's reset to 4/4).
bool qocItemSig::setSignature(int den, int num) {
  denominator = den;
  numerator = num;
  return rebuildSubdivision();
}

bool qocItemSig::rebuildSubdivision() {
  if (!subdivision) return true;
  subdivision->clearChildren();
  subdivision->count = numerator;
  subdivision->unit = denominator;
  compound = 0;
  int n = numerator;
  int d = denominator;
  if (n == 3 && d == 4) {
    // Three quarter beats, each written as a pair of eighths.
    subdivision->parse("2/8,2/8,2/8");
  } else if (n == 1) {
    appendPattern(subdivision, 1, d);
  } else if (n % 3 == 0) {
    for (int i = 0; i < n / 3; ++i) appendPattern(subdivision, 3, d);
    if (n / 3 > 1) compound = 1;
  } else if (n % 4 == 0) {
    for (int i = 0; i < n / 4; ++i) appendPattern(subdivision, 4, d);
  } else if (n % 2 == 0) {
    for (int i = 0; i < n / 2; ++i) appendPattern(subdivision, 2, d);
  } else if (n % 4 == 3) {
    for (int i = 0; i < n / 4; ++i) appendPattern(subdivision, 4, d);
    appendPattern(subdivision, 3, d);
  } else if (n % 4 == 1) {
    for (int i = 0; i < n / 4 - 1; ++i) appendPattern(subdivision, 4, d);
    appendPattern(subdivision, 3, d);
    appendPattern(subdivision, 2, d);
  }
  subdivision->reduce(d);
  return true;
}

int qocItemSig::durationTicks(int ticksPerQuarter) const {
  return wholeNoteTicks(ticksPerQuarter, numerator, denominator, "qocItemSig", kDurationByZero);
}

int qocItemSig::lengthFor(int units) const {
  if (denominator == 0) {
    traceLog("E:%s:%d\n", "qocItemSig", kLengthByZero);
    return 0;
  }
  // The wide product keeps large unit counts from overflowing before the
  // division, as the bar length does.
  return (int)((long long)units * numerator / denominator);
}

bool qocItemSig::beatUnit(int& unit, int& count) const {
  unit = denominator;
  count = compound && numerator % 3 == 0 ? 3 : 1;
  return true;
}

bool qocItemSig::moveStart(int positionDelta, int) {
  startPos += positionDelta;
  return true;
}
