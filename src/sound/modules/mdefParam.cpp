#include "mdefParam.h"

mdefParam::mdefParam() : name(""), label(""), valueType(""), initial(""), variable(0) {}

mdefParam::mdefParam(qoStr nameText, qoStr labelText, qoStr valueTypeText, qoStr initialText)
    : name(nameText), label(labelText), valueType(valueTypeText), initial(initialText), variable(0) {}

mdefParam::~mdefParam() {}
