#include "mdefInstBinding.h"

mdefInstBinding::mdefInstBinding() : mdefKind(2) {}

mdefInstBinding::~mdefInstBinding() {}
