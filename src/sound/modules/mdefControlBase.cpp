#include "mdefControlBase.h"

mdefControlBase::mdefControlBase(int code) : classCode(code), scope(0), name(""), tone(nullptr), extended(0) {}

mdefControlBase::~mdefControlBase() {}
