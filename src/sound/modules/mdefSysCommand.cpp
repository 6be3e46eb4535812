/*
 * Starts a command with number 0, empty texts and null references, and leaves copying and row
 * reading to the shared mdefCommand helpers.
 */
#include "mdefSysCommand.h"

#include <new>

#include "mdefCommandOps.h"

mdefSysCommand::mdefSysCommand()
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

mdefSysCommand::~mdefSysCommand() {}

bool mdefSysCommand::assign(const mdefSysCommand& other) {
  return mdefCommandAssign(*this, other);
}

mdefSysCommand* mdefSysCommand::clone() const {
  return mdefCommandClone(*this, "mdefSysCommand");
}

bool mdefSysCommand::readSourceLine(const char* line, const mdefSegmentList& segments) {
  // idOfName goes along as a function pointer, so the shared reader numbers the row by this
  // class's names.
  return mdefCommandReadLine(*this, line, segments, &idOfName, "mdefSysCommand");
}

int mdefSysCommand::idOfName(qoStr name) {
  return name == "reset" ? 1 : 0;
}
