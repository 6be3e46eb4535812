#pragma once
// Reader of the text score format 7.0, the last text format: named tables
// of TAB-separated rows in place of the 6.0 keys and sections. A table
// begins at a "table" line naming it and runs to its "}" line (or to the
// end of the file); inside it "'" lines are comments, which in a few
// tables also name optional columns. Each table appends working records to
// the store; after the last line the completing steps link the records,
// convert the item lines and make the store's parts and sounds of them.
// Operations keep the places of the bases and append their own.

#include "qoStr.h"
#include "qoStrList.h"
#include "qof0600.h"

class qoDataRecord;
class qoDataRecordList;
class qofArtRec;
class qofDataRec148;
class qofDataRec198;
class qofPartDrumRec;

class qof0700 : public qof0600 {
public:
  qof0700();
  ~qof0700() override;

  bool convertParts(qofData& store) override;
  bool convertPartSoundsByKind(qofData& store, int mode) override;
  bool convertNormalPartSound(qofData& store, int mode, int part) override;
  bool convertDrumPartSound(qofData& store, int mode, int part) override;

  // Appends every TAB field of text to names; true.
  virtual bool splitHeader(qoStrList& names, const char* text);
  // True when an element of names equals name as a whole.
  virtual bool hasColumn(const qoStrList& names, qoStr name);

  // The tables, in the order the dispatch compares their names. Each reads
  // from the line after its "table" line to its "}" (or the end of the
  // file); false only where a failed record ends the table early.
  virtual bool readWriteTable(FILE* file, qofData& store);
  virtual bool readScoreInfoTable(FILE* file, qofData& store);
  virtual bool readPartTable(FILE* file, qofData& store);
  virtual bool readPartDrumTable(FILE* file, qofData& store);
  virtual bool readPageTable(FILE* file, qofData& store);
  virtual bool readUnitTable(FILE* file, qofData& store);
  virtual bool readSymbolTable(FILE* file, qofData& store);
  virtual bool readSymbolPrmTable(FILE* file, qofData& store);
  virtual bool readScorePrmTable(FILE* file, qofData& store);
  virtual bool readTemperTable(FILE* file, qofData& store);
  virtual bool readArtTable(FILE* file, qofData& store);
  virtual bool readArtMidiTable(FILE* file, qofData& store);
  virtual bool readArtVstTable(FILE* file, qofData& store);
  virtual bool readArtLocalTable(FILE* file, qofData& store);
  virtual bool readMidiPortTable(FILE* file, qofData& store);
  virtual bool readMidiChTable(FILE* file, qofData& store);
  virtual bool readMidiChPrmTable(FILE* file, qofData& store);
  virtual bool readMidiSysPrmTable(FILE* file, qofData& store);
  virtual bool readAudioPortTable(FILE* file, qofData& store);
  virtual bool readAudioInsTable(FILE* file, qofData& store);
  virtual bool readAudioSndTable(FILE* file, qofData& store);
  virtual bool readAudioTotalTable(FILE* file, qofData& store);
  virtual bool readAudioChTable(FILE* file, qofData& store);
  virtual bool readAudioChPrmTable(FILE* file, qofData& store);
  virtual bool readAudioRackChTable(FILE* file, qofData& store);
  virtual bool readVstTable(FILE* file, qofData& store);
  virtual bool readVstPrmTable(FILE* file, qofData& store);
  virtual bool readVstBankTable(FILE* file, qofData& store);
  virtual bool readVstBankDataTable(FILE* file, qofData& store);
  virtual bool readMixTable(FILE* file, qofData& store);
  virtual bool readLocalChTable(FILE* file, qofData& store);
  virtual bool readLocalChPrmTable(FILE* file, qofData& store);

  // Item lines into item records (kind 148), after linkRecords.
  virtual bool convertItems(qofData& store);
  // Each writes the item's head, data and property streams from its
  // parameters and answers true. The mark forms take their code (and
  // variant) from convertSymbol; convertText chooses among the text forms.
  virtual bool convertNote(qofDataRec148& item);
  virtual bool convertRest(qofDataRec148& item);
  virtual bool convertTie(qofDataRec148& item);
  virtual bool convertNoteKey(qofDataRec148& item);
  virtual bool convertSymbol(qofDataRec148& item);
  virtual bool convertVelocityMark(qofDataRec148& item, int mark);
  virtual bool convertGateMark(qofDataRec148& item, int mark);
  virtual bool convertSymbolMark(qofDataRec148& item, int code, int variant);
  virtual bool convertFermata(qofDataRec148& item);
  virtual bool convertPedalOn(qofDataRec148& item);
  virtual bool convertPedalOff(qofDataRec148& item);
  virtual bool convertTrill(qofDataRec148& item);
  virtual bool convertArpeggio(qofDataRec148& item);
  virtual bool convertTremolo(qofDataRec148& item);
  virtual bool convertAttack(qofDataRec148& item);
  virtual bool convertText(qofDataRec148& item);
  virtual bool convertAccentText(qofDataRec148& item);
  virtual bool convertDynamicText(qofDataRec148& item);
  virtual bool convertArticulationText(qofDataRec148& item);
  virtual bool convertLegatissimoText(qofDataRec148& item);
  virtual bool convertMuteText(qofDataRec148& item);
  virtual bool convertMemo(qofDataRec148& item);
  virtual bool convertTempo(qofDataRec148& item);
  virtual bool convertListesso(qofDataRec148& item);
  virtual bool convertChord(qofDataRec148& item);
  virtual bool convertTimeSignature(qofDataRec148& item);
  virtual bool convertClef(qofDataRec148& item);
  virtual bool convertOctave(qofDataRec148& item);
  virtual bool convertUnison(qofDataRec148& item);
  virtual bool convertPartKey(qofDataRec148& item);
  virtual bool convertFine(qofDataRec148& item);
  virtual bool convertDaCapo(qofDataRec148& item);
  virtual bool convertDalSegno(qofDataRec148& item);
  virtual bool convertSegno(qofDataRec148& item);
  virtual bool convertCoda(qofDataRec148& item);
  virtual bool convertToCoda(qofDataRec148& item);
  virtual bool convertVolta(qofDataRec148& item);
  virtual bool convertTake(qofDataRec148& item);
  virtual bool convertRepeat(qofDataRec148& item);
  // An item parameter read as a number (absent or empty: 0); whether its
  // value is not empty; 1 when the key is there at all, even empty, else 0.
  static int paramNumber(const qofDataRec148& item, const char* key);
  static bool paramGiven(const qofDataRec148& item, const char* key);
  static int paramFlag(const qofDataRec148& item, const char* key);

  // Completing steps after the file is closed.
  virtual bool linkRecords(qofData& store);
  virtual bool convertArtMidi(qofData& store);
  // A rack entry of the slot for articulation art (or none); mode 2 takes
  // the articulation's MIDI setting. None when it cannot be made.
  virtual qofDataRec198* addArtRackEntry(qofData& store, int mode, int slot, int entryKind, qofArtRec* art);
  virtual bool applyMidiArt(qofDataRec198& entry, qofData& store, qofArtRec& art);
  // The drum-map record of rack entry entryIndex for the drum key.
  virtual bool addDrumMapEntry(qofData& store, int entryIndex, const qofPartDrumRec& key);

  // Reads the file at path into store: true when it begins "QOMVA".
  // owner: the window of the module binding's boxes; mode: what the
  // completing steps take (2 for every 7.0 file).
  virtual bool readFile70(qoWin* owner, qoStr path, qofData& store, int mode);

  // The 2.5 reader's drum part conversion stays reachable by its own form.
  using qof0250::convertDrumPartSound;

protected:
  // What nextTableLine found.
  enum { kTableEnd = 0, kTableRow = 1, kTableComment = 2 };
  // The next line of a table: a row (*rest after its first field), a
  // comment (*rest after the "'"), or the table's end at "}" or the end of
  // the file. "{" lines are passed over.
  int nextTableLine(FILE* file, const char** rest);
  // Reads the rest of the table and keeps nothing of it.
  bool skipTable(FILE* file);
  // A keyword column: the value of the first word equal to the field, or
  // fallback for any other field; *p moves on.
  struct TableWord {
    const char* word;
    int value;
  };
  int nextTabKeyword(const char** p, const TableWord* words, int count, int fallback);
  // Hands a row's record to list; when it cannot be kept (or is none) logs
  // "E:qof0700:code" and answers false, which ends the table.
  bool keepRow(qoDataRecordList* list, qoDataRecord* r, int code);

  // Writes an item's head stream: its position and row moved by the given
  // amounts (the record keeps its own), then its kind.
  bool writeItemHead(qofDataRec148& item, int kind, int positionAdd, int rowAdd);
};
