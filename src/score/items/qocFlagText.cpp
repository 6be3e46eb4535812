/*
 * Holds an instrument selection and moves it to and from its stored bytes. write and read must
 * keep the same field order, and both pass the type through the code methods, so a type other than
 * 1 or 2 becomes 0 on the way. readOld takes the shorter form, which has no version byte.
 */
#include "qocFlagText.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"

qocFlagText::qocFlagText() : flag(0), type(1), name("") {}

int qocFlagText::encodeType(int value) const {
  return value == 1 || value == 2 ? value : 0;
}

int qocFlagText::decodeType(int value) const {
  return value == 1 || value == 2 ? value : 0;
}

qocFlagText::~qocFlagText() {}

bool qocFlagText::reset() {
  flag = 0;
  type = 1;
  name = "";
  return true;
}

bool qocFlagText::copyFrom(const qocFlagText& other) {
  flag = other.flag;
  type = other.type;
  name = other.name;
  return true;
}

bool qocFlagText::equals(const qocFlagText& other) const {
  return flag == other.flag && type == other.type && name == other.name;
}

bool qocFlagText::write(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8(flag);
  out.appendUInt8((unsigned int)encodeType(type));
  // Cuts the name to 255 bytes behind its length byte.
  out.appendShortString(name);
  return !out.failure();
}

bool qocFlagText::read(qoMemReader& in) {
  in.readUInt8();
  // The byte arrives unsigned; the cast restores the sign, so a stored 0xFF becomes -1 again.
  flag = (signed char)in.readUInt8();
  type = (signed char)decodeType(in.readUInt8());
  name = in.readShortString();
  return !in.failed;
}

bool qocFlagText::readOld(qoMemReader& in) {
  reset();
  flag = (signed char)in.readUInt8();
  int number = (signed char)in.readUInt8();
  // Flag 1 with number 3 gives type 2 and "var3". If either is 0, the type 1 and empty name from
  // reset stay, while the flag keeps the value read.
  if (flag != 0 && number != 0) {
    type = 2;
    name = strFormat("var%d", number);
  }
  return !in.failed;
}
