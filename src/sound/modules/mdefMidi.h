#pragma once
// Reads a module definition file (the format of mdefFileFormat.h): the
// frame, then the body's information record and its twenty-one lists in
// section order, so every reference names an entry already read. One
// operation per record kind, each the twin of the writer's
// (mdefMidiEdit); each answers 0 or a result code of mdefFileFormat, and
// the first error ends the reading.
//
// Nothing is trusted past the file's bytes: a value the file ends before
// is 20002, and so is a count that asks for more records than the bytes
// left could hold (checked before any record is made). A record joins its
// list only once it is read whole; after an error the definition keeps
// the records read before it, and the information stays at its defaults
// unless it was read whole. Callers use a definition only from a load that
// answered 0. A reference reads as none when its position lies outside its
// list. Make one per file. Log tag "mdefMidi".

#include "mdefCodeMap.h"
#include "qoStr.h"

class mdefChannelBinding;
class mdefChCommand;
class mdefChCommandList;
class mdefControlBase;
class mdefControlList;
class mdefCell;
class mdefCellList;
class mdefDef;
class mdefExFormat;
class mdefExFormatList;
class mdefFixedControl;
class mdefGroup;
class mdefGroupList;
class mdefInfo;
class mdefInstBinding;
class mdefItemBinding;
class mdefKey;
class mdefKind;
class mdefLayoutEntry;
class mdefLayoutList;
class mdefListItem;
class mdefListItemList;
class mdefOffset;
class mdefOffsetItem;
class mdefOffsetList;
class mdefOutForm;
class mdefParam;
class mdefProgram;
class mdefProgramList;
class mdefSegMap;
class mdefSegMapList;
class mdefSegMapPair;
class mdefSegment;
class mdefSegmentList;
class mdefSetupBlock;
class mdefSetupBlockList;
class mdefSetupStep;
class mdefSysCommand;
class mdefSysCommandList;
class mdefTable;
class mdefTableItem;
class mdefTableList;
class mdefTone;
class mdefToneList;
class mdefValueBinding;
class mdefVarMsbLsbControl;
class mdefVarMsbLsbParamList;
class mdefVarMsbLsbParamSet;
class mdefVarMsbLsbType;
class mdefVarNoControl;
class mdefVarNoParamList;
class mdefVarNoParamSet;
class mdefVarNoType;
class mdefVendorInfo;
class mdefVInst;
class mdefVInstList;
class mdefVPerc;
class mdefVPercList;
class qoMemReader;

class mdefMidi : public mdefCodeMap {
public:
  mdefMidi();
  mdefMidi(const mdefMidi&) = delete;
  mdefMidi& operator=(const mdefMidi&) = delete;

  ~mdefMidi() override;
  virtual int readInfo(qoMemReader& in, mdefInfo& info);
  virtual int readVendor(qoMemReader& in, mdefVendorInfo& vendor);

  // The information, instrument and parameter sections.
  virtual int readExFormats(qoMemReader& in, mdefExFormatList& list);
  virtual int readExFormat(qoMemReader& in, mdefExFormat& format);
  virtual int readTables(qoMemReader& in, mdefTableList& list);
  virtual int readTable(qoMemReader& in, mdefTable& table);
  virtual int readTableItem(qoMemReader& in, mdefTableItem& item);
  virtual int readOffsetTables(qoMemReader& in, mdefOffsetList& list);
  virtual int readOffsetTable(qoMemReader& in, mdefOffset& table);
  virtual int readOffsetItem(qoMemReader& in, mdefOffsetItem& item);
  virtual int readSegments(qoMemReader& in, mdefSegmentList& list);
  virtual int readSegment(qoMemReader& in, mdefSegment& segment);
  virtual int readParam(qoMemReader& in, mdefParam& param);
  // *form receives a new output form, or none for a record of no kind.
  virtual int readOutForm(qoMemReader& in, mdefOutForm** form);
  virtual int readSegMaps(qoMemReader& in, mdefSegMapList& list);
  virtual int readSegMap(qoMemReader& in, mdefSegMap& map);
  virtual int readSegMapPair(qoMemReader& in, mdefSegMapPair& pair);
  virtual int readTones(qoMemReader& in, mdefToneList& list);
  virtual int readTone(qoMemReader& in, mdefTone& tone);
  virtual int readGroups(qoMemReader& in, mdefGroupList& list);
  virtual int readGroup(qoMemReader& in, mdefGroup& group);
  virtual int readPrograms(qoMemReader& in, mdefProgramList& list);
  virtual int readProgram(qoMemReader& in, mdefProgram& program);
  virtual int readKey(qoMemReader& in, mdefKey& key);
  virtual int readVirtualInsts(qoMemReader& in, mdefVInstList& list);
  virtual int readVirtualInst(qoMemReader& in, mdefVInst& entry);
  virtual int readVirtualPercs(qoMemReader& in, mdefVPercList& list);
  virtual int readVirtualPerc(qoMemReader& in, mdefVPerc& entry);

  // The interface and command sections. scope picks the segment list that
  // segment references resolve in; params is the parameter list of the
  // bank or program item holding a layout (none elsewhere: an item control
  // then gets no parameter).
  virtual int readBankLists(qoMemReader& in, mdefVarMsbLsbParamList& list);
  virtual int readBankList(qoMemReader& in, mdefVarMsbLsbParamSet& list);
  virtual int readBankItem(qoMemReader& in, mdefVarMsbLsbType& item);
  virtual int readProgramLists(qoMemReader& in, mdefVarNoParamList& list);
  virtual int readProgramList(qoMemReader& in, mdefVarNoParamSet& list);
  virtual int readProgramItem(qoMemReader& in, mdefVarNoType& item);
  virtual int readListParams(qoMemReader& in, mdefListItemList& list);
  virtual int readListParam(qoMemReader& in, mdefListItem& param);
  virtual int readChStrip(qoMemReader& in, mdefLayoutList& list, int scope);
  virtual int readChStripItem(qoMemReader& in, mdefLayoutEntry& entry, int scope);
  virtual int readCells(qoMemReader& in, mdefCellList& list, int scope, const mdefListItemList* params);
  virtual int readCell(qoMemReader& in, mdefCell& cell, int scope, const mdefListItemList* params);
  // *element receives a new element, or none for a kind other than 1 to 4.
  virtual int readElement(qoMemReader& in, mdefKind** element, int scope, const mdefListItemList* params);
  virtual int readChannelColumn(qoMemReader& in, mdefChannelBinding& column);
  virtual int readInstSelector(qoMemReader& in, mdefInstBinding& selector);
  virtual int readParamControl(qoMemReader& in, mdefValueBinding& control, int scope);
  virtual int readListControl(qoMemReader& in, mdefItemBinding& control, const mdefListItemList* params);
  virtual int readPages(qoMemReader& in, mdefControlList& list);
  // *page receives a new page; none, with 20015, for an unknown kind.
  virtual int readPage(qoMemReader& in, mdefControlBase** page);
  virtual int readFixedPagePart(qoMemReader& in, mdefFixedControl& page);
  virtual int readBankPagePart(qoMemReader& in, mdefVarMsbLsbControl& page);
  virtual int readProgramPagePart(qoMemReader& in, mdefVarNoControl& page);
  virtual int readSelector(qoMemReader& in, int scope, mdefSegment** segment, mdefParam** param,
                           mdefSetupBlock** block);
  virtual int readSysCommands(qoMemReader& in, mdefSysCommandList& list);
  // *command receives a new command, or none when the record is absent;
  // the caller owns it.
  virtual int readOptionalSysCommand(qoMemReader& in, mdefSysCommand** command);
  virtual int readSysCommand(qoMemReader& in, mdefSysCommand& command);
  virtual int readChCommands(qoMemReader& in, mdefChCommandList& list);
  virtual int readOptionalChCommand(qoMemReader& in, mdefChCommand** command);
  virtual int readChCommand(qoMemReader& in, mdefChCommand& command);
  virtual int readCommandLists(qoMemReader& in, mdefSetupBlockList& list);
  virtual int readCommandList(qoMemReader& in, mdefSetupBlock& block);
  virtual int readCommand(qoMemReader& in, mdefSetupStep& step, int scope);

  // Resets the definition, then the body version byte, the information
  // record and the lists in section order.
  virtual int readBody(qoMemReader& in, mdefDef& definition);
  // The whole file into the definition; a file that fails its magic or
  // version leaves the definition untouched.
  virtual int load(qoStr path, mdefDef& definition);
  // Only the information record, into info (reset first; left at its
  // defaults on any error). What follows the record is not looked at.
  virtual int loadHeader(qoStr path, mdefInfo& info);

protected:
  // The file's bytes and its magic and format version checked; the reader
  // then stands on the body. The caller frees *bytes (delete[]).
  int openFile(qoStr path, unsigned char** bytes, int* size);
  // A stored text; the empty text when the file ends first (in.failed).
  qoStr readText(qoMemReader& in);
  // A list's version byte and count; 20002 when the count is negative or
  // asks for more than the bytes left at minBytes per record.
  int readCount(qoMemReader& in, bool fourBytes, int minBytes, int* count);
  // An item count that follows its record's own fields, without a version
  // byte of its own; checked as readCount's.
  int readItemCount(qoMemReader& in, bool fourBytes, int minBytes, int* count);
  // What a record's reads came to: 20002 once the file has ended.
  int endOf(const qoMemReader& in);
  // 20008, logged.
  int noMemory();
  // Reads count records into fresh entries made by make(), handing each to
  // keep() only once it is read whole; an entry that fails is deleted. keep
  // answers false when the list could not take it (the list deletes it).
  template <class T, class Make, class Read, class Keep>
  int readEntries(int count, Make make, Read read, Keep keep) {
    int result = 0;
    for (int i = 0; result == 0 && i < count; ++i) {
      T* entry = make();
      if (!entry) return noMemory();
      result = read(*entry);
      if (result != 0) {
        delete entry;
      } else if (!keep(entry)) {
        result = noMemory();
      }
    }
    return result;
  }
  // A stored reference: its presence byte and, when present, its position
  // (4 bytes when wide, else 2). -1 when absent; 20002 through in.failed.
  int readRef(qoMemReader& in, bool wide);
  // The segment list of a scope in the definition being read; none for
  // any other scope.
  const mdefSegmentList* segmentsOf(int scope) const;
  // The fields after a command's code, the same for system and channel
  // commands; the segment reference resolves in the scope given.
  template <class Command>
  int readCommandFields(qoMemReader& in, Command& command, int scope);
  // An optional command: its presence byte, then the record through read.
  template <class Command>
  int readOptionalCommand(qoMemReader& in, Command** command, int (mdefMidi::*read)(qoMemReader&, Command&));

  mdefDef* m_definition;  // while reading; not owned
};
