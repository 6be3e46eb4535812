#pragma once
// Writer of the free-compatible text format 2.0 (first line "QOMVA 2.0
// FREE 2.0"), the format the free edition reads; base of the 2.5 and 3.0
// writers, holding what they share: quoting texts, the channel, part and
// frame sections, the item loop and the item line head. The score file
// service owns one of each and offers them in its save-as dialog.
//
// The whole file is built in memory ("out": the file's text with "\n" line
// ends, which become CR LF as a text-mode file writes them) and handed to
// fileWriteBlockSafely, so a failed save never costs the file that was
// there. A writer only reads the score, apart from the marks the 2.5
// writer sets and takes back within one write. Interface thread only.
//
// Rows are staff rows, positions and bar lengths the score's own units.

#include <initializer_list>
#include <string>

#include "qoStr.h"

class muiSlotMidi;
class qocBar;
class qocItem;
class qocPart;
class qocScore;

class qofScoreFree20 {
public:
  qofScoreFree20();
  qofScoreFree20(const qofScoreFree20&) = delete;
  qofScoreFree20& operator=(const qofScoreFree20&) = delete;

  // The text's field form in buffer 0..2: "''" for an empty text; every
  // apostrophe becomes "’", every CR and LF a blank; enclosed in
  // apostrophes when it holds a blank.
  // A text whose field form would exceed maxBytes (the room its line has
  // within the 1023 bytes a reader takes) is cut at a whole Shift-JIS
  // character. Valid until the same buffer is used again.
  virtual const char* quoteText(int buffer, qoStr text, int maxBytes = kMaxFieldBytes);
  // The MIDI channel (0..15) of the part's sound reference; 0 without one.
  virtual int partChannel(qocPart* part);
  // The whole file into out; true.
  virtual bool writeScore(std::string& out, qocScore* score);
  virtual bool writeChannelSection(std::string& out, muiSlotMidi* source);
  virtual bool writePartSection(std::string& out, qocScore* score);
  virtual bool writeFrameSection(std::string& out, qocScore* score);
  // " group bar part position row code" without the line end; false (and
  // nothing written) when the item index has no code in this format.
  virtual bool writeItemHead(std::string& out, int position, int row, int group, int barInGroup, int part,
                             int itemIndex);
  // The bar's start and end marks as item lines of part 0.
  virtual bool writeBarMarks(std::string& out, qocBar* bar, int group, int barInGroup);
  // True when the writer handles the item's type, whether or not a line was
  // written. drum: the part plays on channel 9 (its notes and rests are
  // left out).
  virtual bool writeItem(std::string& out, qocItem* item, int group, int barInGroup, int part, bool drum);
  // The format's code of an item index; 0 when none.
  virtual int itemCode(int itemIndex);
  // The sound rack's first MIDI module; none without one (the default
  // channel lines are written then).
  virtual muiSlotMidi* channelSource();
  virtual bool writeSimpleItem(std::string& out, int position, int row, int group, int barInGroup, int part,
                               int itemIndex);
  virtual bool writeNote(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeRest(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writePartKey(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeTempo(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeAccent(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeTai(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeClef(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeNoteKey(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeDynamic(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeLegato(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeFine(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeDC(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeTo(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeCoda(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeSegno(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeDS(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeVolta(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeX(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual bool writeOct(std::string& out, qocItem* item, int group, int barInGroup, int part);
  virtual ~qofScoreFree20();
  // Writes the score to path in this writer's format; true when the file
  // was written. On failure the file that was there stays as it was.
  virtual bool saveToPath(qoStr path, qocScore* score);

  // The longest field form a reader's line has room for.
  static constexpr int kMaxFieldBytes = 1000;

protected:
  // The item loop's bar walk: from index on, the next bar the free formats
  // keep (kind 2 skipped), with its group (a head bar, kind 1, starts the
  // next one) and its place in the group; false past the last bar.
  // Start with index -1, group 0 and barInGroup -1.
  bool nextWrittenBar(qocScore* score, int& index, int& group, int& barInGroup);
  // printf into out.
  static void appendFormat(std::string& out, const char* format, ...);
  // The line head of itemIndex and " %d" per argument, then the line end;
  // false when the index has no code.
  bool writeLine(std::string& out, int position, int row, int group, int barInGroup, int part, int itemIndex,
                 std::initializer_list<int> arguments);
  // Rows below -12 become -12.
  static int clampedRow(int row);
  // One line per set bit of the mask, in bit order, each a tick after the
  // one before: itemIndexes[i] for bit bits[i].
  bool writeFlagLines(std::string& out, qocItem* item, int group, int barInGroup, int part, unsigned int mask,
                      std::initializer_list<int> bits, std::initializer_list<int> itemIndexes);
  // The title, rights and key lines.
  bool writeTitleLines(std::string& out, qocScore* score);
  // The channel line of source channel c numbered as number.
  bool writeChannelLine(std::string& out, muiSlotMidi* source, int c, int number);

private:
  std::string m_buffers[3];
};
