#pragma once
// The in-memory definition of an external MIDI sound module: its
// information record and its instruments (the program list, in table
// order). An instrument is numbered by its place in that list; with its
// mode (1 instrument, 2 drum set) that number makes the two numbers by
// which usage tables ask for its name.

#include "qoPtrList.h"
#include "qoStr.h"
#include "mdefInfo.h"

class mdefProgram;
// Entries the module's channel and parameter state read.
class mdefChCommand;
class mdefControlBase;
class mdefDefaultProgram;
class mdefSegMap;
class mdefSegment;
class mdefSetupBlock;
class mdefTone;
class mdefVarMsbLsbParamSet;
class mdefVarNoParamSet;

class mdefDef {
public:
  mdefDef();
  mdefDef(const mdefDef&) = delete;
  mdefDef& operator=(const mdefDef&) = delete;

  virtual ~mdefDef();
  // Information defaults, no instruments; true.
  virtual bool reset();
  // A new instrument appended; none (logged) when it cannot be made.
  virtual mdefProgram* addProgram(int mode, int program, int bankMsb, int bankLsb, qoStr name);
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

  mdefInfo info;
  qoPtrList<mdefProgram*> programs;  // owned

  // The entries the module's channel and parameter state read, all owned
  // and emptied by reset. Filled in memory: the file reader keeps none of
  // them yet.
  // The program of the four key numbers; none when absent.
  virtual mdefProgram* findProgram(int mode, int program, int bankMsb, int bankLsb) const;
  // The first default-program record of that identifier or mode; none
  // when absent.
  virtual mdefDefaultProgram* findDefaultProgram(int id) const;
  virtual mdefDefaultProgram* firstDefaultProgramOfMode(int mode) const;

  qoPtrList<mdefTone*> tones;
  qoPtrList<mdefSegment*> chSegments;    // one parameter set per channel
  qoPtrList<mdefSegment*> noteSegments;  // one per channel and note
  qoPtrList<mdefSegMap*> segMaps;
  qoPtrList<mdefSetupBlock*> setupBlocks;
  qoPtrList<mdefVarMsbLsbParamSet*> varMsbLsbSets;
  qoPtrList<mdefVarNoParamSet*> varNoSets;
  // The channel's dependency commands, in the order they apply.
  qoPtrList<mdefControlBase*> chControls;
  // The standard controllers, found by number.
  qoPtrList<mdefChCommand*> chCommands;
  qoPtrList<mdefDefaultProgram*> defaultPrograms;

  // ---- Module-wide entries
  // The system parameter groups ("sys" segments), the module's own
  // parameters, in source order.
  qoPtrList<mdefSegment*> sysSegments;
  // The system page list: controller pages (class 1) and effect blocks
  // (class 2 by MSB/LSB, 3 by number) whose select value picks the type.
  qoPtrList<mdefControlBase*> sysControls;
  // ---- end of module-wide entries
};
