#pragma once
// The typed record store through which scores of the older formats pass:
// one record list per record kind, filled by the text readers or loaded as
// a typed-record file, then read by the conversion into the score payload.
// It makes records from their kind codes, finds, counts, collects and sorts
// them, makes the single record of a few kinds on first request, and builds
// the effect setup blocks of GS modules.
//
// Lists 0 to 27 hold the text readers' working records (no kind code; the
// base's file operations never reach them); lists 28 to 69 hold one coded
// kind each (kCodedKinds). The store owns every record appended to a list.
//
// Lookups answer the first match in list order, or none, -1 or the empty
// text; a miss is not an error. A field held as a byte is compared with its
// sign (a stored 255 matches -1), texts byte for byte. Collects empty the
// caller's list first and keep the store's order; the records stay the
// store's. One thread at a time; nothing here locks.

#include "qoDataRecord.h"
#include "qoDataStore.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qoFsFmt;
class qoWin;
class qofArtMidiRec;
class qofArtRec;
class qofArtVstRec;
class qofAudioChPrmRec;
class qofAudioChRec;
class qofAudioPortRec;
class qofAudioRackChRec;
class qofChannelRec;
class qofDataRec142;
class qofDataRec148;
class qofDataRec150;
class qofDataRec154;
class qofDataRec155;
class qofDataRec159;
class qofDataRec160;
class qofDataRec161;
class qofDataRec174;
class qofDataRec175;
class qofDataRec176;
class qofDataRec180;
class qofDataRec181;
class qofDataRec182;
class qofDataRec192;
class qofDataRec193;
class qofDataRec194;
class qofDataRec195;
class qofDataRec197;
class qofDataRec198;
class qofDataRec199;
class qofDataRec231;
class qofDataRec232;
class qofEffectMessage;
class qofEffectParamRec;
class qofLocalChPrmRec;
class qofLocalChRec;
class qofMidiChRec;
class qofMidiPortRec;
class qofPartDrumRec;
class qofPartRec60;
class qofRackSlotRec;
class qofSpareRec;
class qofSymbolParamRec;
class qofVstRec;

class qofData : public qoDataStore {
public:
  // The lists by position; the text section each working list holds is
  // named after it.
  enum {
    kPartEntryList = 0,           // qofPartRec, "format" part groups
    kChannelEntryList = 1,        // qofChannelRec, "format" lines
    kSpareList2 = 2,              // qofSpareRec
    kSpareList3 = 3,              // qofSpareRec
    kMixUnitList = 4,             // qofMixUnitRec, "mix.0600"
    kPlugStateList = 5,           // qofPlugStateRec
    kSymbolParamList = 6,         // qofSymbolParamRec, "symbol.prm"
    kPartList = 7,                // qofPartRec60, "part"
    kPartDrumList = 8,            // qofPartDrumRec, "part.drum"
    kEmptyList = 9,               // stays empty
    kArtList = 10,                // qofArtRec, "art"
    kArtMidiList = 11,            // qofArtMidiRec, "art.midi"
    kArtVstList = 12,             // qofArtVstRec, "art.vst"
    kArtLocalList = 13,           // qofArtLocalRec, "art.local"
    kMidiPortList = 14,           // qofMidiPortRec, "midi.port"
    kMidiChannelList = 15,        // qofMidiChRec, "midi.ch"
    kRackSlotList = 16,           // qofRackSlotRec, "midi.ch.prm"
    kEffectParamList = 17,        // qofEffectParamRec
    kAudioPortList = 18,          // qofAudioPortRec, "audio.port"
    kAudioRackChannelList = 19,   // qofAudioRackChRec, "audio.rack.ch"
    kAudioChannelList = 20,       // qofAudioChRec, "audio.ch"
    kAudioChannelParamList = 21,  // qofAudioChPrmRec, "audio.ch.prm"
    kVstList = 22,                // qofVstRec, "vst"
    kVstBankList = 23,            // qofVstBankRec, "vst.bank"
    kVstBankDataList = 24,        // qofVstBankDataRec, "vst.bank.data"
    kVstParamList = 25,           // qofVstPrmRec, "vst.prm"
    kLocalChannelList = 26,       // qofLocalChRec, "local.ch"
    kLocalChannelParamList = 27,  // qofLocalChPrmRec, "local.ch.prm"
    kFirstCodedList = 28,
    kListCount = 70
  };
  // The coded kinds in list order: kCodedKinds[i] is held by list 28 + i.
  static const int kCodedKindCount = 42;
  static const int kCodedKinds[kCodedKindCount];

  qofData();
  // Destroys the lists in reverse order, every record with them.
  ~qofData() override;

  // Keeps the code for failure(); false.
  bool fail(int code) override;
  // A new record of the kind with its defaults, not put into any list; none
  // for a code without a kind and when memory runs out.
  qoDataRecord* prototype(int kind) override;
  // The same as list: every coded kind has its list from the start.
  qoDataRecordList* createList(int kind) override;
  // Empties the kind's list; false (nothing done) for a code without one.
  bool prepareKind(int kind) override;
  // The list of a coded kind (lists 28 to 69); none for any other code.
  qoDataRecordList* list(int kind) override;
  // A file that fails anywhere leaves every listed kind empty: a damaged
  // file never counts as partly read.
  bool read(FILE* file, int width, const qoStr& magic, int* major, int* minor, const int* kinds) override;

  // Writes one group of a setup data block: the 16-bit count, then each
  // message's kind byte, three address bytes and data byte. True.
  virtual bool writeEffectMessages(qoFsFmt& stream, const qoPtrList<qofEffectMessage*>& messages);
  // Code 1 is no error and shows nothing; any other code shows
  // "エラーが発生しました。(ERR:%d)\n" in the error box over owner. False.
  virtual bool reportError(qoWin* owner, int code);
  // Item list (kind 148) by offset, unit, then its two numbers; records
  // with equal keys may end in any order. True.
  virtual bool sortItemsByPlace();
  // Item list by item index. True.
  virtual bool sortItemsByIndex();
  // A rack slot of the source channel's port and channel with key and
  // value, appended to list 16; none when memory runs out.
  virtual qofRackSlotRec* addRackSlot(const qofMidiChRec& source, qoStr key, qoStr value);
  // A new item record whose item index is the count of items before it,
  // appended; none when memory runs out. The text is not used.
  virtual qofDataRec148* newItem(qoStr text);
  // A symbol parameter appended to list 6; none when memory runs out.
  virtual qofSymbolParamRec* addSymbolParam(int number, qoStr name, qoStr value);
  virtual qofSymbolParamRec* addSymbolParamName(int number, qoStr name);
  // buildGsEffectSetup for the modules "Roland SC-D70" and "GS" (exact
  // names); none for any other module.
  virtual qofDataRec174* buildModuleEffectSetup(qoStr moduleName, int blockNumber, int paramKey);
  // A new setup data block of the number, appended before it is filled,
  // holding the messages of list 17's parameters of the key: form byte 0,
  // then the reverb, chorus, delay and equaliser groups. None only when
  // memory runs out.
  virtual qofDataRec174* buildGsEffectSetup(int blockNumber, int paramKey);
  // Named settings (kind 155) by the second or third of their three
  // numbers: the index, or -1.
  virtual int indexOfNamedSettingBySecondInt(int number);
  // List 1 by its channel byte (signed).
  virtual qofChannelRec* findFormatLineByByte(int number);
  // List 2 by its eighth number.
  virtual qofSpareRec* findList2Record(int number);
  // List 3 by its first number.
  virtual bool collectList3(qoPtrList<qofSpareRec*>& out, int number);
  // List 14 by port number.
  virtual qofMidiPortRec* findMidiPort(int number);
  // List 15 by port number and channel.
  virtual qofMidiChRec* findMidiChannel(int port, int channel);
  // List 17 by key and name.
  virtual qofEffectParamRec* findEffectParam(int key, qoStr name);
  // List 18 by port number, or by the number after its name.
  virtual qofAudioPortRec* findAudioPort(int number);
  virtual qofAudioPortRec* findAudioPortBySecond(int number);
  // List 20 by port number and channel.
  virtual qofAudioChRec* findAudioChannel(int port, int channel);
  // List 7 by its first or its second number.
  virtual qofPartRec60* findPartLine(int number);
  virtual qofPartRec60* findPartLineBySource(int number);
  // The index of that very record in list 8 (identity, not equal content);
  // -1 when it is not there.
  virtual int indexOfPartDrum(const qoDataRecord* record);
  // List 8 by part index (a), sound number (b), head kind (c) and
  // direction (d): its second, seventh, fifth and sixth numbers.
  virtual qofPartDrumRec* findPartDrum(int a, int b, int c, int d);
  // List 8 by its third number.
  virtual qofPartDrumRec* findPartDrumByThird(int number);
  // List 10 by articulation number.
  virtual qofArtRec* findArt(int number);
  virtual int indexOfNamedSettingByThirdInt(int number);
  // Lists 11 and 12 by articulation number.
  virtual qofArtMidiRec* findArtMidi(int number);
  virtual qofArtVstRec* findArtVst(int number);
  // List 19 by port number and channel, or by its port link.
  virtual qofAudioRackChRec* findRackChannel(int port, int channel);
  virtual qofAudioRackChRec* findRackChannelByLink(int link);
  // The port's rack channels 0 to 15, in channel order (at most 16).
  virtual bool collectRackChannels(qoPtrList<qofAudioRackChRec*>& out, int port);
  // List 26 by channel number; list 27 collected by channel number.
  virtual qofLocalChRec* findLocalChannel(int number);
  virtual bool collectLocalChannelParams(qoPtrList<qofLocalChPrmRec*>& out, int number);
  // List 16 collected by port number and channel.
  virtual bool collectRackSlots(qoPtrList<qofRackSlotRec*>& out, int port, int channel);
  // List 21 collected by port number and channel.
  virtual bool collectAudioChannelParams(qoPtrList<qofAudioChPrmRec*>& out, int port, int channel);
  // Kind 199 by its link number.
  virtual qofDataRec199* findPortByLink(int link);
  // The port link of findRackChannel; -1 when there is none.
  virtual int rackChannelLink(int port, int channel);
  // List 22 by plug-in number, or by its fifth text.
  virtual qofVstRec* findVst(int number);
  virtual qofVstRec* findVstByName(qoStr name);
  // The number of the first texts entry (kind 175) of the link; -1 when
  // there is none.
  virtual int textsEntryNumberByLink(int link);
  // Kind 161 by its first further number.
  virtual qofDataRec161* findTwoPointEntryByInt(int number);
  // A copy of the value of the first symbol parameter of the number and
  // name; the empty text when there is none.
  virtual qoStr symbolParamValue(int number, qoStr name);
  // Items (kind 148) of the offset and unit.
  virtual bool collectItemsAt(qoPtrList<qofDataRec148*>& out, int offset, int unit);
  // Kind 195 by part index (the first of its four numbers).
  virtual bool collectBlockItems(qoPtrList<qofDataRec195*>& out, int partIndex);
  // Get-or-create: the first record of the kind, made with its defaults
  // and appended when the list is empty; none only when memory runs out.
  virtual qofDataRec193* needComment();
  virtual qofDataRec142* needHeader();
  virtual qofDataRec232* needScoreInfo();
  virtual qofDataRec192* needScoreParams();
  virtual qofDataRec150* needTemperament();
  // The first record of the kind; none when there is none.
  virtual qofDataRec142* firstHeader();
  virtual qofDataRec232* firstScoreInfo();
  virtual qofDataRec192* firstScoreParams();
  virtual qofDataRec150* firstTemperament();
  // Kind 199 by number or device name.
  virtual qofDataRec199* findPort(int number);
  virtual qofDataRec199* findPortByDevice(qoStr name);
  // Kind 159 by port number or module name.
  virtual qofDataRec159* findModuleBinding(int portNumber);
  virtual qofDataRec159* findModuleBindingByName(qoStr name);
  // Kind 160 by code.
  virtual qofDataRec160* findDeviceBindingByCode(int code);
  // Kind 161 by value 2.
  virtual qofDataRec161* findTwoPointEntry(int number);
  // Kind 174 by number.
  virtual qofDataRec174* findSetupBlock(int number);
  // The records of list 8 of the part index (their second number).
  virtual int countPartDrumsOf(int partIndex);
  // Kind 231 by number.
  virtual qofDataRec231* findAssignment(int number);
  // Kind 198 by value 2; by value 1 (a) and number (b); by value 1 with
  // code 1.
  virtual qofDataRec198* findChannelByValue2(int number);
  virtual qofDataRec198* findChannel(int value1, int number);
  virtual qofDataRec198* findChannelOfCode1(int value1);
  // Kind 198 collected by value 1 and code.
  virtual bool collectChannels(qoPtrList<qofDataRec198*>& out, int value1, int code);
  // Kind 155 collected by name.
  virtual bool collectNamedSettings(qoPtrList<qofDataRec155*>& out, qoStr name);
  // Kind 154 by its second number.
  virtual qofDataRec154* findDrumNote(int number);
  // Kind 155 by name and both flags, by both flags, or by number; the flags
  // compare as signed bytes.
  virtual qofDataRec155* findNamedSettingAt(qoStr name, int firstFlag, int secondFlag);
  virtual qofDataRec155* findNamedSettingByFlags(int firstFlag, int secondFlag);
  virtual qofDataRec155* findNamedSetting(int number);
  // Kind 175 by number.
  virtual qofDataRec175* findTextsEntry(int number);
  // Kind 176 by number; need appends one of that number when none has it
  // (none only when memory runs out).
  virtual qofDataRec176* findPlugParams(int number);
  virtual qofDataRec176* needPlugParams(int number);
  // Kind 180 by third (a) and first (b) number; 181 by first and second;
  // 182 by first.
  virtual qofDataRec180* findAudioIns(int third, int first);
  virtual qofDataRec181* findAudioSnd(int first, int second);
  virtual qofDataRec182* findAudioTotal(int first);
  // The index of the first record of list 14 of the port name (its first
  // text), -1 when there is none.
  virtual int indexOfMidiPortByName(qoStr name);
  // Kind 197 by part index or source number.
  virtual qofDataRec197* findPart(int partIndex);
  virtual qofDataRec197* findPartBySource(int sourceNumber);
  // The number of distinct values 2 of 0 or more among the MIDI channel
  // settings (kind 198).
  virtual int countChannelGroups();
  virtual qofDataRec197* firstPart();
  virtual qofDataRec194* firstPrintSettings();
  virtual qofDataRec194* needPrintSettings();

  // The code of the last failure of a file operation, 0 before any.
  int failure() const { return m_failure; }

  // By position (the enum above); readers append to the working lists.
  qoDataRecordList lists[kListCount];

  // Hands r to the list; when the list cannot grow (or r is none) r is
  // deleted and none answered, so no record is left without an owner.
  static qoDataRecord* adopt(qoDataRecordList* list, qoDataRecord* r);

private:
  int m_failure;
};
