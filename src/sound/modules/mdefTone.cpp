#include "mdefTone.h"

mdefTone::mdefTone() : kind(0), id(""), shortName(""), name("") {}

mdefTone::mdefTone(int kindValue, qoStr idText, qoStr shortText, qoStr nameText)
    : kind(kindValue), id(idText), shortName(shortText), name(nameText) {}

mdefTone::~mdefTone() {}
