/*
 * Turns a parameter segment into runtime state: an array of values per parameter plus the
 * controller messages for its output forms. A derived constructor runs setEntry, which clears,
 * stores the segment and builds the arrays, and then has the message list filled for its binding.
 * Arrays enter through insertArray, which takes ownership even when it fails. The segment is
 * borrowed and read again by name, so it has to outlive that use.
 */
#include "midiParamSet.h"

#include <new>

#include "mdefParam.h"
#include "mdefSegment.h"
#include "midiParamValues.h"
#include "qoTrace.h"

midiParamSet::midiParamSet() : entry(nullptr) {}

midiParamSet::~midiParamSet() {
  clear();
}

// entry stays as it is, so name still answers from the old segment until setEntry stores another.
bool midiParamSet::clear() {
  deleteArrays();
  return messages.clear();
}

bool midiParamSet::setEntry(const mdefSegment* segment) {
  clear();
  entry = segment;
  return buildArrays(segment);
}

bool midiParamSet::buildArrays(const mdefSegment* segment) {
  if (!segment) return true;
  // Appends without clearing, which is why setEntry clears first; array i then belongs to
  // parameter i. A failure ends the loop and leaves the arrays made before it in the list.
  for (int i = 0; i < segment->params.count(); ++i)
    if (!appendArray(new (std::nothrow) midiParamValues(segment->params.get(i)))) return false;
  return true;
}

qoStr midiParamSet::name() const {
  return entry ? entry->name : qoStr("");
}

bool midiParamSet::resetAll() {
  for (int i = 0; i < arrays.count(); ++i) arrays.get(i)->resetToDefault();
  return true;
}

bool midiParamSet::deleteArrays() {
  return ::deleteOwnedItems(arrays);
}

bool midiParamSet::insertArray(int index, midiParamValues* array) {
  // An index equal to the count is accepted and appends: with 3 arrays, 0 to 3 pass and 4 fails.
  if (!array || index < 0 || index > arrays.count() || !arrays.insert(index, array)) {
    delete array;
    traceLog("E:%s:%d\n", "midiParamSet", 1);
    return false;
  }
  return true;
}

bool midiParamSet::appendArray(midiParamValues* array) {
  return insertArray(arrays.count(), array);
}

midiParamValues* midiParamSet::arrayAt(int index) const {
  if (index < 0 || index >= arrays.count()) return nullptr;
  return arrays.get(index);
}

midiParamValues* midiParamSet::findArrayByName(qoStr arrayName) const {
  for (int i = 0; i < arrays.count(); ++i)
    if (arrays.get(i)->name() == arrayName) return arrays.get(i);
  return nullptr;
}

midiParamValues* midiParamSet::findArrayByItem(const mdefParam* item) const {
  if (!item) return nullptr;
  for (int i = 0; i < arrays.count(); ++i)
    if (arrays.get(i)->item == item) return arrays.get(i);
  return nullptr;
}

bool midiParamSet::removeArray(int index) {
  if (index < 0 || index >= arrays.count()) return false;
  delete arrays.removeAt(index);
  return true;
}

int midiParamSet::indexOfArray(const midiParamValues* array) const {
  for (int i = 0; i < arrays.count(); ++i)
    if (arrays.get(i) == array) return i;
  return -1;
}

// A segment without output forms builds no messages.
static const qoPtrList<mdefOutForm*>& formsOf(const mdefSegment* segment) {
  // The result is a reference, so the empty list must outlive the call.
  static const qoPtrList<mdefOutForm*> none;
  return segment ? segment->outForms.items : none;
}

midiParamSetSystem::midiParamSetSystem(const mdefSegment* segment, midiModule* module) {
  // setEntry empties the message list as well, so it has to run before the messages are built.
  setEntry(segment);
  messages.buildForModule(formsOf(segment), module);
}

midiParamSetChannel::midiParamSetChannel(const mdefSegment* segment, midiModule* module, int port, int channel) {
  setEntry(segment);
  messages.buildForChannel(formsOf(segment), module, port, channel);
}

midiParamSetNote::midiParamSetNote(const mdefSegment* segment, midiModule* module, int port, int channel,
                                   int noteNumber)
    : note(noteNumber) {
  setEntry(segment);
  messages.buildForNote(formsOf(segment), module, port, channel, noteNumber);
}
