/*
 * Appends a score as 2.5 text to one string: titles first, then channel, part, frame, item and
 * drum sections. Items reach the output through writeItemLines, which walks the written bars, the
 * parts within a bar and the items within a part, and hands them to the virtual writeItem. Before
 * that walk markCompanions changes the score's own items in place, so restoreItems has to run
 * after it and before writeScore returns. The drum section does not depend on those changes, since
 * it is built from the definitions held by the drum parts.
 */
#include "qofScoreFree25.h"

#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocItemAccent.h"
#include "qocItemNote.h"
#include "qocItemSymbol.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocScore.h"

qofScoreFree25::qofScoreFree25() {}

qofScoreFree25::~qofScoreFree25() {}

int qofScoreFree25::itemCode(int itemIndex) {
  return qofScoreFree20::itemCode(itemIndex);
}

// The prefix counts with its actual length. In writeDrumSection an ordinary prefix is 22
// characters long, which leaves 1022 - 22 - 4 = 996 for the name.
int qofScoreFree25::nameRoom(const std::string& prefix) {
  // " name ''" after the prefix within the 1022 bytes of a reader's line.
  return 1022 - (int)prefix.size() - 4;
}

bool qofScoreFree25::writeItemLines(std::string& out, qocScore* score, bool barMarks) {
  // nextWrittenBar advances all three by reference. The 3.0 frame section starts its own walk from
  // the same values, so both number the bars alike.
  int index = -1, group = 0, barInGroup = -1;
  while (nextWrittenBar(score, index, group, barInGroup)) {
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      // A missing part or bar is skipped while p still counts on, so the parts after it keep their
      // own numbers in the item lines.
      qocPartBar* content = part ? part->bar(index) : nullptr;
      if (!content) continue;
      // This call is virtual: for a 3.0 object it lands in that class's writeItem and its wider
      // type range. The answer is ignored, so a refused item simply leaves no line.
      for (int i = 0; i < content->items.count(); ++i) writeItem(out, content->items.get(i), group, barInGroup, p);
    }
    if (barMarks) writeBarMarks(out, score->bars.get(index), group, barInGroup);
  }
  return true;
}

bool qofScoreFree25::writeScore(std::string& out, qocScore* score) {
  // Checked before the first append, so a null score leaves out as it was.
  if (!score) return false;
  out += "QOMVA 2.5 FREE 2.5\n";
  writeTitleLines(out, score);
  muiSlotMidi* source = channelSource();
  writeChannelSection(out, source);
  writePartSection(out, score);
  writeFrameSection(out, score);
  // Has to come before the item lines: writeItem drops a merged mark by its negative type code,
  // and writeNote prints the companion set here.
  markCompanions(score);
  out += "item\n{\n";
  writeItemLines(out, score, true);
  out += "}\n";
  writeDrumSection(out, score, source);
  // There must be no return between markCompanions and this call, or the score would keep negated
  // type codes.
  restoreItems(score);
  return true;
}

// Adds the type range in front of the 2.0 method. The base class is named in the call so that it
// runs the 2.0 code directly instead of dispatching virtually.
bool qofScoreFree25::writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  if (!item || item->typeCode < 8 || item->typeCode > 67) return false;
  return qofScoreFree20::writeItem(out, item, group, barInGroup, part, false);
}

bool qofScoreFree25::writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part) {
  qocItemNote* note = static_cast<qocItemNote*>(item);
  // Two facts share one number: head 3 or 5 adds 256 and direction 1 adds 1. A note with head 3
  // and direction 1 gives 257, one with head 2 and direction -1 gives 0.
  int flags = (note->head == 3 || note->head == 5 ? 256 : 0) + (note->dir == 1 ? 1 : 0);
  return writeLine(out, item->startPos, item->startRow, group, barInGroup, part, 59,
                   {note->len, note->dot, note->div, flags, note->companion});
}

// The pointer goes into the vector itself, so a later push_back may invalidate it;
// collectDrumLines only tests it for null.
qofScoreFree25::DrumLine* qofScoreFree25::findDrumLine(std::vector<DrumLine>& lines, int type, int staffPosition) {
  for (DrumLine& line : lines) {
    if (line.type == type && line.staffPosition == staffPosition) return &line;
  }
  return nullptr;
}

bool qofScoreFree25::collectDrumLines(std::vector<DrumLine>& lines, qocScore* score) {
  for (int p = 1; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    if (!part || part->kind != 3) continue;
    const qocDrumList& drums = static_cast<qocPartDrum*>(part)->drums;
    for (int d = 0; d < drums.count(); ++d) {
      // Tested before each drum, so the list stops at exactly kMaxDrumLines and the remaining
      // drums and parts are dropped.
      if ((int)lines.size() >= kMaxDrumLines) return true;
      const qocDrumDef* def = drums.at(d);
      if (!def) continue;
      // Direction and head choose the base type, and other combinations get no line. An ornament
      // then overrides the result: direction 1 with head 3 gives 5, but with ornament 2 it ends as
      // 2.
      int type;
      if (def->direction == -1 && def->head == 2) {
        type = 0;
      } else if (def->direction == -1 && def->head == 3) {
        type = 1;
      } else if (def->direction == 1 && def->head == 2) {
        type = 4;
      } else if (def->direction == 1 && def->head == 3) {
        type = 5;
      } else {
        continue;
      }
      if (def->ornament == 1) type = 3;
      if (def->ornament == 2) type = 2;
      // Shifts the drum's row by its part's clef, so drums from parts with different clefs compare
      // on one scale. Row 4 becomes -2 under clef code 1 and 10 under clef code 2.
      int staffPosition = def->row + (part->clefCode == 1 ? -6 : part->clefCode == 2 ? 6 : 0);
      // The first drum with this pair keeps the line; the name and note of later ones are not
      // used.
      if (findDrumLine(lines, type, staffPosition)) continue;
      lines.push_back(DrumLine{def->name, staffPosition, type, def->receivedNote.note});
    }
  }
  return true;
}

bool qofScoreFree25::writeDrumSection(std::string& out, qocScore* score, muiSlotMidi* source) {
  std::vector<DrumLine> lines;
  collectDrumLines(lines, score);
  // Channels count from 0 here, so 9 is MIDI channel 10, the General MIDI percussion channel.
  // Without a source, module or channel, the program written on the lines is 1.
  midiModuleChannel* channel = source && source->module ? source->module->channelAt(0, 9) : nullptr;
  int program = channel ? channel->ctrlTable.get(3) : 1;
  out += "drum\n{\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    appendFormat(line, " %03d %03d %04d %04d %02d ", program, lines[i].note, (int)i, lines[i].staffPosition,
                 lines[i].type);
    line += quoteText(0, lines[i].name, nameRoom(line));
    line += " ";
    line += quoteText(1, qoStr(""));
    out += line + "\n";
  }
  out += "}\n";
  return true;
}

// Gathers the notes and marks that share a start position within one bar of one part, then lets
// mergeAtPosition pair them. This relies on items of equal position standing next to each other in
// the list.
bool qofScoreFree25::markCompanions(qocScore* score) {
  std::vector<qocItem*> accents, symbols, notes;
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    if (!part) continue;
    for (int b = 0; b < part->barCount(); ++b) {
      qocPartBar* content = part->bar(b);
      if (!content) continue;
      int position = -1;
      for (int i = 0; i < content->items.count(); ++i) {
        qocItem* item = content->items.get(i);
        // A new position closes the previous group before the current item is collected. With
        // items at 0, 0 and 240, the third one triggers the merge of the first two. The merge at
        // the first item finds empty lists and does nothing.
        if (item->startPos != position) {
          position = item->startPos;
          mergeAtPosition(notes, accents, symbols, part);
        }
        if (item->typeCode == 46 && static_cast<qocItemAccent*>(item)->symbol == 6) {
          accents.push_back(item);
        } else if (item->typeCode == 47) {
          int symbol = static_cast<qocItemSymbol*>(item)->symbol;
          if (symbol == 8 || symbol == 11) symbols.push_back(item);
        } else if (item->typeCode == 67) {
          qocItemNote* note = static_cast<qocItemNote*>(item);
          // Only notes with head 3 and direction -1 can receive a companion.
          if (note->head == 3 && note->dir == -1) notes.push_back(item);
        }
      }
      // The last position has no successor to close it. Without this call its marks would stay in
      // the lists and could join notes of the next bar.
      mergeAtPosition(notes, accents, symbols, part);
    }
  }
  return true;
}

bool qofScoreFree25::mergeAtPosition(std::vector<qocItem*>& notes, std::vector<qocItem*>& accents,
                                     std::vector<qocItem*>& symbols, qocPart* part) {
  if (part && part->kind == 3) {
    const qocDrumList& drums = static_cast<qocPartDrum*>(part)->drums;
    for (qocItem* item : notes) {
      qocItemNote* note = static_cast<qocItemNote*>(item);
      for (int d = 0; d < drums.count(); ++d) {
        const qocDrumDef* def = drums.at(d);
        // The note must match a drum of its part by row and direction, and that drum must have
        // head 3 and an ornament.
        if (!def || def->row != note->startRow || def->head != 3 || def->direction != note->dir ||
            def->ornament == 0)
          continue;
        // Symbols are tried before accents. A note takes one mark at most, and a used mark turns
        // negative, so two notes at one position need two marks.
        for (qocItem* symbol : symbols) {
          if (note->companion != 0) break;
          if (symbol->typeCode < 0) continue;
          int kind = static_cast<qocItemSymbol*>(symbol)->symbol;
          if (kind == 8) {
            note->companion = static_cast<qocItemSymbol*>(symbol)->linePiece == 1 ? 3 : 2;
          } else {
            note->companion = 4;
          }
          symbol->typeCode = -symbol->typeCode;
        }
        for (qocItem* accent : accents) {
          if (note->companion != 0) break;
          if (accent->typeCode < 0) continue;
          note->companion = 1;
          accent->typeCode = -accent->typeCode;
        }
      }
    }
  }
  notes.clear();
  accents.clear();
  symbols.clear();
  return true;
}

bool qofScoreFree25::restoreItems(qocScore* score) {
  for (int p = 0; p < score->parts.count(); ++p) {
    qocPart* part = score->parts.get(p);
    if (!part) continue;
    for (int b = 0; b < part->barCount(); ++b) {
      qocPartBar* content = part->bar(b);
      if (!content) continue;
      for (int i = 0; i < content->items.count(); ++i) {
        qocItem* item = content->items.get(i);
        // No record of the merged marks is kept: the negative sign alone identifies them, so type
        // codes must be positive before markCompanions runs.
        if (item->typeCode < 0) item->typeCode = -item->typeCode;
        // Clears the companion of notes in all parts, merged or not. The next write needs the 0,
        // because mergeAtPosition passes over a note that already has a companion.
        if (item->typeCode == 67) static_cast<qocItemNote*>(item)->companion = 0;
      }
    }
  }
  return true;
}
