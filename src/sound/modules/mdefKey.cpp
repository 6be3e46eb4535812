#include "mdefKey.h"

mdefKey::mdefKey() : note(0), display(""), name("") {}

mdefKey::mdefKey(int noteValue, qoStr displayText, qoStr nameText)
    : note(noteValue), display(displayText), name(nameText) {}

mdefKey::~mdefKey() {}
