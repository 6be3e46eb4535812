#pragma once
// Reader of the text score format 2.0 and base of the readers of the later
// text formats: the header line, top-level key lines and sections between
// "{" and "}" of blank-separated fields. A reader only appends records to
// the store it is handed; the file service turns the store into a score.
// One object reads one file; a derived reader replaces single steps by
// overriding them and keeps the order of these operations. The default
// module comes from the program-wide sound rack's "GS" definition when
// there is one. Damaged entries (a group or bar the frame section lacks)
// are skipped one by one with "E:qof0200:n" in the trace log.

#include <cstdio>

#include "qoFieldScanner.h"
#include "qoStr.h"

class qoFsMem;
class qofChannelRec;
class qofData;
class qofDataRec148;
class qofDataRec198;
class qofDataRec231;

class qof0200 {
public:
  // Bytes of one line read at once; the rest of a longer line is read as
  // a line of its own.
  static const int kLineSize = 1024;

  qof0200();
  qof0200(const qof0200&) = delete;
  qof0200& operator=(const qof0200&) = delete;

  // Sections: each reads the file on to its "}" (or to the end of the
  // file); false only when a record could not be made.
  virtual bool readEffectSection(FILE* file, qofData& store);
  virtual bool readChannelSection(FILE* file, qofData& store);
  virtual bool readPartSection(FILE* file, qofData& store);
  virtual bool readFrameSection(FILE* file, qofData& store);
  virtual bool readMgnSection(FILE* file, qofData& store);
  virtual bool readItemSection(FILE* file, qofData& store);

  // Items.
  virtual void adjustItemRow(qofDataRec148& item, int code);
  // Decodes the code and arguments of an item line into item; true when
  // the item is kept. companion: 0, or the kind of a second item to add.
  virtual bool readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion);
  virtual bool addCompanionItem(qofData& store, int part, int bar, int position, int row, int companion);
  virtual bool readTimeSignature(qoFsMem& data, const char* rest);

  // System effects as parameter messages.
  virtual bool buildSystemEffects(qoFsMem& messages);
  virtual bool addReverbType(qoFsMem& messages, int type);
  virtual bool addChorusType(qoFsMem& messages, int type);
  virtual bool addDelayType(qoFsMem& messages, int type);
  virtual bool addReverbParam(qoFsMem& messages, int index, int value);
  virtual bool addChorusParam(qoFsMem& messages, int index, int value);
  virtual bool addDelayParam(qoFsMem& messages, int index, int value);
  virtual bool addEqParam(qoFsMem& messages, int index, int value);
  virtual bool addGsParam(qoFsMem& messages, int high, int middle, int low, int value);

  // Item property entries.
  virtual bool beginProperties(qoFsMem& properties, int count);
  virtual bool addByteProperty(qoFsMem& properties, int id, int value, int flag);
  virtual bool addFlagProperty(qoFsMem& properties, int id, int value, int flag);
  virtual bool addWordProperty(qoFsMem& properties, int id, int value, int flag);
  virtual bool addRangeProperty(qoFsMem& properties, int id, int first, int second, int byteValue, int flag);

  // Conversions of what was read into store records, run after the last
  // line.
  virtual bool addDefaultModule(qofData& store);
  virtual bool addEffectSetup(qofData& store);
  virtual bool convertParts(qofData& store);
  virtual bool convertChannels(qofData& store);
  virtual bool convertPartSounds(qofData& store);
  virtual bool convertPartSound(qofData& store, int part);
  virtual qofDataRec231* addRackSlot(qofData& store, int kind, qoStr name);
  virtual qofDataRec198* addRackEntry(qofData& store, int slot, int kind, qoStr name);
  virtual bool copyInstrumentSettings(qofDataRec198& entry, qofData& store, int channel);
  virtual bool readChannelParam(qofDataRec198& entry, qoStr key, qoStr value);
  virtual bool findClef(int* clef, int* row, qofData& store, int part);

  virtual ~qof0200();
  // Reads the file at path into store: true when it begins "QOMVA" and was
  // read to its end.
  virtual bool readFile(qoStr path, qofData& store);

protected:
  // The next line of the file into the line buffer; false at its end.
  bool readLine(FILE* file);
  // The next entry of a section: its first field is in the scanner and
  // *rest points after it. False at "}" or the end of the file; "{" and
  // "format" lines are passed over. plainFirstField reads the first field
  // up to a blank, tab or line end without quotes (the channel section).
  bool nextEntry(FILE* file, const char** rest, bool plainFirstField = false);
  // The next field of text by the scanner, as a number; *text moves on.
  int nextNumber(const char** text);
  // The marks of bar-line codes 15001 to 15005 on the bar records; a mark
  // on a bar the frame section lacks is left out (logged, false).
  bool setBarLineMarks(qofData& store, int barIndex, int code);
  // Opens path for reading after its header line and sets the title
  // style; none when it cannot be opened or does not begin "QOMVA".
  FILE* openScore(qoStr path, qofData& store);
  // The value keys of every format ("title", "copyright", "tpqn", "key");
  // false when key is none of them.
  bool readValueKey(qoStr key, const char* rest, qofData& store);
  // The fields of a channel line after its channel number, each ended by
  // exactly one blank or tab; fields the line lacks keep their defaults.
  void readChannelFields(qofChannelRec& channel, const char* rest);
  // A new item record in bar barInGroup of group (counted from 1); none,
  // logged, when the frame section lacks that bar or memory runs out.
  qofDataRec148* makeItemRecord(qofData& store, int group, int barInGroup, int part);
  // Hands the decoded item to the store and adds the companion it asked
  // for (0: none).
  bool keepItemRecord(qofData& store, qofDataRec148* item, int companion);

  char line[kLineSize];
  qoFieldScanner scanner;
  qoStr defaultModule;  // "MS-GS"
  int reverbType;
  int chorusType;
  int delayType;
};
