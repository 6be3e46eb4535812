#pragma once
// What a panel element operates: the MIDI channel (kind 1), the
// instrument (2), a value control on a segment parameter (3) or an item of
// a variable parameter set (4). This base copies nothing, cannot be cloned
// and refers to nothing, so it forgets nothing; the binding classes
// override what they need.

class mdefParam;
class mdefSegment;

class mdefKind {
public:
  mdefKind();
  mdefKind(const mdefKind&) = delete;
  mdefKind& operator=(const mdefKind&) = delete;
  virtual ~mdefKind();

  // kind stays the class's own. True.
  virtual bool assign(const mdefKind& other);
  // A new binding of the same class holding the same values; none here,
  // so a cell copied from one holding a base binding gets none.
  virtual mdefKind* clone() const;
  // A segment is being removed: a binding that refers to it drops that
  // reference and the parameter within it. True.
  virtual bool forgetPrimary(const mdefSegment* segment);
  // A parameter is being removed: a binding that refers to it drops it.
  // True.
  virtual bool forgetSecondary(const mdefParam* param);

  int kind;

protected:
  explicit mdefKind(int kindValue);
};
