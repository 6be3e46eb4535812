#include "mdefOutForm.h"

mdefOutForm::mdefOutForm()
    : kind(0), dataEntryMode(0), exFormat(nullptr), portTable(nullptr), channelTable(nullptr),
      noteTable(nullptr) {}

mdefOutForm::~mdefOutForm() {}
