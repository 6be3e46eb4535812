#pragma once
// Hands out 1, 2, 3 and so on.

class qoSerialCounter {
public:
  qoSerialCounter();
  virtual ~qoSerialCounter();
  // Back to 1.
  virtual bool reset();
  // The value, then one more; a counter set to 0 keeps answering 0.
  virtual int next();

  int value;
};
