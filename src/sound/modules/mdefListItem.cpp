#include "mdefListItem.h"

mdefListItem::mdefListItem() : setName(""), number(""), label(""), value("0") {}

mdefListItem::mdefListItem(qoStr setText, qoStr numberText, qoStr labelText, qoStr valueText)
    : setName(setText), number(numberText), label(labelText), value(valueText) {}

mdefListItem::~mdefListItem() {}
