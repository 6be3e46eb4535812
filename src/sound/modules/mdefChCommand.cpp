/*
 * Binds a standard controller to a parameter of a channel segment. Copying, cloning and reading a
 * source row run through the mdefCommandOps templates, and this class adds the table that turns a
 * source name into its command number. The segment, parameter and output form are plain
 * references, so a copy points at the same objects as its source and the destructor frees none of
 * them.
 */
#include "mdefChCommand.h"

#include <new>

#include "mdefCommandOps.h"

mdefChCommand::mdefChCommand()
    : id(0),
      label(""),
      segment(nullptr),
      param(nullptr),
      outForm(nullptr),
      element(""),
      low(""),
      high(""),
      offset1(""),
      offset2("") {}

mdefChCommand::~mdefChCommand() {}

bool mdefChCommand::assign(const mdefChCommand& other) {
  return mdefCommandAssign(*this, other);
}

mdefChCommand* mdefChCommand::clone() const {
  return mdefCommandClone(*this, "mdefChCommand");
}

bool mdefChCommand::readSourceLine(const char* line, const mdefSegmentList& segments) {
  // The name lookup goes in as a function pointer, because the shared reader serves command
  // classes with different name tables.
  return mdefCommandReadLine(*this, line, segments, &idOfName, "mdefChCommand");
}

// In command-number order from 1; the temperament steps follow as 45-56.
static const char* const kCommandNames[] = {
    "bank.msb", "bank.lsb", "pc",      "gain",     "reb",        "cho",       "dly",       "var",
    "aux",      "pan",      "vol",     "ms.lr",    "ms.bf",      "ms.amb",    "bend.range", "bend",
    "mod",      "exp",      "cutoff",  "reso",     "hold",       "sos",       "soft",      "freeze",
    "legato",   "acc",      "breath",  "foot",     "tone1",      "tone2",     "tone3",     "tone4",
    "var1",     "var2",     "var3",    "var4",     "attack",     "decay",     "release",   "vib.rate",
    "vib.depth", "vib.delay", "key",   "tune",     "temper.01",  "temper.02", "temper.03", "temper.04",
    "temper.05", "temper.06", "temper.07", "temper.08", "temper.09", "temper.10", "temper.11", "temper.12"};

int mdefChCommand::idOfName(qoStr name) {
  const int count = (int)(sizeof(kCommandNames) / sizeof(kCommandNames[0]));
  // The position in the table decides the number, so a name put in or moved renumbers those after
  // it: "bank.msb" at index 0 gives 1, "hold" at index 20 gives 21, "temper.12" at index 55 gives
  // 56.
  for (int i = 0; i < count; ++i)
    if (name == kCommandNames[i]) return i + 1;
  // No entry has the number 0, so it can stand for an unknown name.
  return 0;
}
