#pragma once
// Writes a module definition file (the format of mdefFileFormat.h): the
// frame, the information record and the twenty-one lists in section
// order. One operation per record kind, each the twin of the reader's
// (mdefMidi); each answers 0 or a result code of mdefFileFormat, and the
// first error ends the writing. The whole file is built in memory and
// replaces one at the path only once every byte is ready, so a failed
// save leaves an earlier file as it was.
//
// A text longer than the 255 bytes a stored text holds is cut at 255
// bytes, never inside a double-byte character, and a warning line is
// logged. A list longer than its stored count can tell is refused
// (20009). A reference to an entry its list does not hold is stored as
// absent. Make one per file. Log tag "mdefMidiEdit".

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
class qoByteBuffer;

class mdefMidiEdit : public mdefCodeMap {
public:
  mdefMidiEdit();
  mdefMidiEdit(const mdefMidiEdit&) = delete;
  mdefMidiEdit& operator=(const mdefMidiEdit&) = delete;

  ~mdefMidiEdit() override;
  virtual int writeInfo(qoByteBuffer& out, const mdefInfo& info);
  virtual int writeVendor(qoByteBuffer& out, const mdefVendorInfo& vendor);

  // The information, instrument and parameter sections.
  virtual int writeExFormats(qoByteBuffer& out, const mdefExFormatList& list);
  virtual int writeExFormat(qoByteBuffer& out, const mdefExFormat& format);
  virtual int writeTables(qoByteBuffer& out, const mdefTableList& list);
  virtual int writeTable(qoByteBuffer& out, const mdefTable& table);
  virtual int writeTableItem(qoByteBuffer& out, const mdefTableItem& item);
  virtual int writeOffsetTables(qoByteBuffer& out, const mdefOffsetList& list);
  virtual int writeOffsetTable(qoByteBuffer& out, const mdefOffset& table);
  virtual int writeOffsetItem(qoByteBuffer& out, const mdefOffsetItem& item);
  virtual int writeSegments(qoByteBuffer& out, const mdefSegmentList& list);
  virtual int writeSegment(qoByteBuffer& out, const mdefSegment& segment);
  virtual int writeParam(qoByteBuffer& out, const mdefParam& param);
  virtual int writeOutForm(qoByteBuffer& out, const mdefOutForm* form);
  virtual int writeSegMaps(qoByteBuffer& out, const mdefSegMapList& list);
  virtual int writeSegMap(qoByteBuffer& out, const mdefSegMap& map);
  virtual int writeSegMapPair(qoByteBuffer& out, const mdefSegMapPair& pair);
  virtual int writeTones(qoByteBuffer& out, const mdefToneList& list);
  virtual int writeTone(qoByteBuffer& out, const mdefTone& tone);
  virtual int writeGroups(qoByteBuffer& out, const mdefGroupList& list);
  virtual int writeGroup(qoByteBuffer& out, const mdefGroup& group);
  virtual int writePrograms(qoByteBuffer& out, const mdefProgramList& list);
  virtual int writeProgram(qoByteBuffer& out, const mdefProgram& program);
  virtual int writeKey(qoByteBuffer& out, const mdefKey& key);
  virtual int writeVirtualInsts(qoByteBuffer& out, const mdefVInstList& list);
  virtual int writeVirtualInst(qoByteBuffer& out, const mdefVInst& entry);
  virtual int writeVirtualPercs(qoByteBuffer& out, const mdefVPercList& list);
  virtual int writeVirtualPerc(qoByteBuffer& out, const mdefVPerc& entry);

  // The interface and command sections: scope and params as the reader's.
  // An element of a kind other than 1 to 4 stops the writing with 20011
  // after its version and kind; a page of a kind other than 1 to 3 with
  // 20012 after its common part.
  virtual int writeBankLists(qoByteBuffer& out, const mdefVarMsbLsbParamList& list);
  virtual int writeBankList(qoByteBuffer& out, const mdefVarMsbLsbParamSet& list);
  virtual int writeBankItem(qoByteBuffer& out, const mdefVarMsbLsbType& item);
  virtual int writeProgramLists(qoByteBuffer& out, const mdefVarNoParamList& list);
  virtual int writeProgramList(qoByteBuffer& out, const mdefVarNoParamSet& list);
  virtual int writeProgramItem(qoByteBuffer& out, const mdefVarNoType& item);
  virtual int writeListParams(qoByteBuffer& out, const mdefListItemList& list);
  virtual int writeListParam(qoByteBuffer& out, const mdefListItem& param);
  virtual int writeChStrip(qoByteBuffer& out, const mdefLayoutList& list, int scope);
  virtual int writeChStripItem(qoByteBuffer& out, const mdefLayoutEntry& entry, int scope);
  virtual int writeCells(qoByteBuffer& out, const mdefCellList& list, int scope,
                         const mdefListItemList* params);
  virtual int writeCell(qoByteBuffer& out, const mdefCell& cell, int scope, const mdefListItemList* params);
  virtual int writeElement(qoByteBuffer& out, const mdefKind* element, int scope,
                           const mdefListItemList* params);
  virtual int writeChannelColumn(qoByteBuffer& out, const mdefChannelBinding& column);
  virtual int writeInstSelector(qoByteBuffer& out, const mdefInstBinding& selector);
  virtual int writeParamControl(qoByteBuffer& out, const mdefValueBinding& control, int scope);
  virtual int writeListControl(qoByteBuffer& out, const mdefItemBinding& control,
                            const mdefListItemList* params);
  virtual int writePages(qoByteBuffer& out, const mdefControlList& list);
  virtual int writePage(qoByteBuffer& out, const mdefControlBase* page);
  virtual int writeFixedPagePart(qoByteBuffer& out, const mdefFixedControl& page);
  virtual int writeBankPagePart(qoByteBuffer& out, const mdefVarMsbLsbControl& page);
  virtual int writeProgramPagePart(qoByteBuffer& out, const mdefVarNoControl& page);
  virtual int writeSelector(qoByteBuffer& out, int scope, const mdefSegment* segment, const mdefParam* param,
                            const mdefSetupBlock* block);
  virtual int writeSysCommands(qoByteBuffer& out, const mdefSysCommandList& list);
  virtual int writeOptionalSysCommand(qoByteBuffer& out, const mdefSysCommand* command);
  virtual int writeSysCommand(qoByteBuffer& out, const mdefSysCommand& command);
  virtual int writeChCommands(qoByteBuffer& out, const mdefChCommandList& list);
  virtual int writeOptionalChCommand(qoByteBuffer& out, const mdefChCommand* command);
  virtual int writeChCommand(qoByteBuffer& out, const mdefChCommand& command);
  virtual int writeCommandLists(qoByteBuffer& out, const mdefSetupBlockList& list);
  virtual int writeCommandList(qoByteBuffer& out, const mdefSetupBlock& block);
  virtual int writeCommand(qoByteBuffer& out, const mdefSetupStep& step, int scope);

  // The body version byte, the information record and the lists.
  virtual int writeBody(qoByteBuffer& out, const mdefDef& definition);
  // The whole file, replacing one at path only once every byte is ready.
  virtual int save(qoStr path, const mdefDef& definition);

protected:
  // A stored text: its length byte and bytes, cut as the class comment
  // says. Always 0.
  int writeText(qoByteBuffer& out, qoStr text);
  // A list's version byte and count (4 bytes when wide, else 2); 20009
  // when the count does not fit.
  int writeCount(qoByteBuffer& out, int count, bool wide);
  // An item count that follows its record's own fields, without a version
  // byte of its own; 20009 as writeCount's.
  int writeItemCount(qoByteBuffer& out, int count, bool wide);
  // A reference by the entry's position: presence 0 when the position is
  // -1, else presence 1 and the position (4 bytes when wide, else 2).
  void writeRef(qoByteBuffer& out, int position, bool wide);
  // The segment list of a scope in the definition being written; none for
  // any other scope.
  const mdefSegmentList* segmentsOf(int scope) const;
  // The fields after a command's code, the same for system and channel
  // commands; the segment reference in the scope given.
  template <class Command>
  int writeCommandFields(qoByteBuffer& out, const Command& command, int scope);

  const mdefDef* m_definition;  // while writing; not owned
};
