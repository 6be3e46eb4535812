#pragma once
// The in-memory definition of an external MIDI sound module: its
// information record and the owning lists of its entries. Entries refer to
// one another by plain pointers into these lists. An instrument is
// numbered by its place in the program list; with its mode (1 instrument,
// 2 drum set) that number makes the two numbers by which usage tables ask
// for its name.

#include "mdefChCommandList.h"
#include "mdefControlList.h"
#include "mdefExFormatList.h"
#include "mdefGroupList.h"
#include "mdefInfo.h"
#include "mdefLayoutList.h"
#include "mdefOffsetList.h"
#include "mdefProgramList.h"
#include "mdefSegMapList.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlockList.h"
#include "mdefSysCommandList.h"
#include "mdefTableList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefVarMsbLsbParamList.h"
#include "mdefVarNoParamList.h"
#include "mdefVInstList.h"
#include "mdefVPercList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefDefaultProgram;
class mdefProgram;

class mdefDef {
public:
  // Segment scopes, as the lists are named by.
  enum { kScopeSys = 1, kScopeCh = 2, kScopeNote = 3 };

  mdefDef();
  mdefDef(const mdefDef&) = delete;
  mdefDef& operator=(const mdefDef&) = delete;

  virtual ~mdefDef();
  // Information defaults, every list emptied; true.
  virtual bool reset();
  // A new instrument appended; none (logged) when it cannot be made.
  virtual mdefProgram* addProgram(int kind, int program, int bankMsb, int bankLsb, qoStr name);
  virtual int instrumentCount() const;
  // None outside the list.
  virtual mdefProgram* instrument(int number) const;
  // The number of output ports; never below 0.
  virtual int portCount() const;
  virtual bool drumOnEveryPort() const;
  // out takes the instrument's kind (mode), bank and program values; false,
  // out untouched, for a number outside the list.
  virtual bool instrumentValues(int number, mdefProgram& out) const;
  // The instrument's name when its mode is kind; empty otherwise.
  virtual qoStr instrumentName(int kind, int number) const;

  // The program of the four key numbers; none when absent.
  virtual mdefProgram* findProgram(int mode, int program, int bankMsb, int bankLsb) const;
  // The first default-program record of that identifier or mode; none
  // when absent.
  virtual mdefDefaultProgram* findDefaultProgram(int id) const;
  virtual mdefDefaultProgram* firstDefaultProgramOfMode(int mode) const;

  // Positions in the lists, as the definition file stores references:
  // -1 for none or an entry the list does not hold.
  virtual int indexOfGroup(const mdefGroup* group) const;
  virtual int indexOfCategory(const mdefGroup* category) const;
  virtual int indexOfTone(const mdefTone* tone) const;
  virtual int indexOfTable(const mdefTable* table) const;
  // scope: kScopeSys, kScopeCh or kScopeNote; -1 for any other.
  virtual int indexOfSegment(int scope, const mdefSegment* segment) const;
  virtual int indexOfVarMsbLsbSet(const mdefVarMsbLsbParamSet* set) const;
  virtual int indexOfVarNoSet(const mdefVarNoParamSet* set) const;
  // The entries at those positions; none outside the list.
  virtual mdefGroup* getGroup(int index) const;
  virtual mdefGroup* getCategory(int index) const;
  virtual mdefTone* getTone(int index) const;
  virtual mdefTable* getTable(int index) const;
  virtual mdefSegment* getSegment(int scope, int index) const;
  virtual mdefVarMsbLsbParamSet* getVarMsbLsbSet(int index) const;
  virtual mdefVarNoParamSet* getVarNoSet(int index) const;
  // The segment list of a scope; none for any other scope.
  virtual const mdefSegmentList* segmentList(int scope) const;
  // A segment, or a parameter, is about to be removed: the bindings of the
  // system controls, then of the channel controls, drop their references
  // to it. True.
  virtual bool forgetPrimary(const mdefSegment* segment);
  virtual bool forgetSecondary(const mdefParam* param);

  mdefInfo info;
  mdefExFormatList exFormats;
  mdefToneList tones;
  mdefGroupList groups;
  mdefGroupList categories;  // the second group list
  mdefProgramList programs;  // in table order: an instrument's number is its place
  mdefTableList tables;
  mdefOffsetList offsets;
  // The system parameter groups, the module's own parameters; one
  // parameter set per channel; one per channel and note.
  mdefSegmentList sysSegments;
  mdefSegmentList chSegments;
  mdefSegmentList noteSegments;
  mdefSegMapList segMaps;
  mdefVarMsbLsbParamList varMsbLsbSets;
  mdefVarNoParamList varNoSets;
  mdefLayoutList layout;  // the channel strip's columns
  // A tone entry of the definition's own, beside the tone list; nothing
  // fills it yet, reset empties it.
  mdefTone tone;
  // The system page list: controller pages (class 1) and effect blocks
  // (class 2 by MSB/LSB, 3 by number) whose select value picks the type.
  mdefControlList sysControls;
  // The channel's dependency commands, in the order they apply.
  mdefControlList chControls;
  mdefSysCommandList sysCommands;
  // The standard controllers, found by number.
  mdefChCommandList chCommands;
  mdefSetupBlockList setupBlocks;
  // Standard instrument and drum codes mapped to the module's programs.
  mdefVInstList vInsts;
  mdefVPercList vPercs;
  // Filled in memory only: the file reader keeps none.
  qoPtrList<mdefDefaultProgram*> defaultPrograms;  // owned
};
