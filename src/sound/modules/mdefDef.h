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

class mdefChCommand;
class mdefDefaultProgram;
class mdefOffset;
class mdefProgram;
class qoChoiceList;

class mdefDef {
public:
  // Segment scopes, as the lists are named by.
  enum { kScopeSys = 1, kScopeCh = 2, kScopeNote = 3 };

  mdefDef();
  mdefDef(const mdefDef&) = delete;
  mdefDef& operator=(const mdefDef&) = delete;

  // Resets, so every entry is deleted.
  virtual ~mdefDef();
  // Information defaults, every list emptied with its entries deleted, the
  // scratch tone reset; true.
  virtual bool reset();
  // The same as reset.
  virtual bool clear();
  // Empties out, then appends the segments of the scope in list order (out
  // does not own them); any other scope leaves it empty. True.
  virtual bool listSegments(qoPtrList<mdefSegment*>& out, int scope) const;

  // Positions in the lists, as the definition file stores references:
  // -1 for none or an entry the list does not hold.
  virtual int indexOfInstGroup(const mdefGroup* group) const;
  virtual int indexOfFileGroup(const mdefGroup* group) const;
  virtual int indexOfTone(const mdefTone* tone) const;
  virtual int indexOfTable(const mdefTable* table) const;
  // scope: kScopeSys, kScopeCh or kScopeNote; -1 for any other.
  virtual int indexOfSegment(int scope, const mdefSegment* segment) const;
  virtual int indexOfBankList(const mdefVarMsbLsbParamSet* list) const;
  virtual int indexOfProgramList(const mdefVarNoParamSet* list) const;
  // The entries at those positions; none outside the list.
  virtual mdefGroup* instGroupAt(int index) const;
  virtual mdefGroup* fileGroupAt(int index) const;
  virtual mdefTone* toneAt(int index) const;
  virtual mdefTable* tableAt(int index) const;
  virtual mdefSegment* segmentAt(int scope, int index) const;
  virtual mdefVarMsbLsbParamSet* bankListAt(int index) const;
  virtual mdefVarNoParamSet* programListAt(int index) const;

  // Empties choices, then an entry of empty text and value "0", then each
  // table's name with its position + 1; only the current table's entry is
  // selected (none when current is none or not listed). True.
  virtual bool fillTableChoices(qoChoiceList& choices, const mdefTable* current) const;
  virtual bool fillOffsetTableChoices(qoChoiceList& choices, const mdefOffset* current) const;
  // Empties choices, then the control types 1 to 3 with their names. True.
  virtual bool fillControlTypeChoices(qoChoiceList& choices) const;
  // A segment, or a parameter, is about to be removed: the value controls
  // on the system pages, then on the channel pages, drop their references
  // to it. True.
  virtual bool forgetSegment(const mdefSegment* segment);
  virtual bool forgetParam(const mdefParam* param);
  // A group of either group list, or a tone, is about to be removed: every
  // program referring to it drops the reference (and a tone's system and
  // channel pages become pages of every tone). True.
  virtual bool forgetGroup(const mdefGroup* group);
  virtual bool forgetTone(const mdefTone* tone);

  // What the MIDI module asks of its definition.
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
  // The segment list of a scope; none for any other scope.
  virtual const mdefSegmentList* segmentList(int scope) const;

  mdefInfo info;
  mdefExFormatList exFormats;
  mdefToneList tones;
  mdefGroupList instGroups;
  mdefGroupList fileGroups;  // the second grouping, from outside instrument lists
  mdefProgramList programs;  // in table order: an instrument's number is its place
  mdefTableList tables;
  mdefOffsetList offsetTables;
  // The system parameter groups, the module's own parameters; one
  // parameter set per channel; one per channel and note.
  mdefSegmentList sysSegments;
  mdefSegmentList chSegments;
  mdefSegmentList noteSegments;
  mdefSegMapList segMaps;
  mdefVarMsbLsbParamList bankLists;
  mdefVarNoParamList programLists;
  mdefLayoutList chStrip;  // the channel strip's columns
  // A tone entry of the definition's own, beside the tone list; nothing
  // fills or stores it, reset empties it.
  mdefTone scratchTone;
  // The system pages: fixed pages (class 1) and effect blocks (class 2 by
  // MSB/LSB, 3 by number) whose select value picks the type.
  mdefControlList sysPages;
  mdefControlList chPages;
  mdefSysCommandList sysCommands;
  // The standard controllers, found by number.
  mdefChCommandList chCommands;
  mdefSetupBlockList commandLists;
  // Standard instrument and drum codes mapped to the module's programs.
  mdefVInstList virtualInsts;
  mdefVPercList virtualPercs;
  // Not stored: the file keeps an instrument column's three commands as
  // copies, and the definition owns the copies read back, which belong to
  // no command list.
  qoPtrList<mdefChCommand*> selectorCommands;  // owned
  // Filled in memory only: the file reader keeps none.
  qoPtrList<mdefDefaultProgram*> defaultPrograms;  // owned
};
