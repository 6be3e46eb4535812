#include "mdefSysCommand.h"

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
