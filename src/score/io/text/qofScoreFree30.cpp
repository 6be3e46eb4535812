/*
 * Produces the 3.0 text from a score, with its own section layouts and item codes but the bar
 * walk, drum collection and companion merging of the 2.5 writer. writeScore sets the order, and
 * the inherited writeItemLines calls back into the writeItem here, which handles three type codes
 * itself and leaves the others to the 2.0 method. The item methods name their kind by an index,
 * which itemCode translates into the number of the format. As in 2.5, the score is altered between
 * markCompanions and restoreItems.
 */
#include "qofScoreFree30.h"

#include "qocBar.h"
#include "qocItemAccent.h"
#include "qocItemNote.h"
#include "qocItemPassMark.h"
#include "qocItemRepeatJump.h"
#include "qocItemSig.h"
#include "qocItemTLegato.h"
#include "qocItemTempo.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qocPart.h"
#include "qocScore.h"

qofScoreFree30::qofScoreFree30() {}

qofScoreFree30::~qofScoreFree30() {}

bool qofScoreFree30::writeScore(std::string& out, qocScore* score) {
  if (!score) return false;
  out += "QOMVA 3.0 FREE 3.0\n";
  writeTitleLines(out, score);
  writeChannelSection(out, channelSource());
  writePartSection(out, score);
  writeFrameSection(out, score);
  markCompanions(score);
  out += "item.30\n{\n";
  // No bar marks among the items: in this format the frame section already carries the bar lines
  // of each written bar.
  writeItemLines(out, score, false);
  out += "}\n";
  // The two-argument overload, which needs no MIDI source because the 3.0 drum lines have no
  // program field.
  writeDrumSection(out, score);
  restoreItems(score);
  return true;
}

bool qofScoreFree30::writeChannelSection(std::string& out, muiSlotMidi* source) {
  out += "channel.30\n{\n";
  // Channel 0 is not a channel of the format; the readers skip its line.
  writeChannelLine(out, nullptr, 0, 0);
  // Source channels count from 0 and the written ones from 1, so source channel 9 goes out as 10.
  for (int c = 0; c < 16; ++c) writeChannelLine(out, source, c, c + 1);
  out += "}\n";
  return true;
}

bool qofScoreFree30::writePartSection(std::string& out, qocScore* score) {
  out += "part.30\n{\n";
  // Part lines carry no index of their own, so their order is what ties them to the part numbers
  // in the item lines. That is why a null entry is not skipped here.
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    std::string line;
    if (p == 0) {
      line = " 0 0 ";
    } else {
      int channel = partChannel(part);
      // partType takes the channel counted from 0, before the 1 is added: channel 9 gives " 10 2
      // ", channel 0 gives " 1 1 ".
      appendFormat(line, " %d %d ", channel + 1, partType(p, channel));
    }
    // Nothing follows the name on this line, so only the prefix is taken off the room: " 10 2 "
    // leaves 1016.
    line += quoteText(0, part ? part->name : qoStr(""), 1022 - (int)line.size());
    out += line + "\n";
  }
  out += "}\n";
  return true;
}

bool qofScoreFree30::writeFrameSection(std::string& out, qocScore* score) {
  out += "frame.30\n{\n";
  int index = -1, group = 0, barInGroup = -1;
  // This must visit the same bars as writeItemLines, since the item lines refer to a bar by the
  // group and barInGroup printed here.
  while (nextWrittenBar(score, index, group, barInGroup)) {
    qocBar* bar = score->bars.get(index);
    appendFormat(out, " %04d %04d %04d %d %d\n", group, barInGroup, bar->length, bar->leftBarLine,
                 bar->rightBarLine);
  }
  out += "}\n";
  return true;
}

// Starts an item line and leaves it open, without a line end, for the caller to add its values.
// The printed order differs from the parameters: group, bar and part come before position and row.
// A note in group 0, bar 1, part 2 at position 240 and row 5 starts " 30 0000 0001 0002 0240 0005
// 00020000".
bool qofScoreFree30::writeItemHead(std::string& out, int position, int row, int group, int barInGroup, int part,
                                   int itemIndex) {
  int code = itemCode(itemIndex);
  // An index without a code appends nothing, so the caller must stop on false or its values would
  // stand without a head.
  if (code == 0) return false;
  appendFormat(out, " 30 %04d %04d %04d %04d %04d %08d", group, barInGroup, part, position, row, code);
  return true;
}

// The index is the place in the table, so entries must not be inserted or removed: the item
// methods pass fixed numbers, such as 59 for a note (20000) and 62 for a time signature (24000). A
// 0 marks an index the format has no code for, and an index outside the table gives the same
// answer.
int qofScoreFree30::itemCode(int itemIndex) {
  static const int kCodes[] = {
      40000, 40002, 40006, 40001, 41000, 27000, 3001,  28000, 0,     0,     29000, 0,     0,
      30000, 0,     0,     31000, 0,     0,     8001,  8002,  9001,  9002,  9003,  10001, 10002,
      11001, 11002, 12001, 12002, 13001, 13002, 13003, 32000, 0,     0,     0,     0,     0,
      0,     0,     0,     16000, 0,     0,     0,     17001, 17002, 17003, 17004, 18001, 18002,
      18003, 18004, 19000, 19001, 19002, 19003, 19004, 20000, 21000, 22000, 24000};
  const int count = (int)(sizeof kCodes / sizeof kCodes[0]);
  return itemIndex >= 0 && itemIndex < count ? kCodes[itemIndex] : 0;
}

bool qofScoreFree30::writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemNote* note = static_cast<qocItemNote*>(item);
  // The two facts that 2.5 packs into one flags number are separate values here: direction 1 and
  // head 3 give 1 and 1 instead of 257.
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 59,
                   {note->len, note->dot, note->div, note->dir == 1 ? 1 : 0,
                    note->head == 3 || note->head == 5 ? 1 : 0, note->companion});
}

bool qofScoreFree30::writeTempo(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Builds the line from its head because the values include a quoted text, while the other item
  // methods here pass integers to writeLine.
  if (!writeItemHead(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, 4)) return false;
  // The tempo mark's words are not kept: its text field is empty.
  appendFormat(out, " %d ''\n", static_cast<qocItemTempo*>(item)->tempo);
  return true;
}

bool qofScoreFree30::writeAccent(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Three symbols have a counterpart, each with its own index and fixed pair: symbol 1 becomes
  // code 40002 with 100 and 0. Other symbols write no line and still answer true. A symbol 6
  // merged into a drum note does not get here, as writeItem refuses its negative type code.
  int symbol = static_cast<qocItemAccent*>(item)->symbol;
  if (symbol == 1) return writeItemWithPair(out, item->startPos, item->startRow, group, barInGroup, part, 1, 100, 0);
  if (symbol == 3) return writeItemWithPair(out, item->startPos, item->startRow, group, barInGroup, part, 0, 50, 0);
  if (symbol == 6) return writeItemWithPair(out, item->startPos, item->startRow, group, barInGroup, part, 2, 0, 25);
  return true;
}

bool qofScoreFree30::writeLegato(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  static const char* const kTexts[] = {"legato", "m.stacc.", "stacc.", "stacc.s."};
  static const int kGates[] = {100, 75, 50, 25};
  qoStr text = static_cast<qocItemTLegato*>(item)->text;
  // The place in kTexts selects both the index and the gate: "m.stacc." is entry 1, so it is
  // written with index 55 (code 19001) and 75. A text equal to none of the four leaves no line.
  for (int i = 0; i < 4; ++i) {
    if (text == kTexts[i])
      return writeItemWithPair(out, item->startPos, item->startRow, group, barInGroup, part, 54 + i, kGates[i], 0);
  }
  return true;
}

// The caller masks the bits before passing them. When none is left the item is left out and the
// answer is still true, since that is no failure.
bool qofScoreFree30::writeMaskedItem(std::string& out, qocItem* item, int group, int barInGroup, int part,
                                     int itemIndex, unsigned int bits) {
  if (bits == 0) return true;
  return writeLine(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, itemIndex,
                   {(int)bits});
}

// Does not use writeMaskedItem, which would drop the line when the first bit is clear. A passMask
// of 2 writes a line with 0 here.
bool qofScoreFree30::writeDC(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // A da capo line is written whatever its flags; only the first is kept.
  int first = (int)(static_cast<qocItemRepeatJump*>(item)->passMask & 1);
  return writeLine(out, item->startPos, clampedRow(item->startRow), group, barInGroup, part, 5, {first});
}

bool qofScoreFree30::writeTo(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Only the two lowest bits are kept: a passMask of 6 is written as 2, and one of 4 writes no
  // line.
  return writeMaskedItem(out, item, group, barInGroup, part, 7, static_cast<qocItemPassMark*>(item)->passMask & 3);
}

bool qofScoreFree30::writeCoda(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  return writeMaskedItem(out, item, group, barInGroup, part, 10, static_cast<qocItemPassMark*>(item)->passMask & 3);
}

bool qofScoreFree30::writeSegno(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  return writeMaskedItem(out, item, group, barInGroup, part, 13, static_cast<qocItemPassMark*>(item)->passMask & 3);
}

bool qofScoreFree30::writeDS(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  return writeMaskedItem(out, item, group, barInGroup, part, 16,
                         static_cast<qocItemRepeatJump*>(item)->passMask & 3);
}

bool qofScoreFree30::writeVolta(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Three bits are kept here, one more than for the jump marks.
  return writeMaskedItem(out, item, group, barInGroup, part, 33, static_cast<qocItemVolta*>(item)->passMask & 7);
}

bool qofScoreFree30::writeX(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // The mask 14 keeps bits 1 to 3 and drops bit 0, so a passMask of 15 is written as 14 and a
  // passMask of 1 writes nothing.
  return writeMaskedItem(out, item, group, barInGroup, part, 42, static_cast<qocItemX*>(item)->passMask & 14);
}

// The range starts at 6 to let time signatures in, which the 2.5 writer refuses. Negative codes of
// merged marks fail the same test.
bool qofScoreFree30::writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  if (!item || item->typeCode < 6 || item->typeCode > 67) return false;
  switch (item->typeCode) {
    case 6:
      return writeTimeSignature(out, item, group, barInGroup, part);
    case 39:
      return writeMute(out, item, group, barInGroup, part);
    case 49:
      return writeFermata(out, item, group, barInGroup, part);
    default:
      // Calls the 2.0 method past the 2.5 one, whose range begins at 8 and would stop type code 7.
      return qofScoreFree20::writeItem(out, item, group, barInGroup, part, false);
  }
}

// The collected lines are those of 2.5, but each starts with the note instead of a program. The
// usual prefix is 18 characters long, so a name may take 1000.
bool qofScoreFree30::writeDrumSection(std::string& out, qocScore* score) {
  std::vector<DrumLine> lines;
  collectDrumLines(lines, score);
  out += "drum.30\n{\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    appendFormat(line, " %03d %04d %04d %02d ", lines[i].note, (int)i, lines[i].staffPosition, lines[i].type);
    line += quoteText(0, lines[i].name, nameRoom(line));
    line += " ";
    line += quoteText(1, qoStr(""));
    out += line + "\n";
  }
  out += "}\n";
  return true;
}

// The denominator comes first, the reverse of how a signature is read: 3/4 is asked as (4, 3).
// Swapped arguments would refuse it, because 3 is no accepted denominator.
bool qofScoreFree30::isPlainTimeSignature(int denominator, int numerator) {
  if (denominator == 2) return numerator == 2;
  if (denominator == 4) return numerator >= 2 && numerator <= 4;
  if (denominator == 8) return numerator == 6 || numerator == 9 || numerator == 12;
  return false;
}

int qofScoreFree30::partType(int partIndex, int channel) {
  if (partIndex == 0) return 0;
  return channel == 9 ? 2 : 1;
}

// Other signatures leave no line and answer true; the bar's actual length still reaches the file
// through the frame section. The values go out numerator first, unlike the arguments of the test.
bool qofScoreFree30::writeTimeSignature(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemSig* sig = static_cast<qocItemSig*>(item);
  if (!isPlainTimeSignature(sig->denominator, sig->numerator)) return true;
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 62,
                   {sig->numerator, sig->denominator, 0});
}

bool qofScoreFree30::writeFermata(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // The 200 is the same for every fermata; nothing but the item's place is taken from the score.
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 3, {200});
}

// Shared by the accents and the legato family, whose lines both end in two values. The accents
// with symbols 1 and 3 and the legato texts fill the first, the accent with symbol 6 the second.
bool qofScoreFree30::writeItemWithPair(std::string& out, int position, int row, int group, int barInGroup,
                                       int part, int itemIndex, int first, int second) {
  return writeLine(out, position, row, group, barInGroup, part, itemIndex, {first, second});
}

bool qofScoreFree30::writeMute(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  // Index 58 stands right after the four legato entries in the code table and gives 19004; the
  // value is fixed at 10.
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 58, {10});
}
