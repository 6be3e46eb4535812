/*
 * Turns a score into line-based text and saves it. writeScore appends the title lines and the
 * channel, part, frame and item sections in a fixed order; the frame section and the item loop
 * both number bars through nextWrittenBar, which keeps their group and bar numbers in step.
 * writeItem picks a writer by type code, that writer chooses an item index, and itemCode turns the
 * index into the printed code. Items without a matching index or code leave no line. saveToPath
 * runs writeScore first and touches the file only when that succeeded.
 */
#include "qofScoreFree20.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemAccent.h"
#include "qocItemClef.h"
#include "qocItemDynamic.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemPartKey.h"
#include "qocItemPassMark.h"
#include "qocItemRepeatJump.h"
#include "qocItemRest.h"
#include "qocItemTLegato.h"
#include "qocItemTai.h"
#include "qocItemTempo.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartSoundRef.h"
#include "qocScore.h"
#include "suRack.h"

static const char* const kFree20Tag = "qofScoreFree20";
// A reader takes lines of at most 1022 bytes before the line end.
static const int kFree20LineBytes = 1022;

qofScoreFree20::qofScoreFree20() {}

qofScoreFree20::~qofScoreFree20() {}

void qofScoreFree20::appendFormat(std::string& out, const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  // vsnprintf answers the length the full result needs, not what it stored: for 300 bytes the
  // buffer holds 255 and the terminator, so 255 are appended. A negative answer is a failed
  // conversion and appends nothing.
  int n = vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n < 0) return;
  // Every format here is numbers and short words; a longer result is cut,
  // never overrun.
  out.append(line, n < (int)sizeof line ? n : (int)sizeof line - 1);
}

// The result points into m_buffers, or to a literal for an empty text, so two results needed at
// once must use different buffers. With maxBytes 6, "a bc'd" holds a blank, which leaves 4 bytes
// beside the enclosing apostrophes; "a bc" fills them, the apostrophe would need 2 more, and the
// result is "'a bc'".
const char* qofScoreFree20::quoteText(int buffer, qoStr text, int maxBytes) {
  const char* s = text.text();
  if (!s || !*s) return "''";
  if (buffer < 0 || buffer > 2) buffer = 0;
  // A line break inside a text would end its line early and turn the rest
  // into a line of its own (another part, another channel): it is written
  // as a blank.
  bool blank = false;
  // Looking at single bytes is enough: blank, CR and LF lie below 0x40, where no Shift-JIS trail
  // byte falls. The answer is needed before copying, because the enclosing apostrophes come out of
  // the room.
  for (const char* p = s; *p; ++p) {
    if (*p == ' ' || *p == '\r' || *p == '\n') blank = true;
  }
  std::string& field = m_buffers[buffer];
  field.clear();
  int room = maxBytes - (blank ? 2 : 0);
  if (room < 0) room = 0;
  for (const char* p = s; *p;) {
    // A lead byte right before the terminator counts as one byte; a step of 2 would jump over the
    // terminator and read on past the text.
    int step = isLeadByte(*p) && p[1] ? 2 : 1;
    // An apostrophe takes one byte of the source but two in the field, so the space needed and the
    // step are kept apart.
    int size = *p == '\'' ? 2 : step;
    if ((int)field.size() + size > room) break;
    if (*p == '\'') {
      field += "\x81\x66";  // "’"
    } else if (*p == '\r' || *p == '\n') {
      field += ' ';
    } else {
      field.append(p, step);
    }
    p += step;
  }
  if (blank) field = "'" + field + "'";
  return field.c_str();
}

// A part without a sound reference answers 0 and so is not treated as a drum part, which is
// channel 9.
int qofScoreFree20::partChannel(qocPart* part) {
  qocPartSoundRef* ref = part ? part->soundRef() : nullptr;
  return ref ? ref->channel() : 0;
}

bool qofScoreFree20::writeTitleLines(std::string& out, qocScore* score) {
  out += "title ";
  out += quoteText(0, score->title, kFree20LineBytes - 6);
  out += "\ncopyright ";
  out += quoteText(0, score->rightsNotice, kFree20LineBytes - 10);
  out += "\n";
  appendFormat(out, "key %d\n", score->key);
  return true;
}

// Bar kinds 0, 0, 2, 1, 0 give (group, bar) = (0,0), (0,1), skipped, (1,0), (1,1). A score that
// opens with a head bar starts at (1,0), as the head bar raises the group first.
bool qofScoreFree20::nextWrittenBar(qocScore* score, int& index, int& group, int& barInGroup) {
  // Stepping before the test lets the start value -1 reach bar 0 and lets each later call go on
  // behind the bar it last answered.
  for (++index; index < score->bars.count(); ++index) {
    qocBar* bar = score->bars.get(index);
    if (!bar || bar->kind == 2) continue;
    if (bar->kind == 1) {
      ++group;
      barInGroup = 0;
    } else {
      ++barInGroup;
    }
    return true;
  }
  return false;
}

bool qofScoreFree20::writeScore(std::string& out, qocScore* score) {
  if (!score) return false;
  out += "QOMVA 2.0 FREE 2.0\n";
  writeTitleLines(out, score);
  writeChannelSection(out, channelSource());
  writePartSection(out, score);
  writeFrameSection(out, score);
  out += "item\n{\n";
  int index = -1, group = 0, barInGroup = -1;
  // index counts the score's bars with the skipped ones and finds a part's content; group and
  // barInGroup count the written bars and go into the lines. Mixing the two would shift items
  // after a skipped bar.
  while (nextWrittenBar(score, index, group, barInGroup)) {
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      qocPartBar* content = part ? part->bar(index) : nullptr;
      if (!content) continue;
      bool drum = partChannel(part) == 9;
      for (int i = 0; i < content->items.count(); ++i) {
        // The answer is dropped on purpose of the loop: an item type without a writer leaves no
        // line and the next item follows.
        writeItem(out, content->items.get(i), group, barInGroup, p, drum);
      }
    }
    // Outside the part loop, so the marks come once per bar, even where no part has content.
    writeBarMarks(out, score->bars.get(index), group, barInGroup);
  }
  out += "}\n";
  return true;
}

bool qofScoreFree20::writeChannelLine(std::string& out, muiSlotMidi* source, int c, int number) {
  // A missing source, module or channel all lead to the default line, so the section has its 16
  // lines in any case.
  midiModuleChannel* channel = source && source->module ? source->module->channelAt(0, c) : nullptr;
  if (!channel) {
    appendFormat(out, " %02d %03d %03d %03d %03d %03d %03d %03d %s %s\n", number, 1, 0, 0, 127, 0, 0, 0, "''",
                 "''");
    return true;
  }
  // The order here is the column order of the line, and the defaults above follow it: entry 3
  // defaults to 1, entry 11 to 127, the others to 0. Change both together.
  static const int kParams[] = {3, 1, 10, 11, 5, 6, 7};
  std::string line;
  appendFormat(line, " %02d", number);
  for (int n : kParams) appendFormat(line, " %03d", channel->ctrlTable.get(n));
  line += " ";
  // Measured after the numbers are in: with values of up to three digits the line is 32 bytes long
  // here, which leaves 1022 - 32 - 3 = 987 for the text. The 3 keeps room for what follows it.
  int room = kFree20LineBytes - (int)line.size() - 3;
  line += quoteText(0, source->channelText(0, c), room);
  line += " ";
  line += quoteText(1, qoStr(""));
  out += line + "\n";
  return true;
}

bool qofScoreFree20::writeChannelSection(std::string& out, muiSlotMidi* source) {
  out += "channel\n{\n";
  for (int c = 0; c < 16; ++c) writeChannelLine(out, source, c, c);
  out += "}\n";
  return true;
}

bool qofScoreFree20::writePartSection(std::string& out, qocScore* score) {
  out += "part\n{\n";
  // These lines carry no part number, so their order is the link: the first belongs to part 1, the
  // second to part 2. A null part still gets a line with channel 0, which keeps the later ones in
  // place.
  for (int p = 1; p < score->parts.count(); ++p) appendFormat(out, " %02d\n", partChannel(score->parts.get(p)));
  out += "}\n";
  return true;
}

bool qofScoreFree20::writeFrameSection(std::string& out, qocScore* score) {
  out += "frame\n{\n";
  int index = -1, group = 0, barInGroup = -1;
  while (nextWrittenBar(score, index, group, barInGroup)) {
    // Lengths are written times 4, so a length of 16 prints as 0064, while item positions go out
    // unscaled. The bar needs no null test, as nextWrittenBar passes over null bars.
    appendFormat(out, " %04d %04d %04d\n", group, barInGroup, score->bars.get(index)->length * 4);
  }
  out += "}\n";
  return true;
}

bool qofScoreFree20::writeItemHead(std::string& out, int position, int row, int group, int barInGroup, int part,
                                   int itemIndex) {
  // The code is looked up before anything is appended, so an index without one leaves no half line
  // behind. Code 1001 prints as 00001001, row -12 as -012.
  int code = itemCode(itemIndex);
  if (code == 0) return false;
  appendFormat(out, " %04d %04d %04d %04d %04d %08d", group, barInGroup, part, position, row, code);
  return true;
}

bool qofScoreFree20::writeLine(std::string& out, int position, int row, int group, int barInGroup, int part,
                               int itemIndex, std::initializer_list<int> arguments) {
  // Leaving here relies on writeItemHead having appended nothing; otherwise the next line would be
  // joined to a stray head.
  if (!writeItemHead(out, position, row, group, barInGroup, part, itemIndex)) return false;
  for (int a : arguments) appendFormat(out, " %d", a);
  out += "\n";
  return true;
}

bool qofScoreFree20::writeSimpleItem(std::string& out, int position, int row, int group, int barInGroup, int part,
                                     int itemIndex) {
  return writeLine(out, position, row, group, barInGroup, part, itemIndex, {});
}

bool qofScoreFree20::writeBarMarks(std::string& out, qocBar* bar, int group, int barInGroup) {
  if (!bar) return false;
  if (bar->leftBarLine == 1) writeSimpleItem(out, 0, 0, group, barInGroup, 0, 37);
  if (bar->leftBarLine == 3) writeSimpleItem(out, 0, 0, group, barInGroup, 0, 38);
  // End marks sit on the last position inside the bar: length 64 gives 63. Bar line values not
  // tested here write no mark.
  int last = bar->length - 1;
  if (bar->rightBarLine == 2) writeSimpleItem(out, last, 0, group, barInGroup, 0, 41);
  if (bar->rightBarLine == 4) writeSimpleItem(out, last, 0, group, barInGroup, 0, 39);
  if (bar->rightBarLine == 6) writeSimpleItem(out, last, 0, group, barInGroup, 0, 40);
  return true;
}

// Used for tempo, Fine, D.C. and the marks of writeFlagLines; the other items write their row as
// it is. -20 becomes -12, and there is no upper limit.
int qofScoreFree20::clampedRow(int row) {
  return row < -12 ? -12 : row;
}

bool qofScoreFree20::writeFlagLines(std::string& out, qocItem* item, int group, int barInGroup, int part,
                                    unsigned int mask, std::initializer_list<int> bits,
                                    std::initializer_list<int> itemIndexes) {
  int position = item->startPos;
  const int* index = itemIndexes.begin();
  // The index moves on with each bit, the position only with a set one. Mask 5 with bits {0, 1,
  // 2}, indexes {34, 35, 36} and start 10 writes 34 at 10 and 36 at 11. Both lists must be equally
  // long, as the index runs without a check, and mask bits not listed are ignored.
  for (int bit : bits) {
    if (mask & (1u << bit)) {
      writeSimpleItem(out, position, clampedRow(item->startRow), group, barInGroup, part, *index);
      ++position;
    }
    ++index;
  }
  return true;
}

bool qofScoreFree20::writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part, bool drum) {
  if (!item) return false;
  // The writers cast the item with static_cast and test nothing, so this pairing of type code and
  // writer is what keeps the casts valid. A wrong pairing would read fields of another class.
  switch (item->typeCode) {
    case 8:
      return writeTempo(out, item, group, barInGroup, part);
    case 13:
      return writeFine(out, item, group, barInGroup, part);
    case 14:
      return writeDC(out, item, group, barInGroup, part);
    case 15:
      return writeDS(out, item, group, barInGroup, part);
    case 16:
      return writeSegno(out, item, group, barInGroup, part);
    case 17:
      return writeTo(out, item, group, barInGroup, part);
    case 18:
      return writeCoda(out, item, group, barInGroup, part);
    case 19:
      return writeVolta(out, item, group, barInGroup, part);
    case 23:
      return writeX(out, item, group, barInGroup, part);
    case 27:
      return writeTai(out, item, group, barInGroup, part);
    case 35:
      return writeDynamic(out, item, group, barInGroup, part);
    case 37:
      return writeLegato(out, item, group, barInGroup, part);
    case 39:
      writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, 58);
      return true;
    case 46:
      return writeAccent(out, item, group, barInGroup, part);
    case 49:
      writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, 3);
      return true;
    case 57:
      return writeClef(out, item, group, barInGroup, part);
    case 58:
      return writePartKey(out, item, group, barInGroup, part);
    case 59:
      return writeNoteKey(out, item, group, barInGroup, part);
    case 60:
      return writeOct(out, item, group, barInGroup, part);
    case 66:
      // For a drum part the || stops before the writer: no line is written, yet the type counts as
      // handled.
      return drum || writeRest(out, item, group, barInGroup, part);
    case 67:
      return drum || writeNote(out, item, group, barInGroup, part);
    default:
      return false;
  }
}

// The index is the place in the table, so the zeros must stay: they hold the indexes without a
// code, and taking one out would shift the codes behind it. Index 36 gives 14003, 42 gives 0, and
// the last one, 61, gives 22000.
int qofScoreFree20::itemCode(int itemIndex) {
  static const int kCodes[] = {
      1001,  1003,  3003,  1002,  2000,  3001,  3002,  0,     4001,  4002,  0,     5001,  5002,
      0,     6001,  6002,  0,     7001,  7002,  8001,  8002,  9001,  9002,  9003,  10001, 10002,
      11001, 11002, 12001, 12002, 13001, 13002, 13003, 0,     14001, 14002, 14003, 15001, 15002,
      15003, 15004, 15005, 0,     16001, 16002, 16003, 17001, 17002, 17003, 17004, 18001, 18002,
      18003, 18004, 19001, 19002, 19003, 19004, 19005, 20000, 21000, 22000};
  const int count = (int)(sizeof kCodes / sizeof kCodes[0]);
  return itemIndex >= 0 && itemIndex < count ? kCodes[itemIndex] : 0;
}

// Null, without a rack or a module in it, is a valid answer: writeChannelLine then falls back to
// its defaults.
muiSlotMidi* qofScoreFree20::channelSource() {
  suRack* rack = suRack::instance();
  return rack ? rack->firstMidiModule() : nullptr;
}

// The last argument is 1 for dir 1 and 0 for any other value.
bool qofScoreFree20::writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemNote* note = static_cast<qocItemNote*>(item);
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 59,
                   {note->len, note->dot, note->div, note->dir == 1 ? 1 : 0});
}

// The closing 0 stands where a note has its direction, so rest and note lines have the same number
// of columns.
bool qofScoreFree20::writeRest(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemRest* rest = static_cast<qocItemRest*>(item);
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 60,
                   {rest->len, rest->dot, rest->div, 0});
}

bool qofScoreFree20::writePartKey(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemPartKey* key = static_cast<qocItemPartKey*>(item);
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 61, {key->orgKey});
}

bool qofScoreFree20::writeTempo(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemTempo* tempo = static_cast<qocItemTempo*>(item);
  return writeLine(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, 4, {tempo->tempo});
}

bool qofScoreFree20::writeAccent(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  int symbol = static_cast<qocItemAccent*>(item)->symbol;
  // Symbols 1, 3 and 6 become indexes 1, 0 and 2, that is codes 1003, 1001 and 3003. Any other
  // symbol writes nothing but still counts as handled.
  int index = symbol == 1 ? 1 : symbol == 3 ? 0 : symbol == 6 ? 2 : -1;
  if (index >= 0) writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, index);
  return true;
}

bool qofScoreFree20::writeTai(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Two ways only: every direction other than 1 falls to index 20, so a line is tried for any
  // value.
  int index = static_cast<qocItemTai*>(item)->direction == 1 ? 19 : 20;
  writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, index);
  return true;
}

bool qofScoreFree20::writeClef(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  int kind = static_cast<qocItemClef*>(item)->clefKind;
  // Kinds 1 to 3 become indexes 21 to 23, codes 9001 to 9003; the range test keeps other kinds
  // from reaching a neighbouring code.
  if (kind >= 1 && kind <= 3) writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, 20 + kind);
  return true;
}

bool qofScoreFree20::writeNoteKey(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  int trans = static_cast<qocItemNoteKey*>(item)->trans;
  // Only 0, 1 and -1 have an index; a trans of 2 or -2 leaves no line.
  int index = trans == 0 ? 30 : trans == 1 ? 31 : trans == -1 ? 32 : -1;
  if (index >= 0) writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, index);
  return true;
}

bool qofScoreFree20::writeDynamic(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // The order is tied to itemCode: "ff" is entry 6, so index 52 and code 18003. The whole text
  // must match, so a longer text that merely begins with "f" is left out.
  static const char* const kTexts[] = {"mp", "p", "pp", "ppp", "mf", "f", "ff", "fff"};
  qoStr text = static_cast<qocItemDynamic*>(item)->text;
  for (int i = 0; i < 8; ++i) {
    if (text == kTexts[i]) {
      writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, 46 + i);
      break;
    }
  }
  return true;
}

bool qofScoreFree20::writeLegato(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Tied to itemCode in the same way: "stacc." is entry 2, so index 56 and code 19003.
  static const char* const kTexts[] = {"legato", "m.stacc.", "stacc.", "stacc.s."};
  qoStr text = static_cast<qocItemTLegato*>(item)->text;
  for (int i = 0; i < 4; ++i) {
    if (text == kTexts[i]) {
      writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, 54 + i);
      break;
    }
  }
  return true;
}

bool qofScoreFree20::writeFine(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  writeSimpleItem(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, 6);
  return true;
}

bool qofScoreFree20::writeDC(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  writeSimpleItem(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, 5);
  return true;
}

// Bit 0 gives index 8 and bit 1 index 9; a mask with neither writes no line. Coda, Segno and D.S.
// work alike with their own index pairs.
bool qofScoreFree20::writeTo(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemPassMark*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {0, 1}, {8, 9});
}

bool qofScoreFree20::writeCoda(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemPassMark*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {0, 1}, {11, 12});
}

bool qofScoreFree20::writeSegno(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemPassMark*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {0, 1}, {14, 15});
}

bool qofScoreFree20::writeDS(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemRepeatJump*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {0, 1}, {17, 18});
}

// Three bits here, for indexes 34 to 36. A mask of 3 gives two lines, codes 14001 and 14002, one
// position apart.
bool qofScoreFree20::writeVolta(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemVolta*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {0, 1, 2}, {34, 35, 36});
}

// The bits start at 1, not 0: mask 2 writes index 43, and mask 1 writes nothing.
bool qofScoreFree20::writeX(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  unsigned int mask = static_cast<qocItemX*>(item)->passMask;
  return writeFlagLines(out, item, group, barInGroup, part, mask, {1, 2, 3}, {43, 44, 45});
}

bool qofScoreFree20::writeOct(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemOct* oct = static_cast<qocItemOct*>(item);
  int below = item->startRow < 0 ? 1 : 0;
  int index = -1;
  // range is tested first, so octaves counts only when range is not 2. Each index pair has the
  // form for rows from 0 up and then the one for negative rows: octaves 1 on row -3 gives 27, code
  // 11002.
  if (oct->range == 2) {
    index = 24 + below;
  } else if (oct->octaves == 1) {
    index = 26 + below;
  } else if (oct->octaves == 2) {
    index = 28 + below;
  }
  if (index >= 0) writeSimpleItem(out, item->startPos, item->startRow, group, barInGroup, part, index);
  return true;
}

bool qofScoreFree20::saveToPath(qoStr path, qocScore* score) {
  std::string text;
  if (!writeScore(text, score)) {
    // Nothing half-made replaces the file that is there.
    traceLog("W:%s:%d\n", kFree20Tag, 213);
    return false;
  }
  // The CR LF line ends of a text-mode file.
  std::string file;
  // Room for one added CR per 16 bytes; a guess that spares copying, not a limit, as the string
  // still grows when lines are shorter.
  file.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') file += '\r';
    file += c;
  }
  // A file the user marked read-only is not saved over. The replace step
  // refuses it on Windows, but not under every emulation of the call.
  DWORD attributes = GetFileAttributesA(path.text());
  // INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit included, so it must be ruled out
  // first, or a path with no file yet would be refused. The || then keeps a read-only file from
  // reaching the write.
  if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) ||
      !fileWriteBlockSafely(path, file.data(), (int)file.size())) {
    traceLog("E:%s:%d\n", kFree20Tag, 210);
    return false;
  }
  return true;
}
