#pragma once

// A size in doubles (the caller's unit).
class qoDSize {
public:
  qoDSize();
  virtual ~qoDSize();

  double width;
  double height;
};
