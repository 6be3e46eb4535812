#pragma once
// The controller messages of one parameter set: one per output form of
// its segment, made by the module and bound to the module, or to a port
// and channel (and note) of it. Owning.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutForm;
class midiCtrlMsg;
class midiModule;

class midiParamMsgList {
public:
  midiParamMsgList();
  midiParamMsgList(const midiParamMsgList&) = delete;
  midiParamMsgList& operator=(const midiParamMsgList&) = delete;
  virtual ~midiParamMsgList();

  // Clear, then one message per form that the module can make, bound as
  // named. True.
  virtual bool buildForModule(const qoPtrList<mdefOutForm*>& forms, midiModule* module);
  virtual bool buildForChannel(const qoPtrList<mdefOutForm*>& forms, midiModule* module, int port, int channel);
  virtual bool buildForNote(const qoPtrList<mdefOutForm*>& forms, midiModule* module, int port, int channel,
                            int note);
  // Destroys every message; true.
  virtual bool clear();
  // Takes the message (false, the message destroyed, when it cannot).
  virtual bool append(midiCtrlMsg* message);
  // None outside the list.
  virtual midiCtrlMsg* messageAt(int index) const;
  // The first message of that name; none when absent.
  virtual midiCtrlMsg* findByName(qoStr name) const;
  // The first message named like the form; none for no form.
  virtual midiCtrlMsg* findByNameOf(const mdefOutForm* form) const;

  int count() const;

  qoPtrList<midiCtrlMsg*> messages;  // owned
};
