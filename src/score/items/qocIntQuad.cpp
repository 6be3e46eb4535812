/*
 * Stores four integers, zero at first, written together by set or copyFrom and read directly as
 * fields.
 */
#include "qocIntQuad.h"

qocIntQuad::qocIntQuad() : a(0), b(0), c(0), d(0) {}

qocIntQuad::~qocIntQuad() {}

bool qocIntQuad::set(int a, int b, int c, int d) {
  this->a = a;
  this->b = b;
  this->c = c;
  this->d = d;
  return true;
}

bool qocIntQuad::copyFrom(const qocIntQuad& other) {
  a = other.a;
  b = other.b;
  c = other.c;
  d = other.d;
  return true;
}
