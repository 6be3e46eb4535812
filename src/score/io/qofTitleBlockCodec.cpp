/*
 * Writes a title block to a byte buffer and reads it back, with one write and read pair for each
 * level: block, row and text. Each level calls the next one down and hands the first nonzero
 * result straight up, so whatever was written or filled before a failure stays in place. Fields
 * are told apart by position alone, so a field added, moved or dropped on one side must change on
 * the other in the same way.
 */
#include "qofTitleBlockCodec.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocTitleBlock.h"
#include "qocTitleText.h"

// The least a stored text takes: kind, version, an empty text, two
// decimals, two 4-byte values and a font with an empty face.
static const int kLeastTextBytes = 1 + 1 + 1 + 5 + 5 + 4 + 4 + 13;

qofTitleBlockCodec::qofTitleBlockCodec() {}

qofTitleBlockCodec::~qofTitleBlockCodec() {}

int qofTitleBlockCodec::writeTitleBlock(qoByteBuffer& out, const qocTitleBlock& block) {
  out.appendUInt8(0);
  out.appendShortString(block.name);
  // The row order is part of the stored form; readTitleBlock fills its rows in this same order.
  const qocTitleRow* rows[4] = {&block.titleRow, &block.leftRow, &block.centreRow, &block.rightRow};
  for (const qocTitleRow* row : rows) {
    int result = writeTitleRow(out, *row);
    if (result != 0) return result;
  }
  return 0;
}

int qofTitleBlockCodec::readTitleBlock(qoMemReader& in, qocTitleBlock& block) {
  block.reset();
  in.readByte();  // version 0 is the only form
  block.name = in.readShortString();
  // One test covers all the reads above it, which relies on failed staying set once a read has
  // gone past the end.
  if (in.failed) return 11;
  qocTitleRow* rows[4] = {&block.titleRow, &block.leftRow, &block.centreRow, &block.rightRow};
  for (qocTitleRow* row : rows) {
    int result = readTitleRow(in, *row);
    if (result != 0) return result;
  }
  return 0;
}

int qofTitleBlockCodec::writeTitleRow(qoByteBuffer& out, const qocTitleRow& row) {
  if (row.count() > 65535) {
    traceLog("E:%s:%d\n", "qofTitleBlockCodec", 1);
    return 16;
  }
  out.appendUInt8(0);
  out.appendUInt16(row.count());
  for (int i = 0; i < row.count(); ++i) {
    // Kind 1 is the one kind readTitleRow accepts.
    out.appendUInt8(encode56(1));
    int result = writeTitleText(out, *row.textAt(i));
    if (result != 0) return result;
  }
  out.appendUInt8(encode55(row.verticalPlacement));
  out.appendUInt8(encode39(row.alignment));
  out.appendDecimal(row.topMargin);
  out.appendDecimal(row.gap);
  out.appendInt32(row.topMarginPx);
  out.appendInt32(row.gapPx);
  return 0;
}

int qofTitleBlockCodec::readTitleRow(qoMemReader& in, qocTitleRow& row) {
  in.readByte();  // version 0 is the only form
  int count = in.readUInt16();
  if (in.failed) return 11;
  // A count the rest of the payload cannot hold is damage: refuse it before
  // making any text.
  if ((long long)count * kLeastTextBytes > (long long)(in.size - in.position)) {
    // A text takes at least 34 bytes, so a count of 3 needs 102 bytes left and is refused with
    // 101. The row settings that follow the texts are not counted in.
    traceLog("E:%s:%d\n", "qofTitleBlockCodec", 2);
    return 11;
  }
  for (int i = 0; i < count; ++i) {
    if (decode56(in.readUInt8()) != 1) {
      traceLog("E:%s:%d\n", "qofTitleBlockCodec", 3);
      // A kind byte that could not be read is a payload cut short (11), not an unknown kind (24).
      return in.failed ? 11 : 24;
    }
    // A text that cannot be made fails the entry like one of another kind.
    qocTitleText* text = new (std::nothrow) qocTitleText();
    if (!text) {
      traceLog("E:%s:%d\n", "qofTitleBlockCodec", 4);
      return 24;
    }
    // The row gets the text before its fields are read, so a later read failure leaves a partly
    // filled text in the row. Only a text the row refused is deleted here.
    if (!row.append(text)) {
      delete text;
      traceLog("E:%s:%d\n", "qofTitleBlockCodec", 5);
      return 24;
    }
    int result = readTitleText(in, *text);
    if (result != 0) return result;
  }
  row.verticalPlacement = decode55(in.readUInt8());
  row.alignment = decode39(in.readUInt8());
  row.topMargin = in.readDecimal();
  row.gap = in.readDecimal();
  row.topMarginPx = in.readInt32();
  row.gapPx = in.readInt32();
  return in.failed ? 11 : 0;
}

int qofTitleBlockCodec::writeTitleText(qoByteBuffer& out, const qocTitleText& text) {
  out.appendUInt8(0);
  out.appendShortString(text.text);
  out.appendDecimal(text.spaceAbove);
  out.appendDecimal(text.spaceBelow);
  out.appendInt32(text.spaceAbovePx);
  out.appendInt32(text.spaceBelowPx);
  writeFontSpec(out, text.font);
  return 0;
}

int qofTitleBlockCodec::readTitleText(qoMemReader& in, qocTitleText& text) {
  in.readByte();  // version 0 is the only form
  text.text = in.readShortString();
  text.spaceAbove = in.readDecimal();
  text.spaceBelow = in.readDecimal();
  text.spaceAbovePx = in.readInt32();
  text.spaceBelowPx = in.readInt32();
  readFontSpec(in, text.font);
  return in.failed ? 11 : 0;
}
