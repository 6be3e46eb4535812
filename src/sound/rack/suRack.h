#pragma once
// The sound rack: one program-wide object (createGlobal, instance,
// destroyGlobal) owning the module slots in rack order and the built-in
// sound source's workstation. The score, files and windows reach a module
// through it by the slot's name. The program-wide rack answers the
// settings' module questions (qoaRackLookup). Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoaRackLookup.h"
#include "suWs.h"

class mdefDef;
class suRackModuleSlot;

class suRack : public qoaRackLookup {
public:
  suRack();
  suRack(const suRack&) = delete;
  suRack& operator=(const suRack&) = delete;

  ~suRack() override;
  // Takes the slot, appended; answers it (none for none).
  virtual suRackModuleSlot* addModule(suRackModuleSlot* slot);
  // Deletes every slot; true.
  virtual bool deleteAllModules();
  virtual int moduleCount() const;
  // None outside the list.
  virtual suRackModuleSlot* moduleAt(int index) const;
  // The first slot whose name equals the text; none for an empty text or
  // when none matches.
  virtual suRackModuleSlot* findModule(qoStr name) const;
  // The definition of the slot findModule gives; none without it.
  virtual mdefDef* findDefinition(qoStr name) const;
  // The name of the first external MIDI module slot (kind 1); empty when
  // the rack has none.
  qoStr defaultModuleName() const override;
  // findModule finds a slot of kind 1.
  bool hasMidiModule(qoStr name) const override;

  // None before createGlobal and after destroyGlobal.
  static suRack* instance();
  // Replaces an earlier instance, which the settings then ask; false when
  // it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<suRackModuleSlot*> modules;  // owned
  qoStr name;                            // the sound environment's name
  suWs workstation;                      // the built-in sound source
};
