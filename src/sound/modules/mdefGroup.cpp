/*
 * Holds a group's number and names; assign changes them in place, so programs pointing at the
 * group see the new values.
 */
#include "mdefGroup.h"

mdefGroup::mdefGroup() : number(0), shortName(""), name("") {}

mdefGroup::mdefGroup(int numberValue, qoStr shortText, qoStr nameText)
    : number(numberValue), shortName(shortText), name(nameText) {}

mdefGroup::~mdefGroup() {}

bool mdefGroup::assign(const mdefGroup& other) {
  number = other.number;
  shortName = other.shortName;
  name = other.name;
  return true;
}
