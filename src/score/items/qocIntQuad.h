#pragma once
// Four integers whose meaning their user gives (the slur's control points,
// the loop sequencer, the score screen).

class qocIntQuad {
public:
  qocIntQuad();
  virtual ~qocIntQuad();
  // Both answer true.
  virtual bool set(int a, int b, int c, int d);
  virtual bool copyFrom(const qocIntQuad& other);

  int a, b, c, d;
};
