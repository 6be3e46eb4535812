#pragma once
// Score files of the older formats that the file service does not read
// itself (major version other than 9): the text scores (a first line
// beginning "QOMVA") and the binary containers of versions 7.1 to 8.14.
// The probe and the reader of the file's version fill this object's record
// store; the store is then converted into a score payload of body format 0
// in memory, which the payload reader of binary scores reads into the
// score, and a few version-dependent fix-ups follow. Print presets of the
// text formats pass through the same store into a print layout. Made for
// one read.
//
// Every write operation appends to the buffer and answers 0 or the result
// code that ends the conversion (12 a part of no known kind, 14 an item
// index without an item type, 16 a list too long for its count field); the
// first nonzero code is passed up unchanged. The implementation is split
// by section: qofTextScoreFile.cpp (read, score-wide sections, bar list,
// fix-ups), ...Parts.cpp (parts, bars, items, channels), ...Rack.cpp (the
// sound-rack section and module setups), ...Print.cpp (print layout and
// print presets).

#include "mdefCodeMap.h"
#include "qofCodeTable.h"
#include "qofCodec.h"
#include "qofData.h"
#include "qoStr.h"
#include "qofNamedGroups.h"

class qoByteBuffer;
class qoFsMem;
class qoWin;
class qoWinStatus;
class qocPrintLayout;
class qocScore;
class qofDataRec147;
class qofDataRec148;
class qofDataRec155;
class qofDataRec159;
class qofDataRec195;
class qofDataRec197;
class qofDataRec198;
class qofDataRec199;
class qofItemPropList;
class qofKeyEntry;
class qofKeyGroup;
class qofPropEntry;
class qofValueArray;
class qofValueArrayList;

class qofTextScoreFile : public qofCodec {
public:
  // The probe found no score file (its own message has been shown).
  static const int notAScore = 8;
  // The file is newer than 8.14, the last version these readers know.
  static const int versionTooNew = 6;
  // Conversion codes.
  static const int unknownPartKind = 12;
  static const int unknownItemIndex = 14;
  static const int listTooLong = 16;
  // Print presets: a version that is neither 7.01 nor 8.x, and a preset
  // the text reader could not read.
  static const int presetVersionUnknown = 7;
  static const int presetNotRead = 9;

  qofTextScoreFile();
  ~qofTextScoreFile() override;

  // Part line code 0, 1, 2 to staff kind 1, 2, 3; any other 0.
  virtual int staffKindFromLineCode(int lineCode);
  // Module effects of the GS format: the key of an effect parameter
  // address ("" for an address not known), and the offset added to its
  // stored value.
  virtual qoStr gsEffectKey(int high, int middle, int low);
  virtual int gsEffectValueOffset(int high, int middle, int low);
  // The values of one effect group read on from the setup data stream.
  virtual int convertEffectGroup(qofValueArrayList& values, qoStr group, qoFsMem& stream);
  // The effect values of a GS module's setup data. 0.
  virtual int convertModuleEffects(qofNamedGroup& setup, qoStr moduleName, qoFsMem& stream);
  // Empties the setup and fills it from the store: effects and channels.
  virtual int buildModuleSetup(qofNamedGroup& setup, qoStr name);
  // Item parameter forms P1 to P5; an absent entry writes the form's zeros.
  virtual int writeParamForm1(qoByteBuffer& out, const qofPropEntry* entry);
  virtual int writeParamForm2(qoByteBuffer& out, const qofPropEntry* entry);
  virtual int writeParamForm3(qoByteBuffer& out, const qofPropEntry* entry);
  virtual int writeParamForm4(qoByteBuffer& out, const qofPropEntry* entry);
  virtual int writeParamForm5(qoByteBuffer& out, const qofPropEntry* entry);
  // Long-out sub-kind to its stored code, and to the parameter number the
  // text readers keep its value under (not carried into the payload).
  virtual int longOutStoredKind(int subKind);
  virtual int longOutParamNumber(int subKind);
  // Fix-ups after the payload was read; each answers true.
  virtual bool removeFootBars(qocScore* score);
  virtual bool closeHeaderRuns(qocScore* score);
  virtual bool removeKindlessParts(qocScore* score);
  virtual bool setNoteParamFlags(qocScore* score);
  // The sound-rack section, one level each.
  virtual int writeEnvironmentName(qoByteBuffer& out);
  virtual int writeRackModules(qoByteBuffer& out);
  virtual int writeRackSlots(qoByteBuffer& out);
  virtual int writeRackSlot(qoByteBuffer& out, qofDataRec159& binding, qofDataRec199& port);
  virtual int writeSlotModule(qoByteBuffer& out, qofDataRec199& port);
  virtual int writeModuleSetups(qoByteBuffer& out);
  virtual int writeModuleSetup(qoByteBuffer& out, qofNamedGroup& setup);
  virtual int writeSetupPorts(qoByteBuffer& out, qofNamedGroup& setup);
  virtual int writeSetupPort(qoByteBuffer& out, qofKeyGroup& port);
  virtual int writeSetupChannels(qoByteBuffer& out, qofKeyGroup& port);
  virtual int writeSetupChannel(qoByteBuffer& out, qofKeyEntry& channel);
  virtual int writeSetupValues(qoByteBuffer& out, qofValueArrayList& values);
  virtual int writeSetupValue(qoByteBuffer& out, qofValueArray& value);
  // The whole payload of body format 0, appended to out.
  virtual int convertScore(qoByteBuffer& out);
  virtual int writeScoreInformation(qoByteBuffer& out);
  virtual int writeScoreOptions(qoByteBuffer& out);
  virtual int writeTemperament(qoByteBuffer& out);
  virtual int writePrintLayout(qoByteBuffer& out);
  virtual int writePartList(qoByteBuffer& out);
  virtual int writePart(qoByteBuffer& out, qofDataRec197& part);
  virtual int writeConductorSection(qoByteBuffer& out);
  virtual int writeNormalSection(qoByteBuffer& out, qofDataRec197& part);
  virtual int writeDrumSection(qoByteBuffer& out, qofDataRec197& part);
  virtual int writeVariations(qoByteBuffer& out, int assignment);
  virtual int writeVariation(qoByteBuffer& out, qofDataRec198& channel);
  virtual int writeDrumEntries(qoByteBuffer& out, int assignment);
  virtual int writeDrumEntry(qoByteBuffer& out, qofDataRec198* channel);
  // The version-0 embedded sound setting; either may be none.
  virtual int writeEmbeddedSound(qoByteBuffer& out, qofDataRec198* channel, qofDataRec155* named);
  virtual int writeDynamics(qoByteBuffer& out, qofDataRec198* channel);
  virtual int writeBarList(qoByteBuffer& out);
  virtual int writeBar(qoByteBuffer& out, qofDataRec147& unit);
  virtual int writeBarContents(qoByteBuffer& out, int partIndex);
  virtual int writeBarItems(qoByteBuffer& out, int partIndex, qofDataRec147& unit);
  virtual int serialiseItem(qoByteBuffer& out, qofDataRec148& item);
  virtual int writeSpanItems(qoByteBuffer& out, int partIndex);
  virtual int serialiseSpanItem(qoByteBuffer& out, qofDataRec195& item);
  virtual int writeSoundRack(qoByteBuffer& out);
  // Reads the score file at path into score: 0, or a result code. A binary
  // container the store refuses answers the store's failure code (never a
  // store converted as if it were the file). The progress window shows the
  // payload reader's stages; the owner window owns the readers' messages.
  // Either may be none.
  virtual int read(qoWinStatus* progress, qoWin* owner, qoStr path, qocScore* score);
  // The second half of read: converts the filled store into score as a
  // file of version major.minor (its fix-ups depend on it), through the
  // payload reader of binary scores.
  virtual int convertInto(qoWinStatus* progress, qocScore* score, int major, int minor);
  // Reads a print preset of the text formats (7.01 or 8.x, the version the
  // caller's probe found) into layout: 0, or a result code.
  virtual int readPrintPreset(qoStr path, int major, int minor, qocPrintLayout* layout);
  // The text-format print preset reader: fills the store from the preset
  // file. Its file layout is not known to this program yet, so it answers
  // false and such presets are refused (presetNotRead).
  virtual bool readPresetRecords(qoStr path);

  // Handed to the readers; what they put into it is what is converted.
  qofData store;
  qofCodeTable codes;
  mdefCodeMap codeMap;
  // The module setups, filled while the rack slots are written.
  qofNamedGroups moduleSetups;

private:
  // The item data of a bar item of the type from its data block and
  // parameters; *known false when the type has no row of its own.
  int writeItemData(qoByteBuffer& out, int type, qoFsMem& data, qofItemPropList& params, bool* known);
};
