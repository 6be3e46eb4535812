#pragma once
// What the program knows of one MIDI channel (0-15) of one input of an
// external module: the selected program (mode and the standard
// controllers 1 bank MSB, 2 bank LSB, 3 program), the channel's and its
// notes' parameter values, the standard controller table, the note meter
// and the channel's note message. It sends the program selection,
// applies the definition's dependency commands (a select value picks a
// type whose items switch other parameters on and set them), releases
// the pedals and saves its values into a channel record. Missing
// definition entries never fail loudly: lookups answer none or "".

#include "midiCtrlMsgNote.h"
#include "midiCtrlTable.h"
#include "midiNoteMeter.h"
#include "midiNoteSetList.h"
#include "midiParamSetList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefControlBase;
class mdefDef;
class mdefListItem;
class mdefParam;
class mdefProgram;
class mdefSegMap;
class mdefSegment;
class mdefSetupBlock;
class mdefSetupStep;
class mdefTone;
class mdefVarMsbLsbControl;
class mdefVarNoControl;
class midiChannelState;
class midiModule;
class midiModulePort;
class midiParamSetChannel;
class midiParamSetNote;
class midiParamValues;

class midiModuleChannel {
public:
  // The pedal controllers released before and resent after a silence.
  enum { kHold = 21, kSostenuto = 22, kFreeze = 24 };

  midiModuleChannel();
  midiModuleChannel(const midiModuleChannel&) = delete;
  midiModuleChannel& operator=(const midiModuleChannel&) = delete;
  virtual ~midiModuleChannel();

  // Builds the sets, note message and controller table from the module's
  // definition, takes the default program of the channel's mode (stored,
  // not sent) and applies the dependency commands without sending; true.
  virtual bool attach(midiModule* module, int portIndex, int channel);
  // Back to the empty state; true.
  virtual bool reset();
  // Every variable parameter the block names loses its export flag; true.
  virtual bool clearExport(const mdefSetupBlock* group);
  // Each item's array (set name mapped through the map when it has the
  // name) is switched on, and with the set flag takes the item's value.
  virtual bool applyAssignments(const qoPtrList<mdefListItem*>& items, const mdefSegMap* map, bool setValues);
  // Variable controls by class (2 pair, 3 single); others answer true.
  virtual bool applyCommand(const mdefControlBase* command, bool setValues, bool sendValues);
  virtual bool applyCommandList(const qoPtrList<mdefControlBase*>& commands, bool setValues, bool sendValues);
  // The type of the select value's MSB/LSB pair (v / 128, v mod 128), or
  // of the whole value; false when the command may not apply (extended
  // effects off) or its set, select value or type is missing: then only
  // the export flags were cleared.
  virtual bool applyPairCommand(const mdefVarMsbLsbControl* command, bool setValues, bool sendValues);
  virtual bool applySingleCommand(const mdefVarNoControl* command, bool setValues, bool sendValues);
  // sendAssignment for every step of the block; true.
  virtual bool sendGroup(const mdefSetupBlock* group);
  // A message made for the step's output form sends the step's exported
  // array; false when the module makes none.
  virtual bool sendAssignment(const mdefSetupStep* step);
  // All notes off, then 0 for hold, sostenuto and freeze; true.
  virtual bool releasePedals();
  // The current values of hold, sostenuto and freeze again; true.
  virtual bool resendPedals();
  // Bank select (when the table has it), then program change. True when
  // the program change reached the device; false when the definition has
  // no program change or the port has no device (the values stand).
  virtual bool sendProgram();
  // The mode and the program's controllers; the bank stays 0 without bank
  // controllers, all but the mode without a program controller. True.
  virtual bool getProgram(mdefProgram& record) const;
  // The definition's program of getProgram's numbers; none without a
  // program controller or such a program.
  virtual mdefProgram* currentProgramEntry() const;
  // Mode and controllers from the record (an extended-effects module
  // turns the channel's switch off), then sendProgram and its answer: the
  // program is the channel's even when nothing could be sent.
  virtual bool setProgram(const mdefProgram& record);
  // The program of the default-program record of that identifier; false
  // when the record or the program is missing.
  virtual bool setDefaultProgram(int id);
  // Channel 9 of a definition that plays drums there.
  virtual bool isDrumChannel() const;
  // "" without a current program.
  virtual qoStr programName() const;
  // "" without a current program or such a key in it.
  virtual qoStr keyName(int key) const;
  virtual bool refreshProgramTone();
  // The tone is about to be destroyed (its programs have dropped it): the
  // channel takes its program's tone again and, when it held that tone,
  // is marked changed so its views stop showing it. True when it held it.
  virtual bool forgetTone(const mdefTone* gone);
  virtual mdefTone* programTone() const;
  // The current program refers to the tone from here on and is sent;
  // false without a current program.
  virtual bool setProgramTone(mdefTone* tone);
  virtual midiParamSetChannel* findChannelSet(qoStr name) const;
  virtual midiParamSetNote* findNoteSet(qoStr name, int note) const;
  // None when the set or the array is missing.
  virtual midiParamValues* channelValues(const mdefSegment* segment, const mdefParam* item) const;
  virtual midiParamValues* noteValues(const mdefSegment* segment, int note, const mdefParam* item) const;
  // None for no segment.
  virtual midiParamSetChannel* channelSetOf(const mdefSegment* segment) const;
  virtual midiParamSetNote* noteSetOf(const mdefSegment* segment, int note) const;
  // The exported channel values, the mode and the switch; false (logged)
  // when a record cannot be made.
  virtual bool saveState(midiChannelState& record) const;
  // The record's values (by name), mode and switch, then sendProgram.
  virtual bool loadState(const midiChannelState& record);
  // The channel's values changed: its views show them again at the next
  // refresh of marked channels (midiModulePort::refreshMarked). True.
  virtual bool markChanged();

  // Set by every operation here that changes the channel's values and by
  // the controls that change them; cleared by the refresh. Interface
  // thread only.
  bool displayChanged;

  midiModule* module;    // not owned
  midiModulePort* port;  // not owned
  int portIndex;
  int channel;  // 0-15; 9 is MIDI channel 10
  int mode;     // 1 instrument, 2 drum
  unsigned char extendFx;
  midiCtrlMsgNote noteMessage;
  midiCtrlTable ctrlTable;
  midiNoteMeter noteMeter;
  midiParamSetList channelSets;
  midiNoteSetList noteSets;
  mdefDef* definition;  // the module's; not owned
  mdefTone* tone;       // the current program's; not owned
};
