#include "mdefChCommand.h"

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
