/*
 * Turns a list of output forms into control messages that the module creates and this list owns.
 * The three build methods share one routine and differ only in the binding they pass: module,
 * channel or single note. Each build empties the list first, so message pointers from an earlier
 * build become invalid.
 */
#include "midiParamMsgList.h"

#include "mdefOutForm.h"
#include "midiCtrlMsg.h"
#include "midiModule.h"
#include "qoTrace.h"

// How a built message is bound: to the module, a channel or a note.
struct midiParamMsgBinding {
  int level;  // 1 module, 2 channel, 3 note
  int port;
  int channel;
  int note;
};

static bool buildMessages(midiParamMsgList& list, const qoPtrList<mdefOutForm*>& forms, midiModule* module,
                          const midiParamMsgBinding& how) {
  list.clear();
  // Without a module the result is an empty list, which still counts as success.
  if (!module) return true;
  for (int i = 0; i < forms.count(); ++i) {
    midiCtrlMsg* message = module->createControl(forms.get(i));
    // A form that yields no message is skipped, so positions can shift: if the second of three
    // forms yields none, message 1 belongs to the third.
    if (!message) continue;
    // Appended before binding: on failure append has already deleted the message, so it must not
    // be touched again.
    if (!list.append(message)) return false;
    if (how.level == 1)
      message->bindModule(module);
    else if (how.level == 2)
      message->bindChannel(module, how.port, how.channel);
    else
      message->bindNote(module, how.port, how.channel, how.note);
  }
  return true;
}

midiParamMsgList::midiParamMsgList() {}

midiParamMsgList::~midiParamMsgList() {
  clear();
}

bool midiParamMsgList::buildForModule(const qoPtrList<mdefOutForm*>& forms, midiModule* module) {
  return buildMessages(*this, forms, module, midiParamMsgBinding{1, 0, 0, 0});
}

bool midiParamMsgList::buildForChannel(const qoPtrList<mdefOutForm*>& forms, midiModule* module, int port,
                                       int channel) {
  return buildMessages(*this, forms, module, midiParamMsgBinding{2, port, channel, 0});
}

bool midiParamMsgList::buildForNote(const qoPtrList<mdefOutForm*>& forms, midiModule* module, int port,
                                    int channel, int note) {
  return buildMessages(*this, forms, module, midiParamMsgBinding{3, port, channel, note});
}

bool midiParamMsgList::clear() {
  return ::deleteOwnedItems(messages);
}

bool midiParamMsgList::append(midiCtrlMsg* message) {
  if (!message || !messages.insert(messages.count(), message)) {
    delete message;
    traceLog("E:%s:%d\n", "midiParamMsgList", 1);
    return false;
  }
  return true;
}

midiCtrlMsg* midiParamMsgList::messageAt(int index) const {
  if (index < 0 || index >= messages.count()) return nullptr;
  return messages.get(index);
}

midiCtrlMsg* midiParamMsgList::findByName(qoStr name) const {
  // Linear search; if names repeat, the earliest message is returned.
  for (int i = 0; i < messages.count(); ++i)
    if (messages.get(i)->name == name) return messages.get(i);
  return nullptr;
}

midiCtrlMsg* midiParamMsgList::findByNameOf(const mdefOutForm* form) const {
  return form ? findByName(form->name) : nullptr;
}

int midiParamMsgList::count() const {
  return messages.count();
}
